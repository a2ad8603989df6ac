/*
 * Enabling the object leads through `playOnEnable` and `animKey` to one of two scale tweens on a
 * transform that is looked up on first use and then cached. The breathing tween is stored in
 * `curTween` so that the next keyed play can kill it; the door bump is not stored and ends by
 * itself.
 */
#include "kit/tools/TransfromAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tools {

void TransfromAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("m_transform", m_transform);
  v.Field("playOnEnable", playOnEnable);
  v.Field("animKey", animKey);
  v.Op("PlayAnimationWithAnimKey", this, &TransfromAnimation::PlayAnimationWithAnimKey);
  v.Op("PlayDoorAnimation", this, &TransfromAnimation::PlayDoorAnimation);
  v.Op("PlayBreathScale", this, &TransfromAnimation::PlayBreathScale);
}

void TransfromAnimation::OnEnable() { PlayAnimationWithAnimKey(); }

engine::Transform& TransfromAnimation::Mransform() {
  if (!m_transform) m_transform = &GetTransform();
  return *m_transform;
}

void TransfromAnimation::PlayAnimationWithAnimKey() {
  if (!playOnEnable) return;
  curTween.Kill(false);
  if (animKey == door)
    PlayDoorAnimation();
  else if (animKey == scaled)
    PlayBreathScale();
}

void TransfromAnimation::PlayDoorAnimation() {
  // Two yoyo loops make one bump: from a scale of 1, y rises to 1.3 in 0.1 seconds and is back at
  // 1 after 0.2.
  engine::tween::ScaleTo(Mransform(), doorScale, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
}

void TransfromAnimation::PlayBreathScale() {
  curTween = engine::tween::PunchScale(Mransform(), engine::Vector3(0.5f), 2.0f, 0, 0.0f)
                 .SetAutoKill(false)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace Scripts::KestGameKit::Tools
