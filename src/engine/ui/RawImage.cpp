/*
 * Lists a raw image's texture and uvRect after the shared graphic fields.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/Texture.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("texture", texture_);
  v.Field("uvRect", uvRect_);
}

}  // namespace engine
