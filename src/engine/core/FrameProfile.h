#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// Where the frames' time went: seconds spent in each phase of `Runtime::Step`, summed over
/// the frames since the profile was last cleared.
class FrameProfile {
public:
  /// The phases of a frame, in the order a frame runs them.
  enum class Phase : uint8_t {
    Pointer,
    FirstFrame,
    FixedSteps,
    Update,
    Routines,
    DelayedCalls,
    Timers,
    Tweens,
    LateUpdate,
    Destruction,
    Render,
  };
  static constexpr size_t kPhaseCount = static_cast<size_t>(Phase::Render) + 1;

  static std::string_view Name(Phase phase);

  void Add(Phase phase, double seconds) { seconds_[static_cast<size_t>(phase)] += seconds; }
  void CountFrame() { ++frames_; }
  void Clear();

  double Seconds(Phase phase) const { return seconds_[static_cast<size_t>(phase)]; }
  /// Every phase together.
  double TotalSeconds() const;
  /// A phase's part of the total, 0 to 1 (0 while nothing was timed).
  double Share(Phase phase) const;
  int64_t Frames() const { return frames_; }

  /// One line per phase: name, share of the frame, mean time per frame.
  std::string Report() const;

private:
  std::array<double, kPhaseCount> seconds_{};
  int64_t frames_ = 0;
};

/// Times one block into a profile, or does nothing when given none.
class PhaseTimer {
public:
  PhaseTimer(FrameProfile* profile, FrameProfile::Phase phase) : profile_(profile), phase_(phase) {
    if (profile_) start_ = std::chrono::steady_clock::now();
  }
  ~PhaseTimer() {
    if (profile_) profile_->Add(phase_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count());
  }
  PhaseTimer(const PhaseTimer&) = delete;
  PhaseTimer& operator=(const PhaseTimer&) = delete;

private:
  FrameProfile* profile_;
  FrameProfile::Phase phase_;
  std::chrono::steady_clock::time_point start_{};
};

}  // namespace engine
