#include "engine/app/Random.h"

#include <algorithm>

namespace engine {
namespace {

uint32_t RotateLeft(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// xoshiro128** must not start from all zeros; SplitMix64 spreads any seed over the four words.
Random::State StateFromSeed(uint32_t seed) {
  uint64_t x = seed;
  uint64_t a = SplitMix64(x);
  uint64_t b = SplitMix64(x);
  Random::State state;
  state.words = {uint32_t(a), uint32_t(a >> 32), uint32_t(b), uint32_t(b >> 32)};
  return state;
}

Random::State& Current() {
  static Random::State state = StateFromSeed(Random::kDefaultSeed);
  return state;
}

}  // namespace

void Random::InitState(uint32_t seed) { Current() = StateFromSeed(seed); }
Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& state) {
  bool allZero = std::all_of(state.words.begin(), state.words.end(), [](uint32_t w) { return w == 0; });
  Current() = allZero ? StateFromSeed(kDefaultSeed) : state;
}

uint32_t Random::NextBits() {
  auto& s = Current().words;
  uint32_t result = RotateLeft(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = RotateLeft(s[3], 11);
  return result;
}

// Lemire's multiply-and-reject: unbiased for every span up to 2^32 - 1.
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  auto span = uint32_t(int64_t(maxExclusive) - int64_t(minInclusive));
  uint64_t product = uint64_t(NextBits()) * span;
  if (uint32_t(product) < span) {
    uint32_t threshold = (0u - span) % span;
    while (uint32_t(product) < threshold) product = uint64_t(NextBits()) * span;
  }
  return int(int64_t(minInclusive) + int64_t(product >> 32));
}

// 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable and every step is exact.
float Random::Value() {
  constexpr float kSteps = float((1u << 24) - 1);
  return float(NextBits() >> 8) / kSteps;
}

float Random::Range(float min, float max) {
  float t = Value();
  if (t == 0.0f) return min;
  if (t == 1.0f) return max;
  // In double so that a range spanning most of float's range cannot overflow.
  auto value = float(double(min) + (double(max) - double(min)) * double(t));
  return std::clamp(value, std::min(min, max), std::max(min, max));
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace engine
