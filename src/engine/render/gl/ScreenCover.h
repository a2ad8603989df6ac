#pragma once
#include <vector>

#include "engine/math/Math.h"

namespace engine {
class Mesh;
}

namespace engine::gl {

/// A rectangle of whole pixels, from the frame's lower left as GL counts them.
struct PixelBox {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool Empty() const { return width <= 0 || height <= 0; }
};

/// Which pixels of a frame surely have a mesh drawn over every one of their samples, worked
/// out on the processor from the screen outlines of meshes that cover the convex hull of
/// their corners (closed convex solids and flat convex quads). The backdrop need then be
/// drawn only over what is left. The answer errs one way only: a pixel is counted as covered
/// only when it lies well inside an outline, so a pixel a driver may leave open (at a seam
/// between two meshes, or within rounding of an edge) is always counted as open.
class ScreenCover {
public:
  ScreenCover(int width, int height);

  /// The mesh's distinct corners when its triangles cover their convex hull from every side
  /// (a closed convex solid, or two triangles making a flat convex quad); empty otherwise,
  /// and for meshes of more corners than are worth the outline.
  static std::vector<Vector3> ConvexCorners(const Mesh& mesh);

  /// Adds the outline of `corners` (a mesh's convex corners) drawn with `clipFromLocal`. An
  /// outline reaching behind the near plane, to the far plane, or far past the frame's edges
  /// (where drawing clips triangles and edges may no longer meet exactly) is left out.
  void AddConvex(const std::vector<Vector3>& corners, const glm::mat4& clipFromLocal);

  /// The smallest box holding every pixel that may be left open; empty when none is.
  PixelBox Uncovered() const;

private:
  // A convex outline as the half-planes a*x + b*y <= c (a, b of unit length), each edge
  // already moved inward by the margin.
  struct Edge {
    float a, b, c;
  };
  using Outline = std::vector<Edge>;

  int width_;
  int height_;
  std::vector<Outline> outlines_;
};

}  // namespace engine::gl
