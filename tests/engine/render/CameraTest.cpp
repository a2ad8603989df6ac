/*
 * Checks how a camera maps between screen pixels and the world, which cameras the static lookups
 * return and in what order, and where the pixel size comes from. The tests mostly build a small
 * scene in a Runtime of their own, then compare mapped points or returned pointers with values
 * worked out by hand. Camera::Main, Camera::AllCameras and Screen are static and follow the
 * current runtime, so a test needs its runtime in place before it asks them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Screen.h"
#include "RenderContent.h"

using namespace engine;
using rendertest::RenderContent;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
  EXPECT_NEAR(glm::length(actual - expected), 0.0f, tolerance) << what << ": got (" << actual.x << ", " << actual.y
                                                               << ", " << actual.z << ")";
}

// The centre and corners of the default 1080 by 1920 screen, which the first test leaves as it is.
const Vector2 kScreenPoints[] = {{540, 960}, {0, 0}, {1080, 0}, {0, 1920}, {1080, 1920}};

}  // namespace

TEST(Camera, ScreenAndWorldPointsAreInversesAtTheCentreAndCorners) {
  Runtime rt;
  SceneObject& rig = rt.CreateObject("Rig");
  rig.GetTransform().SetPosition({1, 2, -10});
  rig.GetTransform().SetEulerAngles({10, 20, 0});
  auto& camera = rig.AddComponent<Camera>();

  for (Vector2 p : kScreenPoints) {
    std::string at = "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    Vector3 world = camera.ScreenToWorldPoint({p.x, p.y, 5.0f});
    ExpectNear(camera.WorldToScreenPoint(world), {p.x, p.y, 5.0f}, 1e-2f, "screen point " + at);
    Ray ray = camera.ScreenPointToRay(p);
    ExpectNear(ray.direction, glm::normalize(world - ray.origin), 1e-4f, "ray direction " + at);
    // Projecting on the forward axis measures depth, not distance: a corner ray starts farther
    // from the camera than the near distance, yet still on the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - rig.GetTransform().Position(), rig.GetTransform().Forward()), camera.NearPlane(), 1e-4f)
        << "the ray starts on the near plane " << at;
  }
  ExpectNear(camera.ScreenPointToRay(Vector2(540, 960)).direction, rig.GetTransform().Forward(), 1e-5f, "centre ray");
}

TEST(Camera, CornersLieOnTheEdgesOfTheFieldOfView) {
  Runtime rt;
  auto& camera = rt.CreateObject("Rig").AddComponent<Camera>();
  // +x right and +y up on screen, z the distance ahead; the vertical view is 60°.
  float up = std::tan(30.0f * kDegToRad) * 4.0f;
  // The half width is the half height times the aspect: tan 30° × 4 is about 2.309, and 2.309 ×
  // 0.5625 is about 1.299.
  float right = up * 1080.0f / 1920.0f;
  ExpectNear(camera.WorldToScreenPoint({right, up, 4}), {1080, 1920, 4}, 1e-2f, "top right");
  ExpectNear(camera.WorldToScreenPoint({-right, -up, 4}), {0, 0, 4}, 1e-2f, "bottom left");
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -4}).z, 0.0f) << "points behind the camera have negative depth";
}

TEST(Camera, MainIsTheFirstActiveEnabledTaggedCameraInHierarchyOrder) {
  Runtime rt;
  auto camera = [&](const char* name, SceneObject* parent = nullptr, bool tagged = true) -> Camera& {
    SceneObject& o = rt.CreateObject(name, parent);
    if (tagged) o.SetTag("MainCamera");
    return o.AddComponent<Camera>();
  };
  // Each of these three fails one condition (tag, active object, enabled component) and stands
  // ahead of the cameras that qualify, so a lookup that skipped a condition would return the wrong
  // one.
  camera("Untagged", nullptr, false);
  camera("Inactive").GameObject().SetActive(false);
  camera("Disabled").SetEnabled(false);
  SceneObject& holder = rt.CreateObject("Holder");
  Camera& nested = camera("Nested", &holder);
  Camera& last = camera("Last");

  EXPECT_EQ(Camera::Main(), &nested);
  rt.Destroy(holder);
  // The lookup is made after a whole frame, so nothing here depends on the holder and its child
  // being gone straight after Destroy.
  rt.Step();
  EXPECT_EQ(Camera::Main(), &last);
  last.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

// The order is the scene's, not the order the cameras were enabled in, and follows moves.
TEST(Camera, AllCamerasComeInHierarchyOrderWhateverOrderTheyWereEnabledIn) {
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  SceneObject& child = rt.CreateObject("Child", &a);
  SceneObject& b = rt.CreateObject("B");
  Camera& onB = b.AddComponent<Camera>();
  Camera& onChild = child.AddComponent<Camera>();
  Camera& onA = a.AddComponent<Camera>();
  Camera& secondOnA = a.AddComponent<Camera>();
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&onA, &secondOnA, &onChild, &onB}));
  b.SetSiblingIndex(0);
  // Switching a camera off and on must not move it behind the second camera on the same object.
  onA.SetEnabled(false);
  onA.SetEnabled(true);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&onB, &onA, &secondOnA, &onChild}));
  a.SetActive(false);
  EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&onB}));
}

TEST(Camera, TargetTextureOrScreenGivesThePixelSize) {
  {
    Runtime rt;
    auto& camera = rt.CreateObject("Rig").AddComponent<Camera>();
    Screen::SetResolution(800, 600);
    EXPECT_EQ(camera.PixelWidth(), 800);
    camera.SetTargetTexture(std::make_shared<RenderTexture>(256, 128));
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
    // Pixel (128, 64) is straight ahead only if the 256 by 128 texture, not the 800 by 600 screen,
    // sets the scale.
    ExpectNear(camera.ScreenToWorldPoint({128, 64, 3}), {0, 0, 3}, 1e-5f, "centre of the texture");

    auto copy = camera.TargetTexture()->Clone();
    EXPECT_NE(copy, camera.TargetTexture());
    EXPECT_EQ(copy->Width(), 256);
    EXPECT_EQ(copy->Height(), 128);
  }
  // The first runtime has ended with its scope, so the 800 by 600 set there must not carry over to
  // this one.
  Runtime next;
  EXPECT_EQ(Screen::Width(), 1080) << "the screen size returns to its default with a new runtime";
  EXPECT_EQ(Screen::Height(), 1920);
}

TEST_F(RenderContent, CameraAndLightLoadFromContent) {
  SceneObject& rig = Spawn("templates/ModelCamera");
  auto* camera = rig.GetComponent<Camera>();
  ASSERT_NE(camera, nullptr);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 30.0f);
  EXPECT_TRUE(camera->CullingMask().Contains(31));
  EXPECT_FALSE(camera->CullingMask().Contains(0));
  ASSERT_NE(camera->TargetTexture(), nullptr);
  EXPECT_EQ(camera->PixelWidth(), 256);
  EXPECT_EQ(Camera::Main(), camera);
  auto* light = rig.GetComponent<Light>();
  EXPECT_EQ(light->Type(), LightType::Spot);
  EXPECT_FLOAT_EQ(light->Intensity(), 2.0f);
}
