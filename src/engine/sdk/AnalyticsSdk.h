#pragma once
#include <string_view>

namespace engine {

/// The analytics service the game reports to. Called on the main thread only.
class AnalyticsSdk {
public:
  virtual ~AnalyticsSdk() = default;
  /// Makes the service ready to take events; it reads its own settings.
  virtual void Initialize() = 0;
  /// Records one design event: a name and a value.
  virtual void DesignEvent(std::string_view eventName, float eventValue) = 0;
};

}  // namespace engine
