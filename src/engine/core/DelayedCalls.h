#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

/// Delayed calls by name: a behaviour's operation registered under a name, run after an amount
/// of scaled time, once or repeating. The runtime owns one queue and runs it once a frame.
/// A call whose behaviour was destroyed is dropped; deactivation cancels a behaviour's calls
/// (the behaviour does that as it leaves).
class DelayedCalls {
public:
  DelayedCalls();
  ~DelayedCalls();
  DelayedCalls(const DelayedCalls&) = delete;
  DelayedCalls& operator=(const DelayedCalls&) = delete;

  /// Calls `owner`'s operation `name` after `delay` scaled seconds (0 at the latest: in the
  /// current frame's delayed-call phase), then every `repeat` seconds when `repeat` > 0.
  void Schedule(Behaviour& owner, std::string_view name, float delay, float repeat);
  /// Cancels `owner`'s pending calls of `name`, or all of them.
  void Cancel(const Behaviour& owner, std::string_view name, bool all);
  bool IsPending(const Behaviour& owner, std::string_view name) const;
  /// Runs the calls that are due, earliest first and, at one time, in the order they were
  /// scheduled. A call may schedule or cancel others: new ones wait for a later phase.
  void RunDue();
  void Clear();

private:
  struct Entry;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextSerial_ = 1;
};

}  // namespace engine
