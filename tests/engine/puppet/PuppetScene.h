/*
 * Builds the common stage for the puppet tests: a runtime, a ground slab and one puppet
 * instantiated from its template. Tests advance it with Step and look up muscles by bone name,
 * reading the simulated bodies and not the target pose.
 */
#pragma once
#include <cmath>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBehaviour.h"

namespace puppettest {

using engine::Vector3;

/// Ground (top at y = 0) and one puppet from the content template, standing at `at`.
struct PuppetScene {
  // Members are initialised in this order, whatever the constructor lists. The runtime has to
  // exist before Ground() creates an object in it, and the ground lies ready before the puppet is
  // placed.
  engine::Runtime rt;
  engine::SceneObject& ground = Ground();
  engine::SceneObject& root;
  engine::Puppet& puppet;

  explicit PuppetScene(const Vector3& at = engine::vec3::zero)
      : root(engine::Instantiate(engine::Resources::RequireTemplate("templates/puppets/Puppet"), at,
                                 engine::IdentityRotation())),
        puppet(*root.GetComponent<engine::Puppet>()) {}

  engine::PuppetBehaviour& Balance() { return *root.GetComponent<engine::PuppetBehaviour>(); }
  engine::AnimationController& Character() { return *puppet.character; }
  engine::SceneObject& Muscle(const std::string& bone) {
    // at() throws for an index outside the list, so a bone name without a muscle ends the test
    // instead of reading past the end.
    return puppet.muscles.at(static_cast<size_t>(puppet.FindMuscle(bone))).body->GameObject();
  }
  Vector3 Where(const std::string& bone) { return Muscle(bone).GetTransform().Position(); }

  /// One fixed step per frame.
  void Step(int steps = 1) { rt.StepFrames(steps, engine::Time::kFixedDeltaTime); }

  /// Whether every muscle's pose is a finite number.
  bool Finite() {
    for (const auto& m : puppet.muscles) {
      Vector3 p = m.body->GetTransform().Position();
      if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
    }
    return true;
  }

private:
  engine::SceneObject& Ground() {
    engine::SceneObject& g = rt.CreateObject("Ground");
    // The slab is 1 thick, so a centre at -0.5 puts its top at y = 0.
    g.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
    g.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {60.0f, 1.0f, 60.0f}});
    return g;
  }
};

}  // namespace puppettest
