#pragma once
// Only the audio module includes this. OpenAL's types and constants come from its headers;
// its calls come through this table.
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace engine::internal {

/// The calls the sound output makes into OpenAL. On the desktop the library is opened the first
/// time a device is wanted rather than linked into the program: it and the sound system's
/// libraries it brings would otherwise load (and relocate) at every start, and a machine without
/// a sound card would hear from them before the game said a word. The page links the browser's
/// own OpenAL, and the table holds its calls directly.
struct AlLibrary {
  /// The library, opened and resolved once for the whole process (it stays loaded: its mixer
  /// thread and exit handlers live in it); null, with `error` set, when it is not installed or
  /// lacks one of the calls.
  static const AlLibrary* Get(std::string& error);
  /// Whether the library is in the process, without loading it.
  static bool IsLoaded();

  decltype(&::alcOpenDevice) OpenDevice = nullptr;
  decltype(&::alcCloseDevice) CloseDevice = nullptr;
  decltype(&::alcCreateContext) CreateContext = nullptr;
  decltype(&::alcDestroyContext) DestroyContext = nullptr;
  decltype(&::alcMakeContextCurrent) MakeContextCurrent = nullptr;
  decltype(&::alGetError) GetError = nullptr;
  decltype(&::alGenSources) GenSources = nullptr;
  decltype(&::alDeleteSources) DeleteSources = nullptr;
  decltype(&::alGenBuffers) GenBuffers = nullptr;
  decltype(&::alDeleteBuffers) DeleteBuffers = nullptr;
  decltype(&::alBufferData) BufferData = nullptr;
  decltype(&::alGetSourcei) GetSourcei = nullptr;
  decltype(&::alSourcei) Sourcei = nullptr;
  decltype(&::alSourcef) Sourcef = nullptr;
  decltype(&::alSourcePlay) SourcePlay = nullptr;
  decltype(&::alSourceStop) SourceStop = nullptr;

private:
  bool Open(std::string& error);
};

}  // namespace engine::internal
