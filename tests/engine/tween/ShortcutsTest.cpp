/*
 * Exercises the transform shortcuts and the generic getter/setter tweens, sampling targets along
 * the way as well as at the end. Sweep splits a duration into equal frames and calls a lambda
 * after each, which tracks a peak, a sum of turned angles or a path error. The expected numbers
 * assume a new transform at the origin with unit scale and no rotation unless a test sets them.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "TweenFixture.h"

namespace engine {
namespace {

class ShortcutsTest : public TweenFixture {
protected:
  /// Steps in `steps` equal frames over `seconds`, calling `sample` after each.
  void Sweep(float seconds, int steps, const std::function<void()>& sample) {
    // With 64 steps over one second a frame is 1/64 s, which floats add up without rounding, so
    // the last sample falls exactly on the end.
    for (int i = 0; i < steps; ++i) {
      Advance(seconds / static_cast<float>(steps));
      sample();
    }
  }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ShortcutsTest, MovesAndScalesInWorldOrLocalSpace) {
  Transform& parent = MakeTransform("Parent");
  parent.SetPosition({10.0f, 0.0f, 0.0f});
  parent.SetLocalScale(Vector3(2.0f));
  Transform& a = runtime.CreateObject("A", &parent.GameObject()).GetTransform();
  Transform& b = runtime.CreateObject("B", &parent.GameObject()).GetTransform();
  Transform& c = MakeTransform("C");
  // The parent sits at x = 10 with scale 2, so world 12 and local 1 are the same place: (12 - 10)
  // / 2 = 1. The two shortcuts must therefore meet.
  tween::MoveTo(a, {12.0f, 0.0f, 0.0f}, 1.0f);
  tween::LocalMoveTo(b, {1.0f, 0.0f, 0.0f}, 1.0f);
  tween::ScaleTo(c, 2.0f, 0.5f).SetEase(Ease::Linear);
  Advance(0.25f);
  ExpectNear(c.LocalScale(), Vector3(1.5f));
  Advance(1.0f);
  ExpectNear(a.Position(), {12.0f, 0.0f, 0.0f});
  ExpectNear(a.LocalPosition(), {1.0f, 0.0f, 0.0f});
  ExpectNear(b.Position(), {12.0f, 0.0f, 0.0f});
  ExpectNear(c.LocalScale(), Vector3(2.0f));
}

TEST_F(ShortcutsTest, ShortestRotationTakesTheShortWayBeyond360FollowsTheAngles) {
  struct Case {
    const char* name;
    bool local;
    RotateMode mode;
    float targetY;
    float turned;  // degrees turned about y in all
  };
  // From 0 the short way to 270 is 90 degrees backward, hence -90; Beyond360 turns the full angle
  // forward, including both turns of 720.
  const Case cases[] = {
      {"shortest to 270", false, RotateMode::Shortest, 270.0f, -90.0f},
      {"beyond 360 to 270", false, RotateMode::Beyond360, 270.0f, 270.0f},
      {"beyond 360 to 720", false, RotateMode::Beyond360, 720.0f, 720.0f},
      {"local beyond 360 to 720", true, RotateMode::Beyond360, 720.0f, 720.0f},
  };
  for (const Case& c : cases) {
    Transform& t = MakeTransform(c.name);
    if (c.local) {
      tween::LocalRotateTo(t, {0.0f, c.targetY, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
    } else {
      tween::RotateTo(t, {0.0f, c.targetY, 0.0f}, 1.0f, c.mode).SetEase(Ease::Linear);
    }
    float turned = 0.0f;
    float last = t.EulerAngles().y;
    Sweep(1.0f, 64, [&] {
      // Summing signed steps is what tells 720 from no turn at all, as both end facing the same
      // way. The largest step is 720 / 64 = 11.25 degrees, far below the 180 at which the shorter
      // direction would flip.
      turned += DeltaAngle(last, t.EulerAngles().y);
      last = t.EulerAngles().y;
    });
    EXPECT_NEAR(turned, c.turned, 0.01f) << c.name;
    EXPECT_NEAR(DeltaAngle(t.EulerAngles().y, c.targetY), 0.0f, 0.01f) << c.name;
  }
}

TEST_F(ShortcutsTest, JumpPeaksAtItsPowerAboveTheLineAndLandsExactly) {
  for (int jumps : {1, 2}) {
    Transform& t = MakeTransform();
    const Vector3 end{4.0f, 1.0f, -2.0f};
    tween::JumpTo(t, end, 2.0f, jumps, 1.0f).SetEase(Ease::Linear);
    float highest = 0.0f;
    Sweep(1.0f, 64, [&] {
      const Vector3 p = t.Position();
      const float k = p.x / end.x;  // x moves linearly with the tween
      EXPECT_NEAR(p.z, end.z * k, 1e-4f);
      highest = std::max(highest, p.y - end.y * k);
      // Only frame 32 of 64 falls in this window. One jump is at its peak there; two jumps peak at
      // a quarter and three quarters and touch the line in the middle.
      if (k > 0.49f && k < 0.51f) {
        EXPECT_NEAR(p.y - end.y * k, jumps == 1 ? 2.0f : 0.0f, 1e-3f) << jumps;
      }
    });
    EXPECT_NEAR(highest, 2.0f, 1e-3f) << jumps;
    EXPECT_EQ(t.Position(), end) << jumps;
  }
}

TEST_F(ShortcutsTest, PunchAndShakeEndExactlyAtTheStartScale) {
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> make;
  };
  const Case cases[] = {
      {"punch", [](Transform& t) { return tween::PunchScale(t, Vector3(0.5f), 1.0f); }},
      {"punch, no vibrato or elasticity", [](Transform& t) { return tween::PunchScale(t, Vector3(0.5f), 1.0f, 0, 0.0f); }},
      {"shake fading out", [](Transform& t) { return tween::ShakeScale(t, 1.0f, 1.0f, 10, 90.0f, true); }},
      {"shake, no fade", [](Transform& t) { return tween::ShakeScale(t, 1.0f, Vector3(0.2f, 1.0f, 0.0f), 20, 45.0f, false); }},
  };
  for (const Case& c : cases) {
    Transform& t = MakeTransform(c.name);
    const Vector3 start{1.0f, 2.0f, 3.0f};
    t.SetLocalScale(start);
    Tween tween = c.make(t);
    float farthest = 0.0f;
    Sweep(1.0f, 64, [&] { farthest = std::max(farthest, glm::length(t.LocalScale() - start)); });
    // Without this, a tween that never moved the scale would pass the check on the end value.
    EXPECT_GT(farthest, 0.1f) << c.name;
    EXPECT_EQ(t.LocalScale(), start) << c.name;
    EXPECT_FALSE(tween.IsActive()) << c.name;
  }
}

// The swing count comes from vibrato × duration; a long or NaN duration once asked for
// billions of key frames (or converted a NaN to int).
TEST_F(ShortcutsTest, PunchAndShakeTakeAnyDuration) {
  for (float duration : {1e8f, std::numeric_limits<float>::quiet_NaN()}) {
    SCOPED_TRACE(duration);
    Transform& punched = MakeTransform("Punched");
    Transform& shaken = MakeTransform("Shaken");
    Tween punch = tween::PunchScale(punched, Vector3(0.5f), duration, 10);
    Tween shake = tween::ShakeScale(shaken, duration, 1.0f, 10);
    Advance(0.5f);
    punch.Complete();
    shake.Complete();
    EXPECT_EQ(punched.LocalScale(), Vector3(1.0f));
    EXPECT_EQ(shaken.LocalScale(), Vector3(1.0f));
  }
}

TEST_F(ShortcutsTest, BreathingPunchKeptAndLoopedAsAYoyoRunsForever) {
  Transform& t = MakeTransform();
  // With no vibrato the punch is one swell from 1 to 1.5 and back within 2 s. It starts and ends
  // at scale 1, so loops join without a jump in either direction; the later 8 s add four more.
  Tween breath = tween::PunchScale(t, Vector3(0.5f), 2.0f, 0, 0.0f).SetAutoKill(false).SetLoops(-1, LoopType::Yoyo);
  float largest = 0.0f;
  Sweep(2.0f, 96, [&] { largest = std::max(largest, t.LocalScale().x); });
  EXPECT_NEAR(largest, 1.5f, 1e-4f);
  ExpectNear(t.LocalScale(), Vector3(1.0f));
  Sweep(8.0f, 96, [] {});
  EXPECT_TRUE(breath.IsActive());
}

TEST_F(ShortcutsTest, LookAtAboutYLeavesTheXAndZAnglesAlone) {
  Transform& t = MakeTransform();
  t.SetEulerAngles({20.0f, 0.0f, 10.0f});
  // Seen from the origin the target lies along +x and 3 up; about Y alone the height is ignored
  // and the yaw becomes 90.
  tween::LookAt(t, {5.0f, 3.0f, 0.0f}, 1.0f, AxisConstraint::Y);
  Sweep(1.0f, 8, [&] {
    EXPECT_NEAR(t.EulerAngles().x, 20.0f, 1e-3f);
    EXPECT_NEAR(t.EulerAngles().z, 10.0f, 1e-3f);
  });
  EXPECT_NEAR(t.EulerAngles().y, 90.0f, 1e-3f);

  Transform& free = MakeTransform("Free");
  free.SetEulerAngles({20.0f, 0.0f, 10.0f});
  tween::LookAt(free, {0.0f, 5.0f, -5.0f}, 1.0f);
  Advance(1.0f);
  ExpectNear(free.Forward(), glm::normalize(Vector3(0.0f, 1.0f, -1.0f)));
}

TEST_F(ShortcutsTest, GenericValuesAndAlphaTweensEndWithTheirOwner) {
  SceneObject& owner = runtime.CreateObject("Owner");
  Color colour = Color::Red();
  Vector3 v{0.0f};
  bool killed = false;
  // The fade works on a colour through a getter and setter and changes alpha alone: from 1 to 0 it
  // is at 0.5 halfway.
  tween::FadeTo(owner, [&] { return colour; }, [&](Color c) { colour = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
  tween::To<Vector3>(owner, [&] { return v; }, [&](Vector3 x) { v = x; }, {2.0f, 4.0f, 6.0f}, 1.0f)
      .SetEase(Ease::Linear)
      .OnKill([&] { killed = true; });
  Advance(0.5f);
  EXPECT_EQ(colour, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
  ExpectNear(v, {1.0f, 2.0f, 3.0f});
  // The lambdas refer to locals, and the owner passed in bounds how long they are used: once it is
  // destroyed, the next step must not move the values.
  runtime.DestroyNow(owner);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(colour.a, 0.5f);
  ExpectNear(v, {1.0f, 2.0f, 3.0f});
  EXPECT_FALSE(killed) << "an ended owner ends its tweens without callbacks";
  EXPECT_EQ(library.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
