/*
 * Holds one provider function and calls it afresh on every lookup, so no page pointer is cached
 * here.
 */
#include "kit/ui/GamePanelApi.h"

namespace Scripts::KestGameKit::UI::Panel {

engine::RuntimeStatic<GamePanelApi::Provider> GamePanelApi::provider;

GamePanelApi* GamePanelApi::Current() { return provider.Get() ? provider.Get()() : nullptr; }

void GamePanelApi::SetProvider(Provider p) { provider = std::move(p); }

}  // namespace Scripts::KestGameKit::UI::Panel
