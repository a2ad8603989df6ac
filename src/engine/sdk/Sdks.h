#pragma once
#include <memory>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

/// Where the game reaches its analytics and social services. Each is made on first use as
/// the local implementation, lives until the runtime is torn down, and may be replaced first
/// (tests put in their own).
class Sdks {
public:
  Sdks() = delete;

  static AnalyticsSdk& Analytics();
  static SocialSdk& Social();
  /// Null puts back a fresh local implementation on next use.
  static void SetAnalytics(std::shared_ptr<AnalyticsSdk> sdk);
  static void SetSocial(std::shared_ptr<SocialSdk> sdk);
};

}  // namespace engine
