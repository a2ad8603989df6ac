#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

/// Text placed in the scene rather than on a canvas: a line (or lines split at '\n') in the
/// object's x-y plane, centred on the object, `characterSize` world units tall per line.
/// Labels on scene objects ("x2" on a wall block) use it.
class WorldText final : public Renderer {
  ENGINE_COMPONENT(WorldText)

public:
  void Reflect(FieldVisitor& v) override;

  const std::string& Text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float CharacterSize() const { return characterSize_; }
  void SetCharacterSize(float size) { characterSize_ = size; }

  /// A box as wide as the longest line at an average glyph width, as tall as the lines.
  engine::Bounds GetBounds() const override;

private:
  std::string text_;
  Color color_ = Color::White();
  float characterSize_ = 0.5f;
};

}  // namespace engine
