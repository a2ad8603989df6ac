#pragma once

namespace engine {

class TypeRegistry;

/// Registers the physics components with the content format.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
