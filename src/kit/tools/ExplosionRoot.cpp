#include "kit/tools/ExplosionRoot.h"

#include "engine/app/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Shortcuts.h"

namespace Scripts::KestGameKit::Tools {

void ExplosionRoot::Reflect(engine::FieldVisitor& v) {
  v.Field("bindMesh", bindMesh);
  v.Field("explosionEfk", explosionEfk);
  v.Field("m_trans", m_trans);
  v.Field("childs", childs);
  v.Op("MakeExplosion", this, &ExplosionRoot::MakeExplosion);
  v.Op("MakeExplosionRigidbody", this, &ExplosionRoot::MakeExplosionRigidbody);
  v.Op("ParticleExplosion", this, &ExplosionRoot::ParticleExplosion);
  v.Op("ParticleExplosionKeepColor", this, &ExplosionRoot::ParticleExplosionKeepColor);
}

engine::Transform& ExplosionRoot::Trans() {
  if (!m_trans) m_trans = &GetTransform();
  return *m_trans;
}

const std::vector<engine::Ref<engine::Transform>>& ExplosionRoot::Children() {
  if (childs.empty()) {
    for (const auto& child : GameObject().Children()) childs.emplace_back(&child->GetTransform());
  }
  return childs;
}

void ExplosionRoot::MakeExplosion() {
  GameObject().SetActive(true);
  for (const auto& piece : Children()) {
    const engine::Vector2 u = engine::Random::InsideUnitCircle();
    const float r = engine::Random::Range(1.0f, 2.0f);
    const float j = engine::Random::Range(2.0f, 5.0f);
    const engine::Vector3 p = Trans().Position();
    // The draws are made for a piece destroyed meanwhile too, so the others land where they
    // would have.
    if (!piece) continue;
    engine::tween::JumpTo(*piece, engine::Vector3(p.x + u.x * r, p.y + DropY, p.z + u.y * r), j, 1, BaseDuration);
  }
}

// A fresh box collider fits the piece's mesh, as one added in the editor would.
static void AddFittedBox(engine::SceneObject& piece) {
  auto& box = piece.AddComponent<engine::BoxCollider>();
  auto* filter = piece.GetComponent<engine::MeshFilter>();
  if (filter && filter->SharedMesh()) {
    const engine::Bounds& bounds = filter->SharedMesh()->GetBounds();
    // A flat mesh (a quad) still gets a slab thick enough to land on.
    box.SetCenter(bounds.center);
    box.SetSize(glm::max(bounds.Size(), engine::Vector3(0.01f)));
  }
}

void ExplosionRoot::MakeExplosionRigidbody() {
  GameObject().SetActive(true);
  for (const auto& piece : Children()) {
    if (!piece) continue;
    engine::SceneObject& object = piece->GameObject();
    AddFittedBox(object);
    if (!object.GetComponent<engine::RigidBody>()) object.AddComponent<engine::RigidBody>();
  }
}

void ExplosionRoot::SetColor(const engine::Color& color) {
  for (const auto& piece : Children()) {
    // A piece without a mesh (an empty holder) has nothing to tint.
    auto* renderer = piece ? piece->GetComponent<engine::MeshRenderer>() : nullptr;
    if (renderer) renderer->GetMaterial()->SetColor(color);
  }
}

void ExplosionRoot::ParticleExplosion() {
  if (!explosionEfk) return;
  auto* particles = explosionEfk->GetComponent<engine::ParticleSystem>();
  if (particles && bindMesh) particles->SetMaterial(bindMesh->GetMaterial());
  explosionEfk->SetActive(true);
}

void ExplosionRoot::ParticleExplosionKeepColor() {
  if (explosionEfk) explosionEfk->SetActive(true);
}

}  // namespace Scripts::KestGameKit::Tools
