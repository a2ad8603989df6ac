#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Holds the mesh its object's mesh renderer draws. The mesh is shared (built-ins are) until
/// `GetMesh()` asks for this holder's own copy.
class MeshFilter final : public Component {
  ENGINE_COMPONENT(MeshFilter)

public:
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<Mesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  /// This holder's own mesh: the first ask copies the shared one, later asks return the copy.
  std::shared_ptr<Mesh> GetMesh();
  /// Makes `mesh` this holder's own.
  void SetMesh(std::shared_ptr<Mesh> mesh);

private:
  std::shared_ptr<Mesh> mesh_;
  // Not reflected: a copied object shares this holder's mesh and copies it on first ask.
  bool ownMesh_ = false;
};

}  // namespace engine
