/*
 * Keeps a behaviour's enabled switch in step with its object's activity and forwards delayed calls
 * and routines to the runtime. Enter and Leave are the two transitions, and enabledActive_ records
 * which side the behaviour is on, so the hooks stay paired.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Runtime.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation only the flag is kept; HandleObjectActivated acts on it later.
  if (!created_ || IsBeingDestroyed()) return;
  if (enabled && GameObject().ActiveInHierarchy() && !enabledActive_)
    Enter();
  else if (!enabled && enabledActive_)
    Leave();
}

void Behaviour::HandleObjectActivated() {
  if (!created_) {
    created_ = true;
    OnCreate();
  }
  // OnCreate may itself have switched, deactivated or destroyed the behaviour, so the state is
  // tested again, and enabledActive_ prevents a second OnEnable.
  if (enabled_ && !enabledActive_ && GameObject().ActiveInHierarchy() && !IsBeingDestroyed()) Enter();
}

void Behaviour::HandleObjectDeactivated() {
  // Delayed calls and routines belong to an active object; they end with its activity.
  if (Runtime* rt = Runtime::Current()) {
    rt->CancelInvoke(*this, {}, true);
    rt->StopRoutines(*this);
  }
  if (enabledActive_) Leave();
}

void Behaviour::HandleDestroy() {
  if (Runtime* rt = Runtime::Current()) {
    rt->CancelInvoke(*this, {}, true);
    rt->StopRoutines(*this);
  }
  // A behaviour whose object was never activated got no OnCreate, so it gets no OnDestroy either.
  if (created_) OnDestroy();
}

void Behaviour::Enter() {
  // Set before the hook runs, so that OnEnable can call SetEnabled(false) and be left properly.
  enabledActive_ = true;
  if (Runtime* rt = Runtime::Current()) rt->BehaviourEntered(*this);
  OnEnable();
}

void Behaviour::Leave() {
  enabledActive_ = false;
  if (Runtime* rt = Runtime::Current()) rt->BehaviourLeft(*this);
  OnDisable();
}

void Behaviour::Invoke(std::string_view name, float seconds) { Runtime::Require().ScheduleInvoke(*this, name, seconds, 0.0f); }

void Behaviour::InvokeRepeating(std::string_view name, float seconds, float repeatSeconds) {
  Runtime::Require().ScheduleInvoke(*this, name, seconds, repeatSeconds);
}

void Behaviour::CancelInvoke(std::string_view name) {
  if (Runtime* rt = Runtime::Current()) rt->CancelInvoke(*this, name, false);
}

void Behaviour::CancelInvoke() {
  if (Runtime* rt = Runtime::Current()) rt->CancelInvoke(*this, {}, true);
}

bool Behaviour::IsInvoking(std::string_view name) const {
  Runtime* rt = Runtime::Current();
  return rt && rt->IsInvoking(*this, name);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) { return Runtime::Require().StartRoutine(*this, std::move(routine)); }

void Behaviour::StopRoutine(RoutineHandle handle) {
  if (Runtime* rt = Runtime::Current()) rt->StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
  if (Runtime* rt = Runtime::Current()) rt->StopRoutines(*this);
}

}  // namespace engine
