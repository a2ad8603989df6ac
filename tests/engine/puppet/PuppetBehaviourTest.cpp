/*
 * These tests drive a standing puppet through its balance states, Balanced to Unbalanced to
 * GettingUp and back, by blows, yanked targets, death and direct calls. A PuppetScene supplies the
 * puppet and its character, a Reports object subscribes to the two balance events, and the scene
 * is stepped while states and counts are compared. The central rule is that one fall gives one
 * loss report and at most one regain report, however often the puppet is knocked down before it
 * stands. Loops that wait for a state have a step limit, and the check after them fails if the
 * state was not reached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PuppetScene.h"
#include "engine/app/Log.h"
#include "engine/physics/BoxCollider.h"

using engine::BalanceState;
using engine::Vector3;
using puppettest::PuppetScene;

namespace {

// Counts the reports and the states they came in.
struct Reports {
  // The handlers subscribed below capture this, so a Reports must stay at its address, neither
  // copied nor moved, while the puppet can still raise the events.
  int lost = 0;
  int regained = 0;
  explicit Reports(engine::PuppetBehaviour& b) {
    b.onLoseBalance.Subscribe([this] { ++lost; });
    b.onRegainBalance.Subscribe([this] { ++regained; });
  }
};

}  // namespace

TEST(PuppetBehaviour, ShoveKnocksItOverOnceAndItStandsUpOnceWhereItFell) {
  // With a character the character is moved to where the body lies; without one the puppet
  // keeps its own target root and holds its rest pose. A character riding on a body (a
  // fighter's capsule) is carried there with that body, not slid off it.
  enum class Root { Character, RiddenCharacter, Own };
  for (Root kind : {Root::Character, Root::RiddenCharacter, Root::Own}) {
    bool withCharacter = kind != Root::Own;
    SCOPED_TRACE(kind == Root::Own               ? "holding its rest pose"
                 : kind == Root::RiddenCharacter ? "following a character on a body"
                                                 : "following a character");
    PuppetScene s;
    // The character is taken away before the first step, so the puppet never follows one in this
    // case.
    if (!withCharacter) s.puppet.character.Reset();
    engine::RigidBody* carrier = nullptr;
    if (kind == Root::RiddenCharacter) {
      engine::SceneObject& capsule = s.rt.CreateObject("Capsule");
      // The carrier is kinematic, so it moves only when it is placed and the puppet's fall can't
      // push it.
      carrier = &capsule.AddComponent<engine::RigidBody>(
          engine::RigidBodyDef{.isKinematic = true, .freezeRotation = true});
      s.Character().GetTransform().SetParent(&capsule.GetTransform());
    }
    s.Balance().logReports = true;
    Reports reports(s.Balance());
    s.Step(50);
    ASSERT_EQ(s.Balance().State(), BalanceState::Balanced);
    // An unpin of 1 takes away the chest's whole pin, and the push along +x decides the direction
    // of the fall, which the pelvis check further down relies on.
    s.puppet.Hit(s.puppet.FindMuscle("Chest"), 1.0f, {150.0f, 0.0f, 0.0f}, s.Where("Chest"));
    s.Step();
    EXPECT_EQ(s.Balance().State(), BalanceState::Unbalanced);
    EXPECT_EQ(reports.lost, 1);
    EXPECT_EQ(s.puppet.pinWeight, 0.0f) << "let go to fall";

    // Records a state only when it changes. The exact comparison after the loop therefore catches
    // a skipped state, a second fall or a flicker between two states, which the final state alone
    // would hide.
    std::vector<BalanceState> seen{BalanceState::Unbalanced};
    float fallGap = 0.0f;
    bool finite = true;
    for (int i = 0; i < 400; ++i) {
      s.Step();
      if (s.Balance().State() != seen.back()) seen.push_back(s.Balance().State());
      // The joint gap is collected only during the fall, where a looser limit of 0.06 applies;
      // once the puppet stands, it is held to 0.005.
      if (seen.back() == BalanceState::Unbalanced) fallGap = std::max(fallGap, s.puppet.MaxJointGap());
      finite = finite && s.Finite();
    }
    EXPECT_TRUE(finite);
    EXPECT_EQ(seen, (std::vector{BalanceState::Unbalanced, BalanceState::GettingUp, BalanceState::Balanced}));
    EXPECT_EQ(reports.lost, 1);
    EXPECT_EQ(reports.regained, 1);
    // A limp body slamming into the ground stretches its joints for a few steps; they close again.
    EXPECT_LT(fallGap, 0.06f);
    EXPECT_LT(s.puppet.MaxJointGap(), 0.005f);
    EXPECT_LT(s.puppet.PoseError(), 0.02f) << "standing on the pose again";
    EXPECT_GT(s.Where("Pelvis").x, 0.8f) << "it got up where it lay, not where it stood";
    EXPECT_NEAR(s.Where("Head").y, 1.64f, 0.03f);
    if (withCharacter) {
      EXPECT_NEAR(s.Character().GetTransform().Position().x, s.Where("Pelvis").x, 0.02f);
    }
    if (carrier) {
      // The character's offset from its carrier must still be zero, so it was the capsule that
      // moved to the place of the fall.
      EXPECT_LT(glm::length(s.Character().GetTransform().LocalPosition()), 0.01f) << "still on its body";
      EXPECT_NEAR(carrier->GetTransform().Position().x, s.Where("Pelvis").x, 0.02f);
    }
    // These lines are written because logReports was switched on before the first step.
    EXPECT_TRUE(engine::Log::Contains("Puppet 'Puppet(Clone)' lost its balance"));
    EXPECT_TRUE(engine::Log::Contains("Puppet 'Puppet(Clone)' regained its balance"));
  }
}

// Each case disturbs a puppet that has stood for 25 steps, so that a loss can be put down to the
// disturbance and not to the start.
TEST(PuppetBehaviour, WhatKnocksItOver) {
  struct Case {
    const char* what;
    void (*act)(PuppetScene&);
    bool falls;
  };
  const Case cases[] = {
      {"a hard blow on the head",
       [](PuppetScene& s) { s.puppet.Hit(s.puppet.FindMuscle("Head"), 1.0f, {0.0f, 0.0f, 70.0f}, s.Where("Head")); },
       true},
      {"a light blow on a forearm",
       [](PuppetScene& s) {
         s.puppet.Hit(s.puppet.FindMuscle("LeftLowerArm"), 1.0f, {0.0f, 0.0f, 8.0f}, s.Where("LeftLowerArm"));
       },
       false},
      {"the target yanked away", [](PuppetScene& s) { s.Character().GetTransform().SetPosition({1.0f, 0.0f, 0.0f}); },
       true},
      {"the target turned around", [](PuppetScene& s) { s.Character().GetTransform().SetEulerAngles({0, 180, 0}); },
       true},
      {"a heavy box thrown at the chest",
       [](PuppetScene& s) {
         auto& box = s.rt.CreateObject("Crate");
         // The crate starts 0.6 from the chest and covers 9 * 0.02 = 0.18 a step, so it strikes
         // within four steps, well inside the 25 that follow.
         box.GetTransform().SetPosition(s.Where("Chest") + Vector3(0.0f, 0.0f, -0.6f));
         box.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 0.3f, 0.3f}});
         box.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 20.0f, .useGravity = false}).SetVelocity({0, 0, 9});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PuppetScene s;
    Reports reports(s.Balance());
    s.Step(25);
    c.act(s);
    // Half a second is enough for the loss to be noticed and short enough that a fallen puppet is
    // not up again; a longer wait could find it Balanced and break the state check below.
    s.Step(25);
    EXPECT_EQ(reports.lost, c.falls ? 1 : 0);
    EXPECT_EQ(s.Balance().State() != BalanceState::Balanced, c.falls);
  }
}

TEST(PuppetBehaviour, DeadPuppetFallsButNeverGetsUp) {
  PuppetScene s;
  Reports reports(s.Balance());
  s.Step(10);
  s.puppet.Kill();
  // The same 400 steps are enough for a living puppet to fall and stand again in the shove test,
  // so a dead one that could get up would have done so by now.
  s.Step(400);
  EXPECT_EQ(reports.lost, 1) << "killed, it falls over";
  EXPECT_EQ(reports.regained, 0);
  EXPECT_EQ(s.Balance().State(), BalanceState::Unbalanced);
  EXPECT_LT(s.Where("Head").y, 0.35f);
}

TEST(PuppetBehaviour, KnockedDownWhileGettingUpStartsOverWithoutNewReports) {
  PuppetScene s;
  Reports reports(s.Balance());
  s.Step(5);
  s.Balance().LoseBalance();
  // Waits for the state instead of a fixed count, because how long the puppet lies depends on how
  // it falls.
  for (int i = 0; i < 300 && s.Balance().State() != BalanceState::GettingUp; ++i) s.Step();
  ASSERT_EQ(s.Balance().State(), BalanceState::GettingUp);
  s.Step(10);
  s.puppet.Hit(0, 1.0f, {90.0f, 0.0f, 0.0f}, s.Where("Pelvis"));
  s.Step();
  EXPECT_EQ(s.Balance().State(), BalanceState::Unbalanced);
  // The loss count stays at 1 although the state went back to Unbalanced: a new loss is reported
  // only after a regain.
  EXPECT_EQ(reports.lost, 1) << "it never stood in between";
  for (int i = 0; i < 500 && s.Balance().State() != BalanceState::Balanced; ++i) s.Step();
  EXPECT_EQ(s.Balance().State(), BalanceState::Balanced);
  EXPECT_EQ(reports.regained, 1);
}

// Set up to stand on the first step of its get-up, a puppet killed just as the get-up begins
// goes down again without saying it stood: a dead fighter regaining its balance would turn to
// its target and start swinging.
TEST(PuppetBehaviour, KilledAsItStartsGettingUpItNeverReportsStanding) {
  for (bool kill : {false, true}) {
    SCOPED_TRACE(kill ? "killed" : "alive");
    PuppetScene s;
    // With no duration and a huge tolerance, the first step of the get-up may also be its last.
    // The living run proves it, being Balanced after one step, so in the killed run death alone
    // stops the report.
    s.Balance().getUpDuration = 0.0f;
    s.Balance().standTolerance = 100.0f;
    Reports reports(s.Balance());
    s.Step(5);
    s.Balance().LoseBalance();
    for (int i = 0; i < 300 && s.Balance().State() != BalanceState::GettingUp; ++i) s.Step();
    ASSERT_EQ(s.Balance().State(), BalanceState::GettingUp);
    if (kill) s.puppet.Kill();
    s.Step();
    EXPECT_EQ(reports.regained, kill ? 0 : 1);
    EXPECT_EQ(s.Balance().State(), kill ? BalanceState::Unbalanced : BalanceState::Balanced);
    if (!kill) continue;
    s.Step(300);
    EXPECT_EQ(reports.regained, 0);
    EXPECT_EQ(s.Balance().State(), BalanceState::Unbalanced);
    EXPECT_EQ(reports.lost, 1) << "the fall it was getting up from is the only one reported";
  }
}
