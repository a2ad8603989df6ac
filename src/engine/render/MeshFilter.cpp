/*
 * Swaps a shared mesh for a private copy on the first GetMesh call; ownMesh_ records who holds the
 * mesh, and each setter sets it anew.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshFilter::Reflect(FieldVisitor& v) { v.Field("mesh", mesh_); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownMesh_ = false;
}

std::shared_ptr<Mesh> MeshFilter::GetMesh() {
  if (mesh_ && !ownMesh_) {
    mesh_ = std::make_shared<Mesh>(*mesh_);
    ownMesh_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  ownMesh_ = mesh_ != nullptr;
}

}  // namespace engine
