#pragma once

namespace engine {

class TypeRegistry;

/// Registers the UI component types by their content names.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
