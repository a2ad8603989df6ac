/*
 * Loads the three parts of a model view and reports a load failure for each unusable one.
 */
#include "kit/data/UIModelFactoryConfig.h"

#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"

void UIModelFactoryConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("rawImage", rawImage);
  v.Field("modelCamera", modelCamera);
  v.Field("renderTexture", renderTexture);
}

void UIModelFactoryConfig::OnLoaded(engine::LoadContext& ctx) {
  // The reference is tested before its component is looked up, so an unset template is reported
  // instead of being read through.
  if (!rawImage || !rawImage->GetComponent<engine::RawImage>()) ctx.Fail("rawImage needs a template with a RawImage");
  if (!modelCamera || !modelCamera->GetComponent<engine::Camera>() || modelCamera->ChildCount() == 0)
    ctx.Fail("modelCamera needs a template with a Camera and a first child to hold the model");
  if (!renderTexture) ctx.Fail("renderTexture is missing");
}
