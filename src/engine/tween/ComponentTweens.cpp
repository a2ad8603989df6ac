/*
 * Turns properties of UI elements, lights and materials into tweens by wrapping each one's getter
 * and setter in a pair of lambdas and handing them to the generic To or FadeTo. The component, or
 * the owner given with a material, is passed along as the object the tween is bound to. Components
 * are captured as raw pointers and so rely on that binding, while materials are captured as shared
 * pointers.
 */
#include "engine/tween/ComponentTweens.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

namespace engine::tween {

Tween ColorTo(Graphic& graphic, const Color& end, float duration) {
  // Captured by value as a pointer, so the lambdas do not refer to this function's parameter after
  // it returns.
  Graphic* g = &graphic;
  return To<Color>(graphic, [g] { return g->Color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

Tween FadeTo(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return To<float>(graphic, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween FillAmountTo(Image& image, float end, float duration) {
  Image* i = &image;
  return To<float>(image, [i] { return i->FillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

Tween FadeTo(OpacityGroup& group, float alpha, float duration) {
  OpacityGroup* g = &group;
  return To<float>(group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

Tween ColorTo(const Object& owner, std::shared_ptr<Material> material, const Color& end, float duration) {
  // The tween shares the material, so it stays valid for as long as the tween runs.
  return To<Color>(owner, [m = material] { return m->GetColor(); }, [m = material](Color c) { m->SetColor(c); }, end,
                   duration);
}

Tween ColorTo(const Object& owner, std::shared_ptr<Material> material, const std::string& property, const Color& end,
              float duration) {
  // Both lambdas share this one copy of the name: it outlives the caller's string, and each lambda
  // carries a pointer to it instead of a string of its own.
  auto name = std::make_shared<std::string>(property);
  return To<Color>(owner, [m = material, name] { return m->GetColor(*name); },
                   [m = material, name](Color c) { m->SetColor(*name, c); }, end, duration);
}

Tween FadeTo(const Object& owner, std::shared_ptr<Material> material, float alpha, float duration) {
  // Goes to the getter and setter overload of FadeTo, which works on the whole colour but takes
  // only an alpha as its end.
  return FadeTo(owner, [m = material] { return m->GetColor(); }, [m = material](Color c) { m->SetColor(c); }, alpha,
                duration);
}

Tween IntensityTo(Light& light, float end, float duration) {
  Light* l = &light;
  return To<float>(light, [l] { return l->Intensity(); }, [l](float v) { l->SetIntensity(v); }, end, duration);
}

Tween ColorTo(Light& light, const Color& end, float duration) {
  Light* l = &light;
  return To<Color>(light, [l] { return l->GetColor(); }, [l](Color c) { l->SetColor(c); }, end, duration);
}

}  // namespace engine::tween
