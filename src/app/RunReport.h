#pragma once
#include "app/EventReporter.h"
#include "app/GameplayReporter.h"

namespace app {

class GameHost;
class ShotWriter;

/// What every run prints as it goes: the game's notable events and the kit's gameplay lines,
/// and the shots those events call for. It watches the host's frames from its making to its
/// end, so it is made after the host and goes before it.
class RunReport {
public:
  explicit RunReport(GameHost& host, ShotWriter* shots = nullptr);
  ~RunReport();
  RunReport(const RunReport&) = delete;
  RunReport& operator=(const RunReport&) = delete;

  /// The gameplay summary, printed once the run has quit.
  void PrintSummary() { gameplay_.PrintSummary(); }

private:
  GameHost& host_;
  EventReporter events_;
  GameplayReporter gameplay_;
  ShotWriter* shots_;
};

}  // namespace app
