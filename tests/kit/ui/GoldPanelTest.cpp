/*
 * Tests the gold counter's text: how its pattern is filled in, and how it follows the manager's
 * gold from creation to destruction. Counter() builds one in code and activates it only after its
 * label is set.
 */
#include "kit/ui/GoldPanel.h"

#include <gtest/gtest.h>

#include "game/GameFixture.h"

using Scripts::KestGameKit::UI::GoldPanel;

namespace {

class GoldPanelTest : public gametest::GameFixture {
protected:
  GoldPanel& Counter(engine::SceneObject* parent = nullptr) {
    auto& object = rt.CreateObject("Counter", parent);
    auto& label = object.AddComponent<engine::TextLabel>();
    // A counter made in code gets its label before it is created in the scene.
    object.SetActive(false);
    auto& counter = object.AddComponent<GoldPanel>();
    counter.bindText = &label;
    object.SetActive(true);
    return counter;
  }
  static std::string Text(GoldPanel& counter) { return counter.bindText->Text(); }
};

TEST_F(GoldPanelTest, ThePatternShowsTheCountInPlaceOfEveryPlaceholder) {
  struct Case {
    const char* pattern;
    int count;
    const char* shown;
  };
  const Case cases[] = {
      {"#GOLD", 250, "250"},        {"Gold: #GOLD!", 250, "Gold: 250!"}, {"#GOLD/#GOLD", 7, "7/7"},
      {"no placeholder", 9, "no placeholder"}, {"#GOLD", -5, "-5"},      {"#GOLD", 1234567, "1234567"},
  };
  GoldPanel& counter = Counter();
  for (const Case& c : cases) {
    // The pattern is read at each update, so one counter can serve all the cases. A pattern
    // without a placeholder is shown unchanged.
    counter.parttern = c.pattern;
    counter.UpdateGoldText(c.count);
    EXPECT_EQ(Text(counter), c.shown) << c.pattern;
  }
}

TEST_F(GoldPanelTest, ACounterJoinsTheManagerAtCreationAndFollowsEveryGoldChange) {
  AddLevels(1);
  // The game must be running first, because a counter joins its manager and takes the current
  // gold, 100, while it is being created.
  GameManager& game = Boot();
  GoldPanel& counter = Counter();
  EXPECT_EQ(Text(counter), "100");
  game.GoldUpdateWithoutSave(-30);
  EXPECT_EQ(Text(counter), "70");
  game.GameMangerGoldUpdate(5);
  EXPECT_EQ(Text(counter), "75");

  engine::Destroy(counter.GameObject());
  // Destroy takes effect with the step, after which the manager must cope with a counter that is
  // gone: 75 + 1 gives 76.
  rt.Step();
  game.GameMangerGoldUpdate(1);
  EXPECT_EQ(game.gold, 76) << "a destroyed counter is skipped";
}

}  // namespace
