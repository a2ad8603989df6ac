/*
 * Fills a type registry by adding `Transform` directly and then handing the same registry to the
 * registration function of each engine module in turn.
 */
#include "engine/EngineTypes.h"

#include "engine/core/TypeRegistry.h"

#include "engine/anim/AnimTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/puppet/PuppetTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Transform>();
  RegisterAnimTypes(registry);
  RegisterPhysicsTypes(registry);
  RegisterPuppetTypes(registry);
  RegisterRenderTypes(registry);
  RegisterUiTypes(registry);
}

}  // namespace engine
