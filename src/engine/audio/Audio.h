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
  /// Asks for sound: opens the default output device and makes every cue. While the game is
  /// muted nothing is opened (not even the output library is loaded); the device opens when the
  /// sound is turned on. False, and silent from then on, when muted or when no device answers;
  /// the latter is logged once and is not an error.
  static bool Open();
  /// Stops every voice and lets the device go; cues are silent again until the next Open.
  static void Close();
  static bool IsOpen();

  /// Plays `cue`. `strength` (1 = an ordinary one) makes a cue louder and deeper, as a harder
  /// hit sounds; it is clamped to a range that stays pleasant.
  static void Play(std::string_view cue, float strength = 1.0f);

  /// A muted game logs its cues but plays none. Kept for the process, across runtimes. Turning
  /// the sound on after an Open opens the device then; turning it off keeps an open one.
  static void SetMuted(bool muted);
  static bool IsMuted();
};

}  // namespace engine
