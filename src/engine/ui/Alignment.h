#pragma once
#include "engine/core/Enum.h"

namespace engine {

/// Where content sits inside a rectangle (text in its label, children in a layout).
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
ENGINE_ENUM(Alignment, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
            LowerCenter, LowerRight)

/// 0 for left, 0.5 for centre, 1 for right.
inline float HorizontalFraction(Alignment a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
/// 0 for lower, 0.5 for middle, 1 for upper (screen y grows upward).
inline float VerticalFraction(Alignment a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace engine
