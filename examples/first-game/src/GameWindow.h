#pragma once
#include <memory>
#include <string>

namespace first_game {

/// A plain SDL window with an OpenGL 3.3 core context made current, which is all the kit's
/// renderer needs to draw into it.
class GameWindow {
public:
  /// Null, with `error` set, when there is no display.
  static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, std::string& error);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Handles pending events; false once the window was asked to close.
  bool PumpEvents();
  int SurfaceWidth() const;
  int SurfaceHeight() const;
  void Swap();
  /// Seconds since the previous call.
  double FrameSeconds();

private:
  GameWindow() = default;
  struct Handles;
  std::unique_ptr<Handles> handles_;
};

}  // namespace first_game
