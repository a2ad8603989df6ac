/*
 * Opens the window library at run time and fills the object's function pointers from it. Get does
 * this once per process and keeps the outcome, so later calls give the same object or the same
 * error without another try. Open asks for all the names before it looks at what is missing.
 */
#include "app/SdlLibrary.h"

#include <mutex>

#include "engine/app/RuntimeLibrary.h"

namespace app {
namespace {

// The library's stable binary name for its 2.x series, as the runtime package installs it.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string& error) {
  static SdlLibrary library;
  static std::string openError;
  static std::once_flag once;
  // Threads that arrive together wait here for the first to finish; after that both statics are
  // only read.
  std::call_once(once, [] {
    // A failure must leave some text in `openError`, because the test below takes empty text for
    // success.
    if (!library.Open(openError) && openError.empty()) openError = "the window library cannot be opened";
  });
  if (!openError.empty()) {
    error = openError;
    return nullptr;
  }
  return &library;
}

bool SdlLibrary::Open(std::string& error) {
  engine::RuntimeLibrary lib;
  if (!lib.Open(kLibraryName, "libsdl2-2.0-0", error)) {
    error = "the window: " + error;
    return false;
  }
  lib.Resolve("SDL_InitSubSystem", InitSubSystem);
  lib.Resolve("SDL_QuitSubSystem", QuitSubSystem);
  lib.Resolve("SDL_GetError", GetError);
  lib.Resolve("SDL_GetCurrentVideoDriver", GetCurrentVideoDriver);
  lib.Resolve("SDL_GetDisplayUsableBounds", GetDisplayUsableBounds);
  lib.Resolve("SDL_GetCurrentDisplayMode", GetCurrentDisplayMode);
  lib.Resolve("SDL_GL_SetAttribute", GL_SetAttribute);
  lib.Resolve("SDL_CreateWindow", CreateWindow);
  lib.Resolve("SDL_DestroyWindow", DestroyWindow);
  lib.Resolve("SDL_GetWindowSize", GetWindowSize);
  lib.Resolve("SDL_GL_CreateContext", GL_CreateContext);
  lib.Resolve("SDL_GL_DeleteContext", GL_DeleteContext);
  lib.Resolve("SDL_GL_SetSwapInterval", GL_SetSwapInterval);
  lib.Resolve("SDL_GL_GetSwapInterval", GL_GetSwapInterval);
  lib.Resolve("SDL_GL_GetDrawableSize", GL_GetDrawableSize);
  lib.Resolve("SDL_GL_SwapWindow", GL_SwapWindow);
  lib.Resolve("SDL_PollEvent", PollEvent);
  lib.Resolve("SDL_GetPerformanceCounter", GetPerformanceCounter);
  lib.Resolve("SDL_GetPerformanceFrequency", GetPerformanceFrequency);
  lib.Resolve("SDL_Delay", Delay);
  // A pointer left unresolved fails the whole open, so callers of Get need not test them one by
  // one.
  if (!lib.Missing().empty()) {
    error = std::string(kLibraryName) + " has no " + lib.Missing() + " (too old a version for the window)";
    return false;
  }
  return true;
}

}  // namespace app
