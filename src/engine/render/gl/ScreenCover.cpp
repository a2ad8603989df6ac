#include "engine/render/gl/ScreenCover.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <utility>

#include "engine/render/Mesh.h"

namespace engine::gl {
namespace {

// More corners than this and the outline costs more than it could save.
constexpr size_t kMaxCorners = 64;
// A pixel's multisamples lie within 0.4 of its centre; the rest allows for drivers snapping
// corners to a sub-pixel grid and for rounding here.
constexpr float kMargin = 0.45f;
// Outlines whose corners lie farther out than this many frames from the centre are left out.
constexpr float kMaxReach = 16.0f;

float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The convex hull, counter-clockwise, without collinear points.
std::vector<Vector2> Hull(std::vector<Vector2> points) {
  std::sort(points.begin(), points.end(), [](const Vector2& a, const Vector2& b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
  });
  if (points.size() < 3) return {};
  std::vector<Vector2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
    hull[k++] = points[i];
  }
  hull.resize(k - 1);
  return hull;
}

struct Corners {
  std::vector<Vector3> positions;
  std::vector<std::array<size_t, 3>> triangles;  // into positions
};

// Merges corners at the same position, so that faces with normals of their own still share edges.
bool Distinct(const Mesh& mesh, Corners& out) {
  const auto& vertices = mesh.Vertices();
  const auto& indices = mesh.Triangles();
  std::vector<size_t> merged(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    auto at = std::find(out.positions.begin(), out.positions.end(), vertices[i]);
    if (at == out.positions.end()) {
      if (out.positions.size() == kMaxCorners) return false;
      at = out.positions.insert(out.positions.end(), vertices[i]);
    }
    merged[i] = static_cast<size_t>(at - out.positions.begin());
  }
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    std::array<size_t, 3> t{};
    for (int k = 0; k < 3; ++k) {
      const int index = indices[i + static_cast<size_t>(k)];
      if (index < 0 || static_cast<size_t>(index) >= vertices.size()) return false;
      t[static_cast<size_t>(k)] = merged[static_cast<size_t>(index)];
    }
    out.triangles.push_back(t);
  }
  return !out.triangles.empty();
}

float Extent(const std::vector<Vector3>& positions) {
  Vector3 lo = positions.front(), hi = positions.front();
  for (const Vector3& p : positions) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return glm::length(hi - lo);
}

// Every edge between two triangles, none open, and no corner outside any face's plane.
bool ClosedConvex(const Corners& c, float tolerance) {
  std::map<std::pair<size_t, size_t>, int> edges;
  for (const auto& t : c.triangles)
    for (int k = 0; k < 3; ++k) {
      const size_t a = t[static_cast<size_t>(k)], b = t[static_cast<size_t>((k + 1) % 3)];
      ++edges[{std::min(a, b), std::max(a, b)}];
    }
  for (const auto& [edge, count] : edges)
    if (count != 2) return false;
  Vector3 centre(0.0f);
  for (const Vector3& p : c.positions) centre += p;
  centre /= static_cast<float>(c.positions.size());
  for (const auto& t : c.triangles) {
    const Vector3& a = c.positions[t[0]];
    Vector3 normal = glm::cross(c.positions[t[1]] - a, c.positions[t[2]] - a);
    const float length = glm::length(normal);
    if (length <= tolerance * tolerance) continue;
    normal /= length;
    const float inward = glm::dot(normal, centre - a) > 0.0f ? 1.0f : -1.0f;
    for (const Vector3& p : c.positions)
      if (glm::dot(normal, p - a) * inward < -tolerance) return false;
  }
  return true;
}

// Two triangles on one plane sharing a diagonal of the convex quad of their four corners.
bool FlatQuad(const Corners& c, float tolerance) {
  if (c.positions.size() != 4 || c.triangles.size() != 2) return false;
  const auto& t0 = c.triangles[0];
  const auto& t1 = c.triangles[1];
  int shared = 0;
  for (size_t a : t0) shared += std::count(t1.begin(), t1.end(), a) > 0 ? 1 : 0;
  if (shared != 2) return false;
  const Vector3& o = c.positions[t0[0]];
  Vector3 normal = glm::cross(c.positions[t0[1]] - o, c.positions[t0[2]] - o);
  const float length = glm::length(normal);
  if (length <= tolerance * tolerance) return false;
  normal /= length;
  for (const Vector3& p : c.positions)
    if (std::abs(glm::dot(normal, p - o)) > tolerance) return false;
  // In the plane: the quad is convex when its hull keeps all four corners, and the shared
  // edge is a diagonal when the two corners of only one triangle each lie on its two sides.
  const Vector3 u = glm::normalize(c.positions[t0[1]] - o), v = glm::cross(normal, u);
  std::vector<Vector2> flat;
  for (const Vector3& p : c.positions) flat.emplace_back(glm::dot(p - o, u), glm::dot(p - o, v));
  if (Hull(flat).size() != 4) return false;
  size_t ends[2], lone[2];
  int e = 0, l = 0;
  for (size_t i = 0; i < 4; ++i) {
    const bool in0 = std::count(t0.begin(), t0.end(), i) > 0, in1 = std::count(t1.begin(), t1.end(), i) > 0;
    if (in0 && in1) ends[e++] = i;
    else lone[l++] = i;
  }
  if (e != 2 || l != 2) return false;
  const float s0 = Cross(flat[ends[0]], flat[ends[1]], flat[lone[0]]);
  const float s1 = Cross(flat[ends[0]], flat[ends[1]], flat[lone[1]]);
  return s0 * s1 < 0.0f;
}

}  // namespace

ScreenCover::ScreenCover(int width, int height) : width_(width), height_(height) {}

std::vector<Vector3> ScreenCover::ConvexCorners(const Mesh& mesh) {
  Corners c;
  if (!Distinct(mesh, c) || c.positions.size() < 3) return {};
  const float tolerance = Extent(c.positions) * 1e-5f;
  if (tolerance <= 0.0f) return {};
  if (ClosedConvex(c, tolerance) || FlatQuad(c, tolerance)) return c.positions;
  return {};
}

void ScreenCover::AddConvex(const std::vector<Vector3>& corners, const glm::mat4& clipFromLocal) {
  if (corners.size() < 3) return;
  std::vector<Vector2> screen;
  screen.reserve(corners.size());
  for (const Vector3& corner : corners) {
    const Vector4 clip = clipFromLocal * Vector4(corner, 1.0f);
    // Depth must stay short of the far plane's, where the backdrop lies.
    if (!(clip.w > 0.0f) || clip.z <= -clip.w || clip.z >= clip.w * (1.0f - 1e-5f)) return;
    const float x = clip.x / clip.w, y = clip.y / clip.w;
    if (!(std::abs(x) <= kMaxReach && std::abs(y) <= kMaxReach)) return;
    screen.emplace_back((x + 1.0f) * 0.5f * static_cast<float>(width_), (y + 1.0f) * 0.5f * static_cast<float>(height_));
  }
  const std::vector<Vector2> hull = Hull(std::move(screen));
  if (hull.size() < 3) return;
  Outline outline;
  for (size_t i = 0; i < hull.size(); ++i) {
    const Vector2& p = hull[i];
    const Vector2& q = hull[(i + 1) % hull.size()];
    // Counter-clockwise, so this normal points out of the outline.
    Vector2 n(q.y - p.y, p.x - q.x);
    const float length = glm::length(n);
    if (length <= 0.0f) continue;
    n /= length;
    outline.push_back({n.x, n.y, glm::dot(n, p) - kMargin});
  }
  outlines_.push_back(std::move(outline));
}

PixelBox ScreenCover::Uncovered() const {
  int x0 = width_, x1 = -1, y0 = height_, y1 = -1;
  std::vector<std::pair<float, float>> spans;
  for (int row = 0; row < height_; ++row) {
    const float y = static_cast<float>(row) + 0.5f;
    spans.clear();
    for (const Outline& outline : outlines_) {
      float lo = -INFINITY, hi = INFINITY;
      for (const Edge& e : outline) {
        const float rest = e.c - e.b * y;
        if (e.a > 1e-6f) hi = std::min(hi, rest / e.a);
        else if (e.a < -1e-6f) lo = std::max(lo, rest / e.a);
        else if (rest < 0.0f) hi = -INFINITY;
      }
      if (lo <= hi) spans.emplace_back(std::max(lo, -1.0f), std::min(hi, static_cast<float>(width_) + 1.0f));
    }
    std::sort(spans.begin(), spans.end());
    // Pixel centres x + 0.5 from the left; `reach` is the first centre not yet covered.
    int reach = 0;
    for (const auto& [lo, hi] : spans) {
      if (reach >= width_) break;
      if (lo > static_cast<float>(reach) + 0.5f) {
        x0 = std::min(x0, reach);
        x1 = std::max(x1, std::min(width_ - 1, static_cast<int>(std::ceil(lo - 0.5f)) - 1));
        y0 = std::min(y0, row);
        y1 = std::max(y1, row);
      }
      if (hi >= static_cast<float>(reach) + 0.5f) reach = std::max(reach, static_cast<int>(std::floor(hi - 0.5f)) + 1);
    }
    if (reach < width_) {
      x0 = std::min(x0, reach);
      x1 = width_ - 1;
      y0 = std::min(y0, row);
      y1 = std::max(y1, row);
    }
  }
  if (x1 < x0 || y1 < y0) return {};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace engine::gl
