/*
 * Extends the reflected fields of `Graphic` with the texture and its UV rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("texture", texture_);
  v.Field("uvRect", uvRect_);
}

}  // namespace engine
