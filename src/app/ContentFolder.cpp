#include "app/ContentFolder.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace fs = std::filesystem;
namespace {

const char* ContentVariable() {
  const char* value = std::getenv("RAGFLING_CONTENT_DIR");
  return value && *value ? value : nullptr;
}

}  // namespace

std::vector<fs::path> ContentCandidates(const fs::path& executable) {
  if (const char* variable = ContentVariable()) return {fs::path(variable)};
  const fs::path folder = executable.parent_path();
  return {folder / "content", (folder / ".." / "share" / "ragfling" / "content").lexically_normal()};
}

std::optional<fs::path> FindContentFolder(const fs::path& executable, std::string& error) {
  const bool fromVariable = ContentVariable() != nullptr;
  const auto candidates = ContentCandidates(executable);
  std::error_code ec;
  for (const auto& candidate : candidates) {
    // A folder named on purpose is used as it is: its own problems are reported when it loads.
    const bool usable = fromVariable ? fs::is_directory(candidate, ec) : fs::is_regular_file(candidate / "boot.json", ec);
    if (usable) return candidate;
  }
  error = "no game content found; looked in";
  // Appended piece by piece: g++ 12 misreads `" " + text` here as overlapping copies.
  for (const auto& candidate : candidates) {
    error += ' ';
    error += candidate.string();
  }
  error += fromVariable ? " (from RAGFLING_CONTENT_DIR)" : " (a content folder with boot.json beside the program or in its share folder)";
  return std::nullopt;
}

fs::path ExecutablePath(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return fs::absolute(argv0 ? fs::path(argv0) : fs::path(), ec);
}

}  // namespace app
