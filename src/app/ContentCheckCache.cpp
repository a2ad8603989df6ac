#include "app/ContentCheckCache.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

constexpr const char* kHeader = "ragfling content check 1\n";
// A file changed within this many seconds of the check may change again within the same tick
// of the file system's clock without its times moving; such a check is not remembered.
constexpr time_t kSettleSeconds = 2;

std::string Stamp(const struct stat& st) {
  std::ostringstream out;
  out << st.st_size << ' ' << st.st_mtim.tv_sec << '.' << st.st_mtim.tv_nsec << ' ' << st.st_ctim.tv_sec << '.'
      << st.st_ctim.tv_nsec << ' ' << st.st_dev << ':' << st.st_ino;
  return out.str();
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
  const size_t prefix = absolute.generic_string().size();
  std::vector<std::string> lines;
  for (auto it = std::filesystem::recursive_directory_iterator(absolute, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (::stat(it->path().c_str(), &st) != 0) return std::nullopt;
    if (st.st_mtim.tv_sec >= settled || st.st_ctim.tv_sec >= settled) return std::nullopt;
    // Folders too: a file added or removed changes its folder's times.
    // The entries are below the root, so their names carry it as a prefix (relative() would
    // resolve links along both paths for every file).
    const std::string name = it->path().generic_string().substr(prefix + 1);
    lines.push_back(name + " " + Stamp(st) + "\n");
  }
  if (ec) return std::nullopt;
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
