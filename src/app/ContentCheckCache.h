#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

/// Remembers that a content folder passed the full check at boot, so that a start with
/// nothing changed does not read and parse every file again. What is remembered is a
/// fingerprint: the program that checked (its file's size, times and inode) and, for every
/// file under the folder, its path, size, modification and change times and inode. Any edit,
/// added, removed or replaced file, or another build of the program, gives another
/// fingerprint and so a full check. Only a passed check is remembered.
class ContentCheckCache {
public:
  /// The cache in `file`; an empty path remembers nothing.
  explicit ContentCheckCache(std::filesystem::path file) : file_(std::move(file)) {}
  /// $XDG_CACHE_HOME/ragfling/content-check, else ~/.cache/ragfling/content-check; empty
  /// when neither variable is set.
  static std::filesystem::path DefaultFile();

  /// The fingerprint of `root` as it is at `now` (seconds since the epoch; the clock's when
  /// negative); nothing when it cannot be taken, so the content is checked and the check
  /// not remembered: the program's own file cannot be looked at, or some file changed in the
  /// last two seconds (a change within the same tick of the file system's clock would not
  /// move its times).
  static std::optional<std::string> Fingerprint(const std::filesystem::path& root, long long now = -1);

  /// True when the last check remembered was of exactly this fingerprint.
  bool Holds(const std::string& fingerprint) const;
  /// Remembers a passed check; best effort, a cache that cannot be written costs only time.
  void Remember(const std::string& fingerprint) const;

private:
  std::filesystem::path file_;
};

}  // namespace app
