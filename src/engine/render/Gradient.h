#pragma once
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

struct GradientColorKey {
  Color color = Color::White();
  /// Position along the gradient, 0 to 1.
  float time = 0.0f;
  void Reflect(FieldVisitor& v) {
    v.Field("color", color);
    v.Field("time", time);
  }
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
  void Reflect(FieldVisitor& v) {
    v.Field("alpha", alpha);
    v.Field("time", time);
  }
};

enum class GradientMode { Blend, Fixed };
ENGINE_ENUM(GradientMode, Blend, Fixed)

/// Colours along 0..1, given by colour keys and alpha keys at positions. A value, copied
/// like one. Without alpha keys the alpha comes from the colour keys.
class Gradient {
public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys = {});

  /// The colour at `t`, clamped to 0..1. Blend interpolates between the keys on either side;
  /// Fixed takes the first key at or after `t`. Before the first key (after the last) the
  /// first (last) key's value holds; without colour keys the colour is white.
  Color Evaluate(float t) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  GradientMode Mode() const { return mode_; }
  void SetMode(GradientMode mode) { mode_ = mode; }

  void Reflect(FieldVisitor& v);

private:
  std::vector<GradientColorKey> colorKeys_;
  std::vector<GradientAlphaKey> alphaKeys_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
