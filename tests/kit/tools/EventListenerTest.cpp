/*
 * Shows that a listener component hears one firing of its event name per enabling and then has to
 * be enabled again. The fixture wires the listener to a lamp that counts its calls, and events are
 * fired through the shared manager. The manager's listener count and the listener's own flag
 * reveal whether a registration is still waiting.
 */
#include "kit/tools/EventListener.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kit/manager/EventManager.h"

using Scripts::KestGameKit::Manager::EventManager;
using Scripts::KestGameKit::MyEvent::EventListener;

namespace {

class Lamp final : public engine::Behaviour {
  ENGINE_COMPONENT(Lamp)

public:
  int lit = 0;
  void Reflect(engine::FieldVisitor& v) override { v.Op("Light", this, &Lamp::Light); }
  void Light() { ++lit; }
};

class EventListenerTest : public testing::Test {
protected:
  EventListener& Listen(const std::string& name) {
    engine::SceneObject& o = rt.CreateObject("Listener");
    // The name has to be set before the object is activated, since enabling is what registers it.
    o.SetActive(false);
    auto& listener = o.AddComponent<EventListener>();
    listener.eventName = name;
    listener.OnEventFired.Calls().push_back(
        {.target = &lamp.GameObject(), .component = "Lamp", .call = "Light", .argument = ""});
    o.SetActive(true);
    return listener;
  }
  static void Fire(const std::string& name) { EventManager::Instance()->TriggerEvent(name); }

  engine::Runtime rt;
  Lamp& lamp = rt.CreateObject("Lamp").AddComponent<Lamp>();
};

TEST_F(EventListenerTest, EachEnablingHearsOneFiringOfItsName) {
  EventListener& listener = Listen("Boom");
  Fire("Other");
  EXPECT_EQ(lamp.lit, 0);
  // Switching off and on before any firing must not register twice, or one "Boom" would light the
  // lamp twice.
  listener.GameObject().SetActive(false);
  listener.GameObject().SetActive(true);
  EXPECT_EQ(EventManager::Instance()->ListenerCount("Boom"), 1u) << "re-enabled while waiting: one registration";
  Fire("Boom");
  // The first firing used up the registration, so this one finds nobody and the lamp stays at 1.
  Fire("Boom");
  EXPECT_EQ(lamp.lit, 1);
  EXPECT_FALSE(listener.IsListening());
  listener.GameObject().SetActive(false);
  listener.GameObject().SetActive(true);
  Fire("Boom");
  EXPECT_EQ(lamp.lit, 2);
}

TEST_F(EventListenerTest, AFiringWhileDisabledOrDestroyedCallsNothing) {
  EventListener& sleeping = Listen("Boom");
  // Only the component is disabled, and its registration stays: the firing below consumes it
  // without lighting the lamp.
  sleeping.SetEnabled(false);
  EventListener& gone = Listen("Boom");
  engine::DestroyNow(gone.GameObject());
  Fire("Boom");
  EXPECT_EQ(lamp.lit, 0);
  EXPECT_FALSE(sleeping.IsListening()) << "the firing was used up";
}

}  // namespace
