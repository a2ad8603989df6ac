#pragma once

namespace engine {

/// The surface the cameras and the UI draw to, in pixels, origin at the bottom left. It is
/// 1080 × 1920 (portrait) until set, and returns to that when the runtime is torn down.
class Screen {
public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;

  static int Width();
  static int Height();
  /// Sizes below one pixel are raised to one, so aspect ratios stay finite.
  static void SetResolution(int width, int height);
};

}  // namespace engine
