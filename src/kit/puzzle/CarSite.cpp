/*
 * Looks up the site's border image at creation, then recolours or blinks it on request; the
 * running blink is kept in `shiningSeq`, which both blink methods kill first so that an old blink
 * cannot paint over the new colour.
 */
#include "kit/puzzle/CarSite.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::OPhysics {

namespace {
constexpr const char* kBorderName = "Border";
}

void CarSite::Reflect(engine::FieldVisitor& v) {
  v.Field("carSiteID", carSiteID);
  v.Field("carType", carType);
  v.Field("border", border);
  v.Op("DisableCarSite", this, &CarSite::DisableCarSite);
}

void CarSite::OnCreate() {
  CarSiteInit();
  SetCarSiteBorderColor(engine::Color::Green());
}

void CarSite::CarSiteInit() {
  // The first match in search order wins. Without a match `border` stays as it was, and while it
  // is null the colour and blink methods leave the screen alone.
  for (engine::Image* image : GameObject().GetComponentsInChildren<engine::Image>()) {
    if (image->GameObject().Name() != kBorderName) continue;
    border.Reset(image);
    return;
  }
}

void CarSite::SetCarSiteBorderColor(const engine::Color& color) {
  if (border) border->SetColor(color);
}

void CarSite::ActiveBorderShining(const engine::Color& color1, const engine::Color& color2, float duration,
                                  int repeat) {
  // Killed before the null check, so a running blink ends even when the border is gone.
  shiningSeq.Kill();
  if (!border) return;
  shiningSeq = engine::Sequence::Create()
                   .Append(engine::tween::ColorTo(*border, color1, duration))
                   .Append(engine::tween::ColorTo(*border, color2, duration))
                   .SetLoops(repeat, engine::LoopType::Restart);
}

void CarSite::DisactiveBorderShining(const engine::Color& color) {
  shiningSeq.Kill();
  SetCarSiteBorderColor(color);
}

void CarSite::DisableCarSite() {
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

}  // namespace Scripts::KestGameKit::OPhysics
