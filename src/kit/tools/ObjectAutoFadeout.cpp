#include "kit/tools/ObjectAutoFadeout.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::Utils {
namespace {

// The toon shader's switches: its matcap sheen and depth writing would keep a fading model
// looking solid, so both go off as the fade begins.
void TurnOffMatCap(engine::Material& material) {
  material.SetFloat("_UseMatCap", 0.0f);
  material.SetFloat("_ZWrite", 0.0f);
  material.SetFloat("_MatCapType", 0.0f);
  material.SetTexture("_MatCapTex", nullptr);
}

}  // namespace

void ObjectAutoFadeout::Reflect(engine::FieldVisitor& v) {
  v.Field("Fade_Out_Delay", Fade_Out_Delay);
  v.Field("Fade_Out_Time", Fade_Out_Time);
  v.Field("matList", matList);
}

void ObjectAutoFadeout::OnCreate() {
  matList.clear();
  std::vector<engine::Renderer*> renderers = GameObject().GetComponentsInChildren<engine::Renderer>();
  fade = engine::tween::NewSequence();
  // Bound to this component: an object destroyed some other way first is not destroyed again.
  fade.SetTarget(*this);
  fade.AppendInterval(Fade_Out_Delay);
  for (engine::Renderer* renderer : renderers) {
    std::shared_ptr<engine::Material> material = renderer->GetMaterial();
    matList.push_back(material);
    fade.Insert(Fade_Out_Delay, engine::tween::FadeTo(*renderer, material, 0.0f, Fade_Out_Time));
    fade.InsertCallback(Fade_Out_Delay, [material] { TurnOffMatCap(*material); });
  }
  fade.OnComplete([this] {
    // Something else may have asked for the destruction earlier in this frame.
    if (!GameObject().IsBeingDestroyed()) engine::Destroy(GameObject());
  });
}

}  // namespace Scripts::KestGameKit::Utils
