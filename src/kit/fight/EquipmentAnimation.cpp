/*
 * Flies a reusable copy of an item's model from one transform to another and reports on the flight
 * while it runs. Each start ends the previous flight, picks or makes the copy, records the end
 * points and builds a tween sequence, whose completion hides the copy and then calls the caller
 * back. The read-outs depend on that one sequence and the current copy.
 */
#include "kit/fight/EquipmentAnimation.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tumblebout {

void EquipmentAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("curObj", curObj);
  v.Field("equipmentDuration", equipmentDuration);
}

engine::SceneObject& EquipmentAnimation::CopyOf(const engine::SceneObject& model) {
  auto found = _animObj.find(model.GetInstanceID());
  // An entry whose copy has since been destroyed counts as missing, and the new copy replaces it
  // below.
  if (found != _animObj.end() && found->second) return *found->second;
  engine::SceneObject& made = engine::Instantiate(model, &GameObject());
  _animObj[model.GetInstanceID()] = engine::Ref<engine::SceneObject>(&made);
  return made;
}

void EquipmentAnimation::PlayerEquipmentAnimation(const engine::SceneObject& model, engine::Transform& from,
                                                  engine::Transform& to, Callback callback, int) {
  // Killed before `curObj` changes: the completion hides whatever `curObj` names then, which would
  // be the new copy.
  curSeq.Kill();
  if (curObj) curObj->SetActive(false);

  engine::SceneObject& copy = CopyOf(model);
  copy.SetActive(true);
  engine::Transform& t = copy.GetTransform();
  t.SetPosition(from.Position());
  // A reused copy still has the turn and size of its last landing, so both are reset from the
  // template.
  t.SetEulerAngles(model.GetTransform().LocalEulerAngles());
  t.SetLocalScale(model.GetTransform().LocalScale());
  curObj = engine::Ref<engine::SceneObject>(&copy);
  flightFrom_ = from.Position();
  flightTo_ = to.Position();
  flightToRotation_ = to.Rotation();
  flightToScale_ = to.LocalScale();
  ++flightsStarted_;

  engine::Ref<EquipmentAnimation> self(this);
  curSeq = engine::Sequence::Create()
               .Append(engine::tween::JumpTo(t, to.Position(), 2.0f, 1, equipmentDuration))
               .Join(engine::tween::RotateTo(t, to.EulerAngles(), equipmentDuration))
               .Join(engine::tween::ScaleTo(t, to.LocalScale(), equipmentDuration));
  curSeq.OnComplete([self, done = std::move(callback)] {
    if (!self) return;
    if (self->curObj) self->curObj->SetActive(false);
    if (done) done();
  });
}

engine::SceneObject* EquipmentAnimation::FlyingCopy() const {
  return curSeq.IsActive() && curObj && curObj->ActiveSelf() ? curObj.Get() : nullptr;
}

float EquipmentAnimation::FlightProgress() const {
  // Also 1 before the first flight; only `FlyingCopy` tells whether one is in the air.
  if (!curSeq.IsActive()) return 1.0f;
  const float duration = curSeq.Duration();
  return duration > 0.0f ? std::clamp(curSeq.Elapsed() / duration, 0.0f, 1.0f) : 1.0f;
}

}  // namespace Scripts::KestGameKit::Tumblebout
