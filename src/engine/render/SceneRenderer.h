#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/render/FrameImage.h"
#include "engine/ui/Rect.h"

namespace engine {

namespace gl {
class Backend;
}

/// A failure of the graphics driver or of what the renderer needs (a shader, the font).
class RenderError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

struct RenderSettings {
  /// Multisampling of the frame (0 or 1 for none); edges of toy-like shapes want some.
  int samples = 4;
  /// The UI's font; empty finds DejaVu Sans Bold (`FindUiFont`).
  std::filesystem::path font{};
};

/// DejaVu Sans Bold from the system's font folders (DejaVu Sans when there is no bold face);
/// empty when neither is installed.
std::filesystem::path FindUiFont();

/// Draws the current runtime's scene and UI with OpenGL into a frame of its own: every
/// camera with a target texture into that texture (cleared to its background colour), then
/// the screen camera of the highest depth over its sky and floor (each screen camera covers
/// the whole screen with its own sky, so a level's camera of depth 1 takes over from the boot
/// scene's camera of depth 0), then the root canvases. The same calls draw in a window's context and in the headless one: the frame is
/// read back for PNG files or copied onto the window.
///
/// A GL context must be current on this thread for the renderer's whole life.
class SceneRenderer {
public:
  /// Throws `RenderError` when a program does not build or the font is missing.
  explicit SceneRenderer(const RenderSettings& settings = {});
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  /// Draws one frame of `width` × `height` pixels. The UI is laid out on the screen's size
  /// (`Screen`) and scaled onto the frame, so a small frame shows the same picture.
  void Render(int width, int height);
  int FrameWidth() const;
  int FrameHeight() const;
  /// Waits until the driver has finished drawing (for timing; reading a frame waits anyway).
  void Finish();
  /// The last frame drawn, rows from the top; empty before the first.
  FrameImage ReadFrame() const;
  /// Copies the last frame onto the current context's own surface (a window) of that size,
  /// scaled to fit and centred, with dark bars where the shapes differ.
  void Present(int surfaceWidth, int surfaceHeight);

  /// The largest rectangle of `frameWidth` : `frameHeight` that fits a surface, centred,
  /// in the surface's pixels from the bottom left.
  static Rect FitRect(int frameWidth, int frameHeight, int surfaceWidth, int surfaceHeight);

private:
  std::unique_ptr<gl::Backend> backend_;
};

}  // namespace engine
