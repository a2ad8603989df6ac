// What the desktop window and the web page's canvas share: mapping a point of the window into
// the game's screen and handing pointer events on.
#include "app/Window.h"

#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace app {

engine::Vector2 Window::FittedToScreen(int x, int y, int w, int h) {
  const engine::Rect fit = engine::SceneRenderer::FitRect(engine::Screen::Width(), engine::Screen::Height(), w, h);
  if (fit.width <= 0.0f || fit.height <= 0.0f) return engine::Vector2(0.0f);
  const float fx = (static_cast<float>(x) - fit.x) / fit.width;
  const float fy = (static_cast<float>(y) - fit.y) / fit.height;
  return {fx * engine::Screen::Width(), (1.0f - fy) * engine::Screen::Height()};
}

void Window::Pointer(std::string_view verb, engine::Vector2 position) {
  if (sink_) return sink_(verb, position);
  if (verb == "press") engine::Input::InjectPress(position);
  if (verb == "move") engine::Input::InjectMove(position);
  if (verb == "release") engine::Input::InjectRelease(position);
}

}  // namespace app
