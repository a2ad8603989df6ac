#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

/// A rectangle of a texture in pixels, from its bottom-left corner.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// A picture: a rectangle of a texture with a pivot (0..1 across the rectangle, (0.5, 0.5)
/// its centre) and a pixel density for world-space drawing. Shared by `std::shared_ptr`.
class Sprite {
public:
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  Sprite() = default;
  Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot = {0.5f, 0.5f},
         float pixelsPerUnit = kDefaultPixelsPerUnit);

  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, PixelRect rect,
                                        Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = kDefaultPixelsPerUnit);
  /// The whole texture, pivot at the centre; null for a null texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);
  /// The built-in plain white sprite (one white pixel), shared for the runtime's life.
  static std::shared_ptr<Sprite> White();
  /// The built-in rounded-rectangle plate the UI's panels and buttons sit on: white with a
  /// slightly darker lip at the bottom, bordered so it stretches without bending its corners.
  static std::shared_ptr<Sprite> Plate();
  /// "White", "Plate", or null.
  static std::shared_ptr<Sprite> BuiltIn(std::string_view name);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const PixelRect& Rect() const { return rect_; }
  const Vector2& Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  /// Pixels from the left, bottom, right and top edge that a stretched drawing keeps at their
  /// own size (corners stay corners); all 0 for a sprite drawn stretched as a whole.
  const Vector4& Border() const { return border_; }
  void SetBorder(const Vector4& border) { border_ = border; }
  bool HasBorder() const { return border_ != Vector4(0.0f); }
  /// Width and height in world units.
  Vector2 WorldSize() const;
  /// The sprite's box in its renderer's local space: the pivot sits at the origin.
  engine::Bounds LocalBounds() const;

private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
  Vector2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = kDefaultPixelsPerUnit;
  Vector4 border_{0.0f};
};

/// A sprite in content: "White" or "Plate" (the built-in sprites), a texture name or path (the
/// whole texture), or { "texture", "rect": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit",
/// "border": [left, bottom, right, top], "name" }.
template <>
struct FieldTraits<std::shared_ptr<Sprite>> : ValueFieldTraits<std::shared_ptr<Sprite>> {
  static void FromJson(std::shared_ptr<Sprite>& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const std::shared_ptr<Sprite>& field);
};

}  // namespace engine
