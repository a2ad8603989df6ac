/*
 * Checks the two setters of an equipment slot on objects spawned from JSON, where each "ref" names
 * a child of the slot. SetEquipment shows the icon and switches star objects on up to the rating,
 * while SetMark chooses between the new badge and the refund text. Both are called repeatedly on
 * one slot, so a call must also override what the previous one left showing.
 */
#include "kit/fight/ViewEquipmentSlot.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::ViewEquipmentSlot;

namespace {

class ViewEquipmentSlotTest : public fighttest::FightTest {};

TEST_F(ViewEquipmentSlotTest, StarsOneToTheRatingAreLit) {
  auto& slot = *Spawn(R"({ "name": "Slot", "components": [ { "type": "ViewEquipmentSlot",
      "iconSlot": { "ref": "Icon" }, "stars": [ { "ref": "S1" }, { "ref": "S2" }, { "ref": "S3" } ] } ],
    "children": [ { "name": "Icon", "components": [ { "type": "Image" } ] },
                  { "name": "S1" }, { "name": "S2" }, { "name": "S3" } ] })")
                    .GetComponent<ViewEquipmentSlot>();
  // Writes one character per star in list order, so "**." means that the first two are on.
  auto lit = [&] {
    std::string text;
    for (const auto& star : slot.stars) text += star->ActiveSelf() ? '*' : '.';
    return text;
  };
  auto icon = engine::Sprite::White();
  // The stars spawn switched on, so the 0 case proves they get switched off. A rating of 5 exceeds
  // the three stars and simply lights them all.
  for (auto [stars, expected] : {std::pair{0, "..."}, {2, "**."}, {5, "***"}}) {
    slot.SetEquipment(icon, stars);
    EXPECT_EQ(lit(), expected) << stars << " stars";
  }
  EXPECT_EQ(slot.iconSlot->GetSprite(), icon);
}

TEST_F(ViewEquipmentSlotTest, ANewItemWearsTheBadgeAndARepeatShowsTheGoldItPaidBack) {
  auto& slot = *Spawn(R"({ "name": "Slot", "components": [ { "type": "ViewEquipmentSlot",
      "newMark": { "ref": "New" }, "refundText": { "ref": "Refund", "component": "TextLabel" } } ],
    "children": [ { "name": "New", "active": false },
                  { "name": "Refund", "active": false, "components": [ { "type": "TextLabel" } ] } ] })")
                    .GetComponent<ViewEquipmentSlot>();
  slot.SetMark(false, 12);
  EXPECT_FALSE(slot.newMark->ActiveSelf());
  // The label's object starts inactive, so SetMark must switch it on as well as write the text.
  EXPECT_TRUE(slot.refundText->GameObject().ActiveSelf());
  EXPECT_EQ(slot.refundText->Text(), "+12 gold");
  // The strip's entries are used again by the next box: a new item there hides the old gold.
  slot.SetMark(true, 0);
  EXPECT_TRUE(slot.newMark->ActiveSelf());
  EXPECT_FALSE(slot.refundText->GameObject().ActiveSelf());
}

}  // namespace
