#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace app {

class GameHost;

/// Watches the content folder under a running game (`play --dev --watch`). When a file is
/// changed, added or removed, every content file is checked as `ragfling check` does (but for
/// the demo scenes not running, as at boot); if all load, the game's scene (the current
/// level, for the game) restarts from them, else the errors are printed and the last good
/// version keeps running until the next change.
class LiveReload {
public:
  /// Looks every this many frames: a quarter of a second at 60 frames a second.
  static constexpr int kPollFrames = 15;

  /// Takes the content's state now as the version running.
  LiveReload(GameHost& game, std::FILE* out);

  /// Once a frame; looks at the files every `kPollFrames` calls.
  void AfterFrame();
  /// Looks at the files now; true when the game restarted from changed content.
  bool Poll();

private:
  struct Stamp {
    std::filesystem::file_time_type time;
    uintmax_t size = 0;
    bool operator==(const Stamp&) const = default;
  };
  using Snapshot = std::map<std::string, Stamp>;

  Snapshot Take() const;
  static std::vector<std::string> Differences(const Snapshot& before, const Snapshot& after);

  GameHost& game_;
  std::FILE* out_;
  Snapshot seen_;
  int frames_ = 0;
};

}  // namespace app
