#pragma once

namespace engine {

class TypeRegistry;

/// Registers every engine component and data asset type, module by module. It sits above the
/// modules so that core knows none of them.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
