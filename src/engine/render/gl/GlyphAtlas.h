#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "engine/render/gl/GlState.h"
#include <stb_truetype.h>

namespace engine::gl {

/// One glyph of the atlas, in pixels of the atlas's base size: its quad relative to the pen
/// on the baseline (y up) and its texture coordinates.
struct Glyph {
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
  float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
  float advance = 0.0f;
  bool visible = false;
};

/// A font's glyphs as signed distances (crisp at any size, and an outline is a threshold),
/// made on first use of each character and packed into one texture.
class GlyphAtlas {
public:
  /// Size in pixels of the em square the glyphs are made at.
  static constexpr float kBaseSize = 56.0f;
  /// How many atlas pixels the distance runs across on each side of the edge.
  static constexpr int kSpread = 8;

  /// Throws `RenderError` when the file is missing or not a font.
  explicit GlyphAtlas(const std::filesystem::path& file);
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  /// The characters of UTF-8 text; a malformed byte reads as U+FFFD.
  static std::vector<uint32_t> Codepoints(const std::string& text);

  const Glyph& GlyphFor(uint32_t codepoint);
  /// Extra advance between two characters, in base pixels.
  float Kerning(uint32_t left, uint32_t right) const;
  float Ascent() const { return ascent_; }
  float Descent() const { return descent_; }
  float LineHeight() const { return ascent_ - descent_ + lineGap_; }
  /// The atlas texture, with every glyph made so far uploaded; it is left bound when an
  /// upload was needed.
  GLuint Texture(GlState& state);

private:
  Glyph Make(uint32_t codepoint);

  std::vector<unsigned char> ttf_;
  stbtt_fontinfo info_{};
  float scale_ = 1.0f;
  float ascent_ = 0.0f, descent_ = 0.0f, lineGap_ = 0.0f;
  std::unordered_map<uint32_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int size_ = 1024;
  int penX_ = 0, penY_ = 0, shelfHeight_ = 0;
  bool dirty_ = true;
  GLuint texture_ = 0;
};

}  // namespace engine::gl
