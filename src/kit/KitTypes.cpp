#include "kit/KitTypes.h"

#include "engine/core/TypeRegistry.h"

namespace kit {

// The shared services are plain classes; component and data-asset types join here as the
// kit gains them.
void RegisterKitTypes(engine::TypeRegistry&) {}

}  // namespace kit
