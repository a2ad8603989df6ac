#include "support/TypeRegistration.h"

#include "engine/core/TypeRegistry.h"

namespace testsupport {

void RegisterAllTypes() {
  static const bool once = [] {
    engine::RegisterEngineTypes(engine::TypeRegistry::Instance());
    return true;
  }();
  (void)once;
}

}  // namespace testsupport
