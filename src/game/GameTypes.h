#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {
/// Registers the game's component types with the content loader's registry.
void RegisterGameTypes(engine::TypeRegistry& registry);
/// Registers every engine, kit and game type with the process's registry, once.
void RegisterAllTypes();
}  // namespace game
