/*
 * Checks that the box around a world text follows its longest line and its number of lines, and is
 * centred on the object.
 */
#include "engine/render/WorldText.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace {

TEST(WorldTextTest, TheBoxFitsTheLongestLineInCharactersAndEveryLine) {
  engine::Runtime rt;
  engine::SceneObject& label = rt.CreateObject("Label");
  label.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  auto& text = label.AddComponent<engine::WorldText>();
  text.SetCharacterSize(1.0f);
  EXPECT_EQ(text.GetBounds().extents, engine::Vector3(0.0f)) << "no text, no box";

  struct Case {
    const char* text;
    float width;
    float height;
  };
  // Width 0.6 per character of the longest line; the Chinese line counts characters, not bytes.
  const Case cases[] = {{"x3", 1.2f, 1.0f}, {"x10\nx2", 1.8f, 2.0f}, {"倍数", 1.2f, 1.0f}};
  for (const Case& c : cases) {
    // Names the text in any failure, since the cases share the same checks.
    SCOPED_TRACE(c.text);
    text.SetText(c.text);
    const engine::Bounds box = text.GetBounds();
    // "x10\nx2" has a longest line of 3 characters, so 3 × 0.6 is 1.8 wide, and two lines make it
    // 2 high.
    EXPECT_NEAR(box.Size().x, c.width, 1e-5f);
    EXPECT_NEAR(box.Size().y, c.height, 1e-5f);
    EXPECT_EQ(box.center, engine::Vector3(1.0f, 2.0f, 3.0f));
  }
}

}  // namespace
