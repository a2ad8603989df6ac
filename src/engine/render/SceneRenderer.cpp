/*
 * Forwards drawing, reading and presenting to the OpenGL backend, which keeps GL details out of
 * the header. The font search and the fitting of a frame to a surface are plain functions that
 * need no backend.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <system_error>

#include "engine/render/gl/Backend.h"

namespace engine {

std::filesystem::path FindUiFont() {
  // Debian's fonts-dejavu-core folder first, then where other systems keep it.
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
      "/usr/share/fonts/TTF/DejaVuSans.ttf",                  "/usr/share/fonts/dejavu/DejaVuSans.ttf",
  };
  for (const char* candidate : kCandidates) {
    // The error_code overload reports a failed lookup as false instead of throwing, so the search
    // moves on to the next candidate.
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

SceneRenderer::SceneRenderer(const RenderSettings& settings) : backend_(std::make_unique<gl::Backend>(settings)) {}

// Defined here, where gl::Backend is a complete type, as unique_ptr needs that to delete it.
SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Render(int width, int height) { backend_->Render(width, height); }
int SceneRenderer::FrameWidth() const { return backend_->Width(); }
int SceneRenderer::FrameHeight() const { return backend_->Height(); }
void SceneRenderer::Finish() { backend_->Finish(); }
FrameImage SceneRenderer::ReadFrame() const { return backend_->Read(); }
void SceneRenderer::Present(int surfaceWidth, int surfaceHeight) { backend_->Present(surfaceWidth, surfaceHeight); }

Rect SceneRenderer::FitRect(int frameWidth, int frameHeight, int surfaceWidth, int surfaceHeight) {
  if (frameWidth <= 0 || frameHeight <= 0 || surfaceWidth <= 0 || surfaceHeight <= 0) return {};
  // The smaller ratio fits both sides. A 1600 by 900 frame on a 1000 by 1000 surface gives k =
  // 0.625, a size of 1000 by 562.5 and a bottom margin of 218.75.
  const float k = std::min(static_cast<float>(surfaceWidth) / frameWidth, static_cast<float>(surfaceHeight) / frameHeight);
  const float w = frameWidth * k, h = frameHeight * k;
  return {(surfaceWidth - w) * 0.5f, (surfaceHeight - h) * 0.5f, w, h};
}

}  // namespace engine
