#pragma once
#include <string_view>

namespace engine {

/// The game's sound effects, played by cue name ("tap", "hit", ...; CueSynth::Names lists them).
/// Sound is a nicety: without an output device, before Open and after Close every cue is silent
/// and nothing else changes. In development builds every cue asked for is written to the log
/// ("Sound cue: hit", with its strength when not 1), heard or not, so scripted runs can check
/// which cues a scene played and in what order. Main thread only.
class Audio {
public:
  /// Opens the default output device and makes every cue. False, and silent from then on, when
  /// no device answers; that is logged once and is not an error.
  static bool Open();
  /// Stops every voice and lets the device go; cues are silent again.
  static void Close();
  static bool IsOpen();

  /// Plays `cue`. `strength` (1 = an ordinary one) makes a cue louder and deeper, as a harder
  /// hit sounds; it is clamped to a range that stays pleasant.
  static void Play(std::string_view cue, float strength = 1.0f);

  /// A muted game logs its cues but plays none. Kept for the process, across runtimes.
  static void SetMuted(bool muted);
  static bool IsMuted();
};

}  // namespace engine
