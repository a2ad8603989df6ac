#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("sprite", sprite_);
  v.Field("color", color_);
  v.Field("flipX", flipX_);
  v.Field("flipY", flipY_);
  v.Field("drawOrder", drawOrder_);
}

Bounds SpriteRenderer::GetBounds() const {
  if (!sprite_) return EmptyBounds();
  Bounds local = sprite_->LocalBounds();
  // Mirroring flips the picture about the pivot, which sits at the origin.
  if (flipX_) local.center.x = -local.center.x;
  if (flipY_) local.center.y = -local.center.y;
  return ToWorld(local);
}

}  // namespace engine
