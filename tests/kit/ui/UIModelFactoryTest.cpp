/*
 * Checks that the model factory turns a model template into a raw image whose texture is the
 * target of a camera rig. The fixture writes small templates into its own content, and tests that
 * need a configured factory call WriteConfig before UIModelFactory::Instance(). CreateModelImage
 * then leaves rigs under CameraRoot, and the tests compare the texture on the returned image with
 * the target of the rig's camera. The last test stands outside the fixture and loads the regular
 * configuration.
 */
#include "kit/ui/UIModelFactory.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/RawImage.h"
#include "kit/ui/OwnContent.h"

namespace {

// A factory configured from a content folder of the test's own: a rig template standing at
// (0, 1, -2) with its holder as first child, a raw image template and a 128 x 64 target.
class UIModelFactoryTest : public testing::Test {
protected:
  UIModelFactoryTest() {
    content.Write("ui/Raw", R"({ "name": "Raw", "components": [ { "type": "RectTransform" }, { "type": "RawImage" } ] })");
    content.Write("ui/Rig", R"({ "name": "Rig", "transform": { "position": [0, 1, -2] },
      "components": [ { "type": "Camera", "cullingMask": 2147483648 } ],
      "children": [ { "name": "Holder", "transform": { "position": [0, 0, 3] } }, { "name": "Spare" } ] })");
    content.Write("models/Sword", R"({ "name": "Sword", "layer": 4, "transform": { "position": [5, 5, 5], "scale": [3, 3, 3] },
      "children": [ { "name": "Blade" }, { "name": "Sheath", "active": false, "layer": 4 } ] })");
    content.Write("models/Shield", R"({ "name": "Shield" })");
  }

  // Kept out of the constructor so that a test can also run with the templates present but no
  // configuration.
  void WriteConfig() {
    content.Write("Data/UIModelFactoryConfig", R"({ "type": "UIModelFactoryConfig",
      "rawImage": { "asset": "ui/Raw" }, "modelCamera": { "asset": "ui/Rig" },
      "renderTexture": { "name": "View", "width": 128, "height": 64 } })");
  }

  // Dereferences the loaded template without a check, so the path must be one the constructor has
  // written.
  const engine::SceneObject& Model(const char* path) { return *engine::Resources::LoadTemplate(path); }

  // Members are built in this order and destroyed in reverse: the content outlives the runtime,
  // and the panel needs the runtime to exist first.
  kittest::OwnContent content;
  engine::Runtime rt;
  engine::SceneObject& panel = rt.CreateObject("Panel");
};

TEST_F(UIModelFactoryTest, OneModelShownTwiceSharesOneRigAndOneTexture) {
  WriteConfig();
  UIModelFactory& factory = *UIModelFactory::Instance();
  engine::SceneObject* first = factory.CreateModelImage(Model("models/Sword"), panel.GetTransform());
  engine::SceneObject* second = factory.CreateModelImage(Model("models/Sword"), panel.GetTransform());
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->Parent(), &panel);
  EXPECT_EQ(factory.CurrentCount(), 1);

  engine::Transform* root = factory.CameraRoot();
  EXPECT_EQ(root->GameObject().Name(), "CameraRoot");
  EXPECT_TRUE(root->GameObject().KeptAcrossLoads());
  EXPECT_EQ(root->Position(), engine::Vector3(1000, 1000, 1000));
  // Asserted rather than expected, because Child(0) is used below. One child after two calls shows
  // that the second call added no rig.
  ASSERT_EQ(root->GameObject().ChildCount(), 1u);

  const auto& texture = first->GetComponent<engine::RawImage>()->GetTexture();
  auto* camera = root->GameObject().Child(0)->GetComponent<engine::Camera>();
  EXPECT_EQ(texture, camera->TargetTexture());
  EXPECT_EQ(second->GetComponent<engine::RawImage>()->GetTexture(), texture);
  EXPECT_NE(texture, factory.Config()->renderTexture) << "each rig draws into a copy";
  EXPECT_EQ(texture->Width(), 128);
  EXPECT_EQ(texture->Height(), 64);
}

TEST_F(UIModelFactoryTest, EachNewModelGetsARigFurtherAlongWithTheModelOnItsHolder) {
  WriteConfig();
  UIModelFactory& factory = *UIModelFactory::Instance();
  factory.CreateModelImage(Model("models/Sword"), panel.GetTransform());
  engine::SceneObject* shield = factory.CreateModelImage(Model("models/Shield"), panel.GetTransform());
  ASSERT_TRUE(shield);
  engine::SceneObject& rigs = factory.CameraRoot()->GameObject();
  ASSERT_EQ(rigs.ChildCount(), 2u);
  EXPECT_EQ(rigs.Child(0)->GetTransform().LocalPosition(), engine::Vector3(0, 1, -2));
  // The second rig keeps the template's y and z and moves 5 along x: (0, 1, -2) becomes (5, 1,
  // -2).
  EXPECT_EQ(rigs.Child(1)->GetTransform().LocalPosition(), engine::Vector3(5, 1, -2));
  EXPECT_NE(shield->GetComponent<engine::RawImage>()->GetTexture(),
            rigs.Child(0)->GetComponent<engine::Camera>()->TargetTexture());

  // The template stands at (5, 5, 5) with scale 3, so a local position of 0 and a scale of 1 show
  // that the clone's transform is reset under the holder.
  engine::SceneObject* sword = rigs.Child(0)->Find("Holder/Sword(Clone)");
  ASSERT_TRUE(sword);
  EXPECT_EQ(sword->GetTransform().LocalPosition(), engine::Vector3(0.0f));
  EXPECT_EQ(sword->GetTransform().LocalScale(), engine::Vector3(1.0f));
  // The model's root changes from layer 4 to the camera layer, and so does its active child Blade.
  EXPECT_EQ(sword->Layer(), UIModelFactory::cameraLayer);
  EXPECT_EQ(sword->Find("Blade")->Layer(), UIModelFactory::cameraLayer);
  EXPECT_EQ(sword->Find("Sheath")->Layer(), 4) << "inactive parts keep their layer";
}

// WriteConfig is left out on purpose. Instance() still returns a factory, but its Config() is
// null, and a failed call must leave no half-made image under the panel.
TEST_F(UIModelFactoryTest, WithoutItsConfigurationTheFactoryMakesNothingAndSaysWhy) {
  UIModelFactory& factory = *UIModelFactory::Instance();
  EXPECT_EQ(factory.Config(), nullptr);
  EXPECT_EQ(factory.CreateModelImage(Model("models/Sword"), panel.GetTransform()), nullptr);
  EXPECT_TRUE(engine::Log::Contains("UIModelFactory: no usable Data/UIModelFactoryConfig"));
  EXPECT_EQ(panel.ChildCount(), 0u);
}

// A plain TEST without the fixture, so no OwnContent is set up and the path resolves to the
// regular content.
TEST(UIModelFactoryContent, TheShippedConfigurationLoads) {
  engine::Runtime rt;
  auto config = engine::Resources::LoadAsset<UIModelFactoryConfig>("Data/UIModelFactoryConfig");
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->renderTexture);
  EXPECT_TRUE(config->modelCamera->GetComponent<engine::Camera>()->CullingMask().Contains(UIModelFactory::cameraLayer));
}

}  // namespace
