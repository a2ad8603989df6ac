#include "engine/ui/RawImage.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("uvRect", uvRect_);
}

}  // namespace engine
