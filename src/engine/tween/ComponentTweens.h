#pragma once
/// Tween shortcuts for the colour, alpha and fill of UI elements, materials and lights. Each
/// is bound to its component (or, for a material, to the object that holds it): when that
/// is destroyed the tween ends without callbacks.
#include <memory>
#include <string>

#include "engine/tween/Shortcuts.h"

namespace engine {

class Graphic;
class Image;
class OpacityGroup;
class Material;
class Light;

namespace tween {

/// Colour of an image, raw image or text label.
Tween ColorTo(Graphic& graphic, const Color& end, float duration);
/// Alpha of an image, raw image or text label's colour.
Tween FadeTo(Graphic& graphic, float alpha, float duration);
/// Fill amount of a filled image (0..1).
Tween FillAmountTo(Image& image, float end, float duration);
/// Alpha of an opacity group, and so of everything under it.
Tween FadeTo(OpacityGroup& group, float alpha, float duration);
/// Main colour, or the named colour property, of a material held by `owner` (a renderer).
Tween ColorTo(const Object& owner, std::shared_ptr<Material> material, const Color& end, float duration);
Tween ColorTo(const Object& owner, std::shared_ptr<Material> material, const std::string& property, const Color& end,
              float duration);
/// Alpha of a material's main colour.
Tween FadeTo(const Object& owner, std::shared_ptr<Material> material, float alpha, float duration);
Tween IntensityTo(Light& light, float end, float duration);
Tween ColorTo(Light& light, const Color& end, float duration);

}  // namespace tween
}  // namespace engine
