#include <memory>

#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/UIModelFactory.h"

namespace {

using rendertest::PixelFromBottom;

bool Reddish(const rendertest::Rgb& c) { return c.r > c.g + 60 && c.r > c.b + 60; }

// The kit's model view with the shipped configuration: a red box template shown in a UI
// square in the middle of the screen, while the screen camera looks at an empty scene.
TEST(ModelViewFrame, TheRawImageShowsTheModelItsRigCameraDraws) {
  engine::Runtime rt;
  engine::Screen::SetResolution(200, 200);
  engine::SceneObject& eye = rt.CreateObject("Main Camera");
  eye.SetTag(engine::Camera::kMainCameraTag);
  eye.AddComponent<engine::Camera>().SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});

  // Kept inactive, so the template box itself is never drawn.
  engine::SceneObject& templates = rt.CreateObject("Templates");
  templates.SetActive(false);
  engine::SceneObject& box = rt.CreateObject("RedBox", &templates);
  box.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Mesh::Box());
  auto material = std::make_shared<engine::Material>();
  material->SetColor({0.9f, 0.1f, 0.1f, 1.0f});
  box.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);

  engine::SceneObject& canvas = rt.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& frame = rt.CreateObject("Frame", &canvas);
  frame.AddComponent<engine::RectTransform>().PlaceAt({50, 50, 100, 100});
  ASSERT_TRUE(UIModelFactory::Instance()->CreateModelImage(box, frame.GetTransform()));

  const engine::FrameImage image = rendertest::Draw(200, 200);
  const auto centre = PixelFromBottom(image, 100, 100), outside = PixelFromBottom(image, 20, 20);
  EXPECT_TRUE(Reddish(centre)) << centre.r << "," << centre.g << "," << centre.b << " in "
                               << rendertest::KeepForInspection(image, "model-view");
  EXPECT_FALSE(Reddish(outside)) << "the rig stands far from what the screen camera sees";
}

}  // namespace
