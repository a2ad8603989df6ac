/*
 * Finds faults in a content folder by loading its files with the game's own loader and gathering
 * what that reports. CheckContent() prepares types, content root and runtime, then hands over to
 * CheckContentFiles(), which a running game can call directly because it has these already. That
 * applies the project settings first, then picks a loader call for each file by the keys it holds.
 */
#include "app/ContentCheck.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "game/GameTypes.h"

namespace app {
namespace fs = std::filesystem;
namespace {

constexpr const char* kProjectFile = "project";

// Gives paths relative to the root without extension, so "a/b.json" becomes "a/b", the form the
// loader and `skip` take.
std::vector<std::string> JsonFiles(const fs::path& root) {
  std::vector<std::string> paths;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->is_regular_file() && it->path().extension() == ".json")
      paths.push_back(fs::relative(it->path(), root).replace_extension().generic_string());
  }
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// One file, read by the reader the game would use for it, collecting every error.
std::vector<std::string> CheckFile(const std::string& path) {
  engine::ContentLoader loader(path);
  // Without this the loader would not go on past a file's first error.
  loader.CollectErrors();
  try {
    const nlohmann::json j = engine::ContentLoader::ReadJson(path);
    // The shapes the game tells apart, in the order it does.
    if (j.is_object() && j.contains("objects")) {
      loader.LoadScene(j);
    } else if (j.is_object() && j.contains("type") && !j.contains("components")) {
      loader.LoadDataAsset(j);
    } else if (j.is_object() && (j.contains("components") || j.contains("children"))) {
      loader.LoadTemplate(j);
    } else {
      return {path + ".json: /: not content the game reads: a template has \"components\" or \"children\", "
                     "a scene \"objects\", a data asset a \"type\""};
    }
  } catch (const engine::ContentError& e) {
    // Errors gathered before the throw are kept, with the one that ended the reading last.
    auto errors = loader.Errors();
    errors.emplace_back(e.what());
    return errors;
  }
  return loader.Errors();
}

void AddOnce(std::vector<std::string>& errors, const std::string& error) {
  // A broken file fails again in every file that refers to it.
  if (std::find(errors.begin(), errors.end(), error) == errors.end()) errors.push_back(error);
}

}  // namespace

ContentCheckReport CheckContent(const fs::path& root) {
  // The loader can only make types that are registered, so this comes before any file is read.
  game::RegisterAllTypes();
  RegisterAppTypes();
  engine::Resources::SetContentRoot(root);
  // Components are made as the game makes them, inside a runtime.
  engine::Runtime runtime;
  ContentCheckReport report;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    report.errors.push_back(root.string() + ": no such content folder");
    return report;
  }
  report.errors = CheckContentFiles({}, &report.files);
  return report;
}

std::vector<std::string> CheckContentFiles(const std::function<bool(const std::string&)>& skip, int* files) {
  std::vector<std::string> errors;
  std::string settingsError;
  if (!ApplyProjectSettings(settingsError)) errors.push_back(settingsError);
  int count = 0;
  for (const auto& path : JsonFiles(engine::Resources::ContentRoot())) {
    ++count;
    // The settings file is counted, but was already handled by ApplyProjectSettings() above.
    if (path == kProjectFile || (skip && skip(path))) continue;
    for (const auto& error : CheckFile(path)) AddOnce(errors, error);
  }
  if (files) *files = count;
  return engine::ContentError::WithoutRepeats(errors);
}

// The errors come first, one a line, and the summary last.
int CheckCommand(const fs::path& root, std::FILE* out) {
  const auto report = CheckContent(root);
  for (const auto& error : report.errors) std::fprintf(out, "%s\n", error.c_str());
  if (report.errors.empty()) {
    std::fprintf(out, "ragfling check: %s: %d content file(s), no errors\n", root.string().c_str(), report.files);
    return 0;
  }
  std::fprintf(out, "ragfling check: %s: %zu error(s) in %d content file(s)\n", root.string().c_str(),
               report.errors.size(), report.files);
  return 1;
}

}  // namespace app
