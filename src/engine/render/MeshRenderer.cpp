/*
 * Works out the world box afresh on each call from the MeshFilter's current mesh, so a swapped
 * mesh needs no notice here.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshRenderer::Reflect(FieldVisitor& v) { Renderer::Reflect(v); }

Bounds MeshRenderer::GetBounds() const {
  auto* filter = GetComponent<MeshFilter>();
  if (!filter || !filter->SharedMesh()) return EmptyBounds();
  return ToWorld(filter->SharedMesh()->GetBounds());
}

}  // namespace engine
