#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

/// Makes the game's sound cues from oscillators, noise and envelopes at start-up, so the
/// program carries no recorded samples. The same seed gives the same samples, bit for bit.
class CueSynth {
public:
  static constexpr int kSampleRate = 22050;

  /// Every cue the game plays, in a fixed order.
  static std::vector<SoundClip> MakeAll();
  /// One cue by name; an empty clip for a name it does not know.
  static SoundClip Make(std::string_view name);
  /// The names MakeAll() makes.
  static const std::vector<std::string_view>& Names();
};

}  // namespace engine
