#include "app/web/PageGame.h"

#include <algorithm>
#include <cstdio>

#include <emscripten.h>

#include "app/AutoplayBot.h"
#include "app/ObjectPath.h"
#include "app/RunReport.h"
#include "app/Window.h"
#include "app/web/BrowserSave.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace app {
namespace {

engine::Rect Fit(const Window& window) {
  return engine::SceneRenderer::FitRect(engine::Screen::Width(), engine::Screen::Height(), window.SurfaceWidth(),
                                        window.SurfaceHeight());
}

// The browser's frames stop while the tab is hidden; coming back is not a burst of catching
// up but one frame of at most this long.
constexpr double kLongestFrame = 0.1;

}  // namespace

PageGame::PageGame() = default;
PageGame::~PageGame() = default;

bool PageGame::Open(const HostOptions& options, std::string& error) {
  window_ = Window::Open("Ragdoll Fling", error);
  if (!window_) return false;
  try {
    renderer_ = std::make_shared<engine::SceneRenderer>();
  } catch (const engine::RenderError& e) {
    error = e.what();
    return false;
  }
  game_ = std::make_unique<GameHost>(options);
  report_ = std::make_unique<RunReport>(*game_);
  std::printf("ragfling: %s\nragfling: save %s%s\n", window_->Description().c_str(), options.save.string().c_str(),
              BrowserSave::Kept() ? "" : " (in memory only: this browser keeps no data for the page)");
  render_ = &game_->Runtime().Module<engine::RenderSystem>();
  render_->Attach(renderer_, FrameWidth(), FrameHeight());
  if (!game_->Boot(error)) return false;
  window_->SetPointerSink([this](std::string_view verb, engine::Vector2 p) { pointer_.Push(verb, p); });
  window_->FrameSeconds();
  return true;
}

void PageGame::Frame() {
  window_->PumpEvents();
  render_->SetFrameSize(FrameWidth(), FrameHeight());
  if (auto e = pointer_.Pop()) {
    if (e->verb == "press") engine::Input::InjectPress(e->position);
    if (e->verb == "move") engine::Input::InjectMove(e->position);
    if (e->verb == "release") engine::Input::InjectRelease(e->position);
  }
  const double dt = std::min(window_->FrameSeconds(), kLongestFrame);
  try {
    game_->StepFrame(static_cast<float>(dt));
    renderer_->Present(window_->SurfaceWidth(), window_->SurfaceHeight());
    // The game's own time, for whatever drives the page and must wait for the game rather
    // than the clock (a slow machine plays slower than the wall clock).
    EM_ASM({ Module.gameSeconds = $0; }, engine::Time::RealTimeSinceStart());
  } catch (const engine::RenderError& e) {
    // Every commit has reached the save already; the game stops rather than draw garbage.
    std::fprintf(stderr, "ragfling: drawing failed: %s\n", e.what());
    emscripten_cancel_main_loop();
  }
  if (!first_) return;
  first_ = false;
  EM_ASM({
    Module.firstFrameAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  });
}

std::string PageGame::WhereIs(const std::string& path) const {
  auto objects = MatchPath(game_->Runtime(), path);
  if (objects.size() != 1) return {};
  auto point = game_->ScreenCentreOf(*objects.front());
  if (!point) point = game_->ScreenPointOf(*objects.front());
  if (!point) return {};
  return std::to_string(point->x) + " " + std::to_string(point->y) + " " + std::to_string(engine::Screen::Width()) +
         " " + std::to_string(engine::Screen::Height());
}

std::string PageGame::AimedDrag() const {
  auto drag = AutoplayBot::AimedDrag(*game_);
  if (!drag) return {};
  return std::to_string(drag->first.x) + " " + std::to_string(drag->first.y) + " " + std::to_string(drag->second.x) +
         " " + std::to_string(drag->second.y);
}

int PageGame::FrameWidth() const { return std::max(1, static_cast<int>(Fit(*window_).width)); }

int PageGame::FrameHeight() const { return std::max(1, static_cast<int>(Fit(*window_).height)); }

}  // namespace app
