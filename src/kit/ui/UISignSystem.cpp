/*
 * Copies badge objects into a UI parent. The three public creators differ only in the config field
 * and the label they hand to Create, which picks the template and makes the copy. The
 * configuration is loaded in the constructor, which runs when Instance finds no object held yet.
 */
#include "kit/ui/UISignSystem.h"

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

engine::RuntimeStatic<std::unique_ptr<UISignSystem>> UISignSystem::instance;

UISignSystem* UISignSystem::Instance() {
  if (!instance.Get()) instance = std::unique_ptr<UISignSystem>(new UISignSystem());
  return instance.Get().get();
}

UISignSystem::UISignSystem() : config(engine::Resources::LoadAsset<UISignSystemConfig>("Data/UISignSystemConfig")) {}

engine::SceneObject* UISignSystem::CreateRedPointInUI(engine::Transform& parent, const engine::SceneObject* prefeb) {
  return Create(parent, prefeb, &UISignSystemConfig::redPointSign, "redPointSign");
}

engine::SceneObject* UISignSystem::CreateNewInUI(engine::Transform& parent, const engine::SceneObject* prefeb) {
  return Create(parent, prefeb, &UISignSystemConfig::newSign, "newSign");
}

engine::SceneObject* UISignSystem::CreateStaticNewImgInUI(engine::Transform& parent,
                                                          const engine::SceneObject* prefeb) {
  return Create(parent, prefeb, &UISignSystemConfig::newSignStaticGreen, "newSignStaticGreen");
}

// The member pointer lets one body serve every badge. It is followed only when the caller gave no
// template and the config is there, so a config that is null ends in the logged error, where
// `what` names the empty field.
engine::SceneObject* UISignSystem::Create(engine::Transform& parent, const engine::SceneObject* prefeb,
                                          engine::Ref<engine::SceneObject> UISignSystemConfig::*fallback,
                                          const char* what) {
  const engine::SceneObject* source = prefeb;
  if (!source && config) source = ((*config).*fallback).Get();
  if (!source) {
    engine::Log::Error(std::string("UISignSystem: no template given and no ") + what +
                       " in Data/UISignSystemConfig");
    return nullptr;
  }
  return &engine::Instantiate(*source, &parent.GameObject());
}
