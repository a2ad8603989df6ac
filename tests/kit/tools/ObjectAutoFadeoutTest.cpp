/*
 * Follows ObjectAutoFadeout through its delay, its fade and the destruction of its object, by
 * stepping the runtime to moments just before and after each change. Make builds the effect
 * inactive, sets the timing and then activates it. The materials it fades are copies, and a
 * DestroyCounter on the root shows whether destruction happened exactly once.
 */
#include "kit/tools/ObjectAutoFadeout.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"

using Scripts::KestGameKit::Utils::ObjectAutoFadeout;

namespace {

// Counts how often its object is destroyed.
class DestroyCounter final : public engine::Behaviour {
  ENGINE_COMPONENT(DestroyCounter)

public:
  // OnDestroy adds one through this pointer without a null test, so an object that gets destroyed
  // needs a real counter. Make passes the fixture's destroyed.
  explicit DestroyCounter(int* count = nullptr) : count_(count) {}
  void OnDestroy() override { ++*count_; }

private:
  int* count_;
};

class ObjectAutoFadeoutTest : public testing::Test {
protected:
  // An effect with a renderer on its root and on an active and an inactive child, all
  // sharing one toon material with matcap on.
  ObjectAutoFadeout& Make(float delay, float time = 0.5f) {
    // Matcap is switched on beforehand so that the fade can be seen to switch it off.
    toon->SetFloat("_UseMatCap", 1.0f);
    engine::SceneObject& root = rt.CreateObject("Puff");
    root.SetActive(false);
    root.AddComponent<engine::MeshRenderer>().SetSharedMaterial(toon);
    rt.CreateObject("Child", &root).AddComponent<engine::MeshRenderer>().SetSharedMaterial(toon);
    engine::SceneObject& off = rt.CreateObject("Off", &root);
    off.AddComponent<engine::MeshRenderer>().SetSharedMaterial(toon);
    off.SetActive(false);
    root.AddComponent<DestroyCounter>(&destroyed);
    auto& fade = root.AddComponent<ObjectAutoFadeout>();
    fade.Fade_Out_Delay = delay;
    fade.Fade_Out_Time = time;
    root.SetActive(true);
    // This reference tests false once the object is gone, which is how the tests notice its
    // destruction.
    object = &root;
    return fade;
  }

  engine::Runtime rt;
  std::shared_ptr<engine::Material> toon = engine::Material::Create("Toon");
  engine::Ref<engine::SceneObject> object;
  int destroyed = 0;
};

TEST_F(ObjectAutoFadeoutTest, WithTheDefaultsTheObjectFadesAfterTwoSecondsAndIsGoneAtTwoAndAHalf) {
  ObjectAutoFadeout& fade = Make(2.0f);
  ASSERT_EQ(fade.Materials().size(), 2u) << "the inactive child is left out";
  auto material = fade.Materials().front();
  EXPECT_NE(material, toon) << "each renderer's own copy";
  // The delay is 2 seconds, so at 1.95 nothing may have changed yet.
  rt.StepSeconds(1.95);
  EXPECT_EQ(material->GetColor().a, 1.0f);
  EXPECT_EQ(material->GetFloat("_UseMatCap"), 1.0f);
  // At 2.25 the half-second fade is about midway, so alpha lies strictly between 0 and 1 and the
  // matcap and depth-write settings are already off.
  rt.StepSeconds(0.3);
  EXPECT_LT(material->GetColor().a, 1.0f);
  EXPECT_GT(material->GetColor().a, 0.0f);
  for (const char* name : {"_UseMatCap", "_ZWrite", "_MatCapType"}) EXPECT_EQ(material->GetFloat(name), 0.0f) << name;
  EXPECT_EQ(material->GetTexture("_MatCapTex"), nullptr);
  EXPECT_TRUE(object);
  // 2.55 is past the end at 2 + 0.5 seconds.
  rt.StepSeconds(0.3);
  EXPECT_FALSE(object);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(toon->GetColor().a, 1.0f) << "the shared material is untouched";
}

TEST_F(ObjectAutoFadeoutTest, WithoutADelayTheFadeStartsAtOnce) {
  ObjectAutoFadeout& fade = Make(0.0f, 1.0f);
  auto material = fade.Materials().front();
  rt.StepSeconds(0.3);
  EXPECT_LT(material->GetColor().a, 1.0f);
  rt.StepSeconds(0.8);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(ObjectAutoFadeoutTest, AnObjectDestroyedBeforeItsFadeEndsIsDestroyedOnce) {
  Make(0.5f);
  rt.StepSeconds(0.2);
  // Destroyed at 0.2 seconds, before the delay of 0.5 is over. The two seconds that follow would
  // cover the whole fade, so a leftover timer that destroyed the object again would show up in the
  // count.
  engine::Destroy(*object);
  rt.StepSeconds(2.0);
  EXPECT_EQ(destroyed, 1);

  // Destroyed in the very frame the fade completes.
  Make(0.0f, 0.0f);
  // With no delay and no fade time the fade is due at once, so both requests to destroy the object
  // meet. The counter goes from 1 to 2, one for this second object.
  engine::Destroy(*object);
  rt.StepSeconds(0.5);
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
