/*
 * Keeps analytics calls in a counter and a growing list, so events stay in call order and repeats
 * remain separate entries.
 */
#include "engine/sdk/LocalAnalyticsSdk.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/app/Text.h"

namespace engine {

void LocalAnalyticsSdk::Initialize() {
  ++initializeCount_;
  Log::Info(initializeCount_ == 1 ? "analytics: initialised" : "analytics: initialised again");
}

void LocalAnalyticsSdk::DesignEvent(std::string_view eventName, float eventValue) {
  // The name is copied because the view need not outlive this call.
  events_.push_back({std::string(eventName), eventValue});
  std::string line = text::Format("analytics: design event {0} {1}", eventName, eventValue);
  if (!IsInitialized()) line += " (before initialisation)";
  Log::Info(line);
}

// Scans the whole list for exact, case-sensitive matches; an unrecorded name gives 0.
int LocalAnalyticsSdk::CountOf(std::string_view eventName) const {
  return static_cast<int>(
      std::count_if(events_.begin(), events_.end(), [eventName](const RecordedEvent& e) { return e.name == eventName; }));
}

}  // namespace engine
