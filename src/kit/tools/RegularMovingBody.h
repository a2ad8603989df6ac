#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Scripts::KestGameKit::Tools {

/// The fixed motions a regular moving body can make.
enum class RegularMovingType : int32_t { Pendulum = 0, Rotate = 1, Pingpong = 2, Bullet = 3, Other = 4 };
ENGINE_ENUM(RegularMovingType, Pendulum, Rotate, Pingpong, Bullet, Other)

/// Gives an object one endlessly repeating motion: a pendulum swing between two local
/// rotations, a steady spin about an axis, or a straight bullet flight that ends at a
/// maximum distance. The rotary motions are tween sequences; the flight is stepped each
/// frame by the component and is not affected by the sequence controls.
class RegularMovingBody final : public engine::Behaviour {
  ENGINE_COMPONENT(RegularMovingBody)

public:
  using RegularMovingType = Tools::RegularMovingType;
  using BulletEventHandler = std::function<void()>;

  bool isAutoStart = true;
  RegularMovingType type = RegularMovingType::Pendulum;
  /// Pendulum: the two ends of the swing as local Euler angles, the seconds of one swing and
  /// of the rest at each end.
  engine::Vector3 eulerMax{1.0f, 1.0f, 1.0f};
  engine::Vector3 eulerMin{1.0f, 1.0f, 1.0f};
  float eulerDuration = 1.0f;
  float stayTime = 0.5f;
  /// Spin: the axis (normalised before use) and the seconds per full turn.
  engine::Vector3 rotateDir{1.0f, 0.0f, 0.0f};
  float rotateDuration = 30.0f;
  /// Kept for the editor's data; no motion reads them.
  engine::Ref<engine::Transform> point1;
  engine::Ref<engine::Transform> point2;
  float moveSpeed = 0.5f;
  /// Bullet: world direction of flight (unit length expected), the distance after which the
  /// flight ends and the speed in world units per second.
  engine::Vector3 dir{0.0f, 0.0f, 0.0f};
  float maxDistance = 6.0f;
  float bulletSpeed = 6.0f;
  /// Raised when a bullet flight reaches `maxDistance`, after the object is deactivated.
  engine::Event<> OnAttachMaxDistance;
  bool isMoving = false;
  float movingDistance = 0.0f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnUpdate() override;

  /// The object's transform, looked up once.
  engine::Transform& MTran();

  /// Ends the running motion without completing it and starts the motion of `type`.
  void StartMoving();
  /// Pause and resume the rotary motion, a pendulum's first turn to its start included.
  void PauseMoving();
  void UnPauseMoving();
  /// Kills the rotary motion where it stands.
  void StopMoving();
  /// Jumps the rotary motion to its end.
  void CompleteMoving();
  /// Readies a bullet for its next flight.
  void ResetMovingParameter();

  /// The sequence of the current rotary motion.
  engine::Sequence CurrentMoving() const { return curMoving; }

private:
  engine::Sequence MakeSequenceByType();
  engine::Sequence MakePendulum();
  engine::Sequence MakeRotate();
  void StepBullet();

  engine::Sequence curMoving;
  // A pendulum's first turn to `eulerMin`, which then sets the swing going.
  engine::Tween leadIn;
  engine::Ref<engine::Transform> m_trans;
};

}  // namespace Scripts::KestGameKit::Tools
