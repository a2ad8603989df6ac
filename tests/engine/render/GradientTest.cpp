/*
 * Checks colour gradients: blending between keys, holding the end colours outside them, stepping
 * in fixed mode, and the white result when there are no keys.
 */
#include <gtest/gtest.h>

#include "engine/render/Gradient.h"

using namespace engine;

namespace {

void ExpectColor(const Color& actual, const Color& expected, const std::string& what) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
  EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
  EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
  EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

}  // namespace

TEST(Gradient, EvaluatesBetweenKeysAndClampsOutside) {
  // Keys out of order on purpose: content may list them so.
  Gradient fade({{Color::Blue(), 1.0f}, {Color::Red(), 0.0f}}, {{0.0f, 1.0f}, {1.0f, 0.0f}});
  // At 0.5 red and blue mix half and half while alpha falls to 0.5. Times of -1 and 2 give the
  // same colours as 0 and 1.
  const std::pair<float, Color> cases[] = {
      {0.0f, {1, 0, 0, 1}}, {0.5f, {0.5f, 0, 0.5f, 0.5f}}, {1.0f, {0, 0, 1, 0}}, {-1.0f, {1, 0, 0, 1}}, {2.0f, {0, 0, 1, 0}}};
  for (const auto& [t, expected] : cases) ExpectColor(fade.Evaluate(t), expected, "at " + std::to_string(t));
}

TEST(Gradient, KeysInsideTheRangeHoldAtTheEndsAndFixedModeSteps) {
  Gradient inner({{Color::Red(), 0.25f}, {Color::Green(), 0.75f}});
  ExpectColor(inner.Evaluate(0.0f), Color::Red(), "before the first key");
  // 0.5 is halfway from 0.25 to 0.75. No alpha keys were given, and the result is opaque.
  ExpectColor(inner.Evaluate(0.5f), {0.5f, 0.5f, 0, 1}, "between keys");
  ExpectColor(inner.Evaluate(1.0f), Color::Green(), "after the last key");

  inner.SetMode(GradientMode::Fixed);
  // Fixed mode takes the first key at or after the time, so 0.5 gives the key at 0.75 and 0.25
  // gives its own.
  ExpectColor(inner.Evaluate(0.5f), Color::Green(), "fixed: the next key");
  ExpectColor(inner.Evaluate(0.25f), Color::Red(), "fixed: on a key");

  ExpectColor(Gradient().Evaluate(0.3f), Color::White(), "no keys");
}
