#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

/// The stepped routines of a runtime: each belongs to a behaviour, runs to its first wait when
/// started, and is resumed in the routine phase of the frames after, once what it waits for
/// has come. A routine ends when it returns, when it is stopped, or when its behaviour goes.
class RoutineScheduler {
public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// Runs `routine` to its first wait and keeps it; a null handle when it is not valid or the
  /// scheduler no longer takes routines.
  RoutineHandle Start(Behaviour& owner, Routine routine);
  /// Marks the routine stopped; it is never resumed again. Safe from inside any routine.
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  /// Resumes the routines whose wait is over; routines started during the phase wait for the
  /// next frame.
  void RunDue();
  /// Ends every routine and takes no more.
  void Close();

private:
  struct Entry;
  void Resume(Entry& entry);
  void Sweep();

  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  bool closed_ = false;
};

}  // namespace engine
