#include "app/ContentCheckCache.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

constexpr const char* kHeader = "ragfling content check 1\n";
// A file changed within this many seconds of the check may change again within the same tick
// of the file system's clock without its times moving; such a check is not remembered.
constexpr time_t kSettleSeconds = 2;

std::string Stamp(const struct stat& st) {
  using std::to_string;
  return to_string(st.st_size) + ' ' + to_string(st.st_mtim.tv_sec) + '.' + to_string(st.st_mtim.tv_nsec) + ' ' +
         to_string(st.st_ctim.tv_sec) + '.' + to_string(st.st_ctim.tv_nsec) + ' ' + to_string(st.st_dev) + ':' +
         to_string(st.st_ino);
}

// Adds a line for every entry below the folder open as `fd` (which it takes), named from the
// root. Each entry is looked at from its own folder's handle, not by its whole path: the
// start would otherwise walk every folder of the path (and the link to the content) again for
// each of the hundred-odd files. Links to folders are stamped but not entered. False when an
// entry cannot be read or changed too recently to be trusted.
bool StampFolder(int fd, const std::string& relative, time_t settled, std::vector<std::string>& lines) {
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return false;
  }
  bool ok = true;
  for (;;) {
    errno = 0;
    const dirent* entry = ::readdir(dir);
    if (!entry) {
      ok = errno == 0;
      break;
    }
    const std::string_view leaf = entry->d_name;
    if (leaf == "." || leaf == "..") continue;
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0 || st.st_mtim.tv_sec >= settled ||
        st.st_ctim.tv_sec >= settled) {
      ok = false;
      break;
    }
    // Folders too: a file added or removed changes its folder's times.
    const std::string name = relative.empty() ? std::string(leaf) : relative + '/' + std::string(leaf);
    lines.push_back(name + ' ' + Stamp(st) + '\n');
    bool folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
      struct stat own {};
      folder = ::fstatat(::dirfd(dir), entry->d_name, &own, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(own.st_mode);
    }
    if (!folder) continue;
    const int child = ::openat(::dirfd(dir), entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (child < 0 || !StampFolder(child, name, settled, lines)) {
      ok = false;
      break;
    }
  }
  ::closedir(dir);
  return ok;
}

std::optional<std::string> ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::filesystem::path ContentCheckCache::DefaultFile() {
  std::filesystem::path base;
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg)
    base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    base = std::filesystem::path(home) / ".cache";
  else
    return {};
  return base / "ragfling" / "content-check";
}

std::optional<std::string> ContentCheckCache::Fingerprint(const std::filesystem::path& root, long long now) {
  struct stat st {};
  // Another build may know other types or fields: its verdict is not ours.
  if (::stat("/proc/self/exe", &st) != 0) return std::nullopt;
  std::error_code ec;
  const auto absolute = std::filesystem::absolute(root, ec);
  if (ec) return std::nullopt;
  std::string text = kHeader;
  text += "program " + Stamp(st) + "\nroot " + absolute.string() + "\n";

  const time_t settled = (now < 0 ? std::time(nullptr) : static_cast<time_t>(now)) - kSettleSeconds;
  std::vector<std::string> lines;
  const int fd = ::open(absolute.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || !StampFolder(fd, "", settled, lines)) return std::nullopt;
  std::sort(lines.begin(), lines.end());
  for (const auto& line : lines) text += line;
  return text;
}

bool ContentCheckCache::Holds(const std::string& fingerprint) const {
  if (file_.empty()) return false;
  auto stored = ReadAll(file_);
  return stored && *stored == fingerprint;
}

void ContentCheckCache::Remember(const std::string& fingerprint) const {
  if (file_.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  // Written aside and renamed over, so a run reading it at the same time sees one whole
  // fingerprint or the other.
  auto aside = file_;
  aside += "." + std::to_string(::getpid());
  {
    std::ofstream out(aside, std::ios::binary | std::ios::trunc);
    out << fingerprint;
    if (!out.flush()) {
      std::filesystem::remove(aside, ec);
      return;
    }
  }
  std::filesystem::rename(aside, file_, ec);
  if (ec) std::filesystem::remove(aside, ec);
}

}  // namespace app
