/*
 * Tests a contact relay that switches two lists of objects, calls subscribers on each contact and
 * fires wired calls on the first one only. Most tests call the collision and trigger handlers
 * directly, with a counter component as the wired target, to keep tags and order under control.
 * Collisions and trigger entries are counted apart, and the tag filter applies to collisions
 * alone. The last test drops real bodies and lets physics deliver the contact to a material
 * animation.
 */
#include "kit/tools/CollisionTrigger.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "kit/tools/MaterialAnimation.h"

#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::MaterialAnimation;

namespace {

// Counts the calls an editor wiring makes.
class WiredCounter final : public engine::Behaviour {
  ENGINE_COMPONENT(WiredCounter)

public:
  int calls = 0;
  // The binding finds the method by this text, so it must match the call name given in Wire.
  void Reflect(engine::FieldVisitor& v) override { v.Op("Count", this, &WiredCounter::Count); }
  void Count() { ++calls; }
};

class CollisionTriggerTest : public toolstest::ToolsFixture {
protected:
  CollisionTriggerTest() {
    // One object is put in both lists so that its final state tells which list is handled last.
    trigger.activeObj = {&shown, &both};
    trigger.disactiveObj = {&hidden, &both};
    // Both first-contact events are wired to the same counter, so a test that expects one call
    // also notices if the wrong event fires.
    trigger.OnFirstCollisionEnter.Calls().push_back(Wire());
    trigger.OnFirstTriggerEnter.Calls().push_back(Wire());
    // These subscribers count every contact, filtered or not, in contrast to the wired counter.
    trigger.OnCollisionHappen.Subscribe([this](const engine::Collision&) { ++collisions; });
    trigger.OnColliderHappen.Subscribe([this](engine::Collider&) { ++entries; });
  }
  engine::ButtonBinding Wire() {
    return {.target = &counter.GameObject(), .component = "WiredCounter", .call = "Count", .argument = ""};
  }
  engine::SceneObject& Tagged(const std::string& name, const std::string& tag) {
    engine::SceneObject& o = rt.CreateObject(name);
    o.SetTag(tag);
    return o;
  }
  void CollideWith(engine::SceneObject& other) {
    // A made-up collision: only the other object matters, the rest is left empty or zero.
    trigger.OnCollisionBegin(engine::Collision({}, &other, {}, {}, engine::Vector3(0.0f)));
  }
  // Puts the listed objects in the state opposite to what a collision should leave, so each switch
  // is visible. Without it, a second collision would pass on the result of the first.
  void Reset() {
    shown.SetActive(false);
    hidden.SetActive(true);
    both.SetActive(true);
  }

  engine::SceneObject& shown = rt.CreateObject("Shown");
  engine::SceneObject& hidden = rt.CreateObject("Hidden");
  engine::SceneObject& both = rt.CreateObject("Both");
  WiredCounter& counter = rt.CreateObject("Counter").AddComponent<WiredCounter>();
  CollisionTrigger& trigger = rt.CreateObject("Door").AddComponent<CollisionTrigger>();
  int collisions = 0;
  int entries = 0;
};

TEST_F(CollisionTriggerTest, EveryCollisionSwitchesTheListsButOnlyTheFirstFilteredOneFires) {
  trigger.filterTags = {"Player", "Enemy"};
  struct Case {
    const char* tag;
    int firstFired;  // wired calls so far
  };
  // An unfiltered tag never fires; the first filtered one does; later filtered ones do not.
  const Case cases[] = {{"Untagged", 0}, {"Enemy", 1}, {"Player", 1}, {"Enemy", 1}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Reset();
    CollideWith(Tagged("Other", c.tag));
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    EXPECT_FALSE(both.ActiveSelf()) << "hiding comes after showing";
    EXPECT_EQ(collisions, ++n);
    EXPECT_EQ(counter.calls, c.firstFired);
    // The trigger's own count follows the fired calls, not the contacts: after four collisions it
    // is 1, while the subscriber has counted 4.
    EXPECT_EQ(trigger.CollisionCount(), c.firstFired);
  }
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(trigger.Count(), 0) << "collisions do not use up the trigger entry";
}

TEST_F(CollisionTriggerTest, WithoutFilterTagsTheFirstCollisionNeverFires) {
  for (int i = 0; i < 3; ++i) {
    Reset();
    // "Player" would pass the filter of the previous test; with an empty list no tag matches, so
    // nothing fires, yet the lists still switch.
    CollideWith(Tagged("Other", "Player"));
    EXPECT_TRUE(shown.ActiveSelf());
  }
  EXPECT_EQ(collisions, 3);
  EXPECT_EQ(counter.calls, 0);
}

TEST_F(CollisionTriggerTest, TheFirstTriggerEntryOfAnythingFiresOnceAndEveryEntryIsLogged) {
  trigger.filterTags = {"Player"};
  Reset();
  auto& ghost = Tagged("Ghost", "Untagged").AddComponent<engine::BoxCollider>();
  auto& player = Tagged("Hero", "Player").AddComponent<engine::BoxCollider>();
  // The untagged object goes first on purpose. If entries were filtered by tag, the count would
  // also end at 1, but the log and the subscriber show that all three entries got through.
  trigger.OnTriggerEnter(ghost);
  trigger.OnTriggerEnter(player);
  trigger.OnTriggerEnter(ghost);
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(counter.calls, 1) << "no tag filter on entries, and only the first fires";
  EXPECT_EQ(trigger.Count(), 1);
  std::vector<std::string> names;
  for (const auto& e : engine::Log::Captured()) names.push_back(e.text);
  EXPECT_EQ(names, (std::vector<std::string>{"Ghost", "Hero", "Ghost"}));
  EXPECT_FALSE(shown.ActiveSelf()) << "entries leave the lists alone";
  EXPECT_TRUE(hidden.ActiveSelf());
  EXPECT_EQ(collisions, 0);
}

TEST_F(CollisionTriggerTest, AHandlerThatDestroysTheOtherObjectStillLetsTheFirstCollisionFire) {
  trigger.filterTags = {"Player"};
  engine::SceneObject& other = Tagged("Other", "Player");
  // The other object is gone once this handler has run, so the tag decision can't depend on
  // reading it afterwards.
  trigger.OnCollisionHappen.Subscribe([&other](const engine::Collision&) { engine::DestroyNow(other); });
  CollideWith(other);
  EXPECT_EQ(counter.calls, 1);
}

// A ball dropped on a block with a collision trigger, and one dropped through its volume: the
// block's material animation flashes on the first of each, wired through the trigger.
TEST_F(CollisionTriggerTest, FirstContactsOfRealBodiesFlashTheMaterialAnimation) {
  struct Case {
    bool volume;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.volume ? "trigger volume" : "collision");
    engine::SceneObject& block = rt.CreateObject("Block");
    block.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = engine::Vector3(4.0f, 1.0f, 4.0f),
                                                                    .isTrigger = c.volume});
    block.AddComponent<engine::MeshRenderer>();
    auto& contact = block.AddComponent<CollisionTrigger>();
    contact.filterTags = {"Player"};
    // MaterialAnimation is added while the block is inactive, so its two flags are set before it
    // is enabled and looks at them. The trigger is already on the block by then.
    block.SetActive(false);
    auto& flash = block.AddComponent<MaterialAnimation>();
    // Just one of the flags is on in each pass, matching the kind of collider, so the blink can
    // only come from the contact under test.
    flash.collisionTrigger = !c.volume;
    flash.triggerTrigger = c.volume;
    block.SetActive(true);

    engine::SceneObject& ball = Tagged("Ball", "Player");
    ball.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    ball.AddComponent<engine::RigidBody>();
    ball.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = engine::Vector3(0.5f)});
    // After a single step the ball is still in the air, which proves that the blink is not started
    // by enabling.
    rt.Step();
    EXPECT_FALSE(flash.CurrentSequence().IsActive());
    rt.StepSeconds(1.5);
    // Volumes count as entries and solid blocks as collisions, so each pass reads a different
    // counter.
    EXPECT_EQ(c.volume ? contact.Count() : contact.CollisionCount(), 1);
    EXPECT_TRUE(flash.CurrentSequence().IsActive()) << "the default blink runs";
    // Block and ball are removed so that the next pass drops its ball onto a fresh block in the
    // same place.
    engine::DestroyNow(block);
    engine::DestroyNow(ball);
  }
}

}  // namespace
