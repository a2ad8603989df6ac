/*
 * Tracks calls with two counters and a flag that is never cleared.
 */
#include "engine/sdk/LocalSocialSdk.h"

#include "engine/app/Log.h"

namespace engine {

void LocalSocialSdk::Init(InitDelegate onInitComplete) {
  ++initCount_;
  initialized_ = true;
  Log::Info("social: initialised");
  // Runs last, so a callback that asks already sees the service initialised.
  if (onInitComplete) onInitComplete();
}

void LocalSocialSdk::ActivateApp() {
  ++activateCount_;
  Log::Info(initialized_ ? "social: app activated" : "social: app activated before initialisation");
}

}  // namespace engine
