/*
 * Checks the lookup helpers for objects, components and the canvas on a small tree with repeated
 * names and an inactive branch. Objects are found by name in hierarchy order, and component
 * lookups build on that result or on a dictionary of found objects. A failed lookup returns
 * nothing and logs a message, so the tests check the return value and the log together.
 */
#include "kit/ui/UIMethods.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace {

using Scripts::KestGameKit::UI::Utils::UIMethods;

// Panel
//   A (Image)
//     Hidden (inactive)
//       C (TextLabel)
//   A (second; never found first)
//   C (Image)
class UIMethodsTest : public testing::Test {
protected:
  // Objects that share a name carry different components, so picking the wrong A or C changes the
  // result.
  UIMethodsTest() {
    firstA.AddComponent<engine::Image>();
    hidden.SetActive(false);
    hiddenC.AddComponent<engine::TextLabel>();
    shownC.AddComponent<engine::Image>();
  }

  // Searches from the newest entry back, skipping other severities, and gives an empty string when
  // there is no warning.
  std::string LastWarning() const {
    for (auto it = engine::Log::Captured().rbegin(); it != engine::Log::Captured().rend(); ++it)
      if (it->severity == engine::LogSeverity::Warning) return it->text;
    return "";
  }

  engine::Runtime rt;
  UIMethods& ui = *UIMethods::GetInstance();
  // The order of creation sets the order of siblings, which the first-match expectations rely on.
  engine::SceneObject& panel = rt.CreateObject("Panel");
  engine::SceneObject& firstA = rt.CreateObject("A", &panel);
  engine::SceneObject& hidden = rt.CreateObject("Hidden", &firstA);
  engine::SceneObject& hiddenC = rt.CreateObject("C", &hidden);
  engine::SceneObject& secondA = rt.CreateObject("A", &panel);
  engine::SceneObject& shownC = rt.CreateObject("C", &panel);
};

TEST_F(UIMethodsTest, FindsTheFirstDescendantByNameInHierarchyOrder) {
  struct Case {
    const char* name;
    bool includeInactive;
    engine::SceneObject* expected;
  };
  // The root itself can match. Without inactive objects the search skips the Hidden branch and
  // finds the last C. With them it goes down through the first A and meets the inner C first.
  // Names are case-sensitive, so "a" finds nothing.
  for (const Case& c : {Case{"Panel", false, &panel}, Case{"A", false, &firstA}, Case{"C", false, &shownC},
                        Case{"C", true, &hiddenC}, Case{"Hidden", false, nullptr}, Case{"a", true, nullptr}}) {
    EXPECT_EQ(ui.FindObjectInChild(&panel, c.name, c.includeInactive), c.expected) << c.name;
  }
  // This warning belongs to the last case, so the order of the cases matters.
  EXPECT_EQ(LastWarning(), "没有在Panel中找到a物体！");
}

TEST_F(UIMethodsTest, FindingSeveralNamesConsumesTheFoundOnesFromTheList) {
  std::vector<std::string> names{"A", "B", "C"};
  // The list is changed in place: A and C are taken out and B stays as the name still missing.
  auto found = ui.FindObjectsInChild(&panel, names, false);
  ASSERT_TRUE(found);
  ASSERT_EQ(found->Size(), 2u);
  EXPECT_EQ(found->begin()->first, "A");
  EXPECT_EQ(found->Find("A")->Get(), &firstA) << "the first object of a name wins";
  EXPECT_EQ(found->Find("C")->Get(), &shownC);
  EXPECT_EQ(names, std::vector<std::string>{"B"});

  // X does not exist and Hidden is inactive, so nothing is found and the list keeps both names.
  std::vector<std::string> missing{"X", "Hidden"};
  EXPECT_FALSE(ui.FindObjectsInChild(&panel, missing, false)) << "none found is nothing, not an empty map";
  EXPECT_EQ(LastWarning(), "没有在Panel中找到任何需要的物体！");
  EXPECT_EQ(missing.size(), 2u);
}

TEST_F(UIMethodsTest, ComponentLookUpsNeverAddAndWarnWithTheNamesTheyMissed) {
  EXPECT_EQ(ui.AddOrGetComponent<engine::Image>(&firstA), firstA.GetComponent<engine::Image>());
  // Despite its name the helper adds nothing, as the check on the second A below confirms.
  EXPECT_EQ(ui.AddOrGetComponent<engine::Image>(&secondA), nullptr);
  EXPECT_EQ(LastWarning(), "无法在A物体上获得目标组件！");
  EXPECT_EQ(secondA.GetComponent<engine::Image>(), nullptr);

  EXPECT_EQ(ui.GetOrAddSingleComponentInChild<engine::Image>(&panel, "C"), shownC.GetComponent<engine::Image>());
  // The lookup settles on the first active C, which has an image but no label, and does not try
  // another C.
  EXPECT_EQ(ui.GetOrAddSingleComponentInChild<engine::TextLabel>(&panel, "C"), nullptr)
      << "the inactive C with a label is not searched";
  EXPECT_EQ(shownC.GetComponent<engine::TextLabel>(), nullptr);
  // Clearing the log means the warning below can only come from the next call.
  engine::Log::ClearCaptured();
  EXPECT_EQ(ui.GetOrAddSingleComponentInChild<engine::Image>(&panel, "Hidden"), nullptr);
  EXPECT_EQ(LastWarning(), "没有在Panel中找到Hidden物体！");
}

TEST_F(UIMethodsTest, DictionaryLookUpsWarnOnAMissingNameOrComponent) {
  std::vector<std::string> names{"A", "C"};
  // The dereference needs at least one name to be found. Here A maps to the first A and C to the
  // active one.
  const auto dict = *ui.FindObjectsInChild(&panel, names, false);
  EXPECT_EQ(ui.FindObjectFromDict(dict, "C"), &shownC);
  EXPECT_EQ(ui.FindObjectFromDict(dict, "B"), nullptr);
  EXPECT_EQ(LastWarning(), "找不到B物体！");

  EXPECT_EQ(ui.FindKeyComponentFromDict<engine::Image>(dict, "A"), firstA.GetComponent<engine::Image>());
  // B is missing from the dictionary, while C is there without a label. Both cases give the same
  // message.
  for (const char* name : {"B", "C"}) {
    EXPECT_EQ(ui.FindKeyComponentFromDict<engine::TextLabel>(dict, name), nullptr);
    EXPECT_EQ(LastWarning(), std::string("不存在") + name + "物体上获得目标组件！或该物体上不存在 TextLabel 组件!");
  }
}

TEST_F(UIMethodsTest, TheCanvasIsTheFirstOneInTheScene) {
  EXPECT_EQ(ui.FindCanvas(), nullptr);
  EXPECT_EQ(engine::Log::Captured().back(), (engine::LogEntry{engine::LogSeverity::Error, "当前场景当中没有Canvas,请添加！"}));
  engine::SceneObject& ui1 = rt.CreateObject("UIRoot");
  ui1.AddComponent<engine::Canvas>();
  rt.CreateObject("Other").AddComponent<engine::Canvas>();
  // The result is the object that holds the canvas, and of the two the one created first wins.
  EXPECT_EQ(ui.FindCanvas(), &ui1);
}

}  // namespace
