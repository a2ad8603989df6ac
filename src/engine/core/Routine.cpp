/*
 * Suspends a routine on the scaled or the real clock, recording in the shared RoutineState the
 * innermost frame to resume and an absolute wake time, now plus `seconds`.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().state->current = h;
  h.promise().state->wait = {RoutineWait::Kind::ScaledSeconds, Time::TimeSinceStart() + seconds};
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
  h.promise().state->current = h;
  h.promise().state->wait = {RoutineWait::Kind::RealSeconds, Time::RealTimeSinceStart() + seconds};
}

}  // namespace engine
