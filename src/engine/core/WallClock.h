#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Seconds of wall-clock time. Injectable so tests and headless runs never sleep.
class WallClock {
public:
  virtual ~WallClock() = default;
  virtual double Now() const = 0;
};

/// The machine's steady clock.
class SteadyWallClock final : public WallClock {
public:
  SteadyWallClock();
  double Now() const override;

private:
  double origin_;
};

/// A clock that moves only when told.
class ManualWallClock final : public WallClock {
public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

private:
  double now_ = 0.0;
};

/// Continuations due at wall-clock times, run on the main thread during the frame loop.
class TimerQueue {
public:
  using Id = uint64_t;
  Id Schedule(double delaySeconds, std::function<void()> continuation);
  bool Cancel(Id id);
  /// Runs, in due order, everything due at the clock's current time.
  void RunDue();
  void SetClock(std::shared_ptr<WallClock> clock) { clock_ = std::move(clock); }
  WallClock& Clock() { return *clock_; }
  size_t Pending() const { return entries_.size(); }
  void Clear() { entries_.clear(); }

private:
  struct Entry {
    Id id;
    double due;
    std::function<void()> continuation;
  };
  std::shared_ptr<WallClock> clock_ = std::make_shared<SteadyWallClock>();
  std::vector<Entry> entries_;
  Id nextId_ = 1;
};

}  // namespace engine
