#pragma once

namespace engine {

class TypeRegistry;

/// Registers the puppet's components by their content names.
void RegisterPuppetTypes(TypeRegistry& registry);

}  // namespace engine
