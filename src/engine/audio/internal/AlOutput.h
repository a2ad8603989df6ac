#pragma once
// Only the audio module includes this: OpenAL stays behind it, so the desktop (OpenAL Soft) and
// the browser (emscripten's OpenAL on Web Audio) share every line above it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/internal/AlLibrary.h"

namespace engine::internal {

/// An open OpenAL device and context, the uploaded clips and a fixed set of voices.
class AlOutput {
public:
  /// The default device, or null when none answers (no sound card, no server) or the library
  /// itself cannot be loaded; then `error` says which.
  static std::unique_ptr<AlOutput> Open(std::string& error);
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  /// Uploads a clip; the answer names it for Play. -1 when the device refuses it.
  int Upload(const SoundClip& clip);
  /// Starts `clip` on a free voice, or on the one that started longest ago when all are busy.
  void Play(int clip, float gain, float pitch);

private:
  AlOutput(const AlLibrary& al, ALCdevice* device, ALCcontext* context);

  static constexpr int kVoices = 16;
  const AlLibrary& al_;  // the process's, never unloaded
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> voices_;
  size_t nextVoice_ = 0;
};

}  // namespace engine::internal
