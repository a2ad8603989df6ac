/*
 * Checks that UITrigger passes a pointer press on its element to OnMousePress subscribers, driving
 * it through the fixture's simulated pointer.
 */
#include "kit/ui/UITrigger.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/UiFixture.h"

namespace {

using Scripts::KestGameKit::UI::Utils::UITrigger;

class UITriggerTest : public uitest::UiFixture {};

TEST_F(UITriggerTest, APressOnTheElementReachesTheSubscribersWithItsPosition) {
  engine::SceneObject& button = Element("Pad", {100, 100, 200, 200});
  button.AddComponent<engine::Image>();
  auto& trigger = button.AddComponent<UITrigger>();
  std::vector<engine::Vector2> presses;
  trigger.OnMousePress.Subscribe([&](const engine::PointerEventData& e) { presses.push_back(e.position); });

  Press(150, 160);
  Release(150, 160);
  // This point lies outside the pad, so the list must still hold only the first press, and the
  // release must have added nothing.
  Press(500, 500);
  EXPECT_EQ(presses, std::vector<engine::Vector2>{engine::Vector2(150, 160)});
}

}  // namespace
