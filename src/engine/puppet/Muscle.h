#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/physics/RigidBody.h"

namespace engine {


/// One body of a puppet and the bone of the animated character it follows. The body's joint
/// (a cone-twist or hinge joint on the body's object, connected to the body of an earlier
/// muscle) makes it that muscle's child; the first muscle is the root, usually the pelvis.
struct Muscle {
  /// The bone track of the character's clips that turns this muscle about its joint.
  std::string bone;
  Ref<RigidBody> body;
  /// This muscle's share of the puppet's pin weight: below 1 it follows more loosely.
  float pinWeight = 1.0f;

  void Reflect(FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("body", body);
    v.Field("pinWeight", pinWeight);
  }
};

}  // namespace engine
