/*
 * Opens an SDL window with an OpenGL context, turns its mouse events into pointer events in game
 * coordinates, and paces the frames. `Open` fills the handles that the other methods use without
 * checking, so a window comes only from there. `lastTicks_` ties the timing together:
 * `FrameSeconds` measures from it and resets it, and `Swap` counts its fallback wait from it. Both
 * therefore expect `FrameSeconds` to be called once per frame.
 */
#include "app/Window.h"

#include <algorithm>
#include <cstdlib>

#include "app/SdlLibrary.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace app {

// Owns what `Open` has acquired so far. The destructor releases it in reverse order, context
// before window before video subsystem, and tests each one because `Open` may give up after any
// step.
struct Window::Handles {
  const SdlLibrary* sdl = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdlStarted = false;

  ~Handles() {
    if (context) sdl->GL_DeleteContext(context);
    if (window) sdl->DestroyWindow(window);
    if (sdlStarted) sdl->QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

// Portrait at the game's shape, as tall as nine tenths of the display's usable height.
void WindowSize(const SdlLibrary& sdl, int& width, int& height) {
  // Sizes multiply before dividing, so the integer division loses less than a unit. For a 540 by
  // 960 game screen and 1920 by 1040 usable units, the height is 936 and the width 526. If only
  // 400 units are usable across, 526 is too wide, so the width becomes 360 and the height 640.
  SDL_Rect usable{0, 0, 540, 960};
  if (sdl.GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 540, 960};
  height = std::max(320, usable.h * 9 / 10);
  width = height * engine::Screen::Width() / engine::Screen::Height();
  if (width > usable.w && usable.w > 0) {
    width = usable.w * 9 / 10;
    height = width * engine::Screen::Height() / engine::Screen::Width();
  }
}

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  // Held by a smart pointer from the start, so that each early return below releases whatever was
  // already opened.
  std::unique_ptr<Window> self(new Window());
  self->handles_ = std::make_unique<Handles>();
  auto& h = *self->handles_;
  h.sdl = SdlLibrary::Get(error);
  if (!h.sdl) return nullptr;
  const SdlLibrary& sdl = *h.sdl;
  if (sdl.InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display for a window: ") + sdl.GetError();
    return nullptr;
  }
  // Set only after the start succeeded, so the destructor's quit is paired with a successful init.
  h.sdlStarted = true;
  // With no display SDL falls back to a window nobody can see, which would play on unseen
  // until killed; that driver only when it is asked for by name.
  const std::string driver = sdl.GetCurrentVideoDriver() ? sdl.GetCurrentVideoDriver() : "";
  // A variable that is set but empty counts as not asked for.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    error = "no display for a window (neither DISPLAY nor WAYLAND_DISPLAY is set; SDL_VIDEODRIVER=offscreen opens an unseen one)";
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  sdl.GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  int width = 0, height = 0;
  WindowSize(sdl, width, height);
  h.window = sdl.CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!h.window) {
    error = std::string("cannot open a window: ") + sdl.GetError();
    return nullptr;
  }
  // Creating the context also makes it current, which the swap interval and the description below
  // need.
  h.context = sdl.GL_CreateContext(h.window);
  if (!h.context) {
    error = std::string("no OpenGL 3.3 context for the window: ") + sdl.GetError();
    return nullptr;
  }
  engine::KeepGlDriverLoaded();
  // Swapping waits for the display, so frames come at its refresh rate; adaptive sync
  // first, plain sync when the driver has no adaptive kind.
  if (sdl.GL_SetSwapInterval(-1) != 0) sdl.GL_SetSwapInterval(1);
  self->description_ = std::string(sdl.GetCurrentVideoDriver()) + " window, " + engine::CurrentContextDescription();
  // The clock starts last, so the first `FrameSeconds` does not include the time spent opening the
  // window.
  self->lastTicks_ = sdl.GetPerformanceCounter();
  return self;
}

// Defined here because the header only declares `Handles`, and destroying the `unique_ptr` needs
// the complete type.
Window::~Window() = default;

int Window::SurfaceWidth() const {
  int w = 0, h = 0;
  // The drawable size is in pixels and can exceed the window size on a high-density display, which
  // `SDL_WINDOW_ALLOW_HIGHDPI` permits.
  handles_->sdl->GL_GetDrawableSize(handles_->window, &w, &h);
  return w;
}

int Window::SurfaceHeight() const {
  int w = 0, h = 0;
  handles_->sdl->GL_GetDrawableSize(handles_->window, &w, &h);
  return h;
}

engine::Vector2 Window::ToScreen(int x, int y) const {
  int w = 0, h = 0;
  // Mouse events come in window units, so this asks for the window size, not the drawable size. On
  // a display of double density, a 540 by 960 window has a surface of 1080 by 1920, yet its centre
  // is still reported as 270, 480.
  handles_->sdl->GetWindowSize(handles_->window, &w, &h);
  return FittedToScreen(x, y, w, h);
}

// Empties the whole event queue in one call. `quit_` is not cleared again, so after a request to
// quit each later call returns false too; events queued behind that request are still delivered.
bool Window::PumpEvents() {
  SDL_Event e;
  while (handles_->sdl->PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
        break;
      case SDL_MOUSEMOTION:
        // Moves are passed on whether or not a button is held.
        Pointer("move", ToScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer("press", ToScreen(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) Pointer("release", ToScreen(e.button.x, e.button.y));
        break;
      default:
        break;
    }
  }
  return !quit_;
}

void Window::Swap() {
  handles_->sdl->GL_SwapWindow(handles_->window);
  // Without a synced swap (some drivers, the offscreen one) keep to the display's rate
  // rather than spinning a core.
  if (handles_->sdl->GL_GetSwapInterval() != 0) return;
  SDL_DisplayMode mode{};
  // A failed query or an unknown rate of 0 falls back to 60, which also keeps the division below
  // from dividing by zero.
  const int hz = handles_->sdl->GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
  const uint64_t frequency = handles_->sdl->GetPerformanceFrequency();
  // With 1,000,000,000 ticks a second at 60 Hz a frame lasts 16,666,666 ticks. If 4,000,000 have
  // passed since `lastTicks_`, 12,666,666 remain and the delay is 12 ms.
  const uint64_t due = lastTicks_ + frequency / static_cast<uint64_t>(hz);
  const uint64_t now = handles_->sdl->GetPerformanceCounter();
  // The test must come before the subtraction: these are unsigned, so a late frame would wrap
  // round to an enormous delay.
  if (now < due) handles_->sdl->Delay(static_cast<uint32_t>((due - now) * 1000 / frequency));
}

// The time is returned unclamped, so a long stall comes back as one large step. A second call
// within a frame would split that frame's time and push back the due time in `Swap`.
double Window::FrameSeconds() {
  const uint64_t now = handles_->sdl->GetPerformanceCounter();
  const double seconds = static_cast<double>(now - lastTicks_) / static_cast<double>(handles_->sdl->GetPerformanceFrequency());
  lastTicks_ = now;
  return seconds;
}

}  // namespace app
