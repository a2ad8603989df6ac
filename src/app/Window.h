#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace app {

/// The game's window: portrait, as large as the display allows, with an OpenGL 3.3 core
/// context made current and swapping at the display's refresh rate. The mouse is the
/// finger: its moves, presses and releases of the left button go to the engine's input in
/// screen pixels of the game (scaled out of the window, bottom-left origin).
/// In a web page (app/web/Window.cpp) the window is the page's canvas with a WebGL 2
/// context, and the first finger on it is the pointer as the mouse is.
class Window {
public:
  /// Null, with `error` set, when there is no display or no GL context to be had.
  static std::unique_ptr<Window> Open(const std::string& title, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Handles the window's events; false once its close button (or the system) asked to quit.
  bool PumpEvents();
  /// Where the mouse's events go instead of the engine's input ("press", "move" or
  /// "release" and the point in the game's screen pixels); none sends them straight on.
  void SetPointerSink(std::function<void(std::string_view verb, engine::Vector2 position)> sink) { sink_ = std::move(sink); }
  /// The size of the surface GL draws on, in pixels.
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  /// Shows what was drawn.
  void Swap();
  /// Seconds since the last call (the first call: since the window opened).
  double FrameSeconds();
  std::string Description() const { return description_; }

private:
  Window() = default;
  /// A point of the window (top-left origin, window units) in the game's screen pixels.
  engine::Vector2 ToScreen(int x, int y) const;
  /// The same for a window of `width` x `height` units, the game's picture fitted inside it.
  static engine::Vector2 FittedToScreen(int x, int y, int width, int height);

  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::string description_;
  void Pointer(std::string_view verb, engine::Vector2 position);

  std::function<void(std::string_view, engine::Vector2)> sink_;
  uint64_t lastTicks_ = 0;
  bool quit_ = false;
};

}  // namespace app
