#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/gl/ScreenCover.h"

using namespace engine;
using engine::gl::PixelBox;
using engine::gl::ScreenCover;

namespace {

Mesh Made(std::vector<Vector3> vertices, std::vector<int> triangles) {
  Mesh mesh;
  mesh.SetVertices(std::move(vertices));
  EXPECT_TRUE(mesh.SetTriangles(std::move(triangles)));
  return mesh;
}

// A rectangle of clip space at depth z, as two triangles: x0..x1 by y0..y1.
std::vector<Vector3> Rect(float x0, float x1, float y0, float y1, float z = 0.0f) {
  return {{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
}

}  // namespace

TEST(ScreenCover, OutlinesOnlyMeshesThatCoverTheirHull) {
  const Mesh box = *Mesh::BuiltIn("Box");
  Mesh openBox = box;
  std::vector<int> lidless(box.Triangles().begin(), box.Triangles().end() - 6);
  ASSERT_TRUE(openBox.SetTriangles(lidless));
  const std::pair<const char*, Mesh> cases[] = {
      {"box", box},
      {"quad", *Mesh::BuiltIn("Quad")},
      {"box without one face", openBox},
      // A dart: one corner inside the triangle of the other three.
      {"concave quad", Made({{0, 0, 0}, {2, 0, 0}, {1, 0.5f, 0}, {1, 2, 0}}, {0, 1, 2, 0, 2, 3})},
      // Two triangles on one side of the quad overlap and leave a corner of it open.
      {"quad split along a side", Made({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 3})},
      {"bent quad", Made({{0, 0, 0}, {1, 0, 0}, {1, 1, 0.3f}, {0, 1, 0}}, {0, 1, 2, 0, 2, 3})},
      {"sphere", *Mesh::BuiltIn("Sphere")},
  };
  const size_t expected[] = {8, 4, 0, 0, 0, 0, 0};
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(ScreenCover::ConvexCorners(cases[i].second).size(), expected[i]) << cases[i].first;
}

TEST(ScreenCover, LeavesOpenWhatNoOutlineSurelyCovers) {
  struct Case {
    const char* name;
    std::vector<std::vector<Vector3>> outlines;
    PixelBox open;
  };
  // A frame of 100 x 50 pixels; clip space is the frame's own (x = -1 its left edge).
  const Case cases[] = {
      {"nothing drawn", {}, {0, 0, 100, 50}},
      {"one outline past every edge", {Rect(-2, 2, -2, 2)}, {}},
      {"the left half", {Rect(-2, 0, -2, 2)}, {50, 0, 50, 50}},
      {"halves meeting between pixels", {Rect(-2, 0, -2, 2), Rect(0, 2, -2, 2)}, {}},
      // A seam through pixel centres: the driver may give those samples to either side.
      {"halves meeting on pixel centres", {Rect(-2, 0.01f, -2, 2), Rect(0.01f, 2, -2, 2)}, {50, 0, 1, 50}},
      {"the lower half and the right half", {Rect(-2, 2, -2, 0), Rect(0, 2, -2, 2)}, {0, 25, 50, 25}},
      {"behind the near plane", {Rect(-2, 2, -2, 2, -1.5f)}, {0, 0, 100, 50}},
      {"on the far plane", {Rect(-2, 2, -2, 2, 1.0f)}, {0, 0, 100, 50}},
      {"far past the frame", {Rect(-40, 40, -40, 40)}, {0, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    ScreenCover cover(100, 50);
    for (const auto& corners : c.outlines) cover.AddConvex(corners, glm::mat4(1.0f));
    const PixelBox open = cover.Uncovered();
    EXPECT_EQ(open.x, c.open.x) << c.name;
    EXPECT_EQ(open.y, c.open.y) << c.name;
    EXPECT_EQ(open.width, c.open.width) << c.name;
    EXPECT_EQ(open.height, c.open.height) << c.name;
  }
}
