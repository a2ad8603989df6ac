#include "engine/render/WorldText.h"

#include <algorithm>

namespace engine {
namespace {

// Glyphs average a little over half their height in width.
constexpr float kGlyphWidth = 0.6f;

}  // namespace

void WorldText::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("text", text_);
  v.Field("color", color_);
  v.Field("characterSize", characterSize_);
}

Bounds WorldText::GetBounds() const {
  if (text_.empty()) return EmptyBounds();
  size_t lines = 1, longest = 0, current = 0;
  for (char c : text_) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Count code points, not bytes, so the multiplier and Chinese labels measure alike.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  const Vector3 half(0.5f * kGlyphWidth * characterSize_ * static_cast<float>(longest),
                     0.5f * characterSize_ * static_cast<float>(lines), 0.0f);
  return ToWorld(Bounds{Vector3(0.0f), half});
}

}  // namespace engine
