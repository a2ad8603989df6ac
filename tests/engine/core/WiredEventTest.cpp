/*
 * Checks events whose calls are written in content: each names a target object, a component and an
 * operation, and is resolved when the event is invoked or, for a wrong operation, refused at load.
 * Switch carries such an event and Lamp records the calls that reach it. The fixture registers
 * both types before JSON is loaded, since the content names them by text.
 */
#include "engine/core/WiredEvent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace {

// A switch with a wired event, and a lamp its calls reach.
class Switch final : public engine::Behaviour {
  ENGINE_COMPONENT(Switch)

public:
  engine::WiredEvent OnFlip;
  // The field name is the JSON key under which the content below lists the calls.
  void Reflect(engine::FieldVisitor& v) override { v.Field("OnFlip", OnFlip); }
};

class Lamp final : public engine::Behaviour {
  ENGINE_COMPONENT(Lamp)

public:
  std::vector<std::string> calls;
  void Reflect(engine::FieldVisitor& v) override {
    // These names are what "call" in the content refers to, so renaming one breaks the wiring even
    // though the code still compiles.
    v.Op("Light", this, &Lamp::Light);
    v.Op("Dim", this, &Lamp::Dim);
  }
  void Light() { calls.push_back(Name() + " light"); }
  void Dim(int level) { calls.push_back(Name() + " dim " + std::to_string(level)); }
};

class WiredEventTest : public testing::Test {
protected:
  WiredEventTest() {
    auto& registry = engine::TypeRegistry::Instance();
    // The registry is shared by the whole process while the fixture is built anew for each test,
    // so a type may already be registered.
    if (!registry.HasComponent("Switch")) registry.RegisterComponent<Switch>();
    if (!registry.HasComponent("Lamp")) registry.RegisterComponent<Lamp>();
    // Messages captured in an earlier test could otherwise satisfy a log check in this one.
    engine::Log::ClearCaptured();
  }
  std::unique_ptr<engine::SceneObject> Load(const std::string& json) {
    return engine::ContentLoader("fixture").LoadTemplate(nlohmann::json::parse(json));
  }

  engine::Runtime rt;
};

TEST_F(WiredEventTest, CallsRunInOrderThenCodeListenersAndACopyCallsIntoItself) {
  auto room = Load(R"({ "name": "Room", "components": [ { "type": "Switch", "OnFlip": [
      { "ref": "Lamp", "component": "Lamp", "call": "Light" },
      { "ref": "Lamp", "component": "Lamp", "call": "Dim", "arg": 3 } ] } ],
    "children": [ { "name": "Lamp", "components": [ { "type": "Lamp" } ] } ] })");
  engine::SceneObject& copy = engine::Instantiate(*room, nullptr);
  auto& flip = copy.GetComponent<Switch>()->OnFlip;
  Lamp& lamp = *copy.Find("Lamp")->GetComponent<Lamp>();
  flip.AddListener([&lamp] { lamp.calls.push_back("code"); });
  flip.Invoke("test");
  EXPECT_EQ(lamp.calls, (std::vector<std::string>{"Lamp light", "Lamp dim 3", "code"}));
  EXPECT_EQ(engine::FieldTraits<engine::WiredEvent>::ToText(flip), "Lamp:Lamp.Light;Lamp:Lamp.Dim(3)");

  // Copied from the first copy, not from the template, because that is the one with a code
  // listener.
  engine::SceneObject& second = engine::Instantiate(copy, nullptr);
  EXPECT_EQ(second.GetComponent<Switch>()->OnFlip.ListenerCount(), 0u) << "code listeners stay with their event";
  second.GetComponent<Switch>()->OnFlip.Invoke("test");
  // Light and Dim arrive here, but not "code". The first lamp keeps its three entries, which shows
  // that the target was redirected into the new copy.
  EXPECT_EQ(second.Find("Lamp")->GetComponent<Lamp>()->calls.size(), 2u);
  EXPECT_EQ(lamp.calls.size(), 3u) << "the copy's calls reach its own lamp";
}

TEST_F(WiredEventTest, ACallWhoseTargetIsGoneIsReportedAndTheRestStillRun) {
  engine::SceneObject& a = rt.CreateObject("A");
  Lamp& keep = rt.CreateObject("B").AddComponent<Lamp>();
  a.AddComponent<Lamp>();
  engine::WiredEvent e;
  e.Calls().push_back({.target = &a, .component = "Lamp", .call = "Light", .argument = ""});
  e.Calls().push_back({.target = &keep.GameObject(), .component = "Lamp", .call = "Light", .argument = ""});
  // Destroyed at once, because no frame is stepped here that would carry out a delayed
  // destruction.
  engine::DestroyNow(a);
  e.Invoke("Door OnOpen");
  // The dead target is first in the list, so this also shows that its failure does not end the
  // invocation.
  EXPECT_EQ(keep.calls, (std::vector<std::string>{"B light"}));
  EXPECT_TRUE(engine::Log::Contains("Door OnOpen call null:Lamp.Light: the object is gone"));
}

TEST_F(WiredEventTest, AMisspeltOperationFailsTheLoad) {
  // Switch declares a field but no operations, so "Nope" cannot be found. The load must throw,
  // without waiting for the event to be invoked.
  EXPECT_THROW(Load(R"({ "name": "Room", "components": [ { "type": "Switch", "OnFlip": [
      { "ref": "", "component": "Switch", "call": "Nope" } ] } ] })"),
               engine::ContentError);
}

}  // namespace
