#pragma once
// Only the audio module includes this: OpenAL stays behind it, so the desktop (OpenAL Soft) and
// the browser (emscripten's OpenAL on Web Audio) share every line above it.
#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine::internal {

/// An open OpenAL device and context, the uploaded clips and a fixed set of voices.
class AlOutput {
public:
  /// The default device, or null when none answers (no sound card, no server).
  static std::unique_ptr<AlOutput> Open();
  ~AlOutput();
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  /// Uploads a clip; the answer names it for Play. -1 when the device refuses it.
  int Upload(const SoundClip& clip);
  /// Starts `clip` on a free voice, or on the one that started longest ago when all are busy.
  void Play(int clip, float gain, float pitch);

private:
  AlOutput(ALCdevice* device, ALCcontext* context);

  static constexpr int kVoices = 16;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> buffers_;
  std::vector<ALuint> voices_;
  size_t nextVoice_ = 0;
};

}  // namespace engine::internal
