#include "engine/audio/Audio.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Text.h"
#include "engine/audio/CueSynth.h"
#include "engine/audio/internal/AlOutput.h"

namespace engine {
namespace {

struct AudioState {
  std::unique_ptr<internal::AlOutput> output;
  std::unordered_map<std::string, int> clips;  // cue name → uploaded clip
  bool muted = false;
  bool wanted = false;  // Open was called and no Close since
  bool failed = false;  // the device was tried since the last Open and did not answer
};

AudioState& State() {
  static AudioState state;
  return state;
}

void LogCue(std::string_view cue, float strength) {
  if (!Application::IsDevelopmentBuild()) return;
  std::string line = "Sound cue: ";
  line += cue;
  if (strength != 1.0f) {
    // Appended piecewise: g++ 12 misreads `" " + string` as an overlapping copy.
    line += ' ';
    line += text::ToText(strength);
  }
  Log::Info(line);
}

// Tried once an Open: a device that did not answer is not asked again at every unmute.
bool OpenOutput(AudioState& s) {
  if (s.output) return true;
  if (s.failed) return false;
  std::string error;
  s.output = internal::AlOutput::Open(error);
  if (!s.output) {
    s.failed = true;
    Log::Info("Sound: " + error + "; playing silently");
    return false;
  }
  for (const SoundClip& clip : CueSynth::MakeAll()) s.clips[clip.name] = s.output->Upload(clip);
  return true;
}

}  // namespace

bool Audio::Open() {
  AudioState& s = State();
  if (!s.wanted) s.failed = false;
  s.wanted = true;
  if (s.muted) return false;
  return OpenOutput(s);
}

void Audio::Close() {
  AudioState& s = State();
  s.clips.clear();
  s.output.reset();
  s.wanted = false;
  s.failed = false;
}

bool Audio::IsOpen() { return State().output != nullptr; }

void Audio::Play(std::string_view cue, float strength) {
  LogCue(cue, strength);
  AudioState& s = State();
  if (s.muted || !s.output) return;
  auto found = s.clips.find(std::string(cue));
  if (found == s.clips.end()) return;
  // An ordinary cue plays as made; a stronger one is louder and a little deeper.
  const float k = std::clamp(strength, 0.0f, 2.0f);
  const float gain = std::clamp(0.3f + 0.7f * k, 0.3f, 1.0f);
  const float pitch = std::clamp(1.0f + 0.15f * (1.0f - k), 0.85f, 1.15f);
  s.output->Play(found->second, gain, pitch);
}

void Audio::SetMuted(bool muted) {
  AudioState& s = State();
  s.muted = muted;
  if (!muted && s.wanted) OpenOutput(s);
}

bool Audio::IsMuted() { return State().muted; }

}  // namespace engine
