#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// One mono sound in signed 16-bit samples, ready to hand to an output device.
struct SoundClip {
  std::string name;
  int sampleRate = 22050;
  std::vector<int16_t> samples;

  float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

}  // namespace engine
