/*
 * Builds walls of blocks and labels, lets GradientBlockRoot colour them and reads the result back
 * from materials, sprites and texts. Make fills the lists while the wall is inactive and then
 * activates it, and the colours are checked straight afterwards without stepping the runtime. A
 * black-to-white gradient turns each expected colour into a single number.
 */
#include "kit/tools/GradientBlockRoot.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

using Scripts::KestGameKit::Tools::GradientBlockRoot;
using engine::Color;

namespace {

// Black to white, so a colour's red channel is its position along the gradient.
class GradientBlockRootTest : public testing::Test {
protected:
  // The returned reference points into the fixture's runtime and stays usable while the wall
  // exists. A test may call this several times, since each call makes a separate wall.
  GradientBlockRoot& Make(int blocks, int labels, int textsPerLabel = 1, int spritesPerLabel = 1) {
    engine::SceneObject& wall = rt.CreateObject("Wall");
    // The component is added to an inactive object so that the gradient and both lists are in
    // place before activation sets it to work.
    wall.SetActive(false);
    auto& root = wall.AddComponent<GradientBlockRoot>();
    root.m_gradient =
        engine::Gradient({{.color = Color::Black(), .time = 0.0f}, {.color = Color::White(), .time = 1.0f}});
    for (int i = 0; i < blocks; ++i) {
      auto& block = rt.CreateObject("Block", &wall).AddComponent<engine::MeshRenderer>();
      // All blocks start on the same material, so colouring it directly would give them one shade
      // and also change the material checked at the end of the block test.
      block.SetSharedMaterial(shared);
      root.blockList.emplace_back(&block);
    }
    for (int i = 0; i < labels; ++i) {
      engine::SceneObject& label = rt.CreateObject("Label", &wall);
      for (int s = 0; s < spritesPerLabel; ++s) rt.CreateObject("Plate", &label).AddComponent<engine::SpriteRenderer>();
      for (int t = 0; t < textsPerLabel; ++t) rt.CreateObject("Text", &label).AddComponent<engine::WorldText>();
      root.attchedList.emplace_back(&label.GetTransform());
    }
    wall.SetActive(true);
    return root;
  }
  std::vector<float> BlockShades(GradientBlockRoot& root) {
    std::vector<float> out;
    for (auto& block : root.blockList) out.push_back(block->SharedMaterial()->GetColor().r);
    return out;
  }
  static engine::SceneObject& Label(GradientBlockRoot& root, size_t i) { return root.attchedList[i]->GameObject(); }

  engine::Runtime rt;
  std::shared_ptr<engine::Material> shared = engine::Material::Create("Standard");
};

TEST_F(GradientBlockRootTest, BlocksRunFromTheStartColourToTheEndColour) {
  struct Case {
    int blocks;
    std::vector<float> shades;
  };
  // Block i of n takes the gradient at i / (n - 1), so the second of five gets 1 / 4 = 0.25. A
  // lone block would divide by zero and is expected at the end colour instead.
  const Case cases[] = {{1, {1.0f}}, {2, {0.0f, 1.0f}}, {3, {0.0f, 0.5f, 1.0f}}, {5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks);
    GradientBlockRoot& root = Make(c.blocks, 0);
    const auto shades = BlockShades(root);
    ASSERT_EQ(shades.size(), c.shades.size());
    for (size_t i = 0; i < shades.size(); ++i) EXPECT_NEAR(shades[i], c.shades[i], 1e-5f) << i;
    EXPECT_TRUE(root.blockList.front()->OwnsMaterial(0));
  }
  EXPECT_EQ(shared->GetColor(), Color::White()) << "the shared material is untouched";
}

TEST_F(GradientBlockRootTest, LabelsAreTintedAlongTheGradientAndNumberedFromOne) {
  // Three labels, each with two texts and three sprites, so there is one sprite more than there
  // are texts to pair it with.
  GradientBlockRoot& root = Make(0, 3, 2, 3);
  const float shades[] = {0.0f, 0.5f, 1.0f};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto sprites = Label(root, i).GetComponentsInChildren<engine::SpriteRenderer>();
    auto texts = Label(root, i).GetComponentsInChildren<engine::WorldText>();
    // Both texts of a label carry the same number, its index plus one.
    for (auto* text : texts) EXPECT_EQ(text->Text(), "x" + std::to_string(i + 1));
    EXPECT_NEAR(sprites[0]->GetColor().r, shades[i], 1e-5f);
    EXPECT_NEAR(sprites[1]->GetColor().r, shades[i], 1e-5f);
    EXPECT_EQ(sprites[2]->GetColor(), Color::White()) << "one sprite per text; the third is left alone";
  }
}

TEST_F(GradientBlockRootTest, ASingleLabelTakesTheEndColourAndALabelShortOfSpritesStillReadsItsNumber) {
  GradientBlockRoot& one = Make(0, 1);
  EXPECT_EQ(Label(one, 0).GetComponentInChildren<engine::SpriteRenderer>()->GetColor(), Color::White());

  // Here the second label has two texts but one sprite. The second text has no sprite at its
  // index, yet it must still get its number.
  GradientBlockRoot& shortOfSprites = Make(0, 2, 2, 1);
  auto texts = Label(shortOfSprites, 1).GetComponentsInChildren<engine::WorldText>();
  EXPECT_EQ(texts[1]->Text(), "x2");
}

}  // namespace
