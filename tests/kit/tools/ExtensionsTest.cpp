/*
 * Checks the transform and component helpers in Extensions against a live engine::Runtime. The
 * Euler tests set a known orientation, call one helper and read the world angles back through
 * ExpectAngles, while the auto-rotate tests let time pass by stepping the runtime. Each test
 * builds its own runtime, so no object or running sequence carries over from one to the next.
 */
#include "kit/tools/Extensions.h"

#include <limits>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Tools::Extensions;
using engine::Vector2;
using engine::Vector3;

namespace {

// Euler angles read back in [0, 360), so angles are compared as directions on the circle.
void ExpectAngles(const Vector3& actual, const Vector3& expected) {
  // DeltaAngle gives the shortest signed difference, so a read-back of 350 matches an expected
  // -10.
  for (int i = 0; i < 3; ++i)
    EXPECT_NEAR(engine::DeltaAngle(actual[i], expected[i]), 0.0f, 1e-3f) << "axis " << i << ": " << actual[i];
}

class Probe final : public engine::Behaviour {
  ENGINE_COMPONENT(Probe)
};

TEST(Extensions, AngleAbove180IsLoweredOnce) {
  // An angle above 180 loses 360 a single time: 190 becomes -170 and 540 becomes 180. The limit
  // itself stays at 180, and -200 stays as it is because nothing is folded from below.
  const std::pair<float, float> cases[] = {{359, -1}, {0, 0},     {-90, -90},  {190, -170},
                                           {180, 180}, {540, 180}, {-200, -200}, {180.5f, -179.5f}};
  for (auto [angle, folded] : cases) EXPECT_EQ(Extensions::AngleBeyond360FixTo180(angle), folded) << angle;
}

TEST(Extensions, LimitedEulerSettersFoldThenClampXAndYKeepingZ) {
  engine::Runtime rt;
  engine::Transform& t = rt.CreateObject("Turret").GetTransform();

  t.SetEulerAngles({0, 0, 25});
  // 350 folds to -10 before the clamp, so it lies inside -30..30; clamping first would give 30.
  // The z of 25 is kept although both limits have 0 there.
  Extensions::SetEulerWithVector2Limit(t, {350, 10}, {-30, -30, 0}, {30, 30, 0});
  ExpectAngles(t.EulerAngles(), {-10, 10, 25});

  t.SetEulerAngles({20, 0, 5});
  // 20 + 30 = 50 is cut to the upper limit of 45.
  Extensions::SetEulerRotateVector2WithLimit(t, {30, 0}, {-45, -45, 0}, {45, 45, 0});
  ExpectAngles(t.EulerAngles(), {45, 0, 5});

  // 300 + 10 folds to -50, below the limit.
  t.SetEulerAngles({0, 300, 5});
  Extensions::SetEulerRotateVector2WithLimit(t, {0, 10}, {-45, -45, 0}, {45, 45, 0});
  ExpectAngles(t.EulerAngles(), {0, -45, 5});
}

TEST(Extensions, EulerSettersAddToOrReplaceWorldAngles) {
  engine::Runtime rt;
  engine::SceneObject& parent = rt.CreateObject("Parent");
  // The turned parent makes world and local angles differ. A setter that wrote 40 and 50 as local
  // angles would leave the child turned by a further 90 degrees.
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  engine::Transform& t = rt.CreateObject("Child", &parent).GetTransform();
  t.SetEulerAngles({10, 20, 30});

  Extensions::SetEulerRotateVector2(t, {5, 5});
  ExpectAngles(t.EulerAngles(), {15, 25, 30});
  Extensions::SetEulerRotateVector3(t, {1, 2, 3});
  ExpectAngles(t.EulerAngles(), {16, 27, 33});
  // This one replaces x and y, while z keeps the 33 reached by the additions above.
  Extensions::SetEulerWithVector2(t, {40, 50});
  ExpectAngles(t.EulerAngles(), {40, 50, 33});
}

TEST(Extensions, LocalSettersChangeOnlyWhatTheyName) {
  engine::Runtime rt;
  engine::Transform& t = rt.CreateObject("Box").GetTransform();
  t.SetLocalPosition({1, 2, 3});
  Extensions::SetLocalPositionX(t, 7);
  Extensions::SetLocalPositionY(t, 8);
  EXPECT_EQ(t.LocalPosition(), Vector3(7, 8, 3));
  Extensions::SetLocalPositionZ(t, 9);
  EXPECT_EQ(t.LocalPosition(), Vector3(7, 8, 9));

  t.SetLocalEulerAngles({10, 20, 30});
  t.SetLocalScale({2, 2, 2});
  // Position, rotation and scale all hold non-default values by now, so the reset has something to
  // undo in each.
  Extensions::ResetLocalParameter(t);
  EXPECT_EQ(t.LocalPosition(), engine::vec3::zero);
  EXPECT_EQ(t.LocalRotation(), engine::IdentityRotation());
  EXPECT_EQ(t.LocalScale(), engine::vec3::one);
}

TEST(Extensions, AutoRotateTurnsAboutYAtTheGivenRateWithoutEnd) {
  engine::Runtime rt;
  engine::Transform& t = rt.CreateObject("Coin").GetTransform();
  t.SetEulerAngles({0, 0, 10});
  engine::Sequence spin = Extensions::SetAutoRotateY(t, 90);
  // One turn at 90 degrees per second takes 360 / 90 = 4 seconds.
  EXPECT_FLOAT_EQ(spin.Duration(false), 4.0f);

  // The sequence starts on the first update, so the turn trails the clock by one frame.
  const float frame = engine::Runtime::kDefaultFrameDelta;
  rt.StepFrames(1);
  for (float seconds : {1.0f, 2.0f, 3.0f}) {
    rt.StepSeconds(1.0);
    // The tolerance is the angle covered in two frames, which leaves room for the late start.
    EXPECT_NEAR(engine::DeltaAngle(t.EulerAngles().y, 90.0f * seconds), 0.0f, 90.0f * frame * 2) << seconds;
    ExpectAngles({t.EulerAngles().x, 0, t.EulerAngles().z}, {0, 0, 10});
  }
  // Five seconds make 450 degrees, so the object stands at 90 again, in its second turn.
  rt.StepSeconds(2.0);
  EXPECT_TRUE(spin.IsPlaying());
  EXPECT_NEAR(engine::DeltaAngle(t.EulerAngles().y, 90.0f), 0.0f, 90.0f * frame * 2);
}

TEST(Extensions, AutoRotateRunsBackwardForANegativeRateAndNotAtAllForZero) {
  const float frame = engine::Runtime::kDefaultFrameDelta;
  // Zero and NaN give no usable turning time, and 360 / 1e-40 overflows a float to infinity; all
  // three must leave the object still.
  const std::pair<float, float> cases[] = {
      {-90.0f, -90.0f}, {0.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {1e-40f, 0.0f}};
  for (auto [rate, turned] : cases) {
    engine::Runtime rt;
    engine::Transform& t = rt.CreateObject("Coin").GetTransform();
    t.SetEulerAngles({0, 0, 10});
    Extensions::SetAutoRotateY(t, rate);
    rt.StepFrames(1);
    rt.StepSeconds(1.0);
    EXPECT_NEAR(engine::DeltaAngle(t.EulerAngles().y, turned), 0.0f, 90.0f * frame * 2) << rate;
  }
}

TEST(Extensions, GetOrAddComponentAddsOnlyWhenMissing) {
  engine::Runtime rt;
  engine::SceneObject& object = rt.CreateObject("Box");
  Probe& added = Extensions::GetOrAddComponent<Probe>(object);
  Probe& found = Extensions::GetOrAddComponent<Probe>(object);
  // Equal addresses show that the second call returned the existing component, and the count shows
  // that no other was added beside it.
  EXPECT_EQ(&added, &found);
  EXPECT_EQ(object.GetComponents<Probe>().size(), 1u);
}

}  // namespace
