#pragma once

namespace engine {

class TypeRegistry;

/// Registers the rendering model's components and data assets by their content names.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
