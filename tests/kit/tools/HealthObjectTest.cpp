/*
 * Drives HealthObject through damage, healing, instant kills and repeated set-up, and checks hp,
 * status and the exact order of events. Watch makes the events of an object land in the journal,
 * which the tests compare as a list of strings. The later tests cover the link to
 * MaterialAnimation, which flashes the listed renderers on a hit, and which listeners remain after
 * destruction.
 */
#include "kit/tools/HealthObject.h"

#include <algorithm>
#include <climits>

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "ToolsFixture.h"

using Scripts::KestGameKit::Tools::MaterialAnimation;
using toolstest::HealthObject;
using toolstest::HealthStatu;
using Journal = std::vector<std::string>;

namespace {

class HealthObjectTest : public toolstest::ToolsFixture {};

TEST_F(HealthObjectTest, DamageBeyondHealthKillsOnceAndTheDeadIgnoreEverything) {
  HealthObject& h = Walker("W", 5);
  Watch(h);
  // hp stops at 0 although 7 exceeds the 5 available, while the event carries the 7 that was
  // dealt.
  h.TakeDamage(7);
  EXPECT_EQ(h.hp, 0);
  EXPECT_EQ(h.healthStatu, HealthStatu::Dead);
  EXPECT_EQ(journal, (Journal{"Assaulted", "TakeDamage:7", "Dead"})) << "the full damage is reported";

  h.TakeDamage(1);
  // The journal stays at three entries, so none of these calls may raise an event on a dead
  // object.
  h.Seckill();
  h.HealHealth(3);
  EXPECT_EQ(journal.size(), 3u);
  EXPECT_EQ(h.hp, 0) << "healing never revives";

  h.SetHealthStatu(4, 5);
  EXPECT_EQ(h.healthStatu, HealthStatu::Normal) << "only a new set-up brings it back";
  // An instant kill is reported as damage equal to the remaining hp, here 4.
  h.Seckill();
  EXPECT_EQ(journal, (Journal{"Assaulted", "TakeDamage:7", "Dead", "Assaulted", "TakeDamage:4", "Dead"}));
}

TEST_F(HealthObjectTest, AKillingBlowDealtFromAHandlerReportsTheDeathOnce) {
  HealthObject& h = Walker("W", 5);
  h.OnAssaulted.Subscribe([&h](HealthObject&) {
    // The outer hit has already lowered hp from 5 to 2 when this runs. The nested hit takes it to
    // 0 and reports the death, and the outer call must then not report it again. In the nested
    // call hp is 0, so the condition also ends the recursion.
    if (h.hp == 2) h.TakeDamage(2);  // a hit answered by a finishing hit
  });
  Watch(h);
  h.TakeDamage(3);
  EXPECT_EQ(h.hp, 0);
  EXPECT_EQ(h.healthStatu, HealthStatu::Dead);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Dead"), 1);
}

TEST_F(HealthObjectTest, DamageAndHealingStayWithinZeroAndTheMaximum) {
  struct Case {
    const char* what;
    int hp;
    bool heal;
    int amount;
    int hpAfter;
    HealthStatu statu;
    Journal events;
  };
  // Results are clamped to 0..10: 6 - (-9) = 15 becomes 10, and no heal event is raised for it. 6
  // - INT_MIN and 3 + INT_MAX do not fit in an int, so those rows need arithmetic that cannot wrap
  // around.
  const Case cases[] = {
      {"negative damage heals, as damage", 6, false, -9, 10, HealthStatu::Normal, {"Assaulted", "TakeDamage:-9"}},
      {"zero damage is still a hit", 6, false, 0, 6, HealthStatu::Normal, {"Assaulted", "TakeDamage:0"}},
      {"a heal at full health does nothing", 10, true, 3, 10, HealthStatu::Normal, {}},
      {"an overshooting heal is clamped", 8, true, 5, 10, HealthStatu::Normal, {"Heal:5", "HealFull"}},
      {"a heal short of full", 3, true, 2, 5, HealthStatu::Normal, {"Heal:2"}},
      {"a negative heal can reach 0 without a death", 3, true, -5, 0, HealthStatu::Normal, {"Heal:-5"}},
      {"the largest damage kills", 6, false, INT_MAX, 0, HealthStatu::Dead,
       {"Assaulted", "TakeDamage:2147483647", "Dead"}},
      {"the most negative damage clamps to full", 6, false, INT_MIN, 10, HealthStatu::Normal,
       {"Assaulted", "TakeDamage:-2147483648"}},
      {"the largest heal clamps to full", 3, true, INT_MAX, 10, HealthStatu::Normal, {"Heal:2147483647", "HealFull"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture's journal is shared by all cases, so entries from the previous one have to go
    // first.
    journal.clear();
    HealthObject& h = Walker(c.what);
    h.SetHealthStatu(c.hp, 10);
    Watch(h);
    if (c.heal)
      h.HealHealth(c.amount);
    else
      h.TakeDamage(c.amount);
    EXPECT_EQ(h.hp, c.hpAfter);
    EXPECT_EQ(h.healthStatu, c.statu);
    EXPECT_EQ(journal, c.events);
  }
}

TEST_F(HealthObjectTest, ZeroHealthCountsAsDeadThoughTheStatusReadsNormal) {
  HealthObject& h = Walker("W");
  // Set-up with 0 hp leaves the status at Normal, yet damage, kill and heal are all ignored: being
  // dead is judged by hp here, not by status.
  h.SetHealthStatu(0, 10);
  Watch(h);
  h.TakeDamage(1);
  h.Seckill();
  h.HealHealth(1);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(h.healthStatu, HealthStatu::Normal);

  h.SetHealthStatu(14, 10);
  EXPECT_EQ(h.hp, 14) << "set-up stores what it is given";
  // 14 - 1 = 13 is still above the maximum, so the clamp brings it down to 10.
  h.TakeDamage(1);
  EXPECT_EQ(h.hp, 10) << "the next damage clamps";
}

TEST_F(HealthObjectTest, TheFirstFrameSetsUpHealthAndEveryHurtFlashesEachRenderer) {
  engine::SceneObject& body = rt.CreateObject("Body");
  auto& bodyRenderer = body.AddComponent<engine::MeshRenderer>();
  auto& own = body.AddComponent<MaterialAnimation>();
  engine::SceneObject& head = rt.CreateObject("Head");
  auto& headRenderer = head.AddComponent<engine::MeshRenderer>();

  engine::SceneObject& o = rt.CreateObject("W");
  // The object stays inactive until its fields are filled, so the first frame sets up health from
  // 3 and 4 and finds the complete renderer list.
  o.SetActive(false);
  auto& h = o.AddComponent<HealthObject>();
  h.hp = 3;
  h.maxHp = 4;
  // The three entries stand for a renderer with its own animation, one without, and an empty
  // reference.
  h.rdrList = {&bodyRenderer, &headRenderer, {}};
  o.SetActive(true);
  rt.Step();
  EXPECT_EQ(h.hp, 3);
  EXPECT_EQ(h.maxHp, 4);
  ASSERT_EQ(h.Flashes().size(), 2u) << "a missing renderer has nothing to flash";
  EXPECT_EQ(h.Flashes()[0].Get(), &own) << "a renderer's own animation is used";
  EXPECT_NE(head.GetComponent<MaterialAnimation>(), nullptr) << "one is added where there is none";

  h.TakeDamage(1);
  EXPECT_TRUE(own.CurrentSequence().IsActive());
  EXPECT_TRUE(head.GetComponent<MaterialAnimation>()->CurrentSequence().IsActive());

  h.SetHealthStatu(3, 4);
  // The list is not cleared by set-up: two flashes from the first frame plus two for the same
  // renderers make four.
  EXPECT_EQ(h.Flashes().size(), 4u) << "a second set-up appends the flashes again";
}

TEST_F(HealthObjectTest, DestructionEndsTheHealthEventsButNotTheTrapAndAssaultOnes) {
  HealthObject& h = Walker("W");
  Watch(h);
  h.OnTrapDead.Subscribe([] {});
  h.OnDestroy();  // the hook destruction runs
  // The counts are unsigned, so the sum is zero only when each of the four events has no listener
  // left.
  EXPECT_EQ(h.OnDead.ListenerCount() + h.OnTakeDamage.ListenerCount() + h.OnHeal.ListenerCount() +
                h.OnHealFull.ListenerCount(),
            0u);
  EXPECT_EQ(h.OnAssaulted.ListenerCount(), 1u);
  EXPECT_EQ(h.OnTrapDead.ListenerCount(), 1u);
}

}  // namespace
