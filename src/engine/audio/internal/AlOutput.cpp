/*
 * Plays clips through OpenAL: Open takes the call table, a device and a current context and hands
 * them to the object, which releases the last two when destroyed. Upload turns a clip into a
 * buffer and returns its index, which Play then attaches to one of the voices.
 */
#include "engine/audio/internal/AlOutput.h"

namespace engine::internal {

std::unique_ptr<AlOutput> AlOutput::Open(std::string& error) {
  const AlLibrary* al = AlLibrary::Get(error);
  if (!al) return nullptr;
  ALCdevice* device = al->OpenDevice(nullptr);
  if (!device) {
    error = "no audio device";
    return nullptr;
  }
  ALCcontext* context = al->CreateContext(device, nullptr);
  if (!context || !al->MakeContextCurrent(context)) {
    // Each failure undoes the steps already taken, context before device, as no AlOutput exists
    // yet to do it.
    if (context) al->DestroyContext(context);
    al->CloseDevice(device);
    error = "the audio device refused a context";
    return nullptr;
  }
  return std::unique_ptr<AlOutput>(new AlOutput(*al, device, context));
}

AlOutput::AlOutput(const AlLibrary& al, ALCdevice* device, ALCcontext* context)
    : al_(al), device_(device), context_(context) {
  voices_.resize(kVoices);
  al_.GenSources(kVoices, voices_.data());
  // Without voices Play returns at once, so the object stays usable but silent.
  if (al_.GetError() != AL_NO_ERROR) voices_.clear();
}

AlOutput::~AlOutput() {
  // Sources go first, because OpenAL refuses to delete a buffer still attached to one.
  if (!voices_.empty()) al_.DeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  if (!buffers_.empty()) al_.DeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
  al_.MakeContextCurrent(nullptr);
  al_.DestroyContext(context_);
  al_.CloseDevice(device_);
}

int AlOutput::Upload(const SoundClip& clip) {
  if (clip.samples.empty()) return -1;
  ALuint buffer = 0;
  // Clears any earlier error, so that the check below reports on this upload alone.
  al_.GetError();
  al_.GenBuffers(1, &buffer);
  al_.BufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
  if (al_.GetError() != AL_NO_ERROR) {
    al_.DeleteBuffers(1, &buffer);
    return -1;
  }
  buffers_.push_back(buffer);
  return static_cast<int>(buffers_.size()) - 1;
}

void AlOutput::Play(int clip, float gain, float pitch) {
  if (clip < 0 || static_cast<size_t>(clip) >= buffers_.size() || voices_.empty()) return;
  // A free voice after the last one started; failing that, the next in turn is cut short.
  ALuint voice = voices_[nextVoice_];
  // With nextVoice_ at 14 of 16, the search tries 14, 15, 0, 1 and so on.
  for (size_t i = 0; i < voices_.size(); ++i) {
    const ALuint candidate = voices_[(nextVoice_ + i) % voices_.size()];
    ALint state = AL_STOPPED;
    al_.GetSourcei(candidate, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
      voice = candidate;
      nextVoice_ = (nextVoice_ + i) % voices_.size();
      break;
    }
  }
  nextVoice_ = (nextVoice_ + 1) % voices_.size();
  // OpenAL rejects a new buffer on a playing source, so a voice being cut short must stop first.
  al_.SourceStop(voice);
  al_.Sourcei(voice, AL_BUFFER, static_cast<ALint>(buffers_[static_cast<size_t>(clip)]));
  al_.Sourcef(voice, AL_GAIN, gain);
  al_.Sourcef(voice, AL_PITCH, pitch);
  al_.SourcePlay(voice);
}

}  // namespace engine::internal
