/*
 * Adds the puppet, its balance keeper and the muscles' collision broadcaster to the registry
 * passed in, keeping no state of its own.
 */
#include "engine/puppet/PuppetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBehaviour.h"

namespace engine {

void RegisterPuppetTypes(TypeRegistry& registry) {
  registry.RegisterComponent<Puppet>();
  registry.RegisterComponent<PuppetBehaviour>();
  registry.RegisterComponent<MuscleCollisionBroadcaster>();
}

}  // namespace engine
