/*
 * Checks how the tween library starts, times, kills and recycles tweens. An update walks them in
 * the order they were made and leaves those made during it for the next one. A handle is tied to a
 * generation as well as a slot, so it stays dead after its tween ends even if the slot is used
 * again. The last two tests manage runtimes themselves and so do without the fixture.
 */
#include "engine/tween/TweenManager.h"

#include <limits>
#include <memory>

#include "engine/core/Time.h"
#include "TweenFixture.h"

namespace engine {
namespace {

class TweenManagerTest : public TweenFixture {};

TEST_F(TweenManagerTest, ANewTweenStartsOnTheNextUpdateOnesMadeInCallbacksOnTheFollowing) {
  float a = 5.0f, b = 0.0f;
  Tween inner;
  tween::To(a, 6.0f, 1.0f).SetEase(Ease::Linear).OnStart([&] {
    journal.push_back("outer start");
    inner = tween::To(b, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("inner start"));
  });
  a = 0.0f;  // the start value is read when the tween starts, not when it is made
  EXPECT_TRUE(journal.empty());
  // a starts from the 0 just written and covers 6 * 0.5 = 3 in its first update; b, made inside
  // that update, waits and then takes the whole next 0.5 s.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 3.0f);
  EXPECT_FLOAT_EQ(b, 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer start"}));
  Advance(0.5f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start"}));
}

TEST_F(TweenManagerTest, HalfTimeScaleSlowsScaledTweensOnly) {
  float scaled = 0.0f, unscaled = 0.0f;
  tween::To(scaled, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::To(unscaled, 1.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled();
  // A step of 0.25 s counts as 0.125 s for the scaled tween and in full for the other; at scale 0
  // the first one stands still.
  Time::SetTimeScale(0.5f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.125f);
  EXPECT_FLOAT_EQ(unscaled, 0.25f);
  Time::SetTimeScale(0.0f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(scaled, 0.125f);
  EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

// A NaN step used to reach the tweens as a NaN time: values turned NaN and stayed so.
TEST_F(TweenManagerTest, ANaNStepMovesNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float plain = 0.0f, looped = 0.0f;
  tween::To(plain, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::To(looped, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnUpdate([] {});
  Advance(0.25f);
  Advance(0.25f);  // the plain one is on the packed lane by now
  library.Update(nan, nan);
  EXPECT_FLOAT_EQ(plain, 0.5f);
  EXPECT_FLOAT_EQ(looped, 0.5f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(plain, 0.75f);
  EXPECT_FLOAT_EQ(looped, 0.75f);
}

TEST_F(TweenManagerTest, DestroyingTheTargetKillsItsTweensWithoutCallbacks) {
  SceneObject& object = runtime.CreateObject("Box");
  int callbacks = 0;
  Tween move = tween::MoveTo(object.GetTransform(), {1.0f, 0.0f, 0.0f}, 1.0f).OnKill([&] { ++callbacks; }).OnComplete([&] {
    ++callbacks;
  });
  Sequence seq = Sequence::Create().AppendInterval(1.0f).SetTarget(object).OnKill([&] { ++callbacks; });
  runtime.Step();
  // Destroy is deferred, so the tween is still active right after the call; once the object is
  // gone the handles are dead and Complete and Kill on them do nothing.
  runtime.Destroy(object);  // at the end of the next frame
  EXPECT_TRUE(move.IsActive());
  runtime.StepFrames(3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(seq.IsActive());
  move.Complete();
  move.Kill(true);
  EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenManagerTest, KillingSeveralTweensFromOneCallbackLeavesTheRestRunning) {
  float v[4] = {};
  Tween t[4];
  for (int i = 0; i < 4; ++i) t[i] = tween::To(v[i], 1.0f, 1.0f).SetEase(Ease::Linear);
  // Runs in the middle of the library's walk: t[0] has moved, t[2] has not, and t[1] ends itself
  // while its own callback is on the stack. t[3] must still get its turn in both frames.
  t[1].OnUpdate([&] {
    t[0].Kill();
    t[2].Kill();
    t[1].Kill();
  });
  Advance(0.25f);
  Advance(0.25f);
  EXPECT_FALSE(t[0].IsActive());
  EXPECT_FALSE(t[1].IsActive());
  EXPECT_FALSE(t[2].IsActive());
  EXPECT_TRUE(t[3].IsActive());
  EXPECT_FLOAT_EQ(v[0], 0.25f) << "updated before it was killed";
  EXPECT_FLOAT_EQ(v[2], 0.0f) << "killed before its turn";
  EXPECT_FLOAT_EQ(v[3], 0.5f);
  EXPECT_EQ(library.ActiveCount(), 1u);
}

TEST_F(TweenManagerTest, KillTargetEndsOnlyThatObjectsTweens) {
  Transform& a = MakeTransform("A");
  Transform& b = MakeTransform("B");
  Tween ta = tween::MoveTo(a, vec3::one, 1.0f);
  Tween tb = tween::ScaleTo(b, 2.0f, 1.0f);
  // The true completes the tween before ending it, so a jumps to its end value; the result is the
  // number of tweens ended.
  EXPECT_EQ(tween::Kill(a, true), 1);
  EXPECT_EQ(a.Position(), vec3::one);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenManagerTest, SlotsAreReusedOnceTheirTweensHaveEnded) {
  float v = 0.0f;
  for (int i = 0; i < 3000; ++i) tween::To(v, 1.0f, 0.1f);
  Advance(1.0f);
  const size_t slots = library.SlotCount();
  EXPECT_EQ(library.ActiveCount(), 0u);
  Tween last;
  for (int i = 0; i < 3000; ++i) last = tween::To(v, 1.0f, 0.1f);
  EXPECT_EQ(library.SlotCount(), slots);
  EXPECT_TRUE(last.IsActive());
}

TEST(TweenLibraryLifetime, HandlesOutliveTheirRuntimeHarmlesslyAndTeardownRunsNoCallbacks) {
  float v = 0.0f;
  bool called = false;
  Tween old;
  {
    // The block ends this runtime while old still refers to a tween made in its library.
    Runtime first;
    old = tween::To(v, 1.0f, 1.0f).OnKill([&] { called = true; }).OnComplete([&] { called = true; });
    first.Step();
  }
  EXPECT_FALSE(called);
  Runtime second;
  Tween fresh = tween::To(v, 2.0f, 1.0f);
  EXPECT_FALSE(old.IsActive()) << "same slot in a new library, but another generation";
  old.Kill(true);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(called);
}

TEST(TweenLibraryLifetime, WithoutARuntimeNothingIsMade) {
  float v = 0.0f;
  // With no runtime alive the call returns a dead handle, which a sequence, equally dead, accepts
  // without effect; v keeps its value.
  Tween t = tween::To(v, 1.0f, 1.0f);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  EXPECT_FALSE(Sequence::Create().Append(t).IsActive());
  EXPECT_FLOAT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace engine
