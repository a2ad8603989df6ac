/*
 * Turns font characters into signed-distance images on first use and packs them into one texture.
 * `GlyphFor` caches what `Make` draws into the pixel copy in memory, and `Texture` uploads that
 * copy when it has changed. Request a batch's glyphs before calling `Texture`, or the new ones are
 * missing from what it draws.
 */
#include "engine/render/gl/GlyphAtlas.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/render/SceneRenderer.h"

namespace engine::gl {
namespace {

constexpr unsigned char kOnEdge = 128;
// The stored distance falls from 128 on the outline to 0 at `kSpread` pixels outside it.
constexpr float kDistanceScale = static_cast<float>(kOnEdge) / GlyphAtlas::kSpread;

}  // namespace

// Decodes UTF-8; a malformed byte reads as U+FFFD so one bad character cannot hide the rest.
std::vector<uint32_t> GlyphAtlas::Codepoints(const std::string& text) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    // The lead byte's top bits give the number of bytes that follow: 0xC3 >> 5 is 6, so one. A
    // stray continuation byte such as 0x80 gives -1.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // Keeps the lead byte's payload bits. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29
    // = 0xE9.
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so C3 41 reads as U+FFFD and then "A".
    i += ok ? static_cast<size_t>(extra) + 1 : 1;
  }
  return out;
}

GlyphAtlas::GlyphAtlas(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RenderError("cannot read the font " + file.string());
  // stb_truetype keeps pointing into these bytes, so they must stay in place as long as `info_` is
  // used.
  ttf_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (!stbtt_InitFont(&info_, ttf_.data(), stbtt_GetFontOffsetForIndex(ttf_.data(), 0)))
    throw RenderError(file.string() + " is not a TrueType font");
  scale_ = stbtt_ScaleForMappingEmToPixels(&info_, kBaseSize);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info_, &ascent, &descent, &gap);
  ascent_ = ascent * scale_;
  descent_ = descent * scale_;
  lineGap_ = gap * scale_;
  pixels_.assign(static_cast<size_t>(size_) * size_, 0);
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // The default filter expects mipmaps, which this texture does not have.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() { glDeleteTextures(1, &texture_); }

const Glyph& GlyphAtlas::GlyphFor(uint32_t codepoint) {
  auto it = glyphs_.find(codepoint);
  if (it != glyphs_.end()) return it->second;
  return glyphs_.emplace(codepoint, Make(codepoint)).first->second;
}

Glyph GlyphAtlas::Make(uint32_t codepoint) {
  Glyph glyph;
  const int cp = static_cast<int>(codepoint);
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&info_, cp, &advance, &bearing);
  glyph.advance = advance * scale_;
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf = stbtt_GetCodepointSDF(&info_, scale_, cp, kSpread, kOnEdge, kDistanceScale, &w, &h, &xoff, &yoff);
  if (!sdf) return glyph;  // a space, or a character the font has no outline for
  // Glyphs fill shelves from left to right; one that does not fit starts a new shelf below the
  // tallest of the current one. The spare texel keeps linear filtering from picking up a
  // neighbour.
  if (penX_ + w + 1 > size_) {
    penX_ = 0;
    penY_ += shelfHeight_ + 1;
    shelfHeight_ = 0;
  }
  // A full atlas draws further new characters as nothing rather than over old ones.
  if (penY_ + h + 1 > size_) {
    stbtt_FreeSDF(sdf, nullptr);
    return glyph;
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(sdf + static_cast<size_t>(y) * w, w, pixels_.data() + static_cast<size_t>(penY_ + y) * size_ + penX_);
  stbtt_FreeSDF(sdf, nullptr);
  // The atlas rows run top down as stb gives them; the UI's y runs up.
  glyph.x0 = static_cast<float>(xoff);
  glyph.x1 = static_cast<float>(xoff + w);
  // The offset runs down from the baseline: -30 with a height of 40 gives a top of 30 and a bottom
  // of -10.
  glyph.y1 = static_cast<float>(-yoff);
  glyph.y0 = static_cast<float>(-yoff - h);
  const float s = static_cast<float>(size_);
  glyph.u0 = penX_ / s;
  glyph.u1 = (penX_ + w) / s;
  glyph.v1 = penY_ / s;
  glyph.v0 = (penY_ + h) / s;
  glyph.visible = true;
  penX_ += w + 1;
  shelfHeight_ = std::max(shelfHeight_, h);
  dirty_ = true;
  return glyph;
}

float GlyphAtlas::Kerning(uint32_t left, uint32_t right) const {
  return stbtt_GetCodepointKernAdvance(&info_, static_cast<int>(left), static_cast<int>(right)) * scale_;
}

// Binds the texture only when uploading, so the caller must still bind the name it gets.
GLuint GlyphAtlas::Texture(GlState& state) {
  if (dirty_) {
    state.BindTexture(texture_);
    // Rows are packed bytes, while GL by default expects each to start on a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
    dirty_ = false;
  }
  return texture_;
}

}  // namespace engine::gl
