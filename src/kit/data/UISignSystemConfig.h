#pragma once
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

/// The badge templates the UI sign system puts into UI parents when no other is given.
class UISignSystemConfig final : public engine::DataAsset {
  ENGINE_DATA_ASSET(UISignSystemConfig)

public:
  engine::Ref<engine::SceneObject> newSign;
  engine::Ref<engine::SceneObject> newSignStaticGreen;
  engine::Ref<engine::SceneObject> redPointSign;

  void Reflect(engine::FieldVisitor& v) override;
};
