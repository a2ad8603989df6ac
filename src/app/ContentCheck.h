#pragma once
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// What `ragfling check` found in one content folder.
struct ContentCheckReport {
  /// Content files read (the project settings and every JSON file).
  int files = 0;
  /// Every error, each naming its file and JSON path, in file order, each said once.
  std::vector<std::string> errors;
};

/// Reads every content file under `root` the way the game does (project settings, templates,
/// scenes, data assets and the sheets and tables among them), going on past each error so
/// that one pass lists them all. Makes `root` the content folder and needs no game booted.
ContentCheckReport CheckContent(const std::filesystem::path& root);

/// The file-by-file part of `CheckContent` for the content folder already in use, as the
/// running game's live reload checks it: no types are registered and no runtime is made.
/// Files for which `skip` (given the content path without extension) answers true are left
/// out. Counts the files read into `files` when given.
std::vector<std::string> CheckContentFiles(const std::function<bool(const std::string&)>& skip = {},
                                           int* files = nullptr);

/// `ragfling check`: prints the report of `root` to `out`; 0 when it found no error, else 1.
int CheckCommand(const std::filesystem::path& root, std::FILE* out);

}  // namespace app
