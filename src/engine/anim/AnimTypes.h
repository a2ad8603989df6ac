#pragma once

namespace engine {

class TypeRegistry;

/// Registers the animation controller component and its data asset by their content names.
void RegisterAnimTypes(TypeRegistry& registry);

}  // namespace engine
