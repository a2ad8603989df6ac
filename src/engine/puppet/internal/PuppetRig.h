#pragma once
// What a puppet keeps per muscle between steps, in Bullet's terms: the rest pose it was built
// from, the joint that hangs it from its parent, and this step's and the last step's targets.
#include <btBulletDynamicsCommon.h>

#include <vector>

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
};

}  // namespace bullet
}  // namespace engine
