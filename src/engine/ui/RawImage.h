#pragma once
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

/// A texture drawn over the element's rectangle (a camera's render target, a picture made at
/// run time), with the part of the texture to show in normalised coordinates.
class RawImage final : public Graphic {
  ENGINE_COMPONENT(RawImage)

public:
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture> texture) { texture_ = std::move(texture); }
  const Rect& UvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) { uvRect_ = uv; }

private:
  std::shared_ptr<Texture> texture_;
  Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
