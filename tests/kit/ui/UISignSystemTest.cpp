/*
 * Checks which template each kind of badge is cloned from: the configured default, or the one
 * passed by the caller. The templates are bare named objects, so the clone's name alone tells
 * which was used. As with the model factory, WriteConfig has to run before
 * UISignSystem::Instance() in a test that relies on defaults.
 */
#include "kit/ui/UISignSystem.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "kit/ui/OwnContent.h"

namespace {

class UISignSystemTest : public testing::Test {
protected:
  UISignSystemTest() {
    // Path and object name match: "Red" is written to signs/Red with the name Red, and its clone
    // is called "Red(Clone)".
    for (const char* name : {"Red", "New", "Green", "Star"})
      content.Write(std::string("signs/") + name, std::string(R"({ "name": ")") + name + R"(" })");
  }

  void WriteConfig() {
    content.Write("Data/UISignSystemConfig", R"({ "type": "UISignSystemConfig",
      "newSign": { "asset": "signs/New" }, "newSignStaticGreen": { "asset": "signs/Green" },
      "redPointSign": { "asset": "signs/Red" } })");
  }

  kittest::OwnContent content;
  engine::Runtime rt;
  engine::Transform& parent = rt.CreateObject("Slot").GetTransform();
};

TEST_F(UISignSystemTest, EachBadgeComesFromItsDefaultUnlessATemplateIsGiven) {
  WriteConfig();
  UISignSystem& signs = *UISignSystem::Instance();
  EXPECT_EQ(signs.CreateRedPointInUI(parent)->Name(), "Red(Clone)");
  EXPECT_EQ(signs.CreateNewInUI(parent)->Name(), "New(Clone)");
  EXPECT_EQ(signs.CreateStaticNewImgInUI(parent)->Name(), "Green(Clone)");
  // A given template wins over the configured newSign, so this yields Star and not New.
  engine::SceneObject* star = signs.CreateNewInUI(parent, engine::Resources::LoadTemplate("signs/Star"));
  EXPECT_EQ(star->Name(), "Star(Clone)");
  EXPECT_EQ(star->Parent(), &parent.GameObject());
  EXPECT_EQ(parent.GameObject().ChildCount(), 4u);
}

// A missing configuration disables only the defaults: the same call gives null without a template
// and a badge with one.
TEST_F(UISignSystemTest, WithoutAConfigurationOnlyGivenTemplatesCanBeUsed) {
  UISignSystem& signs = *UISignSystem::Instance();
  EXPECT_EQ(signs.CreateRedPointInUI(parent), nullptr);
  EXPECT_TRUE(engine::Log::Contains("no template given and no redPointSign"));
  EXPECT_NE(signs.CreateRedPointInUI(parent, engine::Resources::LoadTemplate("signs/Star")), nullptr);
}

TEST(UISignSystemContent, TheShippedConfigurationNamesEveryBadge) {
  engine::Runtime rt;
  auto config = engine::Resources::LoadAsset<UISignSystemConfig>("Data/UISignSystemConfig");
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->newSign && config->newSignStaticGreen && config->redPointSign);
}

}  // namespace
