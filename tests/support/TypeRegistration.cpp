/*
 * Fills the shared type registry, engine types before kit types, through a function-local static
 * whose initialiser runs on the first call only.
 */
#include "support/TypeRegistration.h"

#include "engine/core/TypeRegistry.h"
#include "kit/KitTypes.h"

namespace testsupport {

void RegisterAllTypes() {
  static const bool once = [] {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    kit::RegisterKitTypes(engine::TypeRegistry::Instance());
    return true;
  }();
  (void)once;
}

}  // namespace testsupport
