#include "engine/audio/internal/AlLibrary.h"

#include <mutex>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace engine::internal {
namespace {

#ifndef __EMSCRIPTEN__
// The library's stable binary name, as the runtime package installs it.
constexpr const char* kLibraryName = "libopenal.so.1";

template <class F>
void Resolve(void* library, const char* name, F& slot, std::string& missing) {
  slot = reinterpret_cast<F>(dlsym(library, name));
  if (!slot && missing.empty()) missing = name;
}

// While the sound library looks for a device, the ALSA library prints its own probe errors
// (no card, an unknown default device) straight to the console, nine lines on a machine
// without sound; the game says once that it plays silently, so those lines are dropped. Only
// when ALSA is already in the process (the window's library brings it): it is not loaded here.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

void QuietTheSoundSystem() {
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsa);
  dlclose(alsa);  // only the reference RTLD_NOLOAD took
}
#endif

}  // namespace

const AlLibrary* AlLibrary::Get(std::string& error) {
  static AlLibrary library;
  static std::string openError;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!library.Open(openError) && openError.empty()) openError = "the sound library cannot be opened";
  });
  if (!openError.empty()) {
    error = openError;
    return nullptr;
  }
  return &library;
}

#ifdef __EMSCRIPTEN__

bool AlLibrary::IsLoaded() { return true; }

bool AlLibrary::Open(std::string&) {
  OpenDevice = &::alcOpenDevice;
  CloseDevice = &::alcCloseDevice;
  CreateContext = &::alcCreateContext;
  DestroyContext = &::alcDestroyContext;
  MakeContextCurrent = &::alcMakeContextCurrent;
  GetError = &::alGetError;
  GenSources = &::alGenSources;
  DeleteSources = &::alDeleteSources;
  GenBuffers = &::alGenBuffers;
  DeleteBuffers = &::alDeleteBuffers;
  BufferData = &::alBufferData;
  GetSourcei = &::alGetSourcei;
  Sourcei = &::alSourcei;
  Sourcef = &::alSourcef;
  SourcePlay = &::alSourcePlay;
  SourceStop = &::alSourceStop;
  return true;
}

#else

bool AlLibrary::IsLoaded() {
  void* lib = dlopen(kLibraryName, RTLD_NOW | RTLD_NOLOAD);
  if (!lib) return false;
  dlclose(lib);  // only the reference RTLD_NOLOAD took
  return true;
}

bool AlLibrary::Open(std::string& error) {
  void* lib = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    error = std::string("cannot load ") + kLibraryName + " (install libopenal1): " + (why ? why : "");
    return false;
  }
  std::string missing;
  Resolve(lib, "alcOpenDevice", OpenDevice, missing);
  Resolve(lib, "alcCloseDevice", CloseDevice, missing);
  Resolve(lib, "alcCreateContext", CreateContext, missing);
  Resolve(lib, "alcDestroyContext", DestroyContext, missing);
  Resolve(lib, "alcMakeContextCurrent", MakeContextCurrent, missing);
  Resolve(lib, "alGetError", GetError, missing);
  Resolve(lib, "alGenSources", GenSources, missing);
  Resolve(lib, "alDeleteSources", DeleteSources, missing);
  Resolve(lib, "alGenBuffers", GenBuffers, missing);
  Resolve(lib, "alDeleteBuffers", DeleteBuffers, missing);
  Resolve(lib, "alBufferData", BufferData, missing);
  Resolve(lib, "alGetSourcei", GetSourcei, missing);
  Resolve(lib, "alSourcei", Sourcei, missing);
  Resolve(lib, "alSourcef", Sourcef, missing);
  Resolve(lib, "alSourcePlay", SourcePlay, missing);
  Resolve(lib, "alSourceStop", SourceStop, missing);
  if (!missing.empty()) {
    error = std::string(kLibraryName) + " has no " + missing;
    return false;
  }
  QuietTheSoundSystem();
  return true;
}

#endif

}  // namespace engine::internal
