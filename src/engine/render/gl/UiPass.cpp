/*
 * Turns the UI's graphics into textured triangles in screen pixels and blends them in the order
 * UiSystem gives. Draw sets the GL state, then hands each graphic, with its colour and placement
 * matrix, to the routine for its kind, which cuts it into quads or triangles. Their corners gather
 * in vertices_ as one batch that lasts while texture_ stays the same: Use ends it when the texture
 * changes, and Flush sends it to the GPU. Text is first broken into lines measured with the glyph
 * atlas.
 */
#include "engine/render/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Runtime.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace engine::gl {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Scales first, then turns, and leaves the pivot where it was: the last column makes up for how
// far the other two move it. A quarter turn takes a pivot of (10, 0) to (0, 10), so the shift is
// (10, -10).
glm::mat3 AboutPivot(const Vector2& pivot, float angle, const Vector2& scale) {
  const float c = std::cos(angle), s = std::sin(angle);
  glm::mat3 m(1.0f);
  m[0] = glm::vec3(c * scale.x, s * scale.x, 0.0f);
  m[1] = glm::vec3(-s * scale.y, c * scale.y, 0.0f);
  const Vector2 moved = Vector2(m * glm::vec3(pivot, 1.0f));
  m[2] = glm::vec3(pivot - moved, 1.0f);
  return m;
}

// The weights add up to 1: white gives 1, pure green 0.59 and pure red 0.3, so of these DrawText
// treats only red as dark.
float Luminance(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

}  // namespace

// Gathers the scale and the turn about z of the graphic and its ancestors. Each ancestor's matrix
// goes on the left, so the graphic's own acts first and its parents then carry the result along.
// An object without a RectTransform ends the walk and adds nothing.
glm::mat3 PlacementOf(const Graphic& graphic) {
  glm::mat3 m(1.0f);
  for (const SceneObject* o = &graphic.GameObject(); o; o = o->Parent()) {
    const auto* rect = o->GetComponent<RectTransform>();
    if (!rect) break;
    const Transform& t = o->GetTransform();
    const Vector3 scale = t.LocalScale();
    const Vector3 euler = RotationToEuler(t.LocalRotation());
    if (scale.x != 1.0f || scale.y != 1.0f || euler.z != 0.0f)
      m = AboutPivot(rect->ScreenPivot(), euler.z * kDegToRad, Vector2(scale)) * m;
    // Checked after the object's own matrix is in, so the root canvas's scale and turn still
    // count; a nested canvas does not stop the walk.
    if (o->GetComponent<Canvas>() && Canvas::RootCanvasOf(*o) == o->GetComponent<Canvas>()) break;
  }
  return m;
}

// The buffer's layout of 2, 2, 4 and 4 floats must match the twelve that Vertex appends: position,
// uv, colour and params.
UiPass::UiPass(GlState& state, GpuCache& cache, GlyphAtlas& atlas)
    : state_(state), cache_(cache), atlas_(atlas), program_("ui", shaders::kUiVertex, shaders::kUiFragment),
      buffer_(state, {2, 2, 4, 4}) {}

void UiPass::Draw() {
  Runtime* rt = Runtime::Current();
  auto* ui = rt ? rt->FindModule<UiSystem>() : nullptr;
  if (!ui) return;
  // Order alone decides what covers what, so depth is neither tested nor written.
  state_.DepthTest(false);
  state_.DepthWrite(false);
  state_.Blend(true);
  program_.Use(state_);
  // One unit is one screen pixel, counted from the lower left with y upward.
  const glm::mat4 proj = glm::ortho(0.0f, static_cast<float>(Screen::Width()), 0.0f,
                                    static_cast<float>(Screen::Height()), -1.0f, 1.0f);
  program_.Set(program_.Uniform("uProj"), proj);
  program_.Set(program_.Uniform("uTex"), 0);
  texture_ = 0;
  for (Graphic* graphic : ui->GraphicsInDrawOrder()) {
    if (!graphic->GetRectTransform()) continue;
    const Color color = graphic->DrawColor();
    if (color.a <= 0.002f) continue;
    const glm::mat3 place = PlacementOf(*graphic);
    if (auto* image = dynamic_cast<Image*>(graphic)) DrawImage(*image, place, color);
    else if (auto* raw = dynamic_cast<RawImage*>(graphic)) DrawRawImage(*raw, place, color);
    else if (auto* text = dynamic_cast<TextLabel*>(graphic)) DrawText(*text, place, color);
  }
  // No texture change follows the last batch, so it has to be sent here; this also leaves
  // vertices_ empty for the next Draw.
  Flush();
}

void UiPass::DrawImage(const Image& image, const glm::mat3& place, const Color& color) {
  Rect rect = image.GetRectTransform()->ScreenRect();
  const auto& sprite = image.ActiveSprite();
  const auto& texture = sprite ? sprite->GetTexture() : nullptr;
  Use(cache_.TextureFor(texture));
  // Sizes of at least 1 keep the uv divisions below defined without a texture.
  const float tw = texture ? std::max(texture->Width(), 1) : 1.0f, th = texture ? std::max(texture->Height(), 1) : 1.0f;
  PixelRect px = sprite ? sprite->Rect() : PixelRect{0, 0, 1, 1};
  if (!sprite || !texture) px = {0, 0, tw, th};
  Vector2 uv0(px.x / tw, px.y / th), uv1((px.x + px.width) / tw, (px.y + px.height) / th);
  // Shrinks the rectangle to the sprite's proportions and centres it. A 50 x 50 sprite in a 200 x
  // 100 rectangle gets k = min(4, 2) = 2, so it is drawn 100 x 100 with 50 pixels free on either
  // side.
  if (image.PreserveAspect() && sprite && px.width > 0 && px.height > 0) {
    const float k = std::min(rect.width / px.width, rect.height / px.height);
    const Vector2 size(px.width * k, px.height * k);
    rect = {rect.x + (rect.width - size.x) * 0.5f, rect.y + (rect.height - size.y) * 0.5f, size.x, size.y};
  }
  if (image.Type() == ImageType::Filled) {
    const float amount = image.FillAmount();
    if (amount <= 0.0f) return;
    if (image.GetFillMethod() == FillMethod::Radial) {
      // A pie from the rectangle's centre, starting at the origin's side and sweeping the
      // fill's share of a full turn; each ray ends on the rectangle's edge.
      const float starts[4] = {-0.25f, 0.0f, 0.25f, 0.5f};  // bottom, right, top, left
      const float start = starts[std::clamp(image.FillOrigin(), 0, 3)] * kTwoPi;
      const float sweep = amount * kTwoPi * (image.FillClockwise() ? -1.0f : 1.0f);
      // A full turn takes 96 slices and a quarter 24; very small fills still get 4.
      const int steps = std::max(4, static_cast<int>(std::ceil(amount * 96.0f)));
      const Vector2 centre = rect.Center(), half = rect.Size() * 0.5f;
      auto at = [&](float angle) {
        const Vector2 d(std::cos(angle), std::sin(angle));
        // The ray stops at whichever edge it meets first; the 1e9 stands in for edges it runs
        // parallel to. With half = (50, 25) at 45 degrees the distances are about 70.7 and 35.4,
        // so it ends on the top edge at centre + (25, 25).
        const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                                 std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
        const Vector2 p = centre + d * t;
        const Vector2 f = (p - rect.Min()) / glm::max(rect.Size(), Vector2(1e-6f));
        return Corner{p, uv0 + (uv1 - uv0) * f};
      };
      const Corner mid{centre, (uv0 + uv1) * 0.5f};
      for (int i = 0; i < steps; ++i)
        Triangle(place, mid, at(start + sweep * i / steps), at(start + sweep * (i + 1) / steps), color);
      return;
    }
    const bool horizontal = image.GetFillMethod() == FillMethod::Horizontal;
    const bool fromFar = image.FillOrigin() == 1;
    if (horizontal) {
      // The uvs are cut by the same share as the rectangle, so the picture is uncovered rather
      // than squeezed. At 0.25 of a 200 wide rectangle w is 50, and filling from the far side
      // moves x by 150 and keeps the last quarter of the uvs.
      const float w = rect.width * amount, du = (uv1.x - uv0.x) * amount;
      if (fromFar) {
        rect.x += rect.width - w;
        uv0.x = uv1.x - du;
      } else {
        uv1.x = uv0.x + du;
      }
      rect.width = w;
    } else {
      const float h = rect.height * amount, dv = (uv1.y - uv0.y) * amount;
      if (fromFar) {
        rect.y += rect.height - h;
        uv0.y = uv1.y - dv;
      } else {
        uv1.y = uv0.y + dv;
      }
      rect.height = h;
    }
    // Filled images end here, so they do not get the nine pieces even if the sprite has a border.
    Quad(place, rect, uv0, uv1, color);
    return;
  }
  if (!sprite || !sprite->HasBorder()) {
    Quad(place, rect, uv0, uv1, color);
    return;
  }
  // Nine pieces: the corners keep the sprite's own size (shrunk together when the rectangle
  // is too small for them), the edges and the middle stretch.
  const Vector4 b = sprite->Border();
  // Borders of 20 and 20 in a rectangle 30 wide give k = 0.75 when the height allows it: both
  // corners become 15 wide and no middle is left.
  const float k = std::min({1.0f, rect.width / std::max(b.x + b.z, 1e-6f), rect.height / std::max(b.y + b.w, 1e-6f)});
  const float xs[4] = {rect.x, rect.x + b.x * k, rect.x + rect.width - b.z * k, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b.y * k, rect.y + rect.height - b.w * k, rect.y + rect.height};
  // The uvs leave k out, so shrunken corners still show the whole border.
  const float us[4] = {uv0.x, (px.x + b.x) / tw, (px.x + px.width - b.z) / tw, uv1.x};
  const float vs[4] = {uv0.y, (px.y + b.y) / th, (px.y + px.height - b.w) / th, uv1.y};
  // Pieces without width or height are skipped, such as the outer columns of a sprite with no side
  // borders.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        Quad(place, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, color);
}

void UiPass::DrawRawImage(const RawImage& image, const glm::mat3& place, const Color& color) {
  Use(cache_.TextureFor(image.GetTexture()));
  const Rect& uv = image.UvRect();
  Quad(place, image.GetRectTransform()->ScreenRect(), {uv.x, uv.y}, {uv.x + uv.width, uv.y + uv.height}, color);
}

void UiPass::DrawText(const TextLabel& label, const glm::mat3& place, const Color& color) {
  if (label.Text().empty() || label.FontSize() <= 0) return;
  // Make the label's glyphs first, so the atlas is complete when it is bound.
  for (uint32_t cp : GlyphAtlas::Codepoints(label.DisplayedText())) atlas_.GlyphFor(cp);
  // Use also flushes the quads waiting on another texture.
  Use(atlas_.Texture(state_));
  const float size = static_cast<float>(label.FontSize());
  // Light text gets a soft drop shadow and a dark outline, so it reads on any background.
  if (Luminance(color) > 0.55f) {
    // This one colour replaces those of all rich text runs, and its alpha follows the label's, so
    // both fade together.
    const Color shadow{0.0f, 0.0f, 0.05f, 0.45f * color.a};
    // Drawn first so that the text itself covers it. At font size 50 the shadow lies 1 pixel right
    // and 3 down, measured before `place` turns or scales it with the label.
    DrawTextLayer(label, place, Vector2(size * 0.02f, -size * 0.06f), &shadow, 0.17f, 0.06f);
    DrawTextLayer(label, place, Vector2(0.0f), nullptr, 0.17f, 0.0f);
  } else {
    DrawTextLayer(label, place, Vector2(0.0f), nullptr, 0.0f, 0.0f);
  }
}

void UiPass::DrawTextLayer(const TextLabel& label, const glm::mat3& place, const Vector2& offset,
                           const Color* overrideColor, float outline, float softness) {
  const Color base = label.DrawColor();
  std::vector<TextRun> runs =
      label.RichText() ? TextLabel::ParseRichText(label.Text(), base) : std::vector<TextRun>{{label.Text(), base}};
  std::vector<Char> chars;
  for (const auto& run : runs)
    for (uint32_t cp : GlyphAtlas::Codepoints(run.text)) chars.push_back({cp, overrideColor ? *overrideColor : run.color});
  const Rect rect = label.GetRectTransform()->ScreenRect();
  // Text that does not fit its rectangle shrinks until it does (to half its size at most),
  // so a title stays on its plate; past that it wraps and overflows.
  float scale = static_cast<float>(label.FontSize()) / GlyphAtlas::kBaseSize;
  const float smallest = scale * 0.5f;
  std::vector<Line> lines = Layout(chars, rect.width, scale);
  // Each step lays the text out anew, since a smaller scale moves the line breaks. The clamp to
  // `smallest` ends the loop after 12 steps at most, as 0.94 to the 12th is below one half.
  while (scale > smallest && !Fits(lines, rect, scale)) {
    scale = std::max(scale * 0.94f, smallest);
    lines = Layout(chars, rect.width, scale);
  }

  const float lineHeight = atlas_.LineHeight() * scale;
  const float total = lineHeight * static_cast<float>(lines.size());
  const Alignment align = label.GetAlignment();
  // The fraction shares out the free height: with 100 high, 40 of text and a fraction of 0.5, the
  // top is 70 above rect.y, leaving 30 on both sides. Text taller than the rectangle makes the
  // free height negative and sticks out instead.
  const float top = rect.y + total + (rect.height - total) * VerticalFraction(align);
  for (size_t l = 0; l < lines.size(); ++l) {
    float x = rect.x + (rect.width - lines[l].width) * HorizontalFraction(align) + offset.x;
    const float baseline = top - atlas_.Ascent() * scale - lineHeight * static_cast<float>(l) + offset.y;
    for (size_t i = lines[l].begin; i < lines[l].end; ++i) {
      const Glyph& g = atlas_.GlyphFor(chars[i].codepoint);
      // A line's first character has no neighbour to kern with, just as in Layout.
      if (i > lines[l].begin) x += atlas_.Kerning(chars[i - 1].codepoint, chars[i].codepoint) * scale;
      if (g.visible)
        Quad(place, {x + g.x0 * scale, baseline + g.y0 * scale, (g.x1 - g.x0) * scale, (g.y1 - g.y0) * scale},
             {g.u0, g.v0}, {g.u1, g.v1}, chars[i].color, Vector4(1.0f, outline, softness, 0.0f));
      x += g.advance * scale;
    }
  }
}

// Lines break at newlines and, when a line outgrows the width, at its last space.
std::vector<UiPass::Line> UiPass::Layout(const std::vector<Char>& chars, float maxWidth, float scale) {
  // With a width of 50 and every character 10 wide without kerning, "abc def" breaks at the "e":
  // the first line is "abc" with width 30, and the "d" starts the next one.
  std::vector<Line> lines;
  size_t begin = 0, lastSpace = std::string::npos;
  float width = 0.0f, widthAtSpace = 0.0f;
  for (size_t i = 0; i < chars.size(); ++i) {
    const uint32_t cp = chars[i].codepoint;
    if (cp == '\n') {
      lines.push_back({begin, i, width});
      begin = i + 1;
      width = 0.0f;
      lastSpace = std::string::npos;
      continue;
    }
    float advance = atlas_.GlyphFor(cp).advance * scale;
    if (i > begin) advance += atlas_.Kerning(chars[i - 1].codepoint, cp) * scale;
    if (cp == ' ') {
      lastSpace = i;
      widthAtSpace = width;
    }
    // A space does not trigger a break itself; the letter after it does. A word with no space
    // before it on its line stays whole and runs past the width, which Fits then reports.
    if (width + advance > maxWidth && lastSpace != std::string::npos && cp != ' ') {
      // The line ends before the space, which belongs to neither line and adds nothing to the
      // width used for alignment.
      lines.push_back({begin, lastSpace, widthAtSpace});
      begin = lastSpace + 1;
      lastSpace = std::string::npos;
      width = 0.0f;
      // The unfinished word moves to the new line, so its letters up to this one are measured
      // again.
      for (size_t k = begin; k < i; ++k) width += atlas_.GlyphFor(chars[k].codepoint).advance * scale;
      advance = atlas_.GlyphFor(cp).advance * scale;
    }
    width += advance;
  }
  // Added even when empty, so there is at least one line, and a closing newline counts as a line
  // of its own.
  lines.push_back({begin, chars.size(), width});
  return lines;
}

// Half a pixel of slack in both directions keeps rounding from shrinking text that just fits.
bool UiPass::Fits(const std::vector<Line>& lines, const Rect& rect, float scale) const {
  for (const Line& line : lines)
    if (line.width > rect.width + 0.5f) return false;
  return atlas_.LineHeight() * scale * static_cast<float>(lines.size()) <= rect.height + 0.5f;
}

// Has to be called before a graphic adds its vertices. The flush comes before the assignment
// because Flush binds texture_, and the waiting vertices belong to the old one.
void UiPass::Use(GLuint texture) {
  if (texture == texture_) return;
  Flush();
  texture_ = texture;
}

void UiPass::Quad(const glm::mat3& place, Rect r, Vector2 uv0, Vector2 uv1, const Color& color,
                  const Vector4& params) {
  const Corner c[4] = {{{r.x, r.y}, uv0},
                       {{r.x + r.width, r.y}, {uv1.x, uv0.y}},
                       {{r.x + r.width, r.y + r.height}, uv1},
                       {{r.x, r.y + r.height}, {uv0.x, uv1.y}}};
  // Two triangles that share the diagonal from the lower left to the upper right corner.
  for (int i : {0, 1, 2, 0, 2, 3}) Vertex(place, c[i], color, params);
}

void UiPass::Triangle(const glm::mat3& place, const Corner& a, const Corner& b, const Corner& c, const Color& color) {
  for (const Corner* k : {&a, &b, &c}) Vertex(place, *k, color, Vector4(0.0f));
}

// The placement is applied here rather than in a uniform, so graphics turned or scaled differently
// can share a batch.
void UiPass::Vertex(const glm::mat3& place, const Corner& corner, const Color& color, const Vector4& params) {
  const Vector2 p = Vector2(place * glm::vec3(corner.position, 1.0f));
  vertices_.insert(vertices_.end(), {p.x, p.y, corner.uv.x, corner.uv.y, color.r, color.g, color.b, color.a, params.x,
                                     params.y, params.z, params.w});
}

// Relies on the program and blending that Draw has set; an empty batch costs no GL call.
void UiPass::Flush() {
  if (vertices_.empty()) return;
  state_.BindTexture(texture_);
  buffer_.Draw(vertices_);
  vertices_.clear();
}

}  // namespace engine::gl
