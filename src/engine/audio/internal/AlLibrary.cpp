#include "engine/audio/internal/AlLibrary.h"

#include <mutex>

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>

#include "engine/app/RuntimeLibrary.h"
#endif

namespace engine::internal {
namespace {

#ifndef __EMSCRIPTEN__
// The library's stable binary name, as the runtime package installs it.
constexpr const char* kLibraryName = "libopenal.so.1";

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

bool AlLibrary::IsLoaded() { return RuntimeLibrary::IsLoaded(kLibraryName); }

bool AlLibrary::Open(std::string& error) {
  RuntimeLibrary lib;
  if (!lib.Open(kLibraryName, "libopenal1", error)) return false;
  lib.Resolve("alcOpenDevice", OpenDevice);
  lib.Resolve("alcCloseDevice", CloseDevice);
  lib.Resolve("alcCreateContext", CreateContext);
  lib.Resolve("alcDestroyContext", DestroyContext);
  lib.Resolve("alcMakeContextCurrent", MakeContextCurrent);
  lib.Resolve("alGetError", GetError);
  lib.Resolve("alGenSources", GenSources);
  lib.Resolve("alDeleteSources", DeleteSources);
  lib.Resolve("alGenBuffers", GenBuffers);
  lib.Resolve("alDeleteBuffers", DeleteBuffers);
  lib.Resolve("alBufferData", BufferData);
  lib.Resolve("alGetSourcei", GetSourcei);
  lib.Resolve("alSourcei", Sourcei);
  lib.Resolve("alSourcef", Sourcef);
  lib.Resolve("alSourcePlay", SourcePlay);
  lib.Resolve("alSourceStop", SourceStop);
  if (!lib.Missing().empty()) {
    error = std::string(kLibraryName) + " has no " + lib.Missing();
    return false;
  }
  QuietTheSoundSystem();
  return true;
}

#endif

}  // namespace engine::internal
