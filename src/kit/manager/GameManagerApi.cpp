/*
 * Holds the callable through which the kit reaches the game's manager, asking it anew on each
 * Current() call.
 */
#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::Manager {

engine::RuntimeStatic<GameManagerApi::Provider> GameManagerApi::provider;

GameManagerApi* GameManagerApi::Current() { return provider.Get() ? provider.Get()() : nullptr; }

void GameManagerApi::SetProvider(Provider p) { provider = std::move(p); }

}  // namespace Scripts::KestGameKit::Manager
