/*
 * Lists an image's sprites and fill settings after the shared graphic fields; the fillAmount field
 * is exposed raw, while the SetFillAmount operation clamps.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Sprite.h"

namespace engine {

void Image::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("sprite", sprite_);
  v.Field("overrideSprite", overrideSprite_);
  v.Field("imageType", type_);
  v.Field("fillMethod", fillMethod_);
  v.Field("fillAmount", fillAmount_);
  v.Field("fillOrigin", fillOrigin_);
  v.Field("fillClockwise", fillClockwise_);
  v.Field("preserveAspect", preserveAspect_);
  v.Op("SetFillAmount", this, &Image::SetFillAmount);
}

}  // namespace engine
