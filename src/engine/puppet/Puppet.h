#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Math.h"
#include "engine/puppet/Muscle.h"

namespace engine {

class AnimationController;
class RigidBody;
namespace bullet {
struct PuppetRig;
}

/// An active ragdoll: its muscles (rigid bodies joined by cone-twist and hinge joints) follow
/// the pose of an animated character. Every fixed step, before the world steps, each muscle is
/// pinned: pushed by one impulse toward its target position and one toward its target
/// orientation, with a critically damped spring scaled by the body's mass and world inertia and
/// gravity held off in proportion to the weight. At weight 1 the muscles keep to the pose within
/// a centimetre or two; at 0 the ragdoll is limp. The joints only keep the bodies together.
///
/// The pose: the character's transform is the target root. The root muscle sits at its rest
/// place relative to it, turned by its bone's rotation; every other muscle hangs from its
/// parent as it did at rest, turned about its joint's point by its bone's rotation, which is
/// taken in the parent's frame (identity is the rest pose). A bone the clip does not move keeps
/// its rest angle. Without a character the puppet holds its rest pose where it was built.
/// The rest pose is read from the muscles' objects when the puppet first steps, relative to
/// the target root as it stands then.
///
/// The muscles' objects must not sit below the character: moving the character would carry
/// them along as teleports instead of letting the pins pull them.
class Puppet final : public Behaviour {
  ENGINE_COMPONENT(Puppet)

public:
  Puppet();
  ~Puppet() override;
  void Reflect(FieldVisitor& v) override;

  // ---- set up in content ----
  /// Parents before children; the first is the root.
  std::vector<Muscle> muscles;
  /// The animated character whose clips' bone poses the muscles follow, and whose transform
  /// is the target root.
  Ref<AnimationController> character;
  /// The master pin weight, 0 (limp) to 1 (follows the pose); balance handling moves it.
  float pinWeight = 1.0f;
  float pinFrequency = 4.0f;
  float pinDamping = 1.0f;
  float maxAcceleration = 400.0f;
  float maxAngularAcceleration = 800.0f;
  /// Seconds over which Kill fades the pins out.
  float killDuration = 0.5f;
  /// Seconds in which a fully unpinned muscle is pinned again after a hit.
  float hitRecoveryTime = 0.6f;
  /// A touch whose impulse (N·s, estimated from the closing speed and the two masses) reaches
  /// this counts as a hit on the muscle...
  float hitImpulseThreshold = 25.0f;
  /// ...and lowers its pin weight by this much per N·s (up to all of it).
  float unpinPerImpulse = 0.01f;
  /// Solver passes for the muscles' joints each step while the pins are below full weight (0:
  /// as many as the world gives everything). A limp chain of light limbs on a heavy torso,
  /// pressed into the ground, needs more than contacts do to keep its joints together; pinned
  /// bodies are held together by their pins.
  int jointIterations = 20;

  // ---- operations ----
  /// The ragdoll goes limp for good: the pins fade out over `killDuration`. The muscles keep
  /// colliding.
  void Kill();
  bool IsAlive() const { return alive_; }
  /// The weight the pins use now: `pinWeight` times the fade of a kill.
  float EffectiveWeight() const { return pinWeight * killFade_; }

  /// A blow on muscle `muscle`: the impulse `force` (N·s, world) at the world `point`, and
  /// the muscle's pin weight lowered by `unpin` (0..1; its parent and children by half as
  /// much) so that it staggers before it is pulled back.
  void Hit(int muscle, float unpin, const Vector3& force, const Vector3& point);
  /// A blow of `impulse` N·s at the centre of the muscle following `bone`, along the way the
  /// target root faces (negative: from the front, pushing it back), unpinning it fully. For
  /// scripts and demos; an unknown bone is logged and ignored.
  void Shove(const std::string& bone, float impulse);
  /// Lowers the pins as a hit does, without a push of its own (the contact already pushed);
  /// `impulse` (N·s) counts toward the hardest hit.
  void Unpin(int muscle, float unpin, float impulse);
  /// The largest hit impulse since the last call, and forgets it.
  float TakeHardestHit();

  /// Moves the target root to where the ragdoll lies: under the root muscle, facing the way
  /// its hips face, at the root's old height. With a character, the character is moved there;
  /// when it rides on a rigid body above it, that body is carried over (and stopped) instead,
  /// so the character stays on it.
  void Reanchor();

  // ---- what it is doing ----
  int MuscleCount() const { return static_cast<int>(muscles.size()); }
  /// Index of the muscle following `bone`, or -1.
  int FindMuscle(std::string_view bone) const;
  /// Whether `body` is one of this puppet's muscles.
  bool OwnsBody(const RigidBody* body) const;
  /// The muscle's pin weight now, hits and the muscle's own share included (0 before the
  /// first step and for a bad index).
  float MusclePinWeight(int muscle) const;
  /// The world pose this step's pins aim the muscle's object at (its rest pose before the
  /// first step).
  Vector3 TargetPosition(int muscle) const;
  Quaternion TargetRotation(int muscle) const;
  /// The farthest any muscle's object is from its target, in world units.
  float PoseError() const;
  /// The distance of the root muscle from its target.
  float RootError() const;
  /// The widest gap, in world units, between the two ends of any muscle's joint.
  float MaxJointGap() const;

  void OnEnable() override;
  void OnFixedUpdate() override;

private:
  /// Reads the rest pose and the joints; false (logged) when a muscle lacks a body.
  bool Build();
  /// Gives the muscle's object a broadcaster that reports to this puppet.
  void Link(SceneObject& muscleObject, int index);
  void UpdateTargets();
  void DrivePins();
  void Recover(float dt);
  void LowerPin(int muscle, float unpin);
  /// Puts the character at `origin` facing `facing`, with the body it rides on when it has one.
  void MoveCharacter(const Vector3& origin, const Quaternion& facing);

  std::unique_ptr<bullet::PuppetRig> rig_;
  bool alive_ = true;
  float killFade_ = 1.0f;
  float hardestHit_ = 0.0f;
  bool reportedBadSetup_ = false;
  // Whether some joint of a muscle may hold passes of its own (see DrivePins); until then the
  // joints all have the world's count and a fully pinned step need not look at them.
  bool jointsTuned_ = false;
};

}  // namespace engine
