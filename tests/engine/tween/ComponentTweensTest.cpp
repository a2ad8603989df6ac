/*
 * Runs tween shortcuts against real UI, light and mesh renderer components, then reads the results
 * back through the components' own getters. One test checks that the end values arrive; the other
 * destroys a component halfway and checks that its tween goes with it. Both first step by zero so
 * the tweens start before any time passes.
 */
#include "engine/tween/ComponentTweens.h"

#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenFixture.h"

namespace engine {
namespace {

class ComponentTweens : public TweenFixture {};

TEST_F(ComponentTweens, UiMaterialAndLightTargetsReachTheirEnds) {
  SceneObject& ui = runtime.CreateObject("UI");
  ui.AddComponent<RectTransform>();
  auto& image = ui.AddComponent<Image>();
  auto& group = ui.AddComponent<OpacityGroup>();
  auto& light = runtime.CreateObject("Lamp").AddComponent<Light>();
  auto& renderer = runtime.CreateObject("Box").AddComponent<MeshRenderer>();
  auto material = renderer.GetMaterial();
  ASSERT_TRUE(material);

  // The cast selects the overload for Graphic rather than one for the concrete Image type.
  tween::FadeTo(static_cast<Graphic&>(image), 0.25f, 1.0f);
  tween::FillAmountTo(image, 0.5f, 1.0f);
  tween::FadeTo(group, 0.0f, 1.0f);
  tween::IntensityTo(light, 3.0f, 1.0f);
  tween::ColorTo(renderer, material, Color::Red(), 1.0f);
  Advance(0.0f);  // tweens start on the library's next update
  Advance(1.0f);
  EXPECT_FLOAT_EQ(image.Alpha(), 0.25f);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(light.Intensity(), 3.0f);
  EXPECT_EQ(material->GetColor(), Color::Red());
}

TEST_F(ComponentTweens, ATweenEndsSilentlyWithItsComponent) {
  auto& light = runtime.CreateObject("Lamp").AddComponent<Light>();
  bool completed = false;
  tween::IntensityTo(light, 3.0f, 1.0f).OnComplete([&] { completed = true; });
  Advance(0.0f);
  Advance(0.5f);
  // Half a second of the one-second tween is left here, so the next step would complete it if it
  // were still alive.
  DestroyNow(light.GameObject());
  Advance(1.0f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(library.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
