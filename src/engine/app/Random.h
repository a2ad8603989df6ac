#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

/// The engine's random numbers: one process-wide xoshiro128** generator with our own mapping to
/// ranges, so a seed gives the same sequence on every compiler and standard library.
/// Until InitState is called the generator starts from a fixed seed (kDefaultSeed).
class Random {
public:
  static constexpr uint32_t kDefaultSeed = 0;

  /// The whole generator state; save it and restore it to replay a sequence.
  struct State {
    std::array<uint32_t, 4> words{};
    friend bool operator==(const State&, const State&) = default;
  };

  static void InitState(uint32_t seed);
  static State GetState();
  static void SetState(const State& state);

  /// An int in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  /// A float in [min, max], both ends reachable (in [max, min] when max < min).
  static float Range(float min, float max);
  /// A float in [0, 1], both ends reachable.
  static float Value();
  /// A point spread uniformly over the disc of radius 1.
  static glm::vec2 InsideUnitCircle();

  /// The next raw 32 bits.
  static uint32_t NextBits();
};

}  // namespace engine
