#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace engine {

/// Draws a sprite in the object's x-y plane, tinted by a colour, optionally mirrored.
class SpriteRenderer final : public Renderer {
  ENGINE_COMPONENT(SpriteRenderer)

public:
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<Sprite>& GetSprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
  const engine::Color& GetColor() const { return color_; }
  void SetColor(const engine::Color& color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }
  bool FlipY() const { return flipY_; }
  void SetFlipY(bool flip) { flipY_ = flip; }
  /// Higher orders draw over lower ones.
  int DrawOrder() const { return drawOrder_; }
  void SetDrawOrder(int order) { drawOrder_ = order; }

  engine::Bounds GetBounds() const override;

private:
  std::shared_ptr<Sprite> sprite_;
  engine::Color color_ = engine::Color::White();
  bool flipX_ = false;
  bool flipY_ = false;
  int drawOrder_ = 0;
};

}  // namespace engine
