/*
 * Checks a probe that tells whether a fighter is on the ground and, while it is, turns a root
 * object level toward a foe that has changed sides. IsGround answers at once, but a turn takes
 * time, so those tests move the foe, step 1.2 s and read the root's forward vector. Probe and root
 * are separate objects, so raising the probe alone puts the fighter in the air.
 */
#include "kit/fight/GroundChecker.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::GroundChecker;

namespace {

// A probe 0.1 above a ground box (layer 3), turning a root at the origin that looks along +z
// to face a foe at (2, 0, 0).
constexpr const char* kProbe = R"({ "name": "Yard", "children": [
  { "name": "Ground", "layer": 3, "transform": { "position": [0, -0.5, 0] },
    "components": [ { "type": "BoxCollider", "size": [40, 1, 40] } ] },
  { "name": "Root" },
  { "name": "Foe", "transform": { "position": [2, 0, 0] } },
  { "name": "Probe", "transform": { "position": [0, 0.1, 0] },
    "components": [ { "type": "GroundChecker", "groundLayer": 8,
                      "rotateRoot": { "ref": "Root" }, "rotateTarget": { "ref": "Foe" } } ] } ] })";

class GroundCheckerTest : public fighttest::FightTest {
protected:
  GroundCheckerTest() {
    root = &Spawn(kProbe);
    probe = root->Find("Probe")->GetComponent<GroundChecker>();
  }
  engine::Transform& T(const char* name) { return root->Find(name)->GetTransform(); }
  engine::Vector3 RootForward() { return T("Root").Forward(); }

  engine::SceneObject* root = nullptr;
  GroundChecker* probe = nullptr;
};

TEST_F(GroundCheckerTest, GroundCountsOnTheGroundLayersWithinAFifthOfAUnit) {
  rt.Step();
  EXPECT_TRUE(probe->IsGround());
  // The ground's top is at y = 0 (centre -0.5, height 1), so the probe's y is its distance: 0.25
  // is beyond the limit of 0.2 and 0.1 is within it.
  T("Probe").SetPosition({0, 0.25f, 0});
  EXPECT_FALSE(probe->IsGround()) << "too high";
  T("Probe").SetPosition({0, 0.1f, 0});
  // This mask holds layer 5 alone. The box is on layer 3, whose bit is the 8 (1 << 3) set in the
  // JSON.
  probe->groundLayer = engine::LayerMask{1u << 5};
  EXPECT_FALSE(probe->IsGround()) << "the box below is not on a ground layer";
}

TEST_F(GroundCheckerTest, TheRootTurnsLevelOnlyWhenTheFoeChangesSides) {
  rt.StepSeconds(1.2);
  EXPECT_NEAR(RootForward().z, 1.0f, 1e-4f) << "the foe is on the right already: no turn";

  T("Foe").SetPosition({-2, 0, 0});
  rt.StepSeconds(1.2);
  EXPECT_NEAR(RootForward().x, -1.0f, 1e-3f);
  EXPECT_NEAR(RootForward().y, 0.0f, 1e-4f);
}

TEST_F(GroundCheckerTest, AHighFoeIsFacedThroughAPointFiveUnitsBeyondIt) {
  T("Foe").SetPosition({-1, 3, 1});
  rt.StepSeconds(1.2);
  // Aim (-6, 0, 1) from the origin.
  const engine::Vector3 f = RootForward();
  // The ratio compares direction without length. Facing the foe itself would give 1 / -1 = -1
  // instead of about -0.167.
  EXPECT_NEAR(f.z / f.x, 1.0f / -6.0f, 1e-3f);
  EXPECT_NEAR(f.y, 0.0f, 1e-4f);
}

TEST_F(GroundCheckerTest, AFighterInTheAirNeverTurns) {
  // Raised before the foe crosses over, so the change of sides is met in the air.
  T("Probe").SetPosition({0, 2, 0});
  T("Foe").SetPosition({-2, 0, 0});
  rt.StepSeconds(1.2);
  EXPECT_NEAR(RootForward().z, 1.0f, 1e-4f);
}

}  // namespace
