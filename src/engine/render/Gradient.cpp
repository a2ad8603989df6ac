/*
 * Evaluates a gradient by sampling its colour keys and alpha keys separately with the same clamped
 * position and mode. Both go through one template, which picks the neighbouring keys and either
 * returns one value or mixes two. The alpha result, when there are alpha keys, replaces the alpha
 * of the sampled colour.
 */
#include "engine/render/Gradient.h"

namespace engine {
namespace {

// Keys may come from content in any order, so each look-up finds the nearest key on either
// side instead of relying on a sorted list.
template <class Key, class Value, class Mix>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value (*valueOf)(const Key&), Mix mix) {
  // `keys` must not be empty: then at least one of the two pointers is set. Among keys at the same
  // time, `before` ends on the last listed and `after` on the first, which gives a hard step
  // there.
  const Key* before = nullptr;
  const Key* after = nullptr;
  for (const auto& k : keys) {
    if (k.time <= t && (!before || k.time >= before->time)) before = &k;
    if (k.time >= t && (!after || k.time < after->time)) after = &k;
  }
  if (!before) return valueOf(*after);
  if (!after) return valueOf(*before);
  // A key exactly at `t` is both neighbours, so this also avoids dividing by zero below.
  if (mode == GradientMode::Fixed || after->time <= before->time) return valueOf(*after);
  // Keys at 0.2 and 0.6 with t = 0.3 give a weight of 0.25.
  return mix(valueOf(*before), valueOf(*after), (t - before->time) / (after->time - before->time));
}

Color ColorOf(const GradientColorKey& k) { return k.color; }
float AlphaOf(const GradientAlphaKey& k) { return k.alpha; }

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys)
    : colorKeys_(std::move(colorKeys)), alphaKeys_(std::move(alphaKeys)) {}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float t) const {
  t = Clamp01(t);
  Color out = colorKeys_.empty()
                  ? Color::White()
                  : Sample(colorKeys_, t, mode_, &ColorOf, [](Color a, Color b, float k) { return LerpUnclamped(a, b, k); });
  if (!alphaKeys_.empty())
    out.a = Sample(alphaKeys_, t, mode_, &AlphaOf, [](float a, float b, float k) { return LerpUnclamped(a, b, k); });
  return out;
}

void Gradient::Reflect(FieldVisitor& v) {
  v.Field("colorKeys", colorKeys_);
  v.Field("alphaKeys", alphaKeys_);
  v.Field("mode", mode_);
}

}  // namespace engine
