#pragma once
#include <memory>
#include <string>

#include "app/GameHost.h"
#include "app/PointerQueue.h"

namespace engine {
class RenderSystem;
class SceneRenderer;
}  // namespace engine

namespace app {

class RunReport;
class Window;

/// The game in the page's canvas, for the page's whole life: the window (the canvas), the
/// renderer, the game host and the report of its events on the console. The browser calls
/// `Frame` once a display frame; the finger's and mouse's events reach the game one a frame,
/// as a script's do.
class PageGame {
public:
  PageGame();
  ~PageGame();
  PageGame(const PageGame&) = delete;
  PageGame& operator=(const PageGame&) = delete;

  /// Opens the canvas's context, boots the game and draws its first frame; false, with
  /// `error` set, when the browser has no WebGL 2 or the content is broken.
  bool Open(const HostOptions& options, std::string& error);
  /// Steps the game by the time since the last frame and draws it.
  void Frame();

  /// Where the object a script's path names is on the game's screen, as "x y width height"
  /// (its point and the screen's size, in the game's pixels from the bottom left); empty
  /// when no one object has that path or it is not on the screen.
  std::string WhereIs(const std::string& path) const;
  /// The drag the built-in bot would make now to fling the fighter at the enemy, as
  /// "fromX fromY toX toY" in the game's pixels from the bottom left; empty outside a fight.
  std::string AimedDrag() const;

private:
  // The frame drawn: the game's shape, as large as the canvas holds.
  int FrameWidth() const;
  int FrameHeight() const;

  // Made first so it goes last: the renderer's GL objects and the game go before its context.
  std::unique_ptr<Window> window_;
  std::shared_ptr<engine::SceneRenderer> renderer_;
  std::unique_ptr<GameHost> game_;
  std::unique_ptr<RunReport> report_;
  engine::RenderSystem* render_ = nullptr;
  PointerQueue pointer_;
  bool first_ = true;
};

}  // namespace app
