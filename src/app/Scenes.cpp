/*
 * Finds the scene files under the content root and turns a name into one of them. Lookup and
 * listing both go through BootableScenes, which reads the disk afresh at each call, so they follow
 * the same rules for what counts as a scene. Listing also loads each scene, and for that it first
 * registers the types, makes a runtime and applies the project settings.
 */
#include "app/Scenes.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameHost.h"
#include "game/GameTypes.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace app {
namespace {

constexpr const char* kGameScenePath = "boot";
constexpr const char* kSceneFolder = "scenes";

// The description is only for the listing: a file that does not parse lists without one,
// and booting it reports the real problem.
std::string ReadDescription(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions off, bad JSON gives a discarded value, which is not an object; a file that
  // cannot be opened reads as empty text and ends the same way.
  auto j = nlohmann::json::parse(text.str(), nullptr, false);
  if (!j.is_object()) return {};
  auto it = j.find("description");
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string NameList(const std::vector<BootableScene>& scenes) {
  std::string names;
  for (const auto& s : scenes) names += (names.empty() ? "" : ", ") + s.name;
  return names.empty() ? "(none)" : names;
}

}  // namespace

bool IsPlainSceneName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    // The cast matters: isalnum is undefined for negative values, which a plain char can hold.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
  });
}

std::vector<BootableScene> BootableScenes() {
  const auto& root = engine::Resources::ContentRoot();
  std::vector<BootableScene> scenes;
  const auto gameFile = root / (std::string(kGameScenePath) + ".json");
  if (std::filesystem::is_regular_file(gameFile))
    scenes.push_back({kGameSceneName, kGameScenePath, ReadDescription(gameFile)});

  std::vector<BootableScene> demos;
  std::error_code ec;
  // With `ec` given, a missing folder yields an empty range instead of throwing, so the list just
  // has no demos.
  for (const auto& entry : std::filesystem::directory_iterator(root / kSceneFolder, ec)) {
    const auto& file = entry.path();
    if (!entry.is_regular_file() || file.extension() != ".json") continue;
    std::string name = file.stem().string();
    // The game's own name always means the game; a demo file cannot take it over.
    if (!IsPlainSceneName(name) || name == kGameSceneName) continue;
    demos.push_back({name, std::string(kSceneFolder) + "/" + name, ReadDescription(file)});
  }
  // Directory order is unspecified; the demos are sorted apart so that the game stays first.
  std::sort(demos.begin(), demos.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  scenes.insert(scenes.end(), demos.begin(), demos.end());
  return scenes;
}

std::optional<BootableScene> FindBootableScene(const std::string& name, std::string& error) {
  auto scenes = BootableScenes();
  if (IsPlainSceneName(name)) {
    for (auto& s : scenes)
      if (s.name == name) return s;
  }
  error = "unknown scene '" + name + "'; the bootable scenes are: " + NameList(scenes);
  return std::nullopt;
}

bool IsDemoScenePath(std::string_view contentPath) {
  const std::string prefix = std::string(kSceneFolder) + "/";
  // "scenes/rain" passes; "scenes/old/rain" has a second slash and "boot" lacks the prefix, so
  // both fail.
  return contentPath.substr(0, prefix.size()) == prefix && contentPath.find('/', prefix.size()) == std::string_view::npos;
}

std::string SceneProblem(const BootableScene& scene) {
  try {
    // The loaded scene is dropped, as only the error counts; exceptions other than ContentError
    // pass to the caller.
    engine::ContentLoader(scene.contentPath).LoadScene(engine::ContentLoader::ReadJson(scene.contentPath));
  } catch (const engine::ContentError& e) {
    return e.what();
  }
  return {};
}

int ListScenes() {
  auto scenes = BootableScenes();
  if (scenes.empty()) {
    std::puts("no bootable scenes in the content folder");
    return 0;
  }
  // Each scene is loaded as a boot would load it, so a broken one is listed as such.
  game::RegisterAllTypes();
  RegisterAppTypes();
  engine::Runtime runtime;
  std::string settingsError;
  // When the settings fail, no scene is loaded and each is listed as broken with this same error.
  const bool settingsOk = ApplyProjectSettings(settingsError);
  size_t width = 0;
  // The longest name sets the column: with "Game" and "rain-2" it is 6, so "Game" is padded by
  // two.
  for (const auto& s : scenes) width = std::max(width, s.name.size());
  for (const auto& s : scenes) {
    std::string problem = settingsOk ? SceneProblem(s) : settingsError;
    std::string description = s.description.empty() ? "(no description)" : s.description;
    if (!problem.empty()) description = "broken: " + problem;
    std::printf("%-*s  %s\n", static_cast<int>(width), s.name.c_str(), description.c_str());
  }
  return 0;
}

}  // namespace app
