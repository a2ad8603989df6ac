/*
 * Follows a health bar made of blocks from binding, through damage, to the fade after death. Each
 * test builds a bar with a chosen number of blocks, binds it to a walker's health and then deals
 * damage. Results are read from the blocks' fill amounts, the number label, the group's opacity
 * and the listener counts. Fades need simulated time, so those tests step the runtime before
 * looking at the outcome.
 */
#include "kit/tools/BlockHPBar.h"

#include <gtest/gtest.h>

#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::BlockHPBar;
using toolstest::HealthObject;

namespace {

class BlockHPBarTest : public toolstest::ToolsFixture {
protected:
  // The label and blocks are attached while the object is inactive, so the bar has its full block
  // list before it is first enabled.
  BlockHPBar& Bar(int blocks) {
    engine::SceneObject& o = rt.CreateObject("Bar");
    o.AddComponent<engine::OpacityGroup>();
    o.SetActive(false);
    auto& bar = o.AddComponent<BlockHPBar>();
    bar.text = &rt.CreateObject("Number", &o).AddComponent<engine::TextLabel>();
    for (int i = 0; i < blocks; ++i)
      bar.blockList.emplace_back(&rt.CreateObject("Block" + std::to_string(i), &o).AddComponent<engine::Image>());
    o.SetActive(true);
    return bar;
  }
  static int FullBlocks(const BlockHPBar& bar) {
    int full = 0;
    // Only a fill of exactly 1 counts, so a partly filled block would be left out.
    for (const auto& b : bar.blockList) full += b->FillAmount() == 1.0f ? 1 : 0;
    return full;
  }
  static float Alpha(BlockHPBar& bar) { return bar.GetComponent<engine::OpacityGroup>()->Alpha(); }
};

TEST_F(BlockHPBarTest, EachBlockIsATenthAndEmptiesOnceHealthFallsBelowIt) {
  struct Case {
    int blocks;
    int hp;
    int full;
  };
  // Full blocks are health divided by ten, rounded up and capped at the block count: 41 gives 5,
  // 40 gives 4, and 60 on five blocks gives 5. Twelve blocks at 100 drop from 12 to 10 although
  // the damage is 0, so even an empty hit redraws the bar.
  const Case cases[] = {{10, 100, 10}, {10, 45, 5}, {10, 41, 5}, {10, 30, 3}, {10, 1, 1}, {10, 0, 0},
                        {5, 60, 5},    {5, 41, 5},  {5, 40, 4},  {12, 99, 10}, {12, 100, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blocks << " blocks, hp " << c.hp);
    BlockHPBar& bar = Bar(c.blocks);
    HealthObject& h = Walker("W", 100);
    bar.BindInit(h);
    EXPECT_EQ(FullBlocks(bar), c.blocks);
    EXPECT_EQ(bar.text->Text(), "100");
    h.TakeDamage(100 - c.hp);
    EXPECT_EQ(FullBlocks(bar), c.full);
    EXPECT_EQ(bar.text->Text(), std::to_string(c.hp));
  }
}

TEST_F(BlockHPBarTest, TheUpdateLogsTheBlocksStillHoldingHealthAndHealingIsNotShown) {
  BlockHPBar& bar = Bar(10);
  HealthObject& h = Walker("W", 100);
  bar.BindInit(h);
  h.TakeDamage(55);
  EXPECT_TRUE(engine::Log::Contains("UpdateUI====>Last:5"));
  // Health is now 95, which would show as ten blocks if healing redrew the bar; it keeps the
  // picture drawn at 45.
  h.HealHealth(50);
  EXPECT_EQ(FullBlocks(bar), 5);
  EXPECT_EQ(bar.text->Text(), "45");
}

TEST_F(BlockHPBarTest, ItFadesInOnBindingAndOutAfterTheDeath) {
  BlockHPBar& bar = Bar(10);
  HealthObject& h = Walker("W", 10);
  bar.GameObject().SetActive(false);
  bar.BindInit(h);
  EXPECT_TRUE(bar.GameObject().ActiveSelf());
  EXPECT_EQ(Alpha(bar), 0.0f);
  rt.StepSeconds(0.55);
  EXPECT_EQ(Alpha(bar), 1.0f);

  // Counted after binding, so the drop by one below is the bar's own subscription and other
  // listeners don't matter.
  const size_t damageListeners = h.OnTakeDamage.ListenerCount();
  h.TakeDamage(10);
  EXPECT_EQ(h.OnTakeDamage.ListenerCount(), damageListeners - 1) << "the bar stops following damage";
  EXPECT_EQ(h.OnDead.ListenerCount(), 1u) << "the death subscription stays";
  EXPECT_TRUE(bar.GameObject().ActiveSelf());
  rt.StepSeconds(0.55);
  EXPECT_FALSE(bar.GameObject().ActiveSelf());
  EXPECT_EQ(Alpha(bar), 0.0f);
}

TEST_F(BlockHPBarTest, AFadeOutOutlivingTheBarStillHidesItsObject) {
  BlockHPBar& bar = Bar(10);
  // Taken before the bar is destroyed, because the object outlives its component and is what the
  // last checks look at.
  engine::SceneObject& object = bar.GameObject();
  HealthObject& h = Walker("W", 10);
  bar.BindInit(h);
  rt.StepSeconds(0.55);
  h.TakeDamage(10);
  engine::Destroy(bar);
  rt.StepSeconds(0.55);
  EXPECT_EQ(object.GetComponent<BlockHPBar>(), nullptr);
  EXPECT_FALSE(object.ActiveSelf());
}

}  // namespace
