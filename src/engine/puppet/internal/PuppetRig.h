#pragma once
// What a puppet keeps per muscle between steps, in Bullet's terms: the rest pose it was built
// from, the joint that hangs it from its parent, and this step's and the last step's targets.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/core/Ref.h"

namespace engine {

class Joint;

namespace bullet {

struct PuppetLink {
  /// Index of the parent muscle, -1 for the root.
  int parent = -1;
  /// The muscle's object frame in the target root's frame, at rest.
  btTransform rest = btTransform::getIdentity();
  /// The same in the parent's object frame at rest (the root's: `rest`).
  btTransform fromParent = btTransform::getIdentity();
  /// The joint's point in the parent's object frame, about which the bone turns.
  btVector3 pivot{0, 0, 0};
  Ref<Joint> joint;
  /// World targets of the object frame, this step and the step before.
  btTransform target = btTransform::getIdentity();
  btTransform previousTarget = btTransform::getIdentity();
  /// The rotation of last step's pinned centre-of-mass frame, so it is not worked out twice.
  btQuaternion previousRotation = btQuaternion::getIdentity();
  bool hasPreviousRotation = false;
  /// The muscle's bone track in the clips last sampled (null: the clip does not move it),
  /// found once per clip rather than by name every step.
  const AnimationClip* clip = nullptr;
  const BoneTrack* track = nullptr;
  const AnimationClip* fromClip = nullptr;
  const BoneTrack* fromTrack = nullptr;
  /// 1 when unhurt; a hit lowers it and it grows back over the puppet's recovery time.
  float hitFactor = 1.0f;
};

struct PuppetRig {
  std::vector<PuppetLink> links;
  /// The target root when the puppet has no character: where it stood when built, or where
  /// it was last re-anchored.
  btTransform ownRoot = btTransform::getIdentity();
  /// Set when the targets jumped (first step, re-anchoring): the next step takes no target
  /// velocity from the jump.
  bool fresh = true;
  /// The character's controller data the cached tracks point into, held so that it stays
  /// alive as long as they do.
  std::shared_ptr<AnimationControllerData> poseData;
};

}  // namespace bullet
}  // namespace engine
