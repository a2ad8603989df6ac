/*
 * Checks how RendererColorful paints an object's material from a palette, at a chosen index, at a
 * random one for -1, or through later calls. Each ball comes from Make, which sets the index and
 * palette before the component wakes, and Shown reads the colour back from that ball's renderer.
 * The balls all start from the one toon material, which has to stay white however they are
 * recoloured.
 */
#include "kit/tools/RendererColorful.h"

#include <set>

#include <gtest/gtest.h>

#include "engine/app/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"

using engine::Color;

namespace {

class RendererColorfulTest : public testing::Test {
protected:
  RendererColorful& Make(int colorIndex, std::vector<Color> palette = Palette()) {
    engine::SceneObject& o = rt.CreateObject("Ball");
    // The object stays inactive while the fields are filled in, so its first activation works from
    // this index and palette and not from the defaults.
    o.SetActive(false);
    o.AddComponent<engine::MeshRenderer>().SetSharedMaterial(toon);
    auto& colorful = o.AddComponent<RendererColorful>();
    colorful.colorIndex = colorIndex;
    colorful.colors = std::move(palette);
    o.SetActive(true);
    return colorful;
  }
  static std::vector<Color> Palette() {
    return {Color::Red(), Color::Green(), Color::Blue(), Color::Yellow(), Color(0.0f, 1.0f, 1.0f, 1.0f)};
  }
  static Color Shown(RendererColorful& c) { return c.Rdr()->SharedMaterial()->GetColor("_BaseColor"); }

  engine::Runtime rt;
  std::shared_ptr<engine::Material> toon = engine::Material::Create("Toon");
};

TEST_F(RendererColorfulTest, AChosenEntryIsAlwaysTheOneShown) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(Make(2)), Color::Blue());
  EXPECT_EQ(toon->GetColor(), Color::White()) << "each renderer's own material";
}

TEST_F(RendererColorfulTest, MinusOnePicksAnEntryAtRandomAndKeepsThePick) {
  engine::Random::InitState(3);
  std::set<int> picked;
  for (int i = 0; i < 20; ++i) {
    RendererColorful& c = Make(-1);
    ASSERT_GE(c.colorIndex, 0);
    ASSERT_LT(c.colorIndex, 5);
    // The pick is written back into colorIndex, so the colour shown can be checked against that
    // very entry.
    EXPECT_EQ(Shown(c), Palette()[static_cast<size_t>(c.colorIndex)]);
    picked.insert(c.colorIndex);
  }
  // One pick would prove little; twenty picks from five entries under a fixed seed must give at
  // least two different indexes.
  EXPECT_GT(picked.size(), 1u);
}

TEST_F(RendererColorfulTest, RecolouringByColourOrIndexAndIndexesOutsideThePaletteChangeNothing) {
  RendererColorful& c = Make(0);
  c.SetMaterialColor(Color::Black());
  EXPECT_EQ(Shown(c), Color::Black());
  c.SetMaterialColor(4);
  EXPECT_EQ(Shown(c), Color(0.0f, 1.0f, 1.0f, 1.0f));
  // Index 5 is one past the last of the five entries, and -1 does not mean random in this call, so
  // both leave the colour of entry 4.
  c.SetMaterialColor(5);
  c.SetMaterialColor(-1);
  EXPECT_EQ(Shown(c), Color(0.0f, 1.0f, 1.0f, 1.0f));
  EXPECT_EQ(Shown(Make(9)), Color::White()) << "a bad index at creation leaves the material as it was";
  EXPECT_EQ(Make(-1, {}).colorIndex, -1) << "nothing to pick from";
  EXPECT_EQ(c.FieldText("pro_id"), std::to_string(engine::Shader::PropertyToID("_BaseColor")));
}

}  // namespace
