#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// A scene the app can boot: the game itself or one of the kit's demo scenes.
struct BootableScene {
  std::string name;         // what `--scene` and the script's `scene` take
  std::string contentPath;  // the scene file, relative to the content folder, no extension
  std::string description;  // the file's "description", empty when it has none
};

/// The name under which the game's own boot scene is listed and selected.
inline constexpr const char* kGameSceneName = "Game";

/// Whether `name` can name a scene: a plain file name without folders, "..", or an extension
/// to smuggle a different file in.
bool IsPlainSceneName(const std::string& name);

/// The game (when its boot scene exists) followed by every scenes/*.json in name order.
std::vector<BootableScene> BootableScenes();

/// The scene called `name`; nothing, with `error` naming the choices, when there is none.
std::optional<BootableScene> FindBootableScene(const std::string& name, std::string& error);

/// Whether a content path is a demo scene's file (scenes/NAME): the game boots without them,
/// so one broken demo scene costs only itself.
bool IsDemoScenePath(std::string_view contentPath);

/// What keeps `scene` from loading (its file's or a template's error); empty when it loads.
/// Needs the content types registered and a runtime.
std::string SceneProblem(const BootableScene& scene);

/// Prints the bootable scenes with their descriptions (`ragfling scenes`), a scene that does
/// not load marked broken with its error; the exit status.
int ListScenes();

}  // namespace app
