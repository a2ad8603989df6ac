/*
 * Checks how MaterialAnimation puts a copy of the shared alpha material on a renderer and runs
 * colour sequences on it. Creation makes the copy, targetMat, and settles where the animation list
 * comes from: the component's own dataList, or the configuration of a game manager if there is
 * one. Fields that affect creation, such as matId, must therefore be set while the object is
 * inactive. Playing then builds a sequence that changes the colour as the runtime is stepped.
 */
#include "kit/tools/MaterialAnimation.h"

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameFixture.h"
#include "kit/data/GameConfig.h"

using Scripts::KestGameKit::Data::GameConfig;
using Scripts::KestGameKit::Tools::MaterialAnimation;
using AnimationData = MaterialAnimation::AnimationData;
using engine::Color;

namespace {

// A block with one red material of its own and, once `Animate` is called, an animation set
// up before its creation the way content sets it up.
class MaterialAnimationTest : public testing::Test {
protected:
  // Red differs from the colours of the default blink, so a change to the renderer's own material
  // would show.
  MaterialAnimationTest() {
    renderer.SetSharedMaterial(red);
    red->SetColor(Color::Red());
  }
  // Deactivating first holds back the component's creation until matId and doneHide are set. By
  // default the copy is appended as an extra slot.
  MaterialAnimation& Animate(int matId = -1, bool doneHide = false) {
    block.SetActive(false);
    auto& anim = block.AddComponent<MaterialAnimation>();
    anim.matId = matId;
    anim.doneHide = doneHide;
    block.SetActive(true);
    return anim;
  }
  void Seconds(float s) { rt.StepSeconds(s); }

  engine::Runtime rt;
  engine::SceneObject& block = rt.CreateObject("Block");
  engine::MeshRenderer& renderer = block.AddComponent<engine::MeshRenderer>();
  std::shared_ptr<engine::Material> red = engine::Material::Create("Standard");
};

TEST_F(MaterialAnimationTest, TheCopyIsAppendedReplacesItsSlotOrIsLeftOff) {
  struct Case {
    int matId;
    size_t slots;
    int copyAt;  // -1: the copy is on no slot
  };
  // The renderer has one slot. -1 appends a second, 0 is the one valid index and replaces it, and
  // 1 or 5 lie past the end, so the copy exists but is put on no slot.
  const Case cases[] = {{-1, 2, 1}, {0, 1, 0}, {1, 1, -1}, {5, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.matId);
    // The previous case may have added or replaced a slot, so each case starts again from the
    // single red material.
    renderer.SetSharedMaterials({red});
    // The old component is removed at once, so the block carries one animation at a time.
    if (auto* old = block.GetComponent<MaterialAnimation>()) engine::DestroyNow(*old);
    MaterialAnimation& anim = Animate(c.matId);
    const auto& slots = renderer.SharedMaterials();
    ASSERT_EQ(slots.size(), c.slots);
    ASSERT_NE(anim.targetMat, nullptr);
    EXPECT_NE(anim.targetMat, MaterialAnimation::AlphaMat()) << "a copy, not the shared material";
    if (c.copyAt >= 0) {
      EXPECT_EQ(slots[static_cast<size_t>(c.copyAt)], anim.targetMat);
    }
    // With matId 0 the first slot holds the animation's copy, so these checks apply to the other
    // cases.
    if (c.matId != 0) {
      EXPECT_EQ(slots[0]->GetColor(), Color::Red()) << "the renderer's own material stays";
      EXPECT_NE(slots[0], red) << "as a copy of the renderer's own";
    }
    EXPECT_EQ(red->GetColor(), Color::Red());
  }
}

TEST_F(MaterialAnimationTest, TheAlphaMaterialIsOneTransparentToonMaterial) {
  auto alpha = MaterialAnimation::AlphaMat();
  // Two calls return the same pointer: the material is made once and shared, which is why
  // components colour a copy of it.
  EXPECT_EQ(alpha, MaterialAnimation::AlphaMat());
  EXPECT_EQ(alpha->Name(), "Alpha");
  EXPECT_EQ(alpha->ShaderName(), "Toon");
  EXPECT_TRUE(alpha->GetShader().IsTransparent());
  EXPECT_EQ(alpha->GetFloat("_RenderingMode"), 2.0f);
  EXPECT_EQ(alpha->GetFloat("_ZWrite"), 0.0f);

  engine::Application::SetDevelopmentBuild(true);
  // Earlier log lines are dropped so that the texts found below come from this call.
  engine::Log::ClearCaptured();
  Animate().LogMaterialInfo();
  EXPECT_TRUE(engine::Log::Contains("shader name =>Toon"));
  EXPECT_TRUE(engine::Log::Contains("mat renderingMode => 2"));
}

TEST_F(MaterialAnimationTest, WithoutAManagerTheDefaultBlinksWhiteToClearTenTimes) {
  MaterialAnimation& anim = Animate();
  ASSERT_EQ(anim.dataList.size(), 1u);
  EXPECT_EQ(anim.dataList[0].colors, (std::vector<Color>{Color::White(), Color::Clear()}));
  EXPECT_EQ(anim.dataList[0].frames, (std::vector<float>{0.25f, 0.25f}));
  EXPECT_EQ(anim.dataList[0].loop, 10);

  anim.PlayDefaultAnimation(false);
  rt.StepFrames(15);  // a quarter of a second
  // The first frame of the data ends at white, alpha 1, and the second at clear, alpha 0. The
  // tolerance allows for a sequence that is a frame behind.
  EXPECT_NEAR(anim.targetMat->GetColor().a, 1.0f, 0.05f);
  rt.StepFrames(15);
  EXPECT_NEAR(anim.targetMat->GetColor().a, 0.0f, 0.05f);
  EXPECT_TRUE(anim.CurrentSequence().IsActive());
  // Ten loops of 0.25 + 0.25 seconds make 5 seconds. Half a second has passed already, so 4.6 more
  // goes just beyond the end.
  EXPECT_NEAR(anim.CurrentSequence().Duration(), 5.0f, 1e-4f);
  Seconds(4.6f);
  EXPECT_FALSE(anim.CurrentSequence().IsActive()) << "ten blinks of half a second";
}

TEST_F(MaterialAnimationTest, ColoursWithoutAFrameArePlayedNoStep) {
  MaterialAnimation& anim = Animate();
  // Three colours but two frame times: red has no time and is skipped. The run lasts 0.1 + 0.2 =
  // 0.3 seconds and ends on blue.
  const AnimationData data{.name = "x",
                           .colors = {Color::Green(), Color::Blue(), Color::Red()},
                           .frames = {0.1f, 0.2f},
                           .loop = 1};
  auto sequence = anim.PlayAnimationData(data);
  EXPECT_NEAR(sequence.Duration(), 0.3f, 1e-4f);
  Seconds(0.4f);
  EXPECT_EQ(anim.targetMat->GetColor(), Color::Blue());
}

TEST_F(MaterialAnimationTest, ReplayingCompletesAHidingRunFirstUnlessItIsKilled) {
  MaterialAnimation& anim = Animate(-1, /*doneHide=*/true);
  anim.PlayDefaultAnimation(false);
  Seconds(0.1f);
  // True kills the running sequence where it stands, so its completion, which would hide the
  // block, does not run.
  anim.PlayDefaultAnimation(true);
  EXPECT_TRUE(block.ActiveSelf()) << "a killed run does not complete";
  Seconds(0.1f);
  // False completes the old run before the new one starts. Its colour jumps to the last step,
  // clear, and doneHide deactivates the block, yet the new sequence still begins on the hidden
  // object.
  anim.PlayDefaultAnimation(false);
  EXPECT_FALSE(block.ActiveSelf()) << "the completed run hid the object";
  EXPECT_EQ(anim.targetMat->GetColor(), Color::Clear()) << "it jumped to its end";
  EXPECT_TRUE(anim.CurrentSequence().IsActive()) << "and the new run is under way";
}

TEST_F(MaterialAnimationTest, AnAnimationIsPlayedByItsExactName) {
  MaterialAnimation& anim = Animate();
  anim.dataList.push_back({.name = "Green", .colors = {Color::Green()}, .frames = {0.1f}, .loop = 1});
  // The case differs from the stored name, so this call finds nothing; the green seen below comes
  // from the next call.
  anim.PlayAnimationByString("green");
  anim.PlayAnimationByString("Green");
  Seconds(0.2f);
  EXPECT_EQ(anim.targetMat->GetColor(), Color::Green());

  anim.PlayDefaultAnimation(false);
  // The handle is kept so that the id can show that the same sequence is still current after the
  // failed lookup.
  auto running = anim.CurrentSequence();
  anim.PlayAnimationByString("Missing");
  EXPECT_EQ(anim.CurrentSequence().Id(), running.Id()) << "an unknown name leaves the running one";
  EXPECT_TRUE(running.IsActive());
}

TEST_F(MaterialAnimationTest, TheDefaultPlaysOnTheFirstFrameWhenAsked) {
  block.SetActive(false);
  auto& anim = block.AddComponent<MaterialAnimation>();
  anim.playOnStart = true;
  block.SetActive(true);
  // Activation creates the component but does not play yet; that waits for the first frame.
  EXPECT_FALSE(anim.CurrentSequence().IsActive());
  rt.Step();
  EXPECT_TRUE(anim.CurrentSequence().IsActive());
}

// A health object may list a flash on a part that has never been shown: playing it is safe.
TEST_F(MaterialAnimationTest, AComponentNeverCreatedPlaysWithoutColouring) {
  // The block is never activated again in this test, so the component is not created and has no
  // material copy. Both play calls must cope with a null targetMat, and the renderer keeps its
  // single slot.
  block.SetActive(false);
  auto& anim = block.AddComponent<MaterialAnimation>();
  anim.dataList.push_back({.name = "Hurt", .colors = {Color::Green()}, .frames = {0.1f}, .loop = 1});
  anim.PlayDefaultAnimation(false);
  anim.PlayAnimationByString("Hurt");
  Seconds(0.3f);
  EXPECT_EQ(anim.targetMat, nullptr);
  EXPECT_EQ(renderer.SharedMaterials().size(), 1u);
}

class MaterialAnimationWithManagerTest : public gametest::GameFixture {};

TEST_F(MaterialAnimationWithManagerTest, TheManagersConfigurationIsSharedAndAManagerWithoutOneIsNoManager) {
  AddLevels(1);
  GameManager& game = Boot();
  auto& anim = rt.CreateObject("Flash").AddComponent<MaterialAnimation>();
  // The manager exists, but its gameConfig is still unset at this point, so the component falls
  // back on its own default.
  EXPECT_EQ(anim.Animations().size(), 1u) << "no configuration: the component's own blink";

  // The configuration has to be in place before the next component is created, which then leaves
  // its own dataList empty.
  game.gameConfig = std::make_shared<GameConfig>();
  game.gameConfig->dataList.push_back({.name = "Hurt", .colors = {Color::Red()}, .frames = {0.1f}, .loop = 2});
  auto& shared = rt.CreateObject("Shared").AddComponent<MaterialAnimation>();
  EXPECT_TRUE(shared.dataList.empty());
  // Comparing addresses shows that the manager's list itself is used and not a copy of it.
  EXPECT_EQ(&shared.Animations(), &game.gameConfig->dataList);
  shared.PlayDefaultAnimation(false);
  // Two loops of 0.1 seconds end at 0.2, so the run is over and red remains.
  rt.StepSeconds(0.3f);
  EXPECT_EQ(shared.targetMat->GetColor(), Color::Red());
}

}  // namespace
