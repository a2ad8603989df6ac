/*
 * Hands the registry the render components and the material data asset, one call per type, so a
 * new type of either kind needs its own line here. Renderer is not listed: its GetBounds is pure
 * virtual, so it cannot be instantiated.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialData.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

void RegisterRenderTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Camera>();
  registry.RegisterComponent<Light>();
  registry.RegisterComponent<LineRenderer>();
  registry.RegisterComponent<MeshFilter>();
  registry.RegisterComponent<MeshRenderer>();
  registry.RegisterComponent<ParticleSystem>();
  registry.RegisterComponent<SpriteRenderer>();
  registry.RegisterComponent<WorldText>();
  registry.RegisterDataAsset<MaterialData>();
}

}  // namespace engine
