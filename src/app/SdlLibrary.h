#pragma once
#include <string>

#include <SDL2/SDL.h>

namespace app {

/// The window library, opened when the first window is asked for rather than when the program
/// starts: it brings some sixty display, input and sound libraries of its own, which every
/// headless run would otherwise load (and relocate) before main only to never use. Only the
/// calls the window makes are resolved; its types and constants come from its headers.
class SdlLibrary {
public:
  /// The library, opened and resolved once for the whole process (it stays loaded); null,
  /// with `error` set, when it is not installed or lacks one of the calls.
  static const SdlLibrary* Get(std::string& error);

  decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
  decltype(&::SDL_GetError) GetError = nullptr;
  decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver = nullptr;
  decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds = nullptr;
  decltype(&::SDL_GetCurrentDisplayMode) GetCurrentDisplayMode = nullptr;
  decltype(&::SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
  decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
  decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
  decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
  decltype(&::SDL_GL_CreateContext) GL_CreateContext = nullptr;
  decltype(&::SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
  decltype(&::SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
  decltype(&::SDL_GL_GetSwapInterval) GL_GetSwapInterval = nullptr;
  decltype(&::SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
  decltype(&::SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
  decltype(&::SDL_PollEvent) PollEvent = nullptr;
  decltype(&::SDL_GetPerformanceCounter) GetPerformanceCounter = nullptr;
  decltype(&::SDL_GetPerformanceFrequency) GetPerformanceFrequency = nullptr;
  decltype(&::SDL_Delay) Delay = nullptr;

private:
  SdlLibrary() = default;
  bool Open(std::string& error);
};

}  // namespace app
