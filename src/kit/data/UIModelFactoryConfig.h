#pragma once
#include <memory>

#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderTexture.h"

/// What the UI model factory builds each model view from.
class UIModelFactoryConfig final : public engine::DataAsset {
  ENGINE_DATA_ASSET(UIModelFactoryConfig)

public:
  /// A UI element with a raw image that shows a texture.
  engine::Ref<engine::SceneObject> rawImage;
  /// A camera rig: a camera on the root and, as its first child, the holder of the model.
  engine::Ref<engine::SceneObject> modelCamera;
  /// Copied for each rig camera to draw into.
  std::shared_ptr<engine::RenderTexture> renderTexture;

  void Reflect(engine::FieldVisitor& v) override;
  /// The three are needed together: without one no model view can be made.
  void OnLoaded(engine::LoadContext& ctx) override;
};
