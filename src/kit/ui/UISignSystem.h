#pragma once
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "engine/core/Transform.h"
#include "kit/data/UISignSystemConfig.h"

/// Puts small badges (a red dot, a "new" sign, a static green "new" sign) into UI parents,
/// from a given template or, without one, from the configured default.
class UISignSystem {
public:
  static UISignSystem* Instance();

  engine::SceneObject* CreateRedPointInUI(engine::Transform& parent, const engine::SceneObject* prefeb = nullptr);
  engine::SceneObject* CreateNewInUI(engine::Transform& parent, const engine::SceneObject* prefeb = nullptr);
  engine::SceneObject* CreateStaticNewImgInUI(engine::Transform& parent, const engine::SceneObject* prefeb = nullptr);

  const std::shared_ptr<UISignSystemConfig>& Config() const { return config; }

private:
  UISignSystem();
  /// A copy of `prefeb`, else of the default; null (with an error logged) when there is neither.
  engine::SceneObject* Create(engine::Transform& parent, const engine::SceneObject* prefeb,
                              engine::Ref<engine::SceneObject> UISignSystemConfig::*fallback, const char* what);

  static engine::RuntimeStatic<std::unique_ptr<UISignSystem>> instance;
  std::shared_ptr<UISignSystemConfig> config;
};
