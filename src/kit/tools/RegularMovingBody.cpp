#include "kit/tools/RegularMovingBody.h"

#include "engine/core/Time.h"
#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tools {
namespace {

// The pendulum's lead-in to the start of its swing.
constexpr float kLeadInSeconds = 0.5f;

}  // namespace

void RegularMovingBody::Reflect(engine::FieldVisitor& v) {
  v.Field("isAutoStart", isAutoStart);
  v.Field("type", type);
  v.Field("eulerMax", eulerMax);
  v.Field("eulerMin", eulerMin);
  v.Field("eulerDuration", eulerDuration);
  v.Field("stayTime", stayTime);
  v.Field("rotateDir", rotateDir);
  v.Field("rotateDuration", rotateDuration);
  v.Field("point1", point1);
  v.Field("point2", point2);
  v.Field("moveSpeed", moveSpeed);
  v.Field("dir", dir);
  v.Field("maxDistance", maxDistance);
  v.Field("bulletSpeed", bulletSpeed);
  v.Field("m_trans", m_trans);
  v.Field("isMoving", isMoving);
  v.Field("movingDistance", movingDistance);
  v.Op("StartMoving", this, &RegularMovingBody::StartMoving);
  v.Op("PauseMoving", this, &RegularMovingBody::PauseMoving);
  v.Op("UnPauseMoving", this, &RegularMovingBody::UnPauseMoving);
  v.Op("StopMoving", this, &RegularMovingBody::StopMoving);
  v.Op("CompleteMoving", this, &RegularMovingBody::CompleteMoving);
  v.Op("ResetMovingParameter", this, &RegularMovingBody::ResetMovingParameter);
}

void RegularMovingBody::OnFirstFrame() {
  if (isAutoStart) StartMoving();
}

void RegularMovingBody::OnUpdate() {
  if (isMoving) StepBullet();
}

engine::Transform& RegularMovingBody::MTran() {
  // A copy made by instantiate may carry the original's cached transform; only its own counts.
  if (!m_trans || &m_trans->GameObject() != &GameObject()) m_trans = &GetTransform();
  return *m_trans;
}

void RegularMovingBody::StartMoving() {
  StopMoving();
  curMoving = MakeSequenceByType();
}

// A pendulum still turning to its start holds the swing paused and would set it going when
// it arrives: the pause holds that turn too, and resuming carries it on, the swing following
// once it has arrived as usual.
void RegularMovingBody::PauseMoving() {
  leadIn.Pause();
  curMoving.Pause();
}

void RegularMovingBody::UnPauseMoving() {
  if (leadIn.IsActive())
    leadIn.Play();
  else
    curMoving.Play();
}

void RegularMovingBody::StopMoving() {
  leadIn.Kill(false);
  curMoving.Kill(false);
}

void RegularMovingBody::CompleteMoving() { curMoving.Complete(); }

void RegularMovingBody::ResetMovingParameter() {
  movingDistance = 0.0f;
  isMoving = false;
}

engine::Sequence RegularMovingBody::MakeSequenceByType() {
  switch (type) {
    case RegularMovingType::Pendulum:
      return MakePendulum();
    case RegularMovingType::Rotate:
      return MakeRotate();
    case RegularMovingType::Bullet:
      isMoving = true;
      return engine::tween::NewSequence();
    case RegularMovingType::Pingpong:
    case RegularMovingType::Other:
      break;
  }
  return engine::tween::NewSequence();
}

// The swing waits, paused, until a separate turn has brought the object to `eulerMin`, so
// it always begins from that end.
engine::Sequence RegularMovingBody::MakePendulum() {
  engine::Transform& t = MTran();
  using engine::tween::LocalRotateTo;
  engine::Sequence swing = engine::tween::NewSequence();
  swing.Append(LocalRotateTo(t, eulerMax, eulerDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(stayTime)
      .Append(LocalRotateTo(t, eulerMin, eulerDuration).SetEase(engine::Ease::Linear))
      .AppendInterval(stayTime);
  swing.SetLoops(-1, engine::LoopType::Restart);
  swing.Pause();
  leadIn = LocalRotateTo(t, eulerMin, kLeadInSeconds)
               .SetEase(engine::Ease::Linear)
               .OnComplete([swing] { swing.Play(); });
  return swing;
}

engine::Sequence RegularMovingBody::MakeRotate() {
  engine::Sequence spin = engine::tween::NewSequence();
  // Without an axis there is nothing to spin about.
  if (glm::length(rotateDir) <= 0.0f) return spin;
  const engine::Vector3 turn = glm::normalize(rotateDir) * 360.0f;
  spin.Append(engine::tween::LocalRotateTo(MTran(), turn, rotateDuration, engine::RotateMode::Beyond360)
                  .SetEase(engine::Ease::Linear));
  spin.SetLoops(-1, engine::LoopType::Restart);
  return spin;
}

// Moves along `dir` by this frame's share of the flight; the last step stops exactly at
// `maxDistance`, hides the object and reports it.
void RegularMovingBody::StepBullet() {
  const float step = bulletSpeed * engine::Time::DeltaTime();
  engine::Transform& t = MTran();
  if (movingDistance + step <= maxDistance) {
    t.SetPosition(t.Position() + dir * step);
    movingDistance += step;
    return;
  }
  t.SetPosition(t.Position() + dir * (maxDistance - movingDistance));
  movingDistance = maxDistance;
  GameObject().SetActive(false);
  if (OnAttachMaxDistance.HasListeners()) OnAttachMaxDistance.Raise();
}

}  // namespace Scripts::KestGameKit::Tools
