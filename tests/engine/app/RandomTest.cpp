/*
 * Checks that a seed or a saved state fixes the random sequence, that ranges include the right
 * ends, and that points in the circle spread evenly by area. The generator's state is static, so
 * each test sets it before drawing. Draws takes a mixed sample for comparing sequences, while
 * StateGiving works back from a wanted output to a state, which reaches range ends that ordinary
 * draws would hardly ever hit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/app/Random.h"

namespace engine {
namespace {

std::vector<float> Draws() {
  std::vector<float> draws;
  for (int i = 0; i < 8; ++i) {
    draws.push_back(float(Random::Range(0, 1000)));
    draws.push_back(Random::Range(-5.0f, 5.0f));
    draws.push_back(Random::InsideUnitCircle().x);
  }
  return draws;
}

// Newton's iteration for the inverse modulo 2^32, which exists only for odd numbers. The first
// guess is right in its low 3 bits, since an odd square is 1 modulo 8, and each round doubles
// that: 6, 12, 24, 48. For 9 it gives 954437177, as 9 times that is 2 * 2^32 + 1.
uint32_t InverseMod2To32(uint32_t odd) {
  uint32_t x = odd;
  for (int i = 0; i < 5; ++i) x *= 2 - odd * x;
  return x;
}

// A state whose next NextBits() is `bits` (xoshiro128** outputs rotl(s1 * 5, 7) * 9).
Random::State StateGiving(uint32_t bits) {
  uint32_t rotated = bits * InverseMod2To32(9);
  // Rotating right by 7 undoes the rotl, then the inverse of 5 undoes the first product. The 1
  // keeps the state from being all zero when bits is 0, a state the generator could never leave.
  uint32_t s1 = ((rotated >> 7) | (rotated << 25)) * InverseMod2To32(5);
  return Random::State{{1, s1, 0, 0}};
}

TEST(RandomTest, ASeedGivesTheSameSequenceEveryTime) {
  Random::InitState(42);
  auto first = Draws();
  Random::InitState(42);
  EXPECT_EQ(Draws(), first);
  Random::InitState(43);
  EXPECT_NE(Draws(), first);
}

// The sequence is part of the contract: replays and `--seed` runs must not change with the
// compiler or standard library. The raw bits are the published xoshiro128** outputs.
TEST(RandomTest, TheSequenceIsPinned) {
  // The first output depends on s1 alone: 2 * 5 = 10, rotated left by 7 is 1280, times 9 is 11520.
  Random::SetState(Random::State{{1, 2, 3, 4}});
  std::vector<uint32_t> bits;
  for (int i = 0; i < 5; ++i) bits.push_back(Random::NextBits());
  EXPECT_EQ(bits, (std::vector<uint32_t>{11520, 0, 5927040, 70819200, 2031721883}));

  Random::InitState(12345);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 100));
  EXPECT_EQ(ints, (std::vector<int>{53, 58, 47, 94, 29, 11}));
}

TEST(RandomTest, SavedStateReplays) {
  Random::InitState(5);
  Random::State saved = Random::GetState();
  auto first = Draws();
  Random::SetState(saved);
  EXPECT_EQ(Draws(), first);
}

TEST(RandomTest, IntRangeIsHalfOpen) {
  Random::InitState(1);
  std::set<int> seen;
  for (int i = 0; i < 3000; ++i) seen.insert(Random::Range(-1, 2));
  EXPECT_EQ(seen, (std::set<int>{-1, 0, 1}));
  // With no value in the range, the first argument comes back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(5, 2), 5);
  // The width of this range does not fit in an int.
  for (int i = 0; i < 100; ++i) EXPECT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(RandomTest, FloatRangeIsClosedWithBothEndsReachable) {
  Random::InitState(2);
  for (int i = 0; i < 3000; ++i) {
    float value = Random::Range(2.0f, 3.0f);
    ASSERT_GE(value, 2.0f);
    ASSERT_LE(value, 3.0f);
  }
  struct Case {
    uint32_t bits;
    float value, inRange;
  };
  for (const Case& c : {Case{0u, 0.0f, 2.0f}, Case{0xffffffffu, 1.0f, 3.0f}}) {
    Random::SetState(StateGiving(c.bits));
    EXPECT_EQ(Random::Value(), c.value);
    // Value has moved the state on, so it is set again to give Range the same bits.
    Random::SetState(StateGiving(c.bits));
    EXPECT_EQ(Random::Range(2.0f, 3.0f), c.inRange);
  }
}

TEST(RandomTest, InsideUnitCircleFillsTheDisc) {
  Random::InitState(3);
  int nearRim = 0, nearCentre = 0, quadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    glm::vec2 p = Random::InsideUnitCircle();
    float length = glm::length(p);
    ASSERT_LE(length, 1.0f);
    nearRim += length > 0.9f;
    nearCentre += length < 0.3f;
    // Negative x adds 2 and negative y adds 1, so (-0.5, 0.5) counts in quadrant 2.
    ++quadrants[(p.x < 0) * 2 + (p.y < 0)];
  }
  // Uniform over area: 19% of points beyond 0.9, 9% within 0.3.
  EXPECT_NEAR(nearRim / 4000.0, 0.19, 0.03);
  EXPECT_NEAR(nearCentre / 4000.0, 0.09, 0.03);
  for (int count : quadrants) EXPECT_NEAR(count / 4000.0, 0.25, 0.04);
}

}  // namespace
}  // namespace engine
