#pragma once
#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "kit/data/UIModelFactoryConfig.h"

/// Shows 3D models inside the UI: each model template gets its own camera rig, far from the
/// play area under "CameraRoot", whose camera draws into a texture that UI raw images show.
/// The rigs outlive scene changes and are never removed; several images may show one model.
class UIModelFactory {
public:
  /// The render layer of displayed models; which layers a rig camera draws is set on its template.
  static constexpr int cameraLayer = 31;

  static UIModelFactory* Instance();

  /// The parent of every rig, made on first use (again if it was destroyed).
  engine::Transform* CameraRoot();
  /// A new raw image under `UIparent` showing `model`. The first request for a model makes
  /// its rig, `distance` further along +x than the one before, with a copy of the model on
  /// the rig's holder. Null, with an error logged, when the configuration is missing.
  engine::SceneObject* CreateModelImage(const engine::SceneObject& model, engine::Transform& UIparent);

  const std::shared_ptr<UIModelFactoryConfig>& Config() const { return config; }
  int CurrentCount() const { return currentCount; }
  float Distance() const { return distance; }
  /// The rig showing `model`, or null when none was made for it.
  engine::SceneObject* RigOf(const engine::SceneObject& model) const;

private:
  UIModelFactory();
  engine::SceneObject* MakeRig(const engine::SceneObject& model);
  engine::SceneObject& MakeImage(engine::Transform& parent, std::shared_ptr<engine::RenderTexture> texture);

  static engine::RuntimeStatic<std::unique_ptr<UIModelFactory>> instance;

  std::shared_ptr<UIModelFactoryConfig> config;
  engine::Ref<engine::Transform> cameraRoot;
  int currentCount = 0;
  float distance = 5.0f;
  /// Model template (by its run-unique id) to its camera rig.
  std::unordered_map<int, engine::Ref<engine::SceneObject>> modelDict;
};
