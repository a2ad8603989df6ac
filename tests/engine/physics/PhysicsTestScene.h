#pragma once
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace physicstest {

using engine::Vector3;

/// Runs `steps` fixed steps: a frame of 0.02 s holds exactly one.
inline void StepFixed(engine::Runtime& rt, int steps) { rt.StepFrames(steps, engine::Time::kFixedDeltaTime); }

/// An object at `position` with a box collider of `size`.
inline engine::SceneObject& BoxObject(engine::Runtime& rt, const std::string& name, const Vector3& position,
                                      const Vector3& size = engine::vec3::one, engine::SceneObject* parent = nullptr) {
  engine::SceneObject& o = rt.CreateObject(name, parent);
  o.GetTransform().SetPosition(position);
  o.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
  return o;
}

/// Static ground whose top face is y = 0.
inline engine::SceneObject& Ground(engine::Runtime& rt) { return BoxObject(rt, "Ground", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

/// Writes the contact callbacks its object receives.
class ContactProbe final : public engine::Behaviour {
  ENGINE_COMPONENT(ContactProbe)

public:
  std::vector<engine::Collision> begins;
  std::vector<std::string> enters;
  std::vector<std::string> exits;

  void OnCollisionBegin(const engine::Collision& c) override { begins.push_back(c); }
  void OnTriggerEnter(engine::Collider& other) override { enters.push_back(other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { exits.push_back(other.Name()); }
};

}  // namespace physicstest
