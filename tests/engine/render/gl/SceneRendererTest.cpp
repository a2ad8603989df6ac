#include "engine/render/SceneRenderer.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Texture.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

using namespace engine;
using rendertest::Draw;
using rendertest::PixelFromBottom;

namespace {

namespace fs = std::filesystem;

Color Hex(const char* text) {
  Color c;
  ParseColor(text, c);
  return c;
}

// Each call makes its own material, so colouring one object leaves the others alone. The object is
// returned so that a caller can go on to turn or scale it in the same statement.
SceneObject& Solid(Runtime& rt, const char* name, std::shared_ptr<Mesh> mesh, const Vector3& at, const char* color) {
  SceneObject& o = rt.CreateObject(name);
  o.GetTransform().SetPosition(at);
  o.AddComponent<MeshFilter>().SetSharedMesh(std::move(mesh));
  auto material = std::make_shared<Material>();
  material->SetColor(Hex(color));
  o.AddComponent<MeshRenderer>().SetSharedMaterial(material);
  return o;
}

// Every camera made here carries the main camera tag, so a test with two of them has to tell them
// apart by depth.
Camera& MakeCamera(Runtime& rt, const Vector3& at, const Vector3& euler, const char* background) {
  SceneObject& o = rt.CreateObject("Camera");
  o.SetTag(Camera::kMainCameraTag);
  o.GetTransform().SetPosition(at);
  o.GetTransform().SetEulerAngles(euler);
  Camera& camera = o.AddComponent<Camera>();
  camera.SetBackgroundColor(Hex(background));
  return camera;
}

SceneObject& MakeCanvas(Runtime& rt, const char* name, int sortOrder = 0) {
  SceneObject& o = rt.CreateObject(name);
  o.AddComponent<RectTransform>();
  o.AddComponent<Canvas>().SetSortOrder(sortOrder);
  return o;
}

// A child element placed on the screen rectangle (x, y, w, h) of a full-screen parent.
SceneObject& Element(Runtime& rt, SceneObject& parent, const char* name, const Rect& at) {
  SceneObject& o = rt.CreateObject(name, &parent);
  auto& rect = o.AddComponent<RectTransform>();
  // With both anchors and the pivot at the parent's bottom-left corner, the size delta is the size
  // itself and the anchored position is the element's own bottom-left corner. The rectangle {30,
  // 24, 120, 44} thus covers x 30 to 150 and y 24 to 68.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta(at.Size());
  rect.SetAnchoredPosition(at.Min());
  return o;
}

// The content folder must be given without a trailing slash: parent_path of "a/b" is "a", but of
// "a/b/" it is "a/b".
fs::path ReferenceFolder() { return fs::path(RAGFLING_CONTENT_DIR).parent_path() / "tests/engine/render/gl/data"; }

// Asks for a lead over both other channels, not for an exact value, so shaded reds pass while
// white and grey do not. (200, 130, 130) passes; (200, 140, 100) fails, as 200 is not above 140 +
// 60.
bool Reddish(const rendertest::Rgb& c) { return c.r > c.g + 60 && c.r > c.b + 60; }
// The lead over green is only 30, so a blue with a good share of green still counts: (40, 80, 120)
// passes.
bool Bluish(const rendertest::Rgb& c) { return c.b > c.r + 60 && c.b > c.g + 30; }

}  // namespace

// A small scene with a piece of everything the renderer draws, against a stored picture.
// Regenerate the picture after a deliberate change of the look with
// RAGFLING_WRITE_REFERENCE=1 and look at it before committing it.
TEST(SceneRenderer, DrawsAKnownSceneAsItsReferencePicture) {
  Runtime rt;
  Screen::SetResolution(180, 320);
  MakeCamera(rt, {0, 2.2f, -6}, {12, 0, 0}, "#5A8FC8");
  SceneObject& key = rt.CreateObject("Key");
  key.GetTransform().SetEulerAngles({50, 30, 0});
  key.AddComponent<Light>().SetType(LightType::Directional);
  // Turned about y so that the camera looks towards an edge and not flat onto one face.
  Solid(rt, "Box", Mesh::Box(), {-0.9f, 0.5f, 0}, "#E8553A").GetTransform().SetEulerAngles({0, 30, 0});
  Solid(rt, "Ball", Mesh::Sphere(), {0.9f, 0.5f, 0.4f}, "#3A7BE8");
  Solid(rt, "Pill", Mesh::Capsule(), {0, 1.0f, 1.5f}, "#F2C230").GetTransform().SetLocalScale({0.6f, 0.5f, 0.6f});
  SceneObject& aim = rt.CreateObject("Aim");
  auto& line = aim.AddComponent<LineRenderer>();
  // Bent in the middle and placed at z -1.2, between the camera at z -6 and the solids, whose
  // centres lie at z 0 and beyond.
  line.SetPositions({{-1.5f, 0.05f, -1.2f}, {0, 0.6f, -1.2f}, {1.5f, 0.05f, -1.2f}});
  line.SetStartColor(Hex("#FFFFFF"));
  line.SetEndColor(Hex("#FF3366"));
  SceneObject& mark = rt.CreateObject("Mark");
  mark.GetTransform().SetPosition({0, 2.2f, 0});
  auto& sprite = mark.AddComponent<SpriteRenderer>();
  sprite.SetSprite(Sprite::Plate());
  sprite.SetColor(Hex("#7CFC00"));
  auto& sparks = rt.CreateObject("Sparks").AddComponent<ParticleSystem>();
  sparks.GetTransform().SetPosition({-1.2f, 1.6f, 0.5f});
  // No steady emission: the burst alone gives the particles, so their number does not depend on
  // the time simulated. The long lifetime keeps all of them alive through the quarter second
  // below.
  sparks.SetEmissionRate(0.0f);
  sparks.SetBurstCount(24);
  sparks.SetStartLifetime(100.0f);
  sparks.SetStartSize(0.3f);
  sparks.SetStartColor(Hex("#FF40C0"));
  sparks.SetLoop(false);
  sparks.Stop();  // it started on being added, before the burst was set
  sparks.Play();
  // Advances the burst by a fixed time, not by the clock, so the particles have spread equally far
  // in every run.
  sparks.Simulate(0.25f);
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  Element(rt, canvas, "Button", {30, 24, 120, 44}).AddComponent<Image>().SetSprite(Sprite::Plate());
  // Reaches the button's image again as the canvas's last child. This has to come before the label
  // is added, since back() would then be the label, which has no Image.
  canvas.Children().back()->GetComponent<Image>()->SetColor(Hex("#3CB371"));
  auto& label = Element(rt, canvas, "Label", {30, 24, 120, 44}).AddComponent<TextLabel>();
  label.SetText("GO <color=#FFD700>1</color>");
  label.SetFontSize(28);

  const FrameImage frame = Draw(180, 320);
  ASSERT_FALSE(frame.Empty());
  const fs::path reference = ReferenceFolder() / "SceneReference.png";
  // Any value of the variable counts, even 0, since only its presence is tested. The picture just
  // written is then read back and compared like a stored one.
  if (std::getenv("RAGFLING_WRITE_REFERENCE")) {
    std::string error;
    ASSERT_TRUE(frame.WritePng(reference, error)) << error;
  }
  auto expected = FrameImage::ReadPng(reference);
  ASSERT_TRUE(expected) << "no reference picture at " << reference;
  // Drivers may round a little differently; a real change moves far more pixels by far more.
  const ImageDifference diff = CompareImages(frame, *expected, 24);
  // 180 * 320 / 200 is 288, so up to 287 pixels may differ by more than the threshold of 24. The
  // message is built only on failure, so a passing run keeps no frame.
  EXPECT_LT(diff.pixelsOverThreshold, frame.width * frame.height / 200)
      << "largest channel difference " << diff.maxChannelDelta << "; drawn frame kept at "
      << rendertest::KeepForInspection(frame, "scene-reference-actual");
}

TEST(SceneRenderer, FilledImagesShowTheirShareFromTheirOrigin) {
  struct Case {
    const char* what;
    FillMethod method;
    // Read together with the method: 0 is the left or the bottom, 1 the right or the top.
    int origin;
    bool clockwise;
    std::vector<Vector2> filled, empty;
  };
  const std::vector<Case> cases = {
      {"horizontal from the left", FillMethod::Horizontal, 0, true, {{20, 50}}, {{80, 50}}},
      {"horizontal from the right", FillMethod::Horizontal, 1, true, {{80, 50}}, {{20, 50}}},
      {"vertical from the bottom", FillMethod::Vertical, 0, true, {{50, 20}}, {{50, 80}}},
      {"vertical from the top", FillMethod::Vertical, 1, true, {{50, 80}}, {{50, 20}}},
      // Half a turn from the bottom: clockwise sweeps through the left, else through the right.
      {"radial clockwise", FillMethod::Radial, 0, true, {{20, 50}}, {{80, 50}}},
      {"radial anticlockwise", FillMethod::Radial, 0, false, {{80, 50}}, {{20, 50}}},
  };
  for (const Case& c : cases) {
    // A new runtime for each case, so that no canvas of the case before is drawn along with this
    // one.
    Runtime rt;
    Screen::SetResolution(100, 100);
    SceneObject& canvas = MakeCanvas(rt, "Canvas");
    auto& image = Element(rt, canvas, "Bar", {0, 0, 100, 100}).AddComponent<Image>();
    image.SetColor(Hex("#FF0000"));
    image.SetType(ImageType::Filled);
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    // Half of 100 puts the edge of the fill at 50. The sample points at 20 and 80 stay 30 pixels
    // clear of it, so a softened edge cannot decide a case.
    image.SetFillAmount(0.5f);
    const FrameImage frame = Draw(100, 100, 0);
    ASSERT_FALSE(frame.Empty());
    for (const Vector2& p : c.filled)
      EXPECT_TRUE(Reddish(PixelFromBottom(frame, int(p.x), int(p.y)))) << c.what << " at " << p.x << "," << p.y;
    for (const Vector2& p : c.empty)
      EXPECT_FALSE(Reddish(PixelFromBottom(frame, int(p.x), int(p.y)))) << c.what << " at " << p.x << "," << p.y;
  }
}

// Root canvases draw by sort order whatever their place in the hierarchy, and a group's
// alpha fades everything below it.
TEST(SceneRenderer, CanvasesDrawBySortOrderAndGroupsFadeTheirElements) {
  Runtime rt;
  Screen::SetResolution(64, 64);
  // Created first but given the higher order: drawing in creation order would leave blue on top,
  // and only the sort order leaves red there.
  SceneObject& top = MakeCanvas(rt, "Top", 1);
  Element(rt, top, "Red", {0, 0, 64, 64}).AddComponent<Image>().SetColor(Hex("#FF0000"));
  SceneObject& bottom = MakeCanvas(rt, "Bottom", 0);
  Element(rt, bottom, "Blue", {0, 0, 64, 64}).AddComponent<Image>().SetColor(Hex("#0000FF"));

  rendertest::Rgb c = PixelFromBottom(Draw(64, 64), 32, 32);
  EXPECT_GT(c.r, 240);
  EXPECT_LT(c.b, 15);

  // The group sits on the canvas object, and the image below it must fade too. Half of red's 255
  // over half of the blue behind it gives about 128 in both channels.
  top.AddComponent<OpacityGroup>().SetAlpha(0.5f);
  c = PixelFromBottom(Draw(64, 64), 32, 32);
  EXPECT_NEAR(c.r, 128, 8);
  EXPECT_NEAR(c.b, 128, 8);
}

TEST(SceneRenderer, TextRunsKeepTheirOwnColours) {
  Runtime rt;
  Screen::SetResolution(400, 100);
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  auto& label = Element(rt, canvas, "Label", {0, 0, 400, 100}).AddComponent<TextLabel>();
  // Both runs hold the same four letters and so are equally wide. In a centred line the colours
  // meet at x 200, the middle of the screen.
  label.SetText("<color=#FF0000>MMMM</color><color=#0000FF>MMMM</color>");
  label.SetFontSize(60);
  const FrameImage frame = Draw(400, 100);
  int redLeft = 0, blueLeft = 0, redRight = 0, blueRight = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 400; ++x) {
      // The tests below give a bool that is added as 0 or 1, and x picks the counter: 199 still
      // belongs to the left half, 200 to the right.
      const auto c = PixelFromBottom(frame, x, y);
      (x < 200 ? redLeft : redRight) += Reddish(c);
      (x < 200 ? blueLeft : blueRight) += Bluish(c);
    }
  // The lower bounds matter as much as the zeros after them: a blank frame would pass the zeros
  // alone.
  EXPECT_GT(redLeft, 300);
  EXPECT_GT(blueRight, 300);
  EXPECT_EQ(blueLeft, 0);
  EXPECT_EQ(redRight, 0);
}

// A camera with a target texture draws into it, and a raw image shows that picture.
TEST(SceneRenderer, ARawImageShowsWhatACameraDrewIntoItsTarget) {
  Runtime rt;
  Screen::SetResolution(100, 100);
  Camera& camera = MakeCamera(rt, {0, 0, -3}, {0, 0, 0}, "#00FF00");
  auto target = std::make_shared<RenderTexture>(64, 64);
  // The camera and the raw image share this one texture. A single Draw must therefore run the
  // camera's pass before the canvas that shows its result.
  camera.SetTargetTexture(target);
  Solid(rt, "Box", Mesh::Box(), {0, 0, 0}, "#FF0000");
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  Element(rt, canvas, "Picture", {0, 0, 100, 100}).AddComponent<RawImage>().SetTexture(target);

  const FrameImage frame = Draw(100, 100);
  // The box in the middle of the view covers the centre, while pixel (3, 3) shows the background
  // the target was cleared to. The scene has no light, so the box is judged by red's lead and not
  // by its brightness.
  const auto centre = PixelFromBottom(frame, 50, 50), corner = PixelFromBottom(frame, 3, 3);
  EXPECT_TRUE(Reddish(centre)) << centre.r << "," << centre.g << "," << centre.b;
  EXPECT_GT(corner.g, 240);
  EXPECT_LT(corner.r, 15);
}

TEST(SceneRenderer, FitRectCentresTheFrameInTheSurface) {
  EXPECT_EQ(SceneRenderer::FitRect(1080, 1920, 1080, 1920), (Rect{0, 0, 1080, 1920}));
  // The surface's height limits the scale: 960 / 1920 is 0.5, less than 1000 / 1080. The frame
  // becomes 540 by 960, and the 460 columns left over are split into 230 on each side.
  EXPECT_EQ(SceneRenderer::FitRect(1080, 1920, 1000, 960), (Rect{230, 0, 540, 960}));
  // Here the width limits it: 540 / 1080 is again 0.5, and the spare height of 2000 - 960 leaves
  // 520 below and above.
  EXPECT_EQ(SceneRenderer::FitRect(1080, 1920, 540, 2000), (Rect{0, 520, 540, 960}));
  // A surface without width gives the empty rectangle.
  EXPECT_EQ(SceneRenderer::FitRect(1080, 1920, 0, 100), Rect{});
}

// Pictures made at run time change after they were first drawn; the next frame shows the change.
TEST(SceneRenderer, AChangedTextureIsDrawnAnew) {
  Runtime rt;
  Screen::SetResolution(32, 32);
  auto picture = std::make_shared<Texture>("Picture", 2, 2);
  picture->Fill(Hex("#FF0000"));
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  Element(rt, canvas, "Picture", {0, 0, 32, 32}).AddComponent<RawImage>().SetTexture(picture);
  // OpenGL calls need a current context, so it is made before the renderer that draws with it.
  ASSERT_TRUE(rendertest::HeadlessContext());
  // One renderer draws both frames, so whatever it keeps of the texture from the first would show
  // in the second.
  SceneRenderer renderer;
  renderer.Render(32, 32);
  EXPECT_TRUE(Reddish(PixelFromBottom(renderer.ReadFrame(), 16, 16)));
  // Changes the pixels inside the same Texture object. A renderer that knew textures by identity
  // alone would go on drawing red.
  picture->Fill(Hex("#0000FF"));
  renderer.Render(32, 32);
  EXPECT_TRUE(Bluish(PixelFromBottom(renderer.ReadFrame(), 16, 16)));
}

// Pop-ups scale their transforms: an element shrinks about its pivot, children with it.
TEST(SceneRenderer, ATransformScaleShrinksAnElementAndItsChildrenAboutItsPivot) {
  Runtime rt;
  Screen::SetResolution(100, 100);
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  SceneObject& popup = Element(rt, canvas, "Popup", {0, 0, 100, 100});
  // Element set the pivot to the corner. Moving it to the middle needs the anchored position moved
  // to (50, 50) as well, so that the popup still covers 0 to 100 before it is scaled.
  popup.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
  popup.GetComponent<RectTransform>()->SetAnchoredPosition({50, 50});
  // Halving about (50, 50) leaves the popup covering 25 to 75 on both axes.
  popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  popup.AddComponent<Image>().SetColor(Hex("#FF0000"));
  auto& child = rt.CreateObject("Inner", &popup).AddComponent<RectTransform>();
  child.SetAnchors({0.5f, 0.5f}, {1, 1});  // the popup's top-right quarter
  rt.Find("Canvas/Popup/Inner")->AddComponent<Image>().SetColor(Hex("#0000FF"));

  // The child's 50 to 100 becomes 50 to 75. So 35 lies in the popup but outside the child, 15
  // outside both, 65 in the child, and 85 only where the child would be without the scale.
  const FrameImage frame = Draw(100, 100, 0);
  EXPECT_TRUE(Reddish(PixelFromBottom(frame, 35, 35)));
  EXPECT_FALSE(Reddish(PixelFromBottom(frame, 15, 15))) << "outside the halved rectangle";
  EXPECT_TRUE(Bluish(PixelFromBottom(frame, 65, 65))) << "the child's quarter, halved with it";
  EXPECT_FALSE(Bluish(PixelFromBottom(frame, 85, 85)));
}

// Attached to the runtime, the renderer draws every frame as its last phase.
TEST(SceneRenderer, AnAttachedRendererDrawsAtTheEndOfEveryFrame) {
  Runtime rt;
  Screen::SetResolution(60, 40);
  ASSERT_TRUE(rendertest::HeadlessContext());
  auto renderer = std::make_shared<SceneRenderer>();
  // The frame is half the screen in each direction. The canvas is still laid out in 60 by 40 units
  // and scaled down, so pixel (15, 10) is its middle.
  rt.Module<RenderSystem>().Attach(renderer, 30, 20);
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  auto& image = Element(rt, canvas, "Fill", {0, 0, 60, 40}).AddComponent<Image>();
  image.SetColor(Hex("#FF0000"));
  rt.Step();
  FrameImage frame = renderer->ReadFrame();
  EXPECT_EQ(frame.width, 30);
  EXPECT_EQ(frame.height, 20);
  EXPECT_TRUE(Reddish(PixelFromBottom(frame, 15, 10)));
  // The change is made between two steps and nothing calls Render, so blue can appear only if the
  // second step draws again.
  image.SetColor(Hex("#0000FF"));
  rt.Step();
  EXPECT_TRUE(Bluish(PixelFromBottom(renderer->ReadFrame(), 15, 10)));
}

// A level's camera of a higher depth takes over the screen from the boot scene's camera,
// whichever comes first in the hierarchy; nothing the lower one sees shows through.
TEST(SceneRenderer, TheScreenCameraOfTheHighestDepthFillsTheScreen) {
  Runtime rt;
  Screen::SetResolution(64, 64);
  // Turned by 180 degrees, it looks along -z, away from the box at z 4. It is also made first, so
  // creation order cannot pass for depth.
  Camera& level = MakeCamera(rt, {0, 1, 0}, {0, 180, 0}, "#30D030");
  level.SetDepth(1);
  MakeCamera(rt, {0, 1, 0}, {0, 0, 0}, "#3050D0");
  // Scaled by 3 to fill the middle of the lower camera's view: anything of that view showing
  // through would turn the sampled pixel red.
  Solid(rt, "Box", Mesh::Box(), {0, 1, 4}, "#FF0000").GetTransform().SetLocalScale(Vector3(3));

  const auto centre = PixelFromBottom(Draw(64, 64), 32, 32);
  EXPECT_FALSE(Reddish(centre)) << "the box is behind the level's camera";
  // The two backgrounds lead in different channels: #30D030 has green 208 over blue 48, #3050D0
  // has blue 208 over green 80.
  EXPECT_GT(centre.g, centre.b) << "the level camera's own sky";
}

// Every directional light of the scene counts, not just the brightest: a face turned away
// from the key is lit by the others.
TEST(SceneRenderer, EachDirectionalLightLightsTheFacesTurnedToIt) {
  Runtime rt;
  Screen::SetResolution(64, 64);
  MakeCamera(rt, {0, 0, -3}, {0, 0, 0}, "#000000");
  Solid(rt, "Box", Mesh::Box(), {0, 0, 0}, "#FFFFFF");
  // Returns the object and not the light, so that a light can be switched off later through its
  // object.
  auto light = [&](const char* name, const Vector3& euler, float intensity) -> SceneObject& {
    SceneObject& o = rt.CreateObject(name);
    o.GetTransform().SetEulerAngles(euler);
    auto& l = o.AddComponent<Light>();
    l.SetType(LightType::Directional);
    l.SetIntensity(intensity);
    return o;
  };
  light("Key", {0, 180, 0}, 1.0f);  // shines along -z: onto the box's far side only
  // Shines along +z, the way the camera looks, and so onto the face in view. It is weaker than the
  // key, so a renderer that used only the brightest light would draw the same pixel with it on or
  // off.
  SceneObject& front = light("Front", {0, 0, 0}, 0.6f);
  light("Top", {90, 0, 0}, 0.3f);

  // The box is white, so the red channel alone can stand for its brightness.
  const int lit = PixelFromBottom(Draw(64, 64), 32, 32).r;
  front.SetActive(false);
  const int unlit = PixelFromBottom(Draw(64, 64), 32, 32).r;
  EXPECT_GT(lit, unlit + 60) << "the second light faces the camera's side of the box";
}

// A label too big for its rectangle shrinks to fit it rather than spilling over its plate.
TEST(SceneRenderer, ALabelTooBigForItsRectangleShrinksIntoIt) {
  Runtime rt;
  Screen::SetResolution(400, 300);
  SceneObject& canvas = MakeCanvas(rt, "Canvas");
  // Covers x 100 to 300 and y 110 to 190, which leaves at least 100 pixels of screen on every side
  // where spilled letters would be seen and counted.
  const Rect box{100, 110, 200, 80};
  auto& label = Element(rt, canvas, "Title", box).AddComponent<TextLabel>();
  label.SetText("WIDE WORDS");
  label.SetFontSize(60);
  const FrameImage frame = Draw(400, 300);
  int inside = 0, outside = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) {
      const auto c = PixelFromBottom(frame, x, y);
      // Only near-white pixels count as text. Blended glyph edges and the background are passed
      // over.
      if (c.r < 200 || c.g < 200 || c.b < 200) continue;
      (box.Contains({float(x), float(y)}) ? inside : outside) += 1;
    }
  // Text must still be there after shrinking; a label that vanished would also have nothing
  // outside.
  EXPECT_GT(inside, 300);
  EXPECT_EQ(outside, 0);
}

// Text placed in the scene faces a camera looking along +z, centred on its object.
TEST(SceneRenderer, WorldTextIsWrittenOnItsObject) {
  Runtime rt;
  Screen::SetResolution(100, 100);
  MakeCamera(rt, {0, 0, -4}, {0, 0, 0}, "#000000");
  SceneObject& sign = rt.CreateObject("Sign");
  // Moved left of the view's middle. Text that started at its object instead of being centred on
  // it would reach further towards the right half, which must stay empty.
  sign.GetTransform().SetPosition({-0.8f, 0, 0});
  auto& text = sign.AddComponent<WorldText>();
  text.SetText("x2");
  text.SetCharacterSize(1.0f);
  text.SetColor(Hex("#FFD700"));
  const FrameImage frame = Draw(100, 100);
  // #FFD700 is (255, 215, 0), so the bounds accept the full colour and drop edges blended half
  // into black. The scene has no light, so the text has to reach this brightness without one.
  auto golden = [](const rendertest::Rgb& c) { return c.r > 200 && c.g > 160 && c.b < 80; };
  int left = 0, right = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) (x < 50 ? left : right) += golden(PixelFromBottom(frame, x, y));
  EXPECT_GT(left, 40) << rendertest::KeepForInspection(frame, "world-text");
  EXPECT_EQ(right, 0) << "centred on its object, left of the middle";
}

// A picture of four coloured quarters drawn as a sprite facing the camera: mirroring in x
// swaps its left and right halves, in y its bottom and top.
TEST(SceneRenderer, ASpriteIsMirroredAcrossTheAxisItsFlipNames) {
  const char* quarters[2][2] = {{"#FF0000", "#0000FF"}, {"#00FF00", "#FFFF00"}};  // [row from bottom][column]
  auto picture = std::make_shared<Texture>("Quarters", 2, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) picture->SetPixel(x, y, Hex(quarters[y][x]));
  struct Case {
    bool flipX, flipY;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << ", flipY " << c.flipY);
    Runtime rt;
    Screen::SetResolution(64, 64);
    MakeCamera(rt, {0, 0, -3}, {0, 0, 0}, "#000000");
    auto& sprite = rt.CreateObject("Sign").AddComponent<SpriteRenderer>();
    sprite.SetSprite(Sprite::Create(picture, {0, 0, 2, 2}, {0.5f, 0.5f}, 1.0f));
    sprite.SetFlipX(c.flipX);
    sprite.SetFlipY(c.flipY);
    const FrameImage frame = Draw(64, 64, 0);
    ASSERT_FALSE(frame.Empty());
    // The middle of each quarter of the sprite on the screen (world +x is the screen's right).
    for (int row = 0; row < 2; ++row)
      for (int column = 0; column < 2; ++column) {
        const rendertest::Rgb seen = PixelFromBottom(frame, column ? 41 : 22, row ? 41 : 22);
        const Color want = Hex(quarters[c.flipY ? 1 - row : row][c.flipX ? 1 - column : column]);
        EXPECT_NEAR(seen.r, int(want.r * 255), 40) << "quarter " << row << "," << column;
        EXPECT_NEAR(seen.g, int(want.g * 255), 40) << "quarter " << row << "," << column;
        EXPECT_NEAR(seen.b, int(want.b * 255), 40) << "quarter " << row << "," << column;
      }
  }
}

// An element's own scale and turn act first, about its own pivot, then those of each element
// above it, about theirs: a turned child of a scaled panel grows with the panel, and a
// stretched child of a turned panel is stretched along its own width before the turn.
TEST(SceneRenderer, NestedScalesAndTurnsApplyFromTheElementOutward) {
  struct Case {
    const char* what;
    Vector3 panelScale, panelEuler, childScale, childEuler;
    Vector2 drawn, notDrawn;
  };
  const std::vector<Case> cases = {
      {"a turned child of a scaled panel", {2, 2, 1}, {0, 0, 0}, {1, 1, 1}, {0, 0, 90}, {450, 150}, {250, 350}},
      {"a stretched child of a turned panel", {1, 1, 1}, {0, 0, 90}, {2, 1, 1}, {0, 0, 0}, {200, 380}, {50, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    Screen::SetResolution(600, 600);
    SceneObject& canvas = MakeCanvas(rt, "Canvas");
    // The panel's pivot is at (200, 200); the child's at (300, 200).
    SceneObject& panel = rt.CreateObject("Panel", &canvas);
    panel.AddComponent<RectTransform>().PlaceAt({100, 100, 200, 200});
    SceneObject& child = rt.CreateObject("Child", &panel);
    child.AddComponent<RectTransform>().PlaceAt({250, 150, 100, 100});
    panel.GetTransform().SetLocalScale(c.panelScale);
    panel.GetTransform().SetLocalEulerAngles(c.panelEuler);
    child.GetTransform().SetLocalScale(c.childScale);
    child.GetTransform().SetLocalEulerAngles(c.childEuler);
    child.AddComponent<Image>().SetColor(Hex("#FF0000"));
    const FrameImage frame = Draw(600, 600, 0);
    ASSERT_FALSE(frame.Empty());
    EXPECT_TRUE(Reddish(PixelFromBottom(frame, int(c.drawn.x), int(c.drawn.y))))
        << rendertest::KeepForInspection(frame, "nested-ui");
    EXPECT_FALSE(Reddish(PixelFromBottom(frame, int(c.notDrawn.x), int(c.notDrawn.y))));
  }
}

// Closed solids are drawn without their inner faces, which their outer ones hide from any
// point outside them; whatever else shows its inside or its back is drawn whole: a quad seen
// from behind, a solid mirrored by its scale, a solid round the eye. A blue cube inside each
// solid shows through if the outer faces were left out instead.
TEST(SceneRenderer, LeavingOutHiddenFacesLeavesEverySeenFace) {
  struct Case {
    const char* what;
    std::shared_ptr<Mesh> mesh;
    Vector3 at, euler, scale;
    bool holdsCube;
  };
  const Case cases[] = {
      {"a box", Mesh::Box(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
      {"a sphere", Mesh::Sphere(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, true},
      {"a capsule lying down", Mesh::Capsule(), {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, true},
      {"a quad from behind", Mesh::Quad(), {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, false},
      {"a mirrored box", Mesh::Box(), {0, 0, 0}, {0, 30, 0}, {-1, 1, 1}, true},
      {"a mirrored sphere", Mesh::Sphere(), {0, 0, 0}, {0, 0, 0}, {1, -1, 1}, true},
      {"a box round the eye", Mesh::Box(), {0, 0, -3}, {0, 0, 0}, {10, 10, 10}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Runtime rt;
    Screen::SetResolution(64, 64);
    MakeCamera(rt, {0, 0, -3}, {0, 0, 0}, "#000000");
    Transform& t = Solid(rt, "Solid", c.mesh, c.at, "#FF2020").GetTransform();
    t.SetEulerAngles(c.euler);
    t.SetLocalScale(c.scale);
    if (c.holdsCube) Solid(rt, "Inside", Mesh::Box(), {0, 0, 0}, "#2020FF").GetTransform().SetLocalScale(Vector3(0.2f));
    EXPECT_TRUE(Reddish(PixelFromBottom(Draw(64, 64), 32, 32)));
  }
}
