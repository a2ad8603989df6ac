/*
 * Opens an SDL window with an OpenGL context, then serves a frame loop that pumps events, draws at
 * the surface size, swaps and measures elapsed time. SDL's handles live in one struct whose
 * destructor also cleans up after an Open that fails halfway.
 */
#include "GameWindow.h"

#include <SDL2/SDL.h>

namespace first_game {

struct GameWindow::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool started = false;
  uint64_t lastTicks = 0;

  // Undoes Open in reverse, skipping steps it never reached; the context goes before its window.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, std::string& error) {
  std::unique_ptr<GameWindow> self(new GameWindow());
  self->handles_ = std::make_unique<Handles>();
  auto& h = *self->handles_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  h.started = true;
  // SDL reads these attributes when it creates the window and context, so they must be set first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  h.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  if (!h.window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  h.context = SDL_GL_CreateContext(h.window);
  if (!h.context) {
    error = std::string("no OpenGL 3.3 context: ") + SDL_GetError();
    return nullptr;
  }
  SDL_GL_SetSwapInterval(1);
  h.lastTicks = SDL_GetPerformanceCounter();
  return self;
}

// Defined here because unique_ptr needs the complete Handles type to delete it.
GameWindow::~GameWindow() = default;

bool GameWindow::PumpEvents() {
  SDL_Event e;
  bool open = true;
  // Drains the whole queue even after a close request. The result covers this call's events only,
  // so callers must act on the first false.
  while (SDL_PollEvent(&e))
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) open = false;
  return open;
}

int GameWindow::SurfaceWidth() const {
  // Queried on each call, since the user can resize the window.
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return w;
}

int GameWindow::SurfaceHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(handles_->window, &w, &h);
  return h;
}

void GameWindow::Swap() { SDL_GL_SwapWindow(handles_->window); }

double GameWindow::FrameSeconds() {
  const uint64_t now = SDL_GetPerformanceCounter();
  // 500,000 ticks at 10,000,000 per second give 0.05. The first call measures from the end of
  // Open.
  const double seconds = static_cast<double>(now - handles_->lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
  handles_->lastTicks = now;
  return seconds;
}

}  // namespace first_game
