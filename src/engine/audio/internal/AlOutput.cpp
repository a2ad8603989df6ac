#include "engine/audio/internal/AlOutput.h"

namespace engine::internal {

std::unique_ptr<AlOutput> AlOutput::Open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) return nullptr;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  return std::unique_ptr<AlOutput>(new AlOutput(device, context));
}

AlOutput::AlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {
  voices_.resize(kVoices);
  alGenSources(kVoices, voices_.data());
  if (alGetError() != AL_NO_ERROR) voices_.clear();
}

AlOutput::~AlOutput() {
  if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

int AlOutput::Upload(const SoundClip& clip) {
  if (clip.samples.empty()) return -1;
  ALuint buffer = 0;
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return -1;
  }
  buffers_.push_back(buffer);
  return static_cast<int>(buffers_.size()) - 1;
}

void AlOutput::Play(int clip, float gain, float pitch) {
  if (clip < 0 || static_cast<size_t>(clip) >= buffers_.size() || voices_.empty()) return;
  // A free voice after the last one started; failing that, the next in turn is cut short.
  ALuint voice = voices_[nextVoice_];
  for (size_t i = 0; i < voices_.size(); ++i) {
    const ALuint candidate = voices_[(nextVoice_ + i) % voices_.size()];
    ALint state = AL_STOPPED;
    alGetSourcei(candidate, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      voice = candidate;
      nextVoice_ = (nextVoice_ + i) % voices_.size();
      break;
    }
  }
  nextVoice_ = (nextVoice_ + 1) % voices_.size();
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
  alSourcef(voice, AL_GAIN, gain);
  alSourcef(voice, AL_PITCH, pitch);
  alSourcePlay(voice);
}

}  // namespace engine::internal
