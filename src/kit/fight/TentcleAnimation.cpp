/*
 * Looks up the model's controller and attacking part on first need, keeps both in reflected
 * references, and lets animation events switch that part's attack on and off.
 */
#include "kit/fight/TentcleAnimation.h"

namespace Scripts::KestGameKit::Tumblebout {

void TentcleAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("animator", animator);
  v.Field("tentcle", tentcle);
  v.Op("ActiveTentacle", this, &TentcleAnimation::ActiveTentacle);
  v.Op("DisactiveTentacle", this, &TentcleAnimation::DisactiveTentacle);
}

engine::AnimationController* TentcleAnimation::MAnim() {
  if (!animator) animator.Reset(GetComponent<engine::AnimationController>());
  return animator.Get();
}

RagdollPunch* TentcleAnimation::Tentcle() {
  // A search that finds nothing leaves the reference empty, so the next call searches again.
  if (!tentcle) {
    // The model's children only: a part on the model's own object is not the tentacle.
    for (const auto& child : GameObject().Children())
      if (auto* punch = child->GetComponentInChildren<RagdollPunch>(true)) {
        tentcle.Reset(punch);
        break;
      }
  }
  return tentcle.Get();
}

void TentcleAnimation::Arm(bool armed) {
  // For a model without such a part the event does nothing.
  if (RagdollPunch* part = Tentcle()) part->SetIsCanAttack(armed);
}

}  // namespace Scripts::KestGameKit::Tumblebout
