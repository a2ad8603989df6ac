#include "app/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace app {
namespace {

// The library's stable binary name for its 2.x series, as the runtime package installs it.
constexpr const char* kLibraryName = "libSDL2-2.0.so.0";

template <class F>
bool Resolve(void* library, const char* name, F& slot, std::string& missing) {
  slot = reinterpret_cast<F>(dlsym(library, name));
  if (!slot && missing.empty()) missing = name;
  return slot != nullptr;
}

}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string& error) {
  static SdlLibrary library;
  static std::string openError;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!library.Open(openError) && openError.empty()) openError = "the window library cannot be opened";
  });
  if (!openError.empty()) {
    error = openError;
    return nullptr;
  }
  return &library;
}

bool SdlLibrary::Open(std::string& error) {
  // Never closed: the window's driver threads and atexit handlers live in it.
  void* lib = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    error = std::string("cannot load ") + kLibraryName + " for the window (install libsdl2-2.0-0): " + (why ? why : "");
    return false;
  }
  std::string missing;
  Resolve(lib, "SDL_InitSubSystem", InitSubSystem, missing);
  Resolve(lib, "SDL_QuitSubSystem", QuitSubSystem, missing);
  Resolve(lib, "SDL_GetError", GetError, missing);
  Resolve(lib, "SDL_GetCurrentVideoDriver", GetCurrentVideoDriver, missing);
  Resolve(lib, "SDL_GetDisplayUsableBounds", GetDisplayUsableBounds, missing);
  Resolve(lib, "SDL_GetCurrentDisplayMode", GetCurrentDisplayMode, missing);
  Resolve(lib, "SDL_GL_SetAttribute", GL_SetAttribute, missing);
  Resolve(lib, "SDL_CreateWindow", CreateWindow, missing);
  Resolve(lib, "SDL_DestroyWindow", DestroyWindow, missing);
  Resolve(lib, "SDL_GetWindowSize", GetWindowSize, missing);
  Resolve(lib, "SDL_GL_CreateContext", GL_CreateContext, missing);
  Resolve(lib, "SDL_GL_DeleteContext", GL_DeleteContext, missing);
  Resolve(lib, "SDL_GL_SetSwapInterval", GL_SetSwapInterval, missing);
  Resolve(lib, "SDL_GL_GetSwapInterval", GL_GetSwapInterval, missing);
  Resolve(lib, "SDL_GL_GetDrawableSize", GL_GetDrawableSize, missing);
  Resolve(lib, "SDL_GL_SwapWindow", GL_SwapWindow, missing);
  Resolve(lib, "SDL_PollEvent", PollEvent, missing);
  Resolve(lib, "SDL_GetPerformanceCounter", GetPerformanceCounter, missing);
  Resolve(lib, "SDL_GetPerformanceFrequency", GetPerformanceFrequency, missing);
  Resolve(lib, "SDL_Delay", Delay, missing);
  if (!missing.empty()) {
    error = std::string(kLibraryName) + " has no " + missing + " (too old a version for the window)";
    return false;
  }
  return true;
}

}  // namespace app
