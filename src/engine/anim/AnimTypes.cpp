/*
 * Adds the controller component type and the data asset type it plays to the caller's registry.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void RegisterAnimTypes(TypeRegistry& registry) {
  registry.RegisterComponent<AnimationController>();
  registry.RegisterDataAsset<AnimationControllerData>();
}

}  // namespace engine
