/*
 * Starts analytics, then activates the social service, at once if it is initialised and otherwise
 * through the callback given to `Init`. Start and resume share that choice.
 */
#include "game/AnalyticsBootstrap.h"

#include "engine/sdk/Sdks.h"

namespace {
void ActivateApp() { engine::Sdks::Social().ActivateApp(); }
}  // namespace

// Both delegates wrap a free function that looks the service up when called, so neither holds a
// pointer to this component.
AnalyticsBootstrap::AnalyticsBootstrap() : onStartInitComplete_(ActivateApp), onResumeInitComplete_(ActivateApp) {}

void AnalyticsBootstrap::OnCreate() {
  engine::Sdks::Analytics().Initialize();
  ActivateOrInitSocial(onStartInitComplete_);
}

void AnalyticsBootstrap::OnFirstFrame() { engine::Sdks::Analytics().DesignEvent("start", 1.0f); }

void AnalyticsBootstrap::OnAppPause(bool pauseStatus) {
  if (pauseStatus) return;
  ActivateOrInitSocial(onResumeInitComplete_);
}

void AnalyticsBootstrap::ActivateOrInitSocial(const engine::SocialSdk::InitDelegate& onInitComplete) {
  engine::SocialSdk& social = engine::Sdks::Social();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    social.Init(onInitComplete);
}
