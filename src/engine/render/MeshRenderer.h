#pragma once
#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of its object's `MeshFilter` with its materials (one per slot).
class MeshRenderer final : public Renderer {
  ENGINE_COMPONENT(MeshRenderer)

public:
  void Reflect(FieldVisitor& v) override;
  /// The mesh's box under the object's transform; a point at the object without a mesh.
  engine::Bounds GetBounds() const override;
};

}  // namespace engine
