#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/FrameImage.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"

namespace rendertest {

/// One headless context for the whole test program: contexts are costly to make and Mesa
/// keeps part of each one for the process's life anyway.
inline engine::GraphicsContext* HeadlessContext() {
  static std::string error;
  static std::unique_ptr<engine::GraphicsContext> context = engine::CreateHeadlessContext(error);
  EXPECT_TRUE(context) << "no headless GL context: " << error;
  return context.get();
}

/// A frame drawn of the current runtime at `width` × `height`.
inline engine::FrameImage Draw(int width, int height, int samples = 4) {
  if (!HeadlessContext()) return {};
  engine::SceneRenderer renderer(engine::RenderSettings{.samples = samples});
  renderer.Render(width, height);
  return renderer.ReadFrame();
}

/// Where a failing test leaves the frame it drew, for a person to look at.
inline std::filesystem::path KeepForInspection(const engine::FrameImage& image, const std::string& name) {
  auto file = std::filesystem::temp_directory_path() / ("ragfling-" + name + ".png");
  std::string error;
  image.WritePng(file, error);
  return file;
}

struct Rgb {
  int r, g, b;
};

/// The colour at (x, y) with y counted from the bottom, as the UI counts it.
inline Rgb PixelFromBottom(const engine::FrameImage& image, int x, int y) {
  const uint8_t* p = image.At(x, image.height - 1 - y);
  return {p[0], p[1], p[2]};
}

}  // namespace rendertest
