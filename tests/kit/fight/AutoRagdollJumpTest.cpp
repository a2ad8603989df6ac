/*
 * Checks the loop that launches a fighter's body at a foe: the aim line sweeps, holds for a
 * moment, then the body gets one push, and the cycle repeats. The body is weightless, so a change
 * of its velocity means a push, and PushesOver counts those changes while it steps the runtime.
 * Tests start the loop through the puppet or directly with StartAutoJump. The last test leaves the
 * loop aside and shoots a muscle of a separate rig.
 */
#include "kit/fight/AutoRagdollJump.h"

#include <cmath>

#include "FightTestSupport.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/render/LineRenderer.h"
#include "kit/fight/RagdollPuppet.h"

using Scripts::KestGameKit::Tumblebout::AutoRagdollJump;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

// A weightless 100 kg body that the jumper pushes, an opponent at x = 3 and an aim line.
constexpr const char* kJumper = R"({ "name": "Ring", "children": [
  { "name": "Body", "components": [ { "type": "RigidBody", "mass": 100, "useGravity": false } ],
    "children": [ { "name": "Enemy", "components": [
        { "type": "RagdollPuppet", "originLife": 10, "curHP": 10 },
        { "type": "AutoRagdollJump", "target": { "ref": "Body" }, "jumpTarget": { "ref": "Foe" },
          "aimDot": { "ref": "Aim" }, "puppet": { "ref": "Body/Enemy" } } ] } ] },
  { "name": "Foe", "transform": { "position": [3, 0, 0] } },
  { "name": "Aim", "active": false, "components": [ { "type": "LineRenderer" }, { "type": "AimDotLine" } ] } ] })";

class AutoRagdollJumpTest : public fighttest::FightTest {
protected:
  AutoRagdollJumpTest() {
    root = &Spawn(kJumper);
    jumper = root->Find("Body/Enemy")->GetComponent<AutoRagdollJump>();
    fighter = jumper->GetComponent<RagdollPuppet>();
    body = root->Find("Body")->GetComponent<engine::RigidBody>();
  }
  /// Steps `seconds` and counts the frames in which the body's velocity changed: the pushes.
  int PushesOver(double seconds) {
    int pushes = 0;
    // Starts from the current velocity, so a body still drifting from an earlier push is not
    // counted again.
    engine::Vector3 last = body->Velocity();
    // Counts time in frames of 1/60 s, so 1.7 s is about 102 steps. Two pushes within one frame
    // would count as one.
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      rt.Step();
      if (glm::length(body->Velocity() - last) > 1e-3f) ++pushes;
      last = body->Velocity();
    }
    return pushes;
  }
  bool AimShown() { return root->Find("Aim")->ActiveSelf(); }

  engine::SceneObject* root = nullptr;
  AutoRagdollJump* jumper = nullptr;
  RagdollPuppet* fighter = nullptr;
  engine::RigidBody* body = nullptr;
};

TEST_F(AutoRagdollJumpTest, ACycleSweepsTheAimThenPushesTowardTheFoeUpAndUnnormalised) {
  fighter->TryOpenAutoRagdoolJump();
  EXPECT_TRUE(jumper->isActive);
  rt.Step();
  EXPECT_TRUE(AimShown()) << "the sweep shows the line";
  // The slowest launch comes at 1.5 + 0.1 = 1.6 s, so 1.7 s holds the first push and ends well
  // before a second cycle.
  EXPECT_EQ(PushesOver(1.7), 1) << "sweeps last 0.5 to 1.5 s, plus 0.1";
  EXPECT_FALSE(AimShown());
  const engine::Vector3 v = body->Velocity();
  // Δv = direction × force × 0.02 / 100 with direction (1, y, 0), y in 0.5..1, force 10000..30000.
  const float force = v.x * 100.0f / 0.02f;
  // The direction's x is 1, so x speed alone gives the force: 2 units a second means 2 × 100 /
  // 0.02 = 10000, and 6 means 30000.
  EXPECT_GE(force, 10000.0f);
  EXPECT_LE(force, 30000.0f);
  // Dividing by x cancels the unknown force and leaves the lift.
  EXPECT_GE(v.y / v.x, 0.5f);
  EXPECT_LE(v.y / v.x, 1.0f);
  EXPECT_EQ(v.z, 0.0f);
}

TEST_F(AutoRagdollJumpTest, AFoeAtTheSameXIsJumpedAtLeftward) {
  root->Find("Foe")->GetTransform().SetPosition({0, 0, 5});
  // Body and foe both have x = 0, and the tie goes left. The call is repeated because the
  // direction is partly random, while its x must not vary.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(jumper->RandomJumpDirection().x, -1.0f);
}

TEST_F(AutoRagdollJumpTest, StartingTwiceLeavesOneLoopAndACycleLastsJumpSpacePlusATenth) {
  jumper->StartAutoJump();
  jumper->StartAutoJump();
  // Covers one full cycle, in which a second loop left running would add its own push.
  EXPECT_EQ(PushesOver(5.05), 1);
  // Now at 5.2 s, the second cycle has begun, but its earliest push is at 5.1 + 0.5 + 0.1 = 5.7 s.
  // The next 1.7 s reach 6.9 s, past its latest push at 6.7 s.
  EXPECT_EQ(PushesOver(0.15), 0) << "the next cycle starts 5.1 s after the first";
  EXPECT_EQ(PushesOver(1.7), 1);
}

TEST_F(AutoRagdollJumpTest, ARestartedLoopTakesItsSweepAlong) {
  // A seed whose first sweep outlasts the second by more than the hold before the launch.
  // Each start draws the force, the lift, the sweep time, then the sweep's start length and lift.
  float second = 0.0f;
  // Tries seeds in turn and replays the draws of two starts without running the loop. The number
  // and order of draws must match what a start really uses, or the predicted sweep times are
  // wrong.
  for (uint32_t seed = 1;; ++seed) {
    engine::Random::InitState(seed);
    float sweeps[2];
    for (float& sweep : sweeps) {
      engine::Random::Value();
      engine::Random::Value();
      sweep = engine::Random::Range(0.5f, 1.5f);
      engine::Random::Value();
      engine::Random::Value();
    }
    // With this margin a leftover first sweep would still be moving the line at both moments when
    // the tip is read.
    if (sweeps[0] > sweeps[1] + 0.3f) {
      // The trial draws have moved the generator on, so it is seeded again for the jumper to get
      // the same sequence.
      engine::Random::InitState(seed);
      second = sweeps[1];
      break;
    }
  }
  jumper->StartAutoJump();
  jumper->StartAutoJump();
  auto* line = root->Find("Aim")->GetComponent<engine::LineRenderer>();
  // The tip is read about 0.04 s and 0.08 s after the second sweep ends, both within the 0.1 s
  // hold, when the line should stand still.
  rt.StepSeconds(second + 0.04);
  ASSERT_TRUE(AimShown()) << "the aim is held a tenth of a second after its sweep";
  const engine::Vector3 tip = line->WorldPosition(1);
  rt.StepSeconds(0.04);
  EXPECT_EQ(line->WorldPosition(1), tip) << "the replaced loop's sweep no longer draws";
}

TEST_F(AutoRagdollJumpTest, TheFightersDeathEndsTheLoopAndHidesTheLineForGood) {
  fighter->TryOpenAutoRagdoolJump();
  // Shorter than the shortest sweep of 0.5 s, so the death falls in the middle of one.
  rt.StepSeconds(0.2);
  ASSERT_TRUE(AimShown());
  fighter->TestKill();
  EXPECT_FALSE(jumper->isActive);
  EXPECT_FALSE(AimShown());
  // Longer than a whole 5.1 s cycle, so a loop that lived on would have pushed by now.
  EXPECT_EQ(PushesOver(6.0), 0);
  EXPECT_FALSE(AimShown()) << "the sweep that ran on did not show the line again";
}

// A one-muscle puppet: the shot goes through the muscle's broadcaster, which the puppet adds
// when it is built on its first step.
TEST_F(AutoRagdollJumpTest, AShotPushesTheMuscleWithAHundredPerUnitOfLengthClampedAndSaysSo) {
  auto& rig = Spawn(R"({ "name": "Rig", "components": [
      { "type": "Puppet", "muscles": [ { "bone": "Pelvis", "body": { "ref": "Pelvis", "component": "RigidBody" } } ] },
      { "type": "AutoRagdollJump", "target": { "ref": "Pelvis", "component": "RigidBody" } } ],
    "children": [ { "name": "Pelvis", "components": [
        { "type": "RigidBody", "mass": 10, "useGravity": false }, { "type": "BoxCollider" } ] } ] })");
  rt.StepSeconds(0.05);
  auto& shooter = *rig.GetComponent<AutoRagdollJump>();
  auto& pelvis = *rig.Find("Pelvis")->GetComponent<engine::RigidBody>();
  // The force is length × 100, kept within 20000 to 50000: 1 gives 100 and is raised to 20000, 300
  // gives 30000 unchanged, and 1000 gives 100000 and is cut to 50000.
  const struct {
    float length;
    float impulse;
  } cases[] = {{1.0f, 20000.0f}, {300.0f, 30000.0f}, {1000.0f, 50000.0f}};
  for (const auto& c : cases) {
    // Clears the speed left by the previous case, so that each reading comes from one shot.
    pelvis.SetVelocity({0, 0, 0});
    shooter.ShotPlayer({3, 4, 0}, c.length);
    // An impulse of (0.6, 0.8, 0) × the clamped force on 10 kg.
    EXPECT_NEAR(pelvis.Velocity().y, 0.8f * c.impulse / 10.0f, 1.0f) << c.length;
  }
  // The log shows the direction and length as they were passed in, not the unit direction or the
  // clamped force.
  EXPECT_TRUE(engine::Log::Contains("AddForce==>(3.00, 4.00, 0.00),Force==>300"));
}

}  // namespace
