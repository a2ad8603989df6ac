#pragma once
#include <string>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"

namespace engine {

/// Analytics kept on the machine: every call writes one line to the engine log and is kept in
/// memory, where tests and the program read it back. Nothing leaves the process.
class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
  struct RecordedEvent {
    std::string name;
    float value = 0.0f;

    friend bool operator==(const RecordedEvent&, const RecordedEvent&) = default;
  };

  void Initialize() override;
  /// Events before initialisation are kept too, and the log line says they came early.
  void DesignEvent(std::string_view eventName, float eventValue) override;

  int InitializeCount() const { return initializeCount_; }
  bool IsInitialized() const { return initializeCount_ > 0; }
  const std::vector<RecordedEvent>& DesignEvents() const { return events_; }
  /// How many design events of that name were recorded.
  int CountOf(std::string_view eventName) const;

private:
  int initializeCount_ = 0;
  std::vector<RecordedEvent> events_;
};

}  // namespace engine
