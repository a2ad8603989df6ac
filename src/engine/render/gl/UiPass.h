#pragma once
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/math/Math.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/GpuCache.h"
#include "engine/ui/Rect.h"

namespace engine {
class Image;
class RawImage;
class TextLabel;
class Graphic;
}  // namespace engine

namespace engine::gl {

/// Draws the root canvases over the frame in screen pixels (the screen's size, scaled onto
/// the frame): images (stretched, bordered plates, filled bars and dials), raw images and
/// text labels with their colour runs, in the UI's draw order. Consecutive elements on one
/// texture share a draw call.
class UiPass {
public:
  UiPass(GlState& state, GpuCache& cache, GlyphAtlas& atlas);

  void Draw();

private:
  struct Corner {
    Vector2 position;
    Vector2 uv;
  };
  struct Char {
    uint32_t codepoint;
    Color color;
  };
  struct Line {
    size_t begin;
    size_t end;
    float width;
  };

  void DrawImage(const Image& image, const glm::mat3& place, const Color& color);
  void DrawRawImage(const RawImage& image, const glm::mat3& place, const Color& color);
  void DrawText(const TextLabel& label, const glm::mat3& place, const Color& color);
  void DrawTextLayer(const TextLabel& label, const glm::mat3& place, const Vector2& offset,
                     const Color* overrideColor, float outline, float softness);
  std::vector<Line> Layout(const std::vector<Char>& chars, float maxWidth, float scale);
  bool Fits(const std::vector<Line>& lines, const Rect& rect, float scale) const;
  void Use(GLuint texture);
  void Quad(const glm::mat3& place, Rect rect, Vector2 uv0, Vector2 uv1, const Color& color,
            const Vector4& params = Vector4(0.0f));
  void Triangle(const glm::mat3& place, const Corner& a, const Corner& b, const Corner& c, const Color& color);
  void Vertex(const glm::mat3& place, const Corner& corner, const Color& color, const Vector4& params);
  void Flush();

  GlState& state_;
  GpuCache& cache_;
  GlyphAtlas& atlas_;
  Program program_;
  StreamBuffer buffer_;
  std::vector<float> vertices_;
  GLuint texture_ = 0;
};

/// Where a graphic's own rectangle is drawn: the scale and turn of the transforms of its
/// object and of the UI objects above it, each about its rectangle's pivot.
glm::mat3 PlacementOf(const Graphic& graphic);

}  // namespace engine::gl
