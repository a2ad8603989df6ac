/*
 * Checks what a Trap does when something touches it: it announces the contact, hurts health
 * objects tagged Player in trigger mode, counts those hits, and calls its wiring once the set
 * count is reached. Most tests call OnTriggerEnter directly, so one call stands for one entry; the
 * last moves a walker into the volume and lets the physics step find it. Announcements from the
 * traps a test makes all add to one contacts counter.
 */
#include "kit/tools/Trap.h"

#include <gtest/gtest.h>

#include "engine/physics/Collision.h"

#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::Trap;
using toolstest::HealthObject;

namespace {

// Counts the calls a trap's editor wiring makes.
class CallCounter final : public engine::Behaviour {
  ENGINE_COMPONENT(CallCounter)

public:
  int calls = 0;
  // The wiring finds the method by text, so this name has to match the call field that a test
  // fills in.
  void Reflect(engine::FieldVisitor& v) override { v.Op("Count", this, &CallCounter::Count); }
  void Count() { ++calls; }
};

class TrapTest : public toolstest::ToolsFixture {
protected:
  Trap& MakeTrap(const std::string& name = "Spikes") {
    engine::SceneObject& o = rt.CreateObject(name);
    o.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = engine::Vector3(2.0f), .isTrigger = true});
    auto& trap = o.AddComponent<Trap>();
    trap.OnCollisionOrTrigger.Subscribe([this] { ++contacts; });
    return trap;
  }
  int contacts = 0;
};

TEST_F(TrapTest, OnlyPlayersAreHurtButEveryEntryIsAnnounced) {
  struct Case {
    const char* what;
    Trap::Mode mode;
    Trap::DamageMode damageMode;
    const char* tag;
    int hpBefore;
    int hpAfter;
    int counted;
  };
  // With damage 3 a living player goes from 10 to 7, while Seckill takes all 10 whatever the
  // damage is. A player already at 0 stays there but is still counted.
  const Case cases[] = {
      {"a player takes the damage", Trap::Mode::Trigger, Trap::DamageMode::Value, "Player", 10, 7, 1},
      {"a kill takes all", Trap::Mode::Trigger, Trap::DamageMode::Seckill, "Player", 10, 0, 1},
      {"an untagged object is not hurt", Trap::Mode::Trigger, Trap::DamageMode::Value, "Untagged", 10, 10, 0},
      {"the dead still count as hits", Trap::Mode::Trigger, Trap::DamageMode::Value, "Player", 0, 0, 1},
      {"collision mode never hurts", Trap::Mode::Collision, Trap::DamageMode::Seckill, "Player", 10, 10, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The counter is shared by the whole test, so it is cleared for each case, while HitCount
    // starts afresh with the new trap. No step is run, so the traps and walkers of earlier cases,
    // all at the origin, do not meet.
    contacts = 0;
    Trap& trap = MakeTrap();
    trap.mode = c.mode;
    trap.damageMode = c.damageMode;
    trap.damage = 3;
    HealthObject& h = Walker("W", 10, c.tag);
    h.SetHealthStatu(c.hpBefore, 10);
    trap.OnTriggerEnter(ColliderOf(h));
    EXPECT_EQ(h.hp, c.hpAfter);
    EXPECT_EQ(trap.HitCount(), c.counted);
    EXPECT_EQ(contacts, 1);
  }
}

TEST_F(TrapTest, CountedHitsCallTheWiringFromTheSetCountOnUntilReset) {
  Trap& trap = MakeTrap();
  auto& counter = rt.CreateObject("Counter").AddComponent<CallCounter>();
  trap.aftType = Trap::AfterTrigger::Value;
  trap.triggerCount = 3;
  trap.AfterTriggerTrap.push_back({.target = engine::Ref<engine::SceneObject>(&counter.GameObject()),
                                   .component = "CallCounter",
                                   .call = "Count",
                                   .argument = ""});
  HealthObject& h = Walker("W", 100);
  std::vector<int> callsAfterEachHit;
  for (int hit = 0; hit < 5; ++hit) {
    trap.OnTriggerEnter(ColliderOf(h));
    callsAfterEachHit.push_back(counter.calls);
  }
  // With a count of 3, hits 1 and 2 call nothing, and hits 3, 4 and 5 call once each.
  EXPECT_EQ(callsAfterEachHit, (std::vector<int>{0, 0, 1, 2, 3}));
  trap.ResetTrapParameter();
  // After the reset this is hit 1 of 3 again, so the calls stay at 3.
  trap.OnTriggerEnter(ColliderOf(h));
  EXPECT_EQ(counter.calls, 3) << "the count starts again";
}

TEST_F(TrapTest, APlayerWithoutHealthIsASetUpErrorThatIsReported) {
  Trap& trap = MakeTrap();
  engine::SceneObject& bare = rt.CreateObject("Bare");
  bare.SetTag("Player");
  auto& collider = bare.AddComponent<engine::BoxCollider>();
  trap.OnTriggerEnter(collider);
  EXPECT_EQ(contacts, 1);
  EXPECT_EQ(trap.HitCount(), 0);
  EXPECT_TRUE(engine::Log::Contains("'Bare' is tagged Player but has no HealthObject"));
}

TEST_F(TrapTest, AWalkerEnteringTheVolumeIsHurtAndACollisionIsOnlyAnnounced) {
  Trap& trap = MakeTrap();
  HealthObject& h = Walker("W", 10);
  // The trap reaches 1 unit from the origin and the walker 0.4 from its centre, so at x = 5 they
  // are apart and at x = 0.5 they overlap.
  h.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
  rt.StepFrames(3);
  EXPECT_EQ(h.hp, 10);
  h.GetTransform().SetPosition({0.5f, 0.0f, 0.0f});
  rt.StepFrames(3);
  // Three frames inside cost a single point: the harm is done on entry, not on each frame.
  EXPECT_EQ(h.hp, 9);
  EXPECT_EQ(contacts, 1);

  // Empty arguments are enough here, because the contact is announced without harming the walker.
  trap.OnCollisionBegin(engine::Collision({}, {}, {}, {}, engine::Vector3(0.0f)));
  EXPECT_EQ(contacts, 2);
  EXPECT_EQ(h.hp, 9);
}

}  // namespace
