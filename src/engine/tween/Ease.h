#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Enum.h"

namespace engine {

/// How a tween's progress (0 at the start, 1 at the end) is shaped. OutQuad is the default
/// of every tween; sequences always run their own timeline linearly.
enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
};
ENGINE_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
            InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack)

inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// The eased value of progress `t` in [0, 1]: 0 at 0 and 1 at 1 for every ease; the Back
/// eases overshoot in between. Inline because the tween update calls it for every tween.
inline float EaseValue(Ease ease, float t) {
  constexpr float kPi = 3.14159265358979f;
  constexpr float kBack = 1.70158f;
  constexpr float kBackInOut = kBack * 1.525f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return 0.5f * (1.0f - std::cos(kPi * t));
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.0f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = 1.0f - t;
      return 1.0f - u * u * u;
    }
    case Ease::InOutCubic: {
      float u = 1.0f - t;
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
    }
    case Ease::InCirc: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(std::max(0.0f, 1.0f - u * u));
    }
    case Ease::InOutCirc: {
      float u = 2.0f * t;
      float v = 2.0f - u;
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - u * u)))
                      : 0.5f * (1.0f + std::sqrt(std::max(0.0f, 1.0f - v * v)));
    }
    case Ease::InBack: return t * t * ((kBack + 1.0f) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((kBack + 1.0f) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2.0f * t;
      if (u < 1.0f) return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
      u -= 2.0f;
      return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    }
  }
  return t;
}

}  // namespace engine
