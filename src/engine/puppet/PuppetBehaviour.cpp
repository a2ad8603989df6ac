/*
 * Steps a three-state balance machine for one puppet. Each fixed step takes the hardest hit since
 * the last one, then acts on the state: standing looks for a reason to fall, lying counts still
 * time, rising ramps the pins. The ragdoll is steered only through its pinWeight and one
 * re-anchoring, and a single timer serves both lying and rising, so each change of state sets it
 * back to zero.
 */
#include "engine/puppet/PuppetBehaviour.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/puppet/Puppet.h"

namespace engine {

void PuppetBehaviour::Reflect(FieldVisitor& v) {
  v.Field("puppet", puppet);
  v.Field("knockOutImpulse", knockOutImpulse);
  v.Field("maxRootOffset", maxRootOffset);
  v.Field("maxTilt", maxTilt);
  v.Field("fallenPinWeight", fallenPinWeight);
  v.Field("stillSpeed", stillSpeed);
  v.Field("getUpDelay", getUpDelay);
  v.Field("getUpDuration", getUpDuration);
  v.Field("standTolerance", standTolerance);
  v.Field("getUpTimeout", getUpTimeout);
  v.Field("logReports", logReports);
  v.Field("state", state_);
  v.Op("LoseBalance", this, &PuppetBehaviour::LoseBalance);
}

void PuppetBehaviour::OnCreate() {
  if (!puppet) puppet.Reset(GameObject().GetComponent<Puppet>());
}

void PuppetBehaviour::LoseBalance() {
  Puppet* p = puppet.Get();
  if (!p || state_ == BalanceState::Unbalanced) return;
  // Read before the state is overwritten, since it decides below whether the event is raised.
  bool wasStanding = state_ == BalanceState::Balanced;
  state_ = BalanceState::Unbalanced;
  timer_ = 0.0f;
  p->pinWeight = fallenPinWeight;
  // A get-up knocked back down never stood, so there is nothing new to report.
  if (wasStanding) Report(onLoseBalance, "lost");
}

void PuppetBehaviour::OnFixedUpdate() {
  Puppet* p = puppet.Get();
  if (!p || p->muscles.empty()) return;
  // Taken in every state, so a blow that lands while the puppet lies is used up here and cannot
  // knock down the get-up that follows.
  float hardestHit = p->TakeHardestHit();
  constexpr float dt = Time::kFixedDeltaTime;
  switch (state_) {
    case BalanceState::Balanced:
      if (Knocked(*p, hardestHit)) LoseBalance();
      break;
    case BalanceState::Unbalanced:
      Fallen(*p, dt);
      break;
    case BalanceState::GettingUp:
      if (hardestHit >= knockOutImpulse || !p->IsAlive())
        LoseBalance();
      else
        Rising(*p, dt);
      break;
  }
}

bool PuppetBehaviour::Knocked(Puppet& p, float hardestHit) const {
  if (hardestHit >= knockOutImpulse) return true;
  if (p.RootError() > maxRootOffset) return true;
  RigidBody* root = p.muscles.front().body.Get();
  return root && Angle(root->GetTransform().Rotation(), p.TargetRotation(0)) > maxTilt;
}

void PuppetBehaviour::Fallen(Puppet& p, float dt) {
  RigidBody* root = p.muscles.front().body.Get();
  if (!root || !p.IsAlive()) return;
  // One step at or above stillSpeed restarts the count, so the stillness has to be unbroken.
  timer_ = glm::length(root->Velocity()) < stillSpeed ? timer_ + dt : 0.0f;
  if (timer_ < getUpDelay) return;
  // Moves the target to the body before the pins gain weight; otherwise they would drag the
  // ragdoll back to where it lost its balance.
  p.Reanchor();
  state_ = BalanceState::GettingUp;
  timer_ = 0.0f;
}

// With the defaults, 0.5 s in gives a ramp and weight of 0.5, standing is possible from 1 s, and
// past 4 s the attempt is dropped.
void PuppetBehaviour::Rising(Puppet& p, float dt) {
  timer_ += dt;
  float ramp = getUpDuration > 0.0f ? std::min(1.0f, timer_ / getUpDuration) : 1.0f;
  p.pinWeight = fallenPinWeight + (1.0f - fallenPinWeight) * ramp;
  if (ramp >= 1.0f && p.RootError() <= standTolerance) {
    state_ = BalanceState::Balanced;
    timer_ = 0.0f;
    Report(onRegainBalance, "regained");
  } else if (timer_ > getUpDuration + getUpTimeout) {
    // Stuck (pinned under something, or on a slope it cannot stand on): lie down and try again.
    state_ = BalanceState::Unbalanced;
    timer_ = 0.0f;
    p.pinWeight = fallenPinWeight;
  }
}

// Callers set the new state first, so a listener that reads State() already sees it.
void PuppetBehaviour::Report(Event<>& event, const char* what) {
  if (logReports) Log::Info("Puppet '" + Name() + "' " + what + " its balance");
  event.Raise();
}

}  // namespace engine
