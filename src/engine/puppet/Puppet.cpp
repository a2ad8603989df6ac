#include "engine/puppet/Puppet.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationController.h"
#include "engine/app/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BodyAccess.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/internal/PinDrive.h"
#include "engine/puppet/internal/PuppetRig.h"

namespace engine {

using bullet::BodyAccess;
using bullet::FromBt;
using bullet::PuppetLink;
using bullet::ToBt;

namespace {

// Below this length a body axis projected on the ground says nothing about where it faces.
constexpr float kFlatAxis = 0.3f;

// The two ends of a joint in world space, or false when it is not simulated.
bool JointEnds(const btTypedConstraint& c, btVector3& endA, btVector3& endB) {
  btTransform frameA, frameB;
  switch (c.getConstraintType()) {
    case CONETWIST_CONSTRAINT_TYPE: {
      const auto& cone = static_cast<const btConeTwistConstraint&>(c);
      frameA = cone.getAFrame();
      frameB = cone.getBFrame();
      break;
    }
    case HINGE_CONSTRAINT_TYPE: {
      const auto& hinge = static_cast<const btHingeConstraint&>(c);
      frameA = hinge.getAFrame();
      frameB = hinge.getBFrame();
      break;
    }
    default:
      return false;
  }
  // Bullet keeps joint frames relative to each body's centre of mass, so that transform, not the
  // object's, takes them to world space. In an unstrained joint both ends coincide.
  endA = c.getRigidBodyA().getCenterOfMassTransform() * frameA.getOrigin();
  endB = c.getRigidBodyB().getCenterOfMassTransform() * frameB.getOrigin();
  return true;
}

}  // namespace

// Defaulted here, where PuppetRig is a complete type, because deleting the rig needs its
// definition.
Puppet::Puppet() = default;
Puppet::~Puppet() = default;

void Puppet::Reflect(FieldVisitor& v) {
  v.Field("muscles", muscles);
  v.Field("character", character);
  v.Field("pinWeight", pinWeight);
  v.Field("pinFrequency", pinFrequency);
  v.Field("pinDamping", pinDamping);
  v.Field("maxAcceleration", maxAcceleration);
  v.Field("maxAngularAcceleration", maxAngularAcceleration);
  v.Field("killDuration", killDuration);
  v.Field("hitRecoveryTime", hitRecoveryTime);
  v.Field("hitImpulseThreshold", hitImpulseThreshold);
  v.Field("unpinPerImpulse", unpinPerImpulse);
  v.Field("jointIterations", jointIterations);
  v.Op("Kill", this, &Puppet::Kill);
  v.Op("Reanchor", this, &Puppet::Reanchor);
  v.Op("Shove", this, &Puppet::Shove);
}

// ---------------------------------------------------------------- operations

void Puppet::Kill() { alive_ = false; }

// Applies the push to the body and then loosens the muscle, with the length of `force` as the
// strength of the blow. The push works even before the rig is built; the loosening needs the rig.
void Puppet::Hit(int muscle, float unpin, const Vector3& force, const Vector3& point) {
  if (muscle < 0 || muscle >= MuscleCount()) return;
  // One non-finite push would spread through the joints and ruin the whole world's step.
  if (!std::isfinite(glm::dot(force, force)) || !std::isfinite(glm::dot(point, point))) {
    // Huge finite pushes end here too: a component of 1e20 squared overflows a float to infinity.
    Log::Warning("Puppet '" + Name() + "': a hit with a non-finite push is ignored");
    return;
  }
  if (RigidBody* body = muscles[static_cast<size_t>(muscle)].body.Get())
    body->AddForceAtPosition(force, point, ForceMode::Impulse);
  Unpin(muscle, unpin, glm::length(force));
}

// Pushes along the root's facing, through the body's centre of mass so that the push itself adds
// no spin. The unpin of 1 takes the muscle's hit factor to zero and its neighbours' down by half.
void Puppet::Shove(const std::string& bone, float impulse) {
  int muscle = FindMuscle(bone);
  RigidBody* body = muscle >= 0 ? muscles[static_cast<size_t>(muscle)].body.Get() : nullptr;
  if (!body) {
    Log::Warning("Puppet '" + Name() + "' has no muscle '" + bone + "' to shove");
    return;
  }
  // The facing comes from the character if there is one, then from the root the rig keeps for
  // itself, and before the build from the puppet's own transform.
  Quaternion root = character ? character->GetTransform().Rotation()
                  : rig_      ? FromBt(rig_->ownRoot.getRotation())
                              : GetTransform().Rotation();
  Vector3 facing = root * vec3::forward;
  Hit(muscle, 1.0f, facing * impulse, body->WorldCenterOfMass());
}

// An unpin of 0.8 takes a fully held muscle from 1 to 0.2, and its parent and direct children from
// 1 to 0.6. Muscles further along the chain keep their factor.
void Puppet::Unpin(int muscle, float unpin, float impulse) {
  if (muscle < 0 || muscle >= MuscleCount()) return;
  // Recorded before the checks below, so a blow that loosens nothing still counts for
  // TakeHardestHit.
  hardestHit_ = std::max(hardestHit_, impulse);
  // Written as a negated comparison so that a NaN `unpin` is turned away along with zero and
  // negative values.
  if (!rig_ || !(unpin > 0.0f)) return;
  unpin = std::min(unpin, 1.0f);
  LowerPin(muscle, unpin);
  // The joints carry a blow on: the neighbours give way by half.
  const auto& links = rig_->links;
  if (int parent = links[static_cast<size_t>(muscle)].parent; parent >= 0) LowerPin(parent, unpin * 0.5f);
  for (size_t i = 0; i < links.size(); ++i)
    if (links[i].parent == muscle) LowerPin(static_cast<int>(i), unpin * 0.5f);
}

void Puppet::LowerPin(int muscle, float unpin) {
  float& factor = rig_->links[static_cast<size_t>(muscle)].hitFactor;
  factor = std::max(0.0f, factor - unpin);
}

// Reading clears the record, so each call reports the hardest blow since the previous call, and a
// second reader would find 0.
float Puppet::TakeHardestHit() {
  float hit = hardestHit_;
  hardestHit_ = 0.0f;
  return hit;
}

void Puppet::Reanchor() {
  if (!rig_ || muscles.empty()) return;
  RigidBody* rootBody = muscles.front().body.Get();
  if (!rootBody) return;
  const PuppetLink& root = rig_->links.front();
  btTransform oldRoot = character ? bullet::PoseOf(character->GetTransform()) : rig_->ownRoot;
  btTransform lying = bullet::PoseOf(rootBody->GetTransform());
  // The root the root muscle would have if it stood at rest where it lies.
  btMatrix3x3 implied = lying.getBasis() * root.rest.getBasis().transpose();
  btVector3 right = implied.getColumn(0);
  btVector3 forward = implied.getColumn(2);
  right.setY(0);
  forward.setY(0);
  btQuaternion facing = oldRoot.getRotation();
  if (right.length() > kFlatAxis)
    forward = right.cross(btVector3(0, 1, 0));
  if (right.length() > kFlatAxis || forward.length() > kFlatAxis)
    facing = btQuaternion(btVector3(0, 1, 0), std::atan2(forward.x(), forward.z()));
  btVector3 offset = quatRotate(facing, root.rest.getOrigin());
  btVector3 origin(lying.getOrigin().x() - offset.x(), oldRoot.getOrigin().y(), lying.getOrigin().z() - offset.z());
  if (character)
    MoveCharacter(FromBt(origin), FromBt(facing));
  else
    rig_->ownRoot = btTransform(facing, origin);
  rig_->fresh = true;
}

void Puppet::MoveCharacter(const Vector3& origin, const Quaternion& facing) {
  Transform& placed = character->GetTransform();
  SceneObject* parent = character->GameObject().Parent();
  RigidBody* carrier = parent ? parent->GetComponentInParent<RigidBody>() : nullptr;
  if (!carrier || OwnsBody(carrier)) {
    placed.SetPosition(origin);
    placed.SetRotation(facing);
    return;
  }
  // The body the character rides on is what collides, takes pushes and stands on the ground:
  // sliding the character off it would leave that body behind where the fall began. The body
  // is carried over instead, keeping its own turn (it may be held upright), so the character
  // lands where the ragdoll lies; it arrives at rest, as the ragdoll it stands for.
  Transform& body = carrier->GetTransform();
  body.SetPosition(body.Position() + (origin - placed.Position()));
  carrier->SetVelocity(vec3::zero);
  carrier->SetAngularVelocity(vec3::zero);
  placed.SetRotation(facing);
}

// ---------------------------------------------------------------- queries

int Puppet::FindMuscle(std::string_view bone) const {
  for (size_t i = 0; i < muscles.size(); ++i)
    if (muscles[i].bone == bone) return static_cast<int>(i);
  return -1;
}

bool Puppet::OwnsBody(const RigidBody* body) const {
  // A touch with something that has no body passes null here, which would otherwise match a muscle
  // whose reference is empty.
  if (!body) return false;
  for (const auto& m : muscles)
    if (m.body.Get() == body) return true;
  return false;
}

// The same product that DrivePins uses: an effective weight of 0.8, a muscle weight of 0.5 and a
// hit factor of 0.5 give 0.2. It is 0 until the rig exists.
float Puppet::MusclePinWeight(int muscle) const {
  if (!rig_ || muscle < 0 || muscle >= MuscleCount()) return 0.0f;
  const auto i = static_cast<size_t>(muscle);
  return std::max(0.0f, EffectiveWeight() * muscles[i].pinWeight * rig_->links[i].hitFactor);
}

// Before the rig is built the body's own position stands in for the target, so PoseError and
// RootError read 0 rather than a false distance.
Vector3 Puppet::TargetPosition(int muscle) const {
  if (muscle < 0 || muscle >= MuscleCount()) return vec3::zero;
  const auto i = static_cast<size_t>(muscle);
  if (rig_) return FromBt(rig_->links[i].target.getOrigin());
  RigidBody* body = muscles[i].body.Get();
  return body ? body->GetTransform().Position() : vec3::zero;
}

Quaternion Puppet::TargetRotation(int muscle) const {
  if (muscle < 0 || muscle >= MuscleCount()) return IdentityRotation();
  const auto i = static_cast<size_t>(muscle);
  if (rig_) return FromBt(rig_->links[i].target.getRotation());
  RigidBody* body = muscles[i].body.Get();
  return body ? body->GetTransform().Rotation() : IdentityRotation();
}

float Puppet::PoseError() const {
  float worst = 0.0f;
  for (int i = 0; i < MuscleCount(); ++i)
    if (RigidBody* body = muscles[static_cast<size_t>(i)].body.Get())
      worst = std::max(worst, glm::distance(body->GetTransform().Position(), TargetPosition(i)));
  return worst;
}

float Puppet::RootError() const {
  if (muscles.empty()) return 0.0f;
  RigidBody* body = muscles.front().body.Get();
  return body ? glm::distance(body->GetTransform().Position(), TargetPosition(0)) : 0.0f;
}

// The widest distance between the two ends of a joint, a measure of how far the solver lets the
// chain come apart. Joints without a live constraint, or of a kind JointEnds does not handle, are
// left out.
float Puppet::MaxJointGap() const {
  if (!rig_) return 0.0f;
  float worst = 0.0f;
  for (const auto& link : rig_->links) {
    Joint* joint = link.joint.Get();
    const btTypedConstraint* c = joint ? BodyAccess::Constraint(*joint) : nullptr;
    btVector3 a, b;
    if (c && JointEnds(*c, a, b)) worst = std::max(worst, float((a - b).length()));
  }
  return worst;
}

// ---------------------------------------------------------------- the step

void Puppet::OnEnable() {
  // Back from being switched off: wherever the targets are now, they did not move there.
  if (rig_) rig_->fresh = true;
}

// The order matters: recovery sets the hit factors that DrivePins weighs by, and UpdateTargets
// sets the targets it steers to. While the build fails, it is tried again every step.
void Puppet::OnFixedUpdate() {
  if (!rig_ && !Build()) return;
  Recover(Time::kFixedDeltaTime);
  UpdateTargets();
  DrivePins();
}

// Whatever pose the bodies are in now becomes the rest pose that later bone rotations are applied
// to. Every body is checked first and `rig_` is assigned last, so a failed build leaves no
// half-filled rig behind.
bool Puppet::Build() {
  for (const auto& m : muscles) {
    if (m.body) continue;
    if (!reportedBadSetup_) Log::Error("Puppet '" + Name() + "': muscle '" + m.bone + "' has no body");
    reportedBadSetup_ = true;
    return false;
  }
  if (muscles.empty()) return false;
  auto rig = std::make_unique<bullet::PuppetRig>();
  rig->ownRoot = bullet::PoseOf(GetTransform());
  btTransform root = character ? bullet::PoseOf(character->GetTransform()) : rig->ownRoot;
  btTransform toRoot = root.inverse();
  rig->links.resize(muscles.size());
  for (size_t i = 0; i < muscles.size(); ++i) {
    PuppetLink& link = rig->links[i];
    RigidBody& body = *muscles[i].body;
    btTransform pose = bullet::PoseOf(body.GetTransform());
    link.rest = toRoot * pose;
    link.target = link.previousTarget = pose;
    Link(body.GameObject(), static_cast<int>(i));
    Joint* joint = body.GameObject().GetComponent<Joint>();
    link.joint.Reset(joint);
    if (!joint) continue;
    // Searching only earlier muscles ensures that a parent's rest pose is known here and its
    // target is already updated when UpdateTargets reaches the child.
    for (size_t p = 0; p < i; ++p)
      if (muscles[p].body.Get() == joint->ConnectedBody()) link.parent = static_cast<int>(p);
    if (link.parent < 0) {
      Log::Error("Puppet '" + Name() + "': the joint of muscle '" + muscles[i].bone +
                 "' does not hang it from an earlier muscle; it follows the root instead");
      continue;
    }
    const PuppetLink& parent = rig->links[static_cast<size_t>(link.parent)];
    link.fromParent = parent.rest.inverse() * link.rest;
    // The anchor goes from the body to the world, then to the root's frame, then to the parent's
    // rest frame. With no rotation, a parent resting at height 1.0 and an anchor at 0.6 give a
    // pivot of (0, -0.4, 0).
    btVector3 pivot = toRoot * ToBt(body.GetTransform().TransformPoint(joint->Anchor()));
    link.pivot = parent.rest.inverse() * pivot;
  }
  rig_ = std::move(rig);
  return true;
}

void Puppet::Link(SceneObject& muscleObject, int index) {
  auto* broadcaster = muscleObject.GetComponent<MuscleCollisionBroadcaster>();
  if (!broadcaster) broadcaster = &muscleObject.AddComponent<MuscleCollisionBroadcaster>();
  broadcaster->puppet.Reset(this);
  broadcaster->muscleIndex = index;
}

// Fades and regrowth are linear in time. With a `hitRecoveryTime` of 2 seconds, a factor of 0.5 is
// back at 1 after one second; a time of zero or less restores it in a single step.
void Puppet::Recover(float dt) {
  if (!alive_) killFade_ = killDuration > 0.0f ? std::max(0.0f, killFade_ - dt / killDuration) : 0.0f;
  float regrow = hitRecoveryTime > 0.0f ? dt / hitRecoveryTime : 1.0f;
  for (auto& link : rig_->links) link.hitFactor = std::min(1.0f, link.hitFactor + regrow);
}

namespace {

// The bone's track in `clip`, looked up only when the clip is not the one cached.
const BoneTrack* TrackIn(const AnimationClip* clip, const std::string& bone, const AnimationClip*& cachedClip,
                         const BoneTrack*& cachedTrack) {
  if (clip != cachedClip) {
    cachedClip = clip;
    cachedTrack = clip ? clip->FindTrack(bone) : nullptr;
  }
  return cachedTrack;
}

// As the controller's BonePose: the current clip's rotation, blended from the old clip's.
std::optional<Quaternion> SampleLink(PuppetLink& link, const std::string& bone,
                                     const AnimationController::PoseSource& source) {
  const BoneTrack* track = TrackIn(source.clip, bone, link.clip, link.track);
  auto pose = track ? AnimationClip::SampleTrack(*track, source.time) : std::nullopt;
  if (!source.fromClip) return pose;
  const BoneTrack* fromTrack = TrackIn(source.fromClip, bone, link.fromClip, link.fromTrack);
  auto from = fromTrack ? AnimationClip::SampleTrack(*fromTrack, source.fromTime) : std::nullopt;
  // A bone that only one of the two clips moves takes that clip's rotation unblended. With both, a
  // blend of 0.25 lies a quarter of the way from the old clip to the current one.
  if (!from) return pose;
  if (!pose) return from;
  return Slerp(*from, *pose, source.blend);
}

}  // namespace

void Puppet::UpdateTargets() {
  auto& links = rig_->links;
  AnimationController* animated = character.Get();
  btTransform root = animated ? bullet::PoseOf(animated->GetTransform()) : rig_->ownRoot;
  AnimationController::PoseSource source;
  if (animated) {
    if (animated->Controller() != rig_->poseData) {
      rig_->poseData = animated->Controller();
      // Forgetting the clips is enough to retire the cached tracks: TrackIn is only called with
      // non-null clips, so its next call misses the cache and looks the track up again.
      for (auto& link : links) link.clip = link.fromClip = nullptr;
    }
    source = animated->CurrentPose();
  }
  for (size_t i = 0; i < links.size(); ++i) {
    PuppetLink& link = links[i];
    // With no clip, bone name or track the turn stays identity, and the muscle keeps its rest pose
    // relative to its parent or the root.
    btQuaternion turn = btQuaternion::getIdentity();
    if (source.clip && !muscles[i].bone.empty())
      if (auto pose = SampleLink(link, muscles[i].bone, source)) turn = ToBt(*pose);
    btTransform target;
    // Muscles without a parent hang straight from the root and turn about their own origin, since
    // they have no pivot.
    if (link.parent < 0) {
      target = root * link.rest * btTransform(turn);
    } else {
      // Turned about the joint's point, in the parent's frame.
      btTransform aboutPivot(turn, link.pivot - quatRotate(turn, link.pivot));
      target = links[static_cast<size_t>(link.parent)].target * aboutPivot * link.fromParent;
    }
    // On a fresh start the previous target equals the new one, so DrivePins derives zero velocity.
    // The stored rotation is dropped for the same reason.
    link.previousTarget = rig_->fresh ? target : link.target;
    if (rig_->fresh) link.hasPreviousRotation = false;
    link.target = target;
  }
  rig_->fresh = false;
}

void Puppet::DrivePins() {
  constexpr float dt = Time::kFixedDeltaTime;
  const bullet::PinGains gains{pinFrequency, pinDamping, maxAcceleration, maxAngularAcceleration};
  const btVector3 holdUp = -ToBt(Physics::Gravity());
  const float weight = EffectiveWeight();
  // Extra solver passes apply only while the puppet is below full weight; -1 hands a joint back to
  // the world's count.
  const int iterations = jointIterations > 0 && weight < 1.0f ? jointIterations : -1;
  // Only this puppet gives its muscles' joints passes of their own, and a joint made anew has
  // the world's count (-1): while none was given any, a step at the world's count has nothing
  // to set. Once given, they are all set back before that holds again.
  const bool tuneJoints = iterations != -1 || jointsTuned_;
  bool everyJointSet = true;
  for (size_t i = 0; i < muscles.size(); ++i) {
    RigidBody* body = muscles[i].body.Get();
    btRigidBody* simulated = body ? BodyAccess::Simulated(*body) : nullptr;
    PuppetLink& link = rig_->links[i];
    if (!simulated) {
      link.hasPreviousRotation = false;
      // The joint of a body that is not simulated is not reached this step, so `jointsTuned_` must
      // stay set for a later step to try again.
      if (link.joint) everyJointSet = false;
      continue;
    }
    // The world's solver passes are too few for a limp chain of bodies of very different
    // masses pressed into the ground (a folded knee under the torso): while the pins do not
    // hold the pose, the joints get passes of their own.
    if (Joint* joint = tuneJoints ? link.joint.Get() : nullptr)
      if (btTypedConstraint* c = BodyAccess::Constraint(*joint); c && c->getOverrideNumSolverIterations() != iterations)
        c->setOverrideNumSolverIterations(iterations);
    // A product, so any single zero lets the muscle go limp: a puppet that has lost its weight, a
    // muscle weight of 0 or a hit that used up the factor.
    float w = std::max(0.0f, weight * muscles[i].pinWeight * link.hitFactor);
    // A pinned body must not fall asleep under its pins; a limp one may.
    bool pinned = w > 0.0f;
    if (pinned && simulated->getActivationState() != DISABLE_DEACTIVATION)
      simulated->forceActivationState(DISABLE_DEACTIVATION);
    else if (!pinned && simulated->getActivationState() == DISABLE_DEACTIVATION)
      simulated->forceActivationState(ACTIVE_TAG);
    if (!pinned) {
      // The stored rotation would be out of date once the pins take hold again; the first pinned
      // step then uses the previous target, which UpdateTargets keeps current for limp muscles
      // too.
      link.hasPreviousRotation = false;
      continue;
    }
    // The pins act on the centre-of-mass frame; most muscles have theirs at the object's origin.
    const btTransform* offset = BodyAccess::Offset(*body);
    btTransform before = offset ? link.previousTarget * *offset : link.previousTarget;
    btTransform frame = offset ? link.target * *offset : link.target;
    bullet::PinTarget target;
    target.position = frame.getOrigin();
    target.rotation = frame.getRotation();
    btQuaternion beforeRotation = link.hasPreviousRotation ? link.previousRotation : before.getRotation();
    link.previousRotation = target.rotation;
    link.hasPreviousRotation = true;
    // Velocities come from the change of the target over one step, so the body is asked to move
    // along with the animation and not only to close the gap to it.
    target.velocity = (target.position - before.getOrigin()) / dt;
    target.angularVelocity = bullet::RotationVector(beforeRotation, target.rotation) / dt;
    // The upward hold is passed only for bodies that gravity pulls on; the others get zero.
    bullet::ApplyPin(*simulated, target, w, body->UseGravity() ? holdUp : btVector3(0, 0, 0), gains, dt);
  }
  // Stays true while the joints have their own passes, or while one was missed on the way back to
  // -1; only a full pass at -1 ends the tuning.
  if (tuneJoints) jointsTuned_ = iterations != -1 || !everyJointSet;
}

}  // namespace engine
