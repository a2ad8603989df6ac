#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/store/PreferenceStore.h"

namespace app {

/// Writes a run's input as a script that replays it: the seed, the save as it stood before the
/// boot, then every pointer event at the frame it was given, with `frames N` for the frames
/// in between. A run that gives at most one pointer event a frame (as the scripted `press`,
/// `move` and `release` do) replays frame for frame.
class InputRecorder {
public:
  InputRecorder(uint32_t seed, const std::vector<engine::StoreEntry>& save, std::string_view productPrefix);

  /// The boot; `framesAfter` is the host's frame count once it has run its first frame.
  void Boot(long long framesAfter);
  /// A pointer event ("press", "move" or "release") given before the host steps frame
  /// `frame` (its count of frames stepped so far).
  void Pointer(std::string_view verb, engine::Vector2 position, long long frame);
  /// The run ended after `frame` frames; `expectations` are `expect` lines the replay must meet.
  void End(long long frame, const std::vector<std::string>& expectations);

  const std::string& Text() const { return text_; }
  /// Writes the script to `file`; false with `error` set when it cannot.
  bool Write(const std::filesystem::path& file, std::string& error) const;

private:
  void CatchUp(long long frame);

  std::string text_;
  long long frame_ = 0;
};

}  // namespace app
