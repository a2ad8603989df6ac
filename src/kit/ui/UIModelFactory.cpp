/*
 * Turns a model template into a UI picture: a copy of the model goes on a rig with its own camera,
 * and a raw image shows the texture that camera draws into. CreateModelImage checks the
 * configuration, finds or makes the rig, then makes a new image from the rig camera's texture.
 * modelDict ties templates to rigs, so repeated requests share one copy and one texture.
 */
#include "kit/ui/UIModelFactory.h"

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

namespace {

const engine::Vector3 kCameraRootPosition{1000.0f, 1000.0f, 1000.0f};

// The model and its active descendants go on the rig cameras' layer; inactive parts keep
// theirs (they are not drawn anyway).
void SetLayerOfActive(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children())
    if (child->ActiveInHierarchy()) SetLayerOfActive(*child, layer);
}

}  // namespace

engine::RuntimeStatic<std::unique_ptr<UIModelFactory>> UIModelFactory::instance;

UIModelFactory* UIModelFactory::Instance() {
  // The constructor is private, which rules out std::make_unique here.
  if (!instance.Get()) instance = std::unique_ptr<UIModelFactory>(new UIModelFactory());
  return instance.Get().get();
}

UIModelFactory::UIModelFactory()
    : config(engine::Resources::LoadAsset<UIModelFactoryConfig>("Data/UIModelFactoryConfig")) {}

engine::Transform* UIModelFactory::CameraRoot() {
  if (!cameraRoot) {
    engine::SceneObject& root = engine::Runtime::Require().CreateObject("CameraRoot");
    root.SetKeptAcrossLoads(true);
    root.GetTransform().SetPosition(kCameraRootPosition);
    cameraRoot.Reset(&root.GetTransform());
  }
  return cameraRoot.Get();
}

engine::SceneObject* UIModelFactory::RigOf(const engine::SceneObject& model) const {
  // The key is the id of the template object itself, so a rig is found again only through that
  // same object. An entry whose Ref is empty reads as no rig; CreateModelImage then makes a new
  // one and MakeRig overwrites the entry.
  auto it = modelDict.find(model.GetInstanceID());
  return it == modelDict.end() ? nullptr : it->second.Get();
}

engine::SceneObject* UIModelFactory::CreateModelImage(const engine::SceneObject& model, engine::Transform& UIparent) {
  // MakeRig and MakeImage dereference these templates unchecked, so they are tested before either
  // runs.
  if (!config || !config->rawImage || !config->modelCamera || !config->renderTexture) {
    engine::Log::Error("UIModelFactory: no usable Data/UIModelFactoryConfig, so '" + model.Name() +
                       "' cannot be shown");
    return nullptr;
  }
  engine::SceneObject* rig = RigOf(model);
  if (!rig) rig = MakeRig(model);
  auto* camera = rig ? rig->GetComponent<engine::Camera>() : nullptr;
  if (!camera) {
    engine::Log::Error("UIModelFactory: the model camera template has no Camera");
    return nullptr;
  }
  return &MakeImage(UIparent, camera->TargetTexture());
}

engine::SceneObject* UIModelFactory::MakeRig(const engine::SceneObject& model) {
  engine::SceneObject& rig = engine::Instantiate(*config->modelCamera, &CameraRoot()->GameObject());
  modelDict[model.GetInstanceID()] = engine::Ref<engine::SceneObject>(&rig);
  // Rigs stand `distance` apart so no camera sees a neighbour's model.
  engine::Transform& pose = rig.GetTransform();
  // currentCount rises after each rig and never falls, so no position is used twice: at a distance
  // of 5 the third rig (count 2) stands 10 along x from the template's own position.
  pose.SetLocalPosition(pose.LocalPosition() + engine::Vector3(distance * static_cast<float>(currentCount), 0.0f, 0.0f));
  // Each rig draws into its own clone; with the configured texture shared, the images would all
  // show the same picture.
  if (auto* camera = rig.GetComponent<engine::Camera>()) camera->SetTargetTexture(config->renderTexture->Clone());

  engine::SceneObject* holder = rig.Child(0);
  engine::SceneObject& copy = engine::Instantiate(model, holder ? holder : &rig);
  SetLayerOfActive(copy, cameraLayer);
  copy.GetTransform().SetLocalScale(engine::Vector3(1.0f));
  copy.GetTransform().SetLocalPosition(engine::Vector3(0.0f));
  ++currentCount;
  return &rig;
}

engine::SceneObject& UIModelFactory::MakeImage(engine::Transform& parent,
                                               std::shared_ptr<engine::RenderTexture> texture) {
  engine::SceneObject& image = engine::Instantiate(*config->rawImage, &parent.GameObject());
  if (auto* raw = image.GetComponent<engine::RawImage>()) raw->SetTexture(std::move(texture));
  return image;
}
