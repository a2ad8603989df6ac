/*
 * Fills the type registry with the game's own components and, through one entry point, with the
 * engine's and the kit's types ahead of them.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"
#include "game/AnalyticsBootstrap.h"
#include "game/BattleFeel.h"
#include "game/FlingHint.h"
#include "game/GameManager.h"
#include "game/GoldCountUp.h"
#include "game/PuppetMakesWay.h"
#include "game/RagdollFlight.h"
#include "game/SoundToggle.h"
#include "kit/KitTypes.h"

namespace game {

void RegisterGameTypes(engine::TypeRegistry& registry) {
  registry.RegisterComponent<GameManager>();
  registry.RegisterComponent<AnalyticsBootstrap>();
  registry.RegisterComponent<SoundToggle>();
  registry.RegisterComponent<BattleFeel>();
  registry.RegisterComponent<GoldCountUp>();
  registry.RegisterComponent<FlingHint>();
  registry.RegisterComponent<RagdollFlight>();
  registry.RegisterComponent<PuppetMakesWay>();
}

void RegisterAllTypes() {
  // The initialiser of a function-local static runs on the first call only, and a caller on
  // another thread waits for it, so repeated calls register nothing twice.
  static const bool once = [] {
    auto& registry = engine::TypeRegistry::Instance();
    engine::RegisterEngineTypes(registry);
    kit::RegisterKitTypes(registry);
    RegisterGameTypes(registry);
    return true;
  }();
  (void)once;
}

}  // namespace game
