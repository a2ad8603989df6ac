/*
 * Drives sequences through hand-stepped time and checks the tweened values beside a journal of
 * callback names. Steps are placed on a timeline while the sequence is built; once it has started,
 * one clock moves the nested tweens and runs the callbacks it passes, forward or backward. The
 * eases are largely linear, so a value tells the time reached within its step.
 */
#include "engine/tween/Sequence.h"

#include <limits>

#include "engine/app/Log.h"
#include "TweenFixture.h"

namespace engine {
namespace {

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, AppendJoinInsertPlaceStepsAndCallbacksRunInTimeOrder) {
  float a = 0.0f, b = 0.0f, c = 0.0f;
  // On the timeline a runs 0 to 1, b joins it and runs 0 to 2, and c runs 0.5 to 1.5. Append
  // places after the latest end so far, so the first callback lands at 2, the interval fills 2 to
  // 3 and the last callback lands at 3.
  Sequence s = Sequence::Create()
                   .Append(tween::To(a, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("a done")))
                   .Join(tween::To(b, 1.0f, 2.0f).SetEase(Ease::Linear).OnComplete(Note("b done")))
                   .AppendCallback(Note("at 2"))
                   .Insert(0.5f, tween::To(c, 1.0f, 1.0f).SetEase(Ease::Linear).OnStart(Note("c start")).OnComplete(Note("c done")))
                   .InsertCallback(1.0f, Note("at 1"))
                   .AppendInterval(1.0f)
                   .AppendCallback(Note("at 3"))
                   .OnComplete(Note("done"));
  EXPECT_FLOAT_EQ(s.Duration(), 3.0f);

  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  EXPECT_FLOAT_EQ(b, 0.25f);
  EXPECT_FLOAT_EQ(c, 0.0f);
  Advance(0.5f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.5f);
  // a ends at 1, the same moment as the inserted callback, and the step added earlier reports
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"c start", "a done", "at 1"}));

  // One frame over the rest: everything in it still happens in time order.
  Advance(2.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"c start", "a done", "at 1", "c done", "b done", "at 2", "at 3", "done"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheCallbacksOnTheWayBackwardPlayRewinds) {
  float v = 0.0f;
  Sequence s = Sequence::Create()
                   .AppendCallback(Note("at 0"))
                   .Append(tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear))
                   .AppendCallback(Note("at 1"))
                   .AppendInterval(1.0f)
                   .AppendCallback(Note("at 2"))
                   .SetAutoKill(false)
                   .OnComplete(Note("complete"))
                   .OnRewind(Note("rewind"));
  Advance(0.5f);
  s.Complete();
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"at 0", "at 1", "at 2", "complete"}));
  journal.clear();
  s.PlayBackwards();
  // Playing back from 2, 1.5 s leads to 0.5 and the next second runs past the start. The callback
  // at 2, where the backward run begins, does not run again.
  Advance(1.5f);
  EXPECT_FLOAT_EQ(v, 0.5f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"at 1", "at 0", "rewind"}));
  EXPECT_TRUE(s.IsActive());
}

TEST_F(SequenceTest, PrependAndPrependIntervalMoveEverythingLater) {
  float a = 0.0f, b = 0.0f;
  // The interval pushes a to start at 0.5, then b goes in front and pushes both by its own 0.5 s:
  // b runs 0 to 0.5, a runs 1 to 2.
  Sequence s = Sequence::Create()
                   .Append(tween::To(a, 1.0f, 1.0f).SetEase(Ease::Linear))
                   .PrependInterval(0.5f)
                   .Prepend(tween::To(b, 1.0f, 0.5f).SetEase(Ease::Linear));
  EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
  Advance(0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_FLOAT_EQ(a, 0.0f);
  Advance(1.25f);
  EXPECT_FLOAT_EQ(a, 0.5f);

  // An endless tween counts one loop, prepended as appended (it once shifted the rest to infinity).
  float c = 0.0f, d = 0.0f;
  Sequence endless = Sequence::Create()
                         .Append(tween::To(c, 1.0f, 1.0f).SetEase(Ease::Linear))
                         .Prepend(tween::To(d, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1));
  EXPECT_FLOAT_EQ(endless.Duration(), 1.5f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(d, 1.0f);
  EXPECT_FLOAT_EQ(c, 0.5f);
}

TEST_F(SequenceTest, ANaNInsertTimeCountsAsTheStart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float a = 0.0f, b = 0.0f;
  // NaN fails every ordering comparison, so it needs a defined place: b must run 0 to 0.5 and be
  // halfway after 0.25 s.
  Sequence::Create()
      .Append(tween::To(a, 1.0f, 1.0f).SetEase(Ease::Linear))
      .Insert(nan, tween::To(b, 1.0f, 0.5f).SetEase(Ease::Linear))
      .InsertCallback(nan, Note("at start"));
  Advance(0.25f);
  EXPECT_FLOAT_EQ(b, 0.5f);
  EXPECT_EQ(journal, (std::vector<std::string>{"at start"}));
  Advance(1.0f);
  EXPECT_FLOAT_EQ(a, 1.0f);
  EXPECT_FLOAT_EQ(b, 1.0f);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnTheLibrarysNextUpdateNotInTheCall) {
  bool done = false;
  Sequence::Create().OnComplete([&] { done = true; });
  EXPECT_FALSE(done);
  runtime.Step();
  EXPECT_TRUE(done);
}

TEST_F(SequenceTest, YoyoSequenceRunsBackwardOnItsSecondLoop) {
  float v = 0.0f;
  Sequence::Create()
      .Append(tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear))
      .AppendCallback(Note("middle"))
      .Append(tween::To(v, 2.0f, 1.0f).SetEase(Ease::Linear))
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete(Note("done"));
  // A loop lasts 2 s. At 2.5 s the mirrored position is 1.5 and at 3.25 s it is 0.75, which lies
  // before the callback at 1, so that has been passed again.
  Advance(0.5f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(v, 1.5f);
  Advance(1.0f);
  EXPECT_FLOAT_EQ(v, 1.5f) << "2.5 s: the second loop runs from the end back";
  EXPECT_EQ(journal, (std::vector<std::string>{"middle"}));
  Advance(0.75f);
  EXPECT_FLOAT_EQ(v, 0.75f);
  EXPECT_EQ(journal, (std::vector<std::string>{"middle", "middle"})) << "passed again, backward";
  Advance(1.0f);
  EXPECT_FLOAT_EQ(v, 0.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"middle", "middle", "done"}));
}

TEST_F(SequenceTest, RestartSequenceGoesBackToWhereItsFirstStepStarted) {
  float v = 0.0f;
  Sequence s = Sequence::Create()
                   .InsertCallback(0.0f, Note("begin"))
                   .Append(tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear))
                   .Append(tween::To(v, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Note("second done")))
                   .SetLoops(3, LoopType::Restart);
  Advance(1.5f);
  EXPECT_FLOAT_EQ(v, 2.0f);
  // 2.5 s is 0.5 s into the second loop, so v must return from 3 to the first step's start at 0,
  // not carry on from where the last step left it.
  Advance(1.0f);
  EXPECT_FLOAT_EQ(v, 0.5f) << "the second loop starts from the first step's start";
  EXPECT_EQ(journal, (std::vector<std::string>{"begin", "second done", "begin"}));
  Advance(5.0f);
  EXPECT_FLOAT_EQ(v, 3.0f);
  EXPECT_EQ(journal.size(), 6u);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensFollowTheirSequenceOnly) {
  float v = 0.0f, w = 0.0f;
  Tween inner = tween::To(v, 1.0f, 1.0f).SetEase(Ease::Linear);
  Sequence innerSeq = Sequence::Create().Append(inner);
  Sequence outer = Sequence::Create().Append(innerSeq).Append(tween::To(w, 1.0f, 1.0f).SetEase(Ease::Linear));
  // Calls on nested handles do nothing while the tweens belong to outer: neither kill, pause nor
  // complete may disturb its timing. Killing outer ends both nested levels.
  inner.Kill();
  inner.Pause();
  innerSeq.Complete();
  Advance(1.5f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_FLOAT_EQ(w, 0.5f);
  EXPECT_TRUE(inner.IsActive());
  outer.Kill();
  EXPECT_FALSE(inner.IsActive());
  EXPECT_FALSE(innerSeq.IsActive());
}

TEST_F(SequenceTest, StepsAddedAfterTheStartAreRefused) {
  float v = 0.0f, w = 0.0f;
  Sequence s = Sequence::Create().Append(tween::To(v, 1.0f, 1.0f));
  Advance(0.1f);
  Tween late = tween::To(w, 1.0f, 1.0f);
  s.Append(late);
  EXPECT_TRUE(Log::Contains("tween: Sequence.Append ignored: the sequence has started"));
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  Advance(0.5f);
  EXPECT_GT(w, 0.0f) << "the refused tween plays on its own";
}

TEST_F(SequenceTest, KillingTheSequenceOrEverythingFromItsCallbackStopsTheRest) {
  for (bool all : {false, true}) {
    journal.clear();
    float v = 0.0f, other = 0.0f;
    tween::To(other, 1.0f, 10.0f).OnKill(Note("other killed"));
    // Declared before it is assigned so that the callback can reach it by reference and kill the
    // sequence that is running it.
    Sequence s;
    s = Sequence::Create()
            .AppendCallback(Note("first"))
            .AppendInterval(1.0f)
            .AppendCallback([&, all] {
              journal.push_back("second");
              if (all) {
                tween::KillAll();
              } else {
                s.Kill();
              }
            })
            .AppendCallback(Note("third"))
            .Append(tween::To(v, 1.0f, 1.0f))
            .OnKill(Note("killed"));
    // One frame spans the whole timeline, yet the callback at 1 s must stop it there, so third and
    // the tween of v do not run.
    Advance(5.0f);
    // KillAll ends tweens in the order they were made.
    std::vector<std::string> expected =
        all ? std::vector<std::string>{"first", "second", "other killed", "killed"}
            : std::vector<std::string>{"first", "second", "killed"};
    EXPECT_EQ(journal, expected);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(library.ActiveCount(), all ? 0u : 1u);
    // In the first pass other is still running; end it before the float it writes to goes out of
    // scope.
    tween::KillAll();
  }
}

}  // namespace
}  // namespace engine
