/*
 * Pins down the life of a single tween: start, loops, easing, completion, rewinding and killing,
 * seen through its value, its handle and its callback counts. Several tests run a table of cases,
 * some putting a bare tween beside a sequence or Complete beside Kill(true), as these must end
 * alike. The step lengths are fractions that floats hold exactly, so loop ends fall where the
 * numbers say.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine {
namespace {

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, RestartAndYoyoLoopsPlayTheirLoopsThenComplete) {
  struct Case {
    LoopType type;
    float at1_25;  // value after 1.25 s of a 0 → 1 tween of 1 s, linear, 3 loops
    float at2_25;
  };
  // 1.25 s is 0.25 s into the second loop: a restart is at 0.25, a yoyo comes back from 1 and is
  // at 0.75. At 2.25 s both run forward again.
  for (const Case& c : {Case{LoopType::Restart, 0.25f, 0.25f}, Case{LoopType::Yoyo, 0.75f, 0.25f}}) {
    float v = 0.0f;
    int completes = 0;
    Tween t = tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, c.type).OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(t.Duration(), 3.0f);
    Advance(0.75f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(v, c.at1_25);
    EXPECT_EQ(t.CompletedLoops(), 1);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(v, c.at2_25);
    EXPECT_EQ(completes, 0);
    Advance(1.0f);
    EXPECT_FLOAT_EQ(v, 1.0f) << "three loops end at the end, also as a yoyo";
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, EndlessLoopsKeepRunning) {
  float v = 0.0f;
  Tween t = tween::To(v, 2.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  for (int i = 0; i < 41; ++i) Advance(0.125f);  // 5.125 s: loop 10 (forward), 0.125 s in
  EXPECT_TRUE(t.IsActive());
  // 0.125 s is a quarter of the 0.5 s loop, and a quarter of 0 to 2 is 0.5; loop 10 runs forward
  // because it is even, counting from 0.
  EXPECT_FLOAT_EQ(v, 0.5f);
  EXPECT_EQ(t.CompletedLoops(), 10);
}

// Frames of 5/16 s land off every loop boundary, so a frame that crosses the end of a loop
// (the last one included) takes the same per-frame path as one inside a loop.
TEST_F(TweenTest, DefaultEasedLoopsFollowTheirCurveFrameByFrameAndStopAtTheLastLoop) {
  constexpr float kFrame = 0.3125f;
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> values;  // 0 → 8 over 1 s, OutQuad, after each frame; the last frame ends it
  };
  // OutQuad is 1 - (1 - t)^2. After frame 1, t = 0.3125 gives 0.52734375 * 8 = 4.21875. Frame 4 is
  // at 1.25 s: a restart has t = 0.25 and 3.5, a yoyo is mirrored to t = 0.75 and 7.5. The tenth
  // frame, at 3.125 s, is the first past three loops.
  const Case cases[] = {
      {"once", 1, LoopType::Restart, {4.21875f, 6.875f, 7.96875f, 8.0f}},
      {"restart x3", 3, LoopType::Restart,
       {4.21875f, 6.875f, 7.96875f, 3.5f, 6.46875f, 7.875f, 2.71875f, 6.0f, 7.71875f, 8.0f}},
      {"yoyo x3", 3, LoopType::Yoyo,
       {4.21875f, 6.875f, 7.96875f, 7.5f, 5.46875f, 1.875f, 2.71875f, 6.0f, 7.71875f, 8.0f}},
      {"yoyo x2 ends where it began", 2, LoopType::Yoyo, {4.21875f, 6.875f, 7.96875f, 7.5f, 5.46875f, 1.875f, 0.0f}},
  };
  // The same run through a plain float, a float with callbacks and a getter/setter pair.
  struct Kind {
    const char* name;
    std::function<Tween(float&)> make;
  };
  const Kind kinds[] = {
      {"float", [](float& v) { return tween::To(v, 8.0f, 1.0f); }},
      {"float with callbacks", [](float& v) { return tween::To(v, 8.0f, 1.0f).OnUpdate([] {}); }},
      {"getter/setter",
       [](float& v) {
         return tween::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 8.0f, 1.0f);
       }},
  };
  for (const Case& c : cases) {
    for (const Kind& k : kinds) {
      SCOPED_TRACE(std::string(c.name) + ", " + k.name);
      float v = 0.0f;
      Tween t = k.make(v).SetLoops(c.loops, c.type);
      for (size_t frame = 0; frame < c.values.size(); ++frame) {
        // Also holds before the last frame, so a tween that ended one frame early would fail here.
        EXPECT_TRUE(t.IsActive()) << "before frame " << frame + 1;
        runtime.Step(kFrame);
        EXPECT_NEAR(v, c.values[frame], 1e-5f) << "after frame " << frame + 1;
      }
      EXPECT_EQ(v, c.values.back()) << "the end of the last loop is exact";
      EXPECT_FALSE(t.IsActive());
      // A further frame must not change v again.
      runtime.Step(kFrame);
      EXPECT_EQ(v, c.values.back());
    }
  }
}

TEST_F(TweenTest, CompletingAnEndlessTweenEndsTheLoopItIsIn) {
  struct Case {
    const char* name;
    bool sequence;
    LoopType type;
    int frames;  // of 5/16 s before the tween is ended
    bool viaKill;
    float value;
  };
  // Four frames are 1.25 s, in the second loop, where a yoyo heads for 0; seven are 2.1875 s, in
  // the third, where it heads for 8. The end of the loop in progress decides the expected value.
  const Case cases[] = {
      {"restart, Complete", false, LoopType::Restart, 4, false, 8.0f},
      {"restart, Kill(true)", false, LoopType::Restart, 4, true, 8.0f},
      {"yoyo on its way back", false, LoopType::Yoyo, 4, false, 0.0f},
      {"yoyo on its way out", false, LoopType::Yoyo, 7, true, 8.0f},
      {"sequence, Complete", true, LoopType::Restart, 4, false, 8.0f},
      {"sequence, Kill(true)", true, LoopType::Yoyo, 4, true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float v = 0.0f;
    int completes = 0, kills = 0;
    Tween inner = tween::To(v, 8.0f, 1.0f).SetEase(Ease::Linear);
    // For a sequence the loops and callbacks below go on the outer tween, while inner stays a
    // single pass inside it.
    Tween t = c.sequence ? Tween(Sequence::Create().Append(inner)) : inner;
    t.SetLoops(-1, c.type).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    EXPECT_TRUE(std::isinf(t.Duration()));
    for (int i = 0; i < c.frames; ++i) runtime.Step(0.3125f);
    EXPECT_EQ(completes, 0);
    if (c.viaKill) {
      t.Kill(true);
    } else {
      t.Complete();
    }
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(t.IsActive());
    runtime.StepFrames(3, 0.3125f);
    EXPECT_EQ(v, c.value);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, CompleteJumpsToTheEndKillLeavesTheValue) {
  struct Case {
    const char* name;
    std::function<void(Tween)> act;
    float value;
    int completes;
  };
  const Case cases[] = {
      {"Complete", [](Tween t) { t.Complete(); }, 10.0f, 1},
      {"Kill(true)", [](Tween t) { t.Kill(true); }, 10.0f, 1},
      {"Kill()", [](Tween t) { t.Kill(); }, 5.0f, 0},
  };
  // Halfway through, v is 5; a plain Kill leaves it there without completing, while the other two
  // jump to 10. OnKill runs once in all three.
  for (const Case& c : cases) {
    float v = 0.0f;
    int completes = 0, kills = 0;
    Tween t = tween::To(v, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Advance(0.5f);
    c.act(t);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    EXPECT_EQ(kills, 1) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
    // A handle to an ended tween is harmless.
    t.Kill(true);
    t.Complete();
    t.PlayBackwards();
    Advance(1.0f);
    EXPECT_FLOAT_EQ(v, c.value) << c.name;
    EXPECT_EQ(completes, c.completes) << c.name;
    EXPECT_EQ(kills, 1) << c.name;
  }
}

TEST_F(TweenTest, PlayBackwardsWithoutAutoKillReachesTheStartAndRewinds) {
  float v = 0.0f;
  int rewinds = 0, completes = 0;
  Tween t = tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completes; });
  Advance(0.5f);
  t.Pause();
  // With auto disposal on, completing later in the test would end the tween and leave nothing to
  // play back.
  t.SetAutoKill(false);
  t.PlayBackwards();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(v, 0.25f);
  EXPECT_EQ(rewinds, 0);
  // From 0.25 this would run 0.25 s past the start; v stops at 0 rather than going below it, and
  // the rewind callback runs once.
  Advance(0.5f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(rewinds, 1);
  EXPECT_TRUE(t.IsActive()) << "reaching the start disposes nothing";
  EXPECT_FALSE(t.IsPlaying());

  t.PlayForward();
  Advance(2.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(t.IsActive()) << "auto disposal is off";
  EXPECT_TRUE(t.IsComplete());
  t.PlayBackwards();
  Advance(2.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(rewinds, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, RewindAndRestartGoBackToTheStart) {
  float v = 0.0f;
  int rewinds = 0;
  Tween t = tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear).OnRewind([&] { ++rewinds; });
  Advance(0.5f);
  t.Rewind();
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(rewinds, 1);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(v, 0.0f) << "a rewound tween is paused";
  t.Restart();
  Advance(0.25f);
  EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST_F(TweenTest, CompleteOrKillInsideTheUpdateCallbackCompletesExactlyOnce) {
  struct Case {
    const char* name;
    bool sequence;
    bool viaKill;
  };
  for (const Case& c : {Case{"tween Complete", false, false}, Case{"tween Kill(true)", false, true},
                        Case{"sequence Complete", true, false}, Case{"sequence Kill(true)", true, true}}) {
    float v = 0.0f;
    int completes = 0, kills = 0, updates = 0;
    Tween t = c.sequence ? Tween(Sequence::Create().Append(tween::To(v, 1.0f, 1.0f))) : tween::To(v, 1.0f, 1.0f);
    // The tween is ended from within its own update, at 0.25 s of 1. It must finish there and
    // then, without a second completion when that update or the next frame goes on.
    t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; }).OnUpdate([&] {
      ++updates;
      if (c.viaKill) {
        t.Kill(true);
      } else {
        t.Complete();
      }
    });
    Advance(0.25f);
    Advance(0.25f);
    EXPECT_EQ(completes, 1) << c.name;
    EXPECT_EQ(kills, 1) << c.name;
    EXPECT_FLOAT_EQ(v, 1.0f) << c.name;
    EXPECT_FALSE(t.IsActive()) << c.name;
  }
}

TEST_F(TweenTest, KillingInsideTheCompletionCallbackIsSafe) {
  float a = 0.0f, b = 0.0f;
  int kills = 0;
  Tween other = tween::To(b, 1.0f, 5.0f).OnKill([&] { ++kills; });
  Tween self;
  self = tween::To(a, 1.0f, 0.5f).OnKill([&] { ++kills; }).OnComplete([&] {
    // Inside its own completion these add nothing: Kill(true) must not complete a second time and
    // call back into this lambda. Killing other with true moves b to 1, and its kill together with
    // that of self makes two.
    self.Kill();
    self.Kill(true);
    other.Kill(true);
  });
  Advance(1.0f);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_FALSE(other.IsActive());
  EXPECT_FLOAT_EQ(b, 1.0f);
  Advance(1.0f);
  EXPECT_EQ(library.ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksRunInLifeOrder) {
  float v = 0.0f;
  Tween t = tween::To(v, 1.0f, 0.5f).OnStart(Note("start")).OnComplete(Note("complete")).OnKill(Note("kill"));
  t.OnUpdate(Note("update"));
  // The first frame starts the tween and updates it; the second reaches 0.5 s, where the last
  // update comes before complete, and kill closes the life.
  Advance(0.25f);
  Advance(0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "update", "complete", "kill"}));
}

TEST_F(TweenTest, ZeroDurationTweenEndsOnTheNextUpdate) {
  float v = 0.0f;
  bool done = false;
  tween::To(v, 0.35f, 0.0f).OnComplete([&] { done = true; });
  EXPECT_FLOAT_EQ(v, 0.0f);
  // A step of no time is enough, as start and end coincide; creation itself writes nothing to v.
  Advance(0.0f);
  EXPECT_FLOAT_EQ(v, 0.35f);
  EXPECT_TRUE(done);
}

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndDefaultIsOutQuad) {
  for (Ease e : {Ease::Linear, Ease::InCirc, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutBack,
                 Ease::InOutBack, Ease::OutCirc}) {
    EXPECT_NEAR(EaseValue(e, 0.0f), 0.0f, 1e-6f) << EnumToText(e);
    EXPECT_NEAR(EaseValue(e, 1.0f), 1.0f, 1e-6f) << EnumToText(e);
  }
  // Inner points tell curves apart that share their ends: InCirc is 1 - sqrt(1 - t^2), InOutQuad
  // is 2t^2 in its first half, so 2 * 0.0625 = 0.125.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCirc, 0.5f), 1.0f - std::sqrt(0.75f));
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f) << "OutBack overshoots";
  float v = 0.0f;
  tween::To(v, 1.0f, 1.0f);
  Advance(0.5f);
  // No ease was set: 1 - 0.5^2 = 0.75 is OutQuad, where linear would give 0.5.
  EXPECT_FLOAT_EQ(v, 0.75f);
}

}  // namespace
}  // namespace engine
