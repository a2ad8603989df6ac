/*
 * Hands out one service of each kind from a lazily filled slot, which the getters fill when empty
 * and the setters overwrite. Getters do not initialise what they make; that is left to the caller.
 */
#include "engine/sdk/Sdks.h"

#include "engine/core/StaticState.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalSocialSdk.h"

namespace engine {
namespace {

// A function-local static is built on first call, so start-up order across source files does not
// matter.
RuntimeStatic<std::shared_ptr<AnalyticsSdk>>& AnalyticsSlot() {
  static RuntimeStatic<std::shared_ptr<AnalyticsSdk>> slot;
  return slot;
}

RuntimeStatic<std::shared_ptr<SocialSdk>>& SocialSlot() {
  static RuntimeStatic<std::shared_ptr<SocialSdk>> slot;
  return slot;
}

}  // namespace

AnalyticsSdk& Sdks::Analytics() {
  auto& slot = AnalyticsSlot().Get();
  if (!slot) slot = std::make_shared<LocalAnalyticsSdk>();
  return *slot;
}

SocialSdk& Sdks::Social() {
  auto& slot = SocialSlot().Get();
  if (!slot) slot = std::make_shared<LocalSocialSdk>();
  return *slot;
}

// A reference taken earlier from the getter is valid only while something still owns the old
// service.
void Sdks::SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk) { AnalyticsSlot() = std::move(sdk); }
void Sdks::SetSocial(std::shared_ptr<SocialSdk> sdk) { SocialSlot() = std::move(sdk); }

}  // namespace engine
