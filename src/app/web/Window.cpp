#include "app/Window.h"

#include <cmath>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "engine/input/Input.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace app {

// The page's canvas (#canvas): its WebGL 2 context, its size in the page and the finger or
// mouse on it. The page lays the canvas out (see index.html); the window follows its size.
struct Window::Handles {
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  int surfaceWidth = 1;
  int surfaceHeight = 1;
  // The finger that is the pointer: the first one down. A second finger is not the pointer,
  // so putting it down does not make the pointer jump to it.
  long finger = -1;
  bool mouseDown = false;
  double lastNow = 0.0;

  ~Handles() {
    if (context > 0) emscripten_webgl_destroy_context(context);
  }

  static void FollowCanvasSize(Handles& h);
  static void ListenToPointer(Window& window);
  static void Touch(Window& window, int type, const EmscriptenTouchEvent& e);
};

namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

std::unique_ptr<Window> Window::Open(const std::string& title, std::string& error) {
  std::unique_ptr<Window> self(new Window());
  self->handles_ = std::make_unique<Handles>();
  auto& h = *self->handles_;
  emscripten_set_window_title(title.c_str());
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  // The renderer draws into frame buffers of its own, multisampled, and copies the frame
  // onto the canvas: the canvas itself needs neither depth nor antialiasing.
  attributes.alpha = false;
  attributes.depth = false;
  attributes.antialias = false;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  h.context = emscripten_webgl_create_context(kCanvas, &attributes);
  if (h.context <= 0) {
    error = "this browser gives the page no WebGL 2 context";
    return nullptr;
  }
  emscripten_webgl_make_context_current(h.context);
  Handles::FollowCanvasSize(h);
  Handles::ListenToPointer(*self);
  self->description_ = "browser canvas, " + engine::CurrentContextDescription();
  h.lastNow = emscripten_get_now();
  return self;
}

Window::~Window() {
  emscripten_set_mousedown_callback(kCanvas, nullptr, false, nullptr);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, false, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, false, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, false, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, false, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, false, nullptr);
}

void Window::Handles::FollowCanvasSize(Handles& h) {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  // Drawn at the device's own pixels (a phone's are two or three to a CSS pixel), so the
  // picture is sharp rather than scaled up by the browser.
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  h.cssWidth = cssWidth;
  h.cssHeight = cssHeight;
  if (width == h.surfaceWidth && height == h.surfaceHeight) return;
  emscripten_set_canvas_element_size(kCanvas, width, height);
  h.surfaceWidth = width;
  h.surfaceHeight = height;
}

void Window::Handles::ListenToPointer(Window& window) {
  // Presses on the canvas only; moves and releases anywhere, so a drag that leaves the
  // canvas still ends.
  auto mouse = [](int type, const EmscriptenMouseEvent* e, void* data) -> EM_BOOL {
    auto* self = static_cast<Window*>(data);
    if (e->button != 0) return false;
    const engine::Vector2 at = self->ToScreen(e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
      self->handles_->mouseDown = true;
      self->Pointer("press", at);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
      if (!self->handles_->mouseDown) return false;
      self->handles_->mouseDown = false;
      self->Pointer("release", at);
    } else {
      self->Pointer("move", at);
    }
    return true;
  };
  emscripten_set_mousedown_callback(kCanvas, &window, false, mouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &window, false, mouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, &window, false, mouse);
  // Handled touches are not passed on, so the page neither scrolls nor zooms on a drag and
  // the browser sends no mouse events made up from them.
  auto touch = [](int type, const EmscriptenTouchEvent* e, void* data) -> EM_BOOL {
    Touch(*static_cast<Window*>(data), type, *e);
    return true;
  };
  emscripten_set_touchstart_callback(kCanvas, &window, false, touch);
  emscripten_set_touchmove_callback(kCanvas, &window, false, touch);
  emscripten_set_touchend_callback(kCanvas, &window, false, touch);
  emscripten_set_touchcancel_callback(kCanvas, &window, false, touch);
}

void Window::Handles::Touch(Window& window, int type, const EmscriptenTouchEvent& e) {
  auto& h = *window.handles_;
  for (int i = 0; i < e.numTouches; ++i) {
    const EmscriptenTouchPoint& t = e.touches[i];
    if (!t.isChanged) continue;
    const engine::Vector2 at = window.ToScreen(t.targetX, t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (h.finger >= 0) continue;
      h.finger = t.identifier;
      window.Pointer("press", at);
    } else if (t.identifier == h.finger) {
      if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        window.Pointer("move", at);
      } else {
        // A cancelled touch (the system took it) lets go where it was, as a lifted one does.
        h.finger = -1;
        window.Pointer("release", at);
      }
    }
  }
}

int Window::SurfaceWidth() const { return handles_->surfaceWidth; }

int Window::SurfaceHeight() const { return handles_->surfaceHeight; }

engine::Vector2 Window::ToScreen(int x, int y) const {
  const int w = static_cast<int>(handles_->cssWidth), h = static_cast<int>(handles_->cssHeight);
  return FittedToScreen(x, y, w, h);
}

bool Window::PumpEvents() {
  // The browser delivers events between frames on its own; what is left is to follow the
  // page's size (a turned phone, a resized window, a zoom that changes the pixel ratio).
  Handles::FollowCanvasSize(*handles_);
  return !quit_;
}

// The browser shows the canvas when the frame's callback returns.
void Window::Swap() {}

double Window::FrameSeconds() {
  const double now = emscripten_get_now();
  const double seconds = (now - handles_->lastNow) / 1000.0;
  handles_->lastNow = now;
  return seconds;
}

}  // namespace app
