/*
 * Checks the world-space boxes that renderers report, the points of line renderers, and sprites
 * from content or built in. Each kind of renderer gets its box from what it draws: a mesh, a list
 * of points, or a sprite's rectangle and pivot. With nothing to draw, the box shrinks to the
 * object's position. Refused points and missing sprites are checked through the log.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderContent.h"

using namespace engine;
using rendertest::RenderContent;

namespace {

// Extents are half sizes, measured from the centre.
void ExpectBounds(const Bounds& actual, const Vector3& center, const Vector3& extents, const char* what) {
  EXPECT_NEAR(glm::length(actual.center - center), 0.0f, 1e-4f) << what;
  EXPECT_NEAR(glm::length(actual.extents - extents), 0.0f, 1e-4f) << what;
}

}  // namespace

TEST(Renderer, BoundsAreWorldBoxesOfWhatIsDrawn) {
  Runtime rt;
  SceneObject& block = rt.CreateObject("Block");
  block.GetTransform().SetPosition({5, 0, 0});
  block.GetTransform().SetEulerAngles({0, 90, 0});
  block.GetTransform().SetLocalScale({2, 1, 1});
  block.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Box());
  // The scale makes the half sizes 1, 0.5 and 0.5, and the quarter turn about y swaps x and z,
  // giving 0.5, 0.5 and 1.
  ExpectBounds(block.AddComponent<MeshRenderer>().GetBounds(), {5, 0, 0}, {0.5f, 0.5f, 1}, "a turned, stretched box");

  SceneObject& bare = rt.CreateObject("Bare");
  bare.GetTransform().SetPosition({1, 2, 3});
  ExpectBounds(bare.AddComponent<MeshRenderer>().GetBounds(), {1, 2, 3}, {0, 0, 0}, "no mesh: a point");

  SceneObject& lineHolder = rt.CreateObject("Line");
  lineHolder.GetTransform().SetPosition({0, 3, 0});
  auto& line = lineHolder.AddComponent<LineRenderer>();
  // Zero widths leave the box covering just the points, with no thickness added.
  line.SetStartWidth(0.0f);
  line.SetEndWidth(0.0f);
  line.SetPositionCount(2);
  // Point 0 stays at the origin, so the box runs from x 0 to 1. The holder's height of 3 has no
  // effect on world-space points.
  line.SetPosition(1, {1, 0, 0});
  ExpectBounds(line.GetBounds(), {0.5f, 0, 0}, {0.5f, 0, 0}, "world-space points");
  // The same stored points are now read as local, which lifts the box by the holder's height.
  line.SetUseWorldSpace(false);
  ExpectBounds(line.GetBounds(), {0.5f, 3, 0}, {0.5f, 0, 0}, "local points follow the object");
  EXPECT_EQ(line.WorldPosition(1), Vector3(1, 3, 0));

  auto& sign = rt.CreateObject("Sign").AddComponent<SpriteRenderer>();
  // 200 by 100 pixels come out as 2 by 1 units, or 100 pixels to a unit. A pivot of (0, 0) puts
  // the object at the lower left corner of the box.
  sign.SetSprite(Sprite::Create(Texture::White(), {0, 0, 200, 100}, {0, 0}));
  ExpectBounds(sign.GetBounds(), {1, 0.5f, 0}, {1, 0.5f, 0}, "a sprite from its pivot");
  // The box now runs from x -2 to 0, because the flip turns about the pivot and not about the
  // picture's centre.
  sign.SetFlipX(true);
  ExpectBounds(sign.GetBounds(), {-1, 0.5f, 0}, {1, 0.5f, 0}, "mirrored about the pivot");
}

TEST(Renderer, LinePointsOutOfRangeAreRefused) {
  Runtime rt;
  auto& line = rt.CreateObject("Aim").AddComponent<LineRenderer>();
  line.SetPositionCount(2);
  // Two points allow indices 0 and 1. The refused call leaves both points as they were.
  line.SetPosition(2, {1, 1, 1});
  EXPECT_TRUE(Log::Contains("LineRenderer on 'Aim': no point 2 among 2"));
  line.SetPosition(1, {1, 1, 1});
  // Growing the line keeps the points already set and adds new ones at the origin.
  line.SetPositionCount(3);
  EXPECT_EQ(line.Positions(), (std::vector<Vector3>{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}));
  // A negative count is taken as zero.
  line.SetPositionCount(-1);
  EXPECT_EQ(line.PositionCount(), 0);
}

TEST_F(RenderContent, SpritesLoadFromTextureRectanglesOrByName) {
  SceneObject& sign = Spawn("templates/Sign");
  auto sprite = sign.GetComponent<SpriteRenderer>()->GetSprite();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->Rect(), (PixelRect{1, 0, 2, 2}));
  EXPECT_EQ(sprite->Pivot(), Vector2(0, 0));
  EXPECT_EQ(sprite->GetTexture()->Name(), "textures/Dot");
  EXPECT_EQ(sign.GetComponent<SpriteRenderer>()->GetColor(), (Color{1, 1, 0, 1}));
  // Built-in sprites are shared, so loading by name must give the very same object.
  EXPECT_EQ(sign.Find("Plain")->GetComponent<SpriteRenderer>()->GetSprite(), Sprite::White());
  auto whole = sign.Find("Whole")->GetComponent<SpriteRenderer>()->GetSprite();
  EXPECT_EQ(whole->Rect(), (PixelRect{0, 0, 3, 2})) << "a texture by itself is the whole picture";
  EXPECT_FALSE(whole->HasBorder());
  EXPECT_EQ(sign.Find("Plate")->GetComponent<SpriteRenderer>()->GetSprite(), Sprite::Plate());
  EXPECT_EQ(sign.Find("Framed")->GetComponent<SpriteRenderer>()->GetSprite()->Border(), Vector4(1, 0, 1, 0));

  EXPECT_EQ(Resources::LoadTemplate("templates/BadSprite"), nullptr);
  EXPECT_TRUE(Log::Contains("templates/BadSprite.json: /components/0/sprite: no sprite or texture 'textures/Missing'"));
}

// The UI's plate: a white rounded rectangle with a darker lip, bordered past its corners.
TEST(Renderer, ThePlateSpriteIsARoundedRectangleThatStretchesByItsBorder) {
  Runtime rt;
  auto plate = Sprite::Plate();
  const auto& texture = *plate->GetTexture();
  const int last = Texture::kPlateSize - 1;
  // One number fills all four sides, so the plate has the same border all round.
  EXPECT_EQ(plate->Border(), Vector4(static_cast<float>(Texture::kPlateBorder)));
  EXPECT_GT(Texture::kPlateBorder * 2, 34) << "the border holds the corner's curve";
  for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
    EXPECT_EQ(texture.GetPixel(x, y).a, 0.0f) << "corner " << x << "," << y;
  EXPECT_EQ(texture.GetPixel(last / 2, last / 2), Color::White());
  // Pixel rows count from the bottom here, so the last row is the top edge and row 2 lies in the
  // lip.
  EXPECT_EQ(texture.GetPixel(last / 2, last).a, 1.0f) << "the straight top edge is solid";
  EXPECT_LT(texture.GetPixel(last / 2, 2).r, 0.9f) << "the lip along the bottom";
}
