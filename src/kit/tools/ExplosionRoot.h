#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Scripts::KestGameKit::Tools {

/// Bursts a model made of pieces, each direct child of its object being one piece: the
/// pieces fly out and drop in jump arcs, or are handed to physics. It can also tint the
/// pieces and show a particle effect that takes the model's material. Nothing puts the
/// pieces back.
class ExplosionRoot final : public engine::Behaviour {
  ENGINE_COMPONENT(ExplosionRoot)

public:
  /// The model whose material the particle burst takes.
  engine::Ref<engine::MeshRenderer> bindMesh;
  /// The particle effect object.
  engine::Ref<engine::SceneObject> explosionEfk;

  void Reflect(engine::FieldVisitor& v) override;

  engine::Transform& Trans();
  /// The pieces: the direct children in child order, gathered on first use (when there are
  /// any); children added later are not seen.
  const std::vector<engine::Ref<engine::Transform>>& Children();

  /// Shows the root and throws every piece in a jump arc to a point 1 to 2 units out
  /// (scaled by a random point of the unit circle) and `DropY` below the root.
  void MakeExplosion();
  /// Shows the root and gives every piece a new box collider, and a rigid body when it has
  /// none; a second call adds a second collider to each.
  void MakeExplosionRigidbody();
  /// Tints each piece's own mesh material.
  void SetColor(const engine::Color& color);
  /// Gives the particle effect the model's own material, then shows it.
  void ParticleExplosion();
  /// Shows the particle effect with its own material.
  void ParticleExplosionKeepColor();

private:
  engine::Ref<engine::Transform> m_trans;
  std::vector<engine::Ref<engine::Transform>> childs;
  // Units each piece falls, and seconds it flies.
  const float DropY = -10.0f;
  const float BaseDuration = 3.0f;
};

}  // namespace Scripts::KestGameKit::Tools
