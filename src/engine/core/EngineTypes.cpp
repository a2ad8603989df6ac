/*
 * Adds Transform to the component type registry passed in.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Transform>();
}

}  // namespace engine
