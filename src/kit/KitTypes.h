#pragma once

namespace engine {
class TypeRegistry;
}

namespace kit {
/// Registers the kit's component and data-asset types with the content loader's registry.
void RegisterKitTypes(engine::TypeRegistry& registry);
}  // namespace kit
