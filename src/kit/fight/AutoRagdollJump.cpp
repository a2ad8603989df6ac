#include "kit/fight/AutoRagdollJump.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/app/Random.h"
#include "engine/app/Text.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Tumblebout {

using engine::Vector3;

namespace {

// The loop's random ranges: the launch force, and how long the aim line sweeps.
constexpr float kMinJumpForce = 10000.0f;
constexpr float kMaxJumpForce = 30000.0f;
constexpr float kMinSweep = 0.5f;
constexpr float kMaxSweep = 1.5f;
// The launch follows the end of the sweep after this much scaled time.
constexpr float kSweepHold = 0.1f;
// The line grows with the force: 1 to 3 units for the loop's forces.
constexpr float kLinePerForce = 0.0001f;
constexpr float kMinStartLength = 1.0f;
constexpr float kMaxStartLength = 3.0f;
constexpr float kShotUnpin = 10.0f;
constexpr float kForcePerLength = 100.0f;

}  // namespace

void AutoRagdollJump::Reflect(engine::FieldVisitor& v) {
  v.Field("isActive", isActive);
  v.Field("target", target);
  v.Field("jumpTarget", jumpTarget);
  v.Field("aimDot", aimDot);
  v.Field("puppet", puppet);
  v.Field("mtrans", mtrans);
  v.Field("jumpSpace", jumpSpace);
  v.Field("offset", offset);
  v.Field("minForce", minForce);
  v.Field("maxForce", maxForce);
  v.Op("StartAutoJump", this, &AutoRagdollJump::StartAutoJump);
  v.Op("StopAutoJump", this, &AutoRagdollJump::StopAutoJump);
}

engine::Transform& AutoRagdollJump::MTrans() {
  if (!mtrans) mtrans.Reset(&GetTransform());
  return *mtrans;
}

void AutoRagdollJump::StartAutoJump() {
  if (attack) StopRoutine(attack);
  // The sweep of the loop being replaced goes too: left running, it would draw its own aim
  // on the visible line after the new loop's sweep has ended.
  if (jumpArrow) StopRoutine(jumpArrow);
  jumpArrow = {};
  isActive = true;
  attack = StartRoutine(RegularAttackRoutine());
}

void AutoRagdollJump::StopAutoJump() {
  if (attack) StopRoutine(attack);
  attack = {};
  isActive = false;
  // A sweep still running keeps drawing on the hidden line until its time is up; it never
  // shows the line again.
  HideAimLine();
}

void AutoRagdollJump::HideAimLine() {
  if (aimDot) aimDot->GameObject().SetActive(false);
}

Vector3 AutoRagdollJump::RandomJumpDirection() {
  const bool right = jumpTarget && jumpTarget->Position().x > MTrans().Position().x;
  return Vector3(right ? 1.0f : -1.0f, engine::Random::Range(0.5f, 1.0f), 0.0f);
}

engine::Routine AutoRagdollJump::RegularAttackRoutine() {
  do {
    const float force = engine::Random::Range(kMinJumpForce, kMaxJumpForce);
    const Vector3 direction = RandomJumpDirection();
    const float sweep = engine::Random::Range(kMinSweep, kMaxSweep);
    jumpArrow = StartRoutine(DragAimLineToShot(sweep, direction, force));
    co_await engine::WaitSeconds(sweep + kSweepHold);
    if (jumpArrow) StopRoutine(jumpArrow);
    jumpArrow = {};
    HideAimLine();
    // Not normalised: the push is the drawn force times the length of the direction.
    if (target) target->AddForce(direction * force);
    if (puppet) puppet->ActiveAllLimb();
    co_await engine::WaitRealSeconds(jumpSpace - sweep);
  } while (isActive);
  attack = {};
}

engine::Routine AutoRagdollJump::DragAimLineToShot(float duration, Vector3 targetDirection, float force) {
  const float goalLength = force * kLinePerForce;
  float timer = 0.0f;
  const float startLength = engine::Random::Range(kMinStartLength, kMaxStartLength);
  const Vector3 startDirection = RandomJumpDirection();
  if (aimDot) aimDot->GameObject().SetActive(true);
  while (timer < duration) {
    timer += engine::Time::DeltaTime();
    const float t = std::clamp(timer / duration, 0.0f, 1.0f);
    const Vector3 direction = engine::SlerpVector(startDirection, targetDirection, t);
    const float length = engine::Lerp(startLength, goalLength, t);
    if (aimDot && target) {
      const Vector3 p = target->GetTransform().Position();
      aimDot->UpdateLineRender(p + offset, p + direction * length);
    }
    co_await engine::WaitRealSeconds(engine::Time::DeltaTime());
  }
  // The handle is left as it is: by now it may name a newer loop's sweep, and stopping a
  // sweep that has ended does nothing.
}

void AutoRagdollJump::ShotPlayer(Vector3 direction, float length) {
  LoggerSTD::MyLogger::Log(engine::text::Format("AddForce==>{0},Force==>{1}", direction, length));
  if (!target) return;
  auto* broadcaster = target->GetComponent<engine::MuscleCollisionBroadcaster>();
  if (!broadcaster) return;
  const Vector3 unit = glm::dot(direction, direction) > 0.0f ? glm::normalize(direction) : Vector3(0.0f);
  const float force = std::clamp(length * kForcePerLength, minForce, maxForce);
  broadcaster->Hit(kShotUnpin, unit * force, target->GetTransform().Position());
  engine::Audio::Play("fling");
}

}  // namespace Scripts::KestGameKit::Tumblebout
