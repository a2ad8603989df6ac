#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Where the program looks for its content, in order: $RAGFLING_CONTENT_DIR when set (and
/// then only there), a `content` folder beside the executable (a build folder links one
/// there), and `../share/ragfling/content` from it (where `cmake --install` puts it).
std::vector<std::filesystem::path> ContentCandidates(const std::filesystem::path& executable);

/// The first candidate that holds content: for the variable, a folder; for the others, a
/// folder with the game's boot scene. Nothing, with `error` listing where it looked, when
/// none does.
std::optional<std::filesystem::path> FindContentFolder(const std::filesystem::path& executable, std::string& error);

/// The running program's own file (from /proc/self/exe, else `argv0` made absolute).
std::filesystem::path ExecutablePath(const char* argv0);

}  // namespace app
