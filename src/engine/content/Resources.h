#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Runtime;

/// Content by path (relative to the content folder, without extension): templates, data
/// assets, text resources and scenes. Each file is loaded once and shared; a file that fails
/// to load leaves nothing behind.
class Resources {
public:
  static void SetContentRoot(std::filesystem::path root);
  /// The content folder: as set, else $RAGFLING_CONTENT_DIR, else the source tree's.
  static const std::filesystem::path& ContentRoot();

  /// The text of "<path>.csv", "<path>.txt", "<path>.json" or "<path>"; nothing when none exists.
  static std::optional<std::string> LoadText(std::string_view path);
  /// The root of a template; null (with the error logged) when missing or broken.
  static const SceneObject* LoadTemplate(std::string_view path);
  /// A data asset; null (with the error logged) when missing, broken or of another type.
  static std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path);
  template <class T>
  static std::shared_ptr<T> LoadAsset(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadDataAsset(path));
  }

  /// As above, but a failure throws `ContentError` (for loaders that must not start half-done).
  static const SceneObject& RequireTemplate(std::string_view path);
  static std::shared_ptr<DataAsset> RequireDataAsset(std::string_view path);
  /// Whether the content folder holds "<path>.json". A file once found is remembered until
  /// Clear: a level names the same materials and templates many times over.
  static bool HasContentFile(std::string_view path);
  /// Builds the objects of a scene file into the runtime's scene, all or nothing.
  static void LoadScene(std::string_view path, Runtime& runtime);
  /// Loads every template and data asset under the content folder; the errors found. Files
  /// for which `skip` (given the content path without extension) answers true are left out.
  static std::vector<std::string> ValidateAll(const std::function<bool(std::string_view)>& skip = {});
  /// True while `ValidateAll` runs: fields that would load their templates on first use
  /// load them at once, so the check still finds a broken or wrong one.
  static bool CheckingAll();

  /// Forgets everything loaded (templates, assets, files found). Done with every runtime teardown.
  static void Clear();
};

}  // namespace engine
