/*
 * Relays an event name from an animation event to the shared event manager, whose listeners are
 * dropped once they have been called.
 */
#include "kit/tools/EventTrigger.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kit/manager/EventManager.h"

using Scripts::KestGameKit::Manager::EventManager;
using Scripts::KestGameKit::MyEvent::EventTrigger;

namespace {

TEST(EventTriggerTest, AnAnimationEventByNameFiresTheNamedListenersOnce) {
  engine::Runtime rt;
  auto& relay = rt.CreateObject("Relay").AddComponent<EventTrigger>();
  std::vector<std::string> heard;
  EventManager::Instance()->RegisterListener("Boom", [&] { heard.push_back("Boom"); });
  EventManager::Instance()->RegisterListener("Other", [&] { heard.push_back("Other"); });

  std::string error;
  const std::vector<std::string> boom{"Boom"};
  // Calls the operation by name with text arguments; this is the call that reaches the "Boom"
  // listener.
  ASSERT_TRUE(relay.CallOperation("AE_TriggerEvent", boom, error)) << error;
  // The listener has already been used up, so "Boom" is heard once in all. "Nobody" has no
  // listener and passes without effect.
  relay.AE_TriggerEvent("Boom");
  relay.AE_TriggerEvent("Nobody");
  EXPECT_EQ(heard, (std::vector<std::string>{"Boom"}));
  EXPECT_EQ(EventManager::Instance()->ListenerCount("Other"), 1u);
}

}  // namespace
