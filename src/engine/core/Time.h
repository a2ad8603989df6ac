#pragma once
#include <cstdint>

namespace engine {

/// The frame clock. One runtime at a time owns it; the runtime resets it when made.
class Time {
public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;
  /// Beyond this a frame would owe thousands of fixed steps; an infinite scale would never
  /// finish its fixed steps at all.
  static constexpr float kMaximumTimeScale = 100.0f;

  /// Scaled frame delta: unscaled delta × time scale, the unscaled part clamped to 1/3 s.
  static float DeltaTime() { return deltaTime_; }
  static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
  /// Inside fixed steps the fixed delta; the fixed step itself is never scaled here.
  static float FixedDeltaTime() { return kFixedDeltaTime; }
  /// Shared by everything scaled; 0 pauses scaled time.
  static float TimeScale() { return timeScale_; }
  /// Kept within [0, kMaximumTimeScale]; NaN pauses, since it would poison scaled time for
  /// the rest of the run.
  static void SetTimeScale(float scale) {
    timeScale_ = scale > 0.0f ? (scale < kMaximumTimeScale ? scale : kMaximumTimeScale) : 0.0f;
  }
  /// Scaled seconds since the runtime started.
  static double TimeSinceStart() { return time_; }
  /// Real (unscaled) seconds since the runtime started.
  static double RealTimeSinceStart() { return realTime_; }
  static int64_t FrameCount() { return frameCount_; }

private:
  friend class Runtime;
  static void Reset();

  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline float timeScale_ = 1.0f;
  static inline double time_ = 0.0;
  static inline double realTime_ = 0.0;
  static inline int64_t frameCount_ = 0;
};

}  // namespace engine
