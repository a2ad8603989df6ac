/*
 * Checks how coroutines advance with the frames: how far they run when started, how a nested one
 * hands back to its parent, and how they end when stopped or when their object is destroyed.
 * Runner's routines write to its own journal, and the tests step the runtime and compare what was
 * reached.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::Routine;
using engine::Runtime;

namespace {

// Runs routines written by the tests and writes what they reach into a journal.
class Runner final : public engine::Behaviour {
  ENGINE_COMPONENT(Runner)

public:
  std::vector<std::string> journal;
  engine::RoutineHandle self;

  Routine Child() {
    journal.push_back("child start");
    co_await engine::NextFrame();
    journal.push_back("child end");
  }
  Routine Parent() {
    journal.push_back("parent start");
    co_await Child();
    journal.push_back("parent after child");
    co_await engine::WaitSeconds(0.05f);
    journal.push_back("parent end");
  }
  Routine StopsItself() {
    co_await engine::NextFrame();  // its handle is known from here on
    journal.push_back("before stop");
    // An ordinary call cannot suspend the coroutine, so the body runs on to the next co_await; the
    // stop shows in its never being resumed from there.
    StopRoutine(self);
    co_await engine::NextFrame();
    journal.push_back("after stop");
  }
  Routine Forever() {
    for (;;) {
      journal.push_back("tick");
      co_await engine::NextFrame();
    }
  }
};

}  // namespace

TEST(Routine, RunsToItsFirstWaitAtOnceAndAwaitsNestedRoutines) {
  Runtime rt;
  auto& r = rt.CreateObject("R").AddComponent<Runner>();
  r.StartRoutine(r.Parent());
  EXPECT_EQ(r.journal, (std::vector<std::string>{"parent start", "child start"}));
  rt.Step();
  // The child ends in this frame and the parent carries on within it, without losing a frame. Its
  // 0.05 s wait begins here.
  EXPECT_EQ(r.journal.back(), "parent after child");
  rt.StepFrames(2);
  EXPECT_EQ(r.journal.back(), "parent after child") << "0.05 s have not passed yet";
  rt.StepFrames(2);
  EXPECT_EQ(r.journal.back(), "parent end");
}

TEST(Routine, ARoutineThatStopsItselfGoesNoFurther) {
  Runtime rt;
  auto& r = rt.CreateObject("R").AddComponent<Runner>();
  r.self = r.StartRoutine(r.StopsItself());
  rt.StepFrames(3);
  EXPECT_EQ(r.journal, (std::vector<std::string>{"before stop"}));
}

TEST(Routine, StoppingByHandleAndByDestroyingTheObjectEndsEndlessRoutines) {
  Runtime rt;
  auto& r = rt.CreateObject("R").AddComponent<Runner>();
  auto handle = r.StartRoutine(r.Forever());
  rt.StepFrames(2);
  r.StopRoutine(handle);
  rt.StepFrames(2);
  // One tick came from the start itself and one from each of the two frames before the stop; the
  // two frames after it add none.
  EXPECT_EQ(r.journal.size(), 3u);

  auto& other = rt.CreateObject("O").AddComponent<Runner>();
  other.StartRoutine(other.Forever());
  engine::Destroy(other.GameObject());
  rt.StepFrames(3);  // destroyed at the end of the first; nothing runs on a dead object
  EXPECT_FALSE(engine::Ref<engine::SceneObject>(rt.Find("O")));
}
