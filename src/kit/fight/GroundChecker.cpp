#include "kit/fight/GroundChecker.h"

#include <glm/geometric.hpp>

#include "engine/physics/Physics.h"
#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tumblebout {

namespace {

// An opponent this much higher than the root is faced through a point further out on its
// side, so the fighter does not end up looking up at it.
constexpr float kClearlyHigher = 0.5f;
constexpr float kHighAimOutset = 5.0f;
// An aim point this close to the world origin is taken as unset: such a turn is skipped.
constexpr float kMinAimSquared = 0.01f;
constexpr float kTurnSeconds = 1.0f;

}  // namespace

void GroundChecker::Reflect(engine::FieldVisitor& v) {
  v.Field("groundLayer", groundLayer);
  v.Field("rotateRoot", rotateRoot);
  v.Field("rotateTarget", rotateTarget);
  v.Field("mtrans", mtrans);
  v.Field("isGround", isGround);
  v.Field("isRight", isRight);
}

engine::Transform& GroundChecker::MTrans() {
  if (!mtrans) mtrans.Reset(&GetTransform());
  return *mtrans;
}

bool GroundChecker::IsGround() {
  const engine::Ray down{MTrans().Position(), engine::Vector3(0.0f, -1.0f, 0.0f)};
  isGround = engine::Physics::Raycast(down, kProbeLength, groundLayer);
  return isGround;
}

bool GroundChecker::OpponentOnRight() const { return rotateRoot->Position().x < rotateTarget->Position().x; }

void GroundChecker::OnUpdate() {
  if (!rotateRoot || !rotateTarget) return;
  const bool right = OpponentOnRight();
  // The ground matters only for a turn, so it is probed only when the opponent has crossed.
  if (right == isRight || !IsGround()) return;
  const engine::Vector3 root = rotateRoot->Position();
  engine::Vector3 aim = rotateTarget->Position();
  if (aim.y - root.y > kClearlyHigher) aim.x += aim.x - root.x > 0.0f ? kHighAimOutset : -kHighAimOutset;
  aim.y = root.y;
  // The guard reads the aim point as a world position, as the turn does.
  if (glm::dot(aim, aim) <= kMinAimSquared) return;
  isRight = right;
  TurnToward(aim);
}

void GroundChecker::TurnToward(const engine::Vector3& aim) {
  if (curTween) curTween.Kill();
  engine::Ref<GroundChecker> self(this);
  curTween = engine::tween::LookAt(*rotateRoot, aim, kTurnSeconds, engine::AxisConstraint::Y).OnComplete([self, aim] {
    // The opponent may have crossed back during the turn: one more turn, and no further check.
    if (!self || !self->rotateRoot || !self->rotateTarget) return;
    if (self->OpponentOnRight() != self->isRight)
      self->curTween = engine::tween::LookAt(*self->rotateRoot, aim, kTurnSeconds, engine::AxisConstraint::Y);
  });
}

}  // namespace Scripts::KestGameKit::Tumblebout
