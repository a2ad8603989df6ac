#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// Reads one content file into detached object trees or a data asset. References are
/// resolved once every object of the file exists; any error throws `ContentError` naming the
/// file, the JSON path and the problem, and nothing made so far survives.
class ContentLoader final : public LoadContext {
public:
  /// Far beyond any hand-made hierarchy; deeper trees are refused as broken content.
  static constexpr int kMaxObjectDepth = 128;

  explicit ContentLoader(std::string path) : path_(std::move(path)) {}

  static nlohmann::json ReadJson(const std::string& path);

  /// From now on a failure in one field, component, child object or reference is recorded
  /// and the load goes on with the next, so one pass finds every error of the file (the
  /// objects made are then incomplete: only for checking). A failure outside those pieces
  /// still throws.
  void CollectErrors() { collecting_ = true; }
  /// The errors recorded while collecting, in the order met.
  const std::vector<std::string>& Errors() const { return errors_; }

  std::unique_ptr<SceneObject> LoadTemplate(const nlohmann::json& root);
  std::shared_ptr<DataAsset> LoadDataAsset(const nlohmann::json& root);
  /// The roots of a scene file ({"objects": [...]}, with an optional "description" text that
  /// the scene listing shows); reference paths start at a root's name.
  std::vector<std::unique_ptr<SceneObject>> LoadScene(const nlohmann::json& root);

  // LoadContext
  [[noreturn]] void Fail(std::string_view problem) override;
  void PushPath(std::string_view segment) override { jsonPath_.emplace_back(segment); }
  void PopPath() override { jsonPath_.pop_back(); }
  void DeferRef(std::string path, bool asset, std::string component,
                std::function<bool(SceneObject&, Component*)> assign) override;
  std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path) override;
  void Attempt(void (*run)(void*), void* piece) override;

private:
  struct PendingRef {
    std::string path;
    bool asset;
    std::string component;
    std::function<bool(SceneObject&, Component*)> assign;
    std::vector<std::string> jsonPath;
  };

  std::unique_ptr<SceneObject> ReadObject(const nlohmann::json& j);
  void ReadTransform(const nlohmann::json& j, Transform& t);
  /// {"type": name, "enabled": bool, field: value, ..., "fields": {field: value, ...}}; the
  /// nested "fields" carries fields named "type" or "enabled".
  void ReadComponent(const nlohmann::json& j, SceneObject& owner);
  int ReadLayer(const nlohmann::json& j);
  void ResolveRefs(const std::function<SceneObject*(std::string_view)>& find);
  const SceneObject& ReferencedTemplate(const std::string& path);
  static bool IsDataAssetFile(const std::string& path);
  void ResolveRef(PendingRef& ref, const std::function<SceneObject*(std::string_view)>& find);
  std::string JsonPathText() const;

  std::string path_;
  std::vector<std::string> jsonPath_;
  std::vector<PendingRef> pending_;
  bool refsAllowed_ = true;
  bool collecting_ = false;
  std::vector<std::string> errors_;
  int objectDepth_ = 0;
};

}  // namespace engine
