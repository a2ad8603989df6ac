/*
 * Checks a figure that tries on weapons and protection and previews their bonuses in an attack and
 * a health bar. SetEquipment attaches an instance of the row's model to the limb the row names and
 * returns it; ShowTempraryEquipment makes it visible later, once the item's flight has landed. The
 * fixture spawns the figure with bars, limbs and shoes, and builds rows whose models are templates
 * named after their keys.
 */
#include "kit/fight/EquipmentPuppet.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::EquipmentDataRow;
using Scripts::KestGameKit::Tumblebout::EquipmentPuppet;
using Scripts::KestGameKit::Tumblebout::ItemSlotType;

namespace {

class EquipmentPuppetTest : public fighttest::FightTest {
protected:
  EquipmentPuppetTest() {
    // limbKeys and limbTransforms are matched by index, so both lists must keep the same order.
    puppet = Spawn(R"({ "name": "Stand", "components": [ { "type": "EquipmentPuppet",
        "hpBar": { "ref": "Hp" }, "atkBar": { "ref": "Atk" }, "limbKeys": ["Body", "RightHand"],
        "limbTransforms": [ { "ref": "Body" }, { "ref": "RightHand" } ],
        "shoes": [ { "ref": "ShoeL" }, { "ref": "ShoeR" } ] } ],
      "children": [
        { "name": "Hp", "components": [ { "type": "AttributeBar", "curDValue": 0 } ] },
        { "name": "Atk", "components": [ { "type": "AttributeBar", "curDValue": 0 } ] },
        { "name": "Body" }, { "name": "RightHand", "transform": { "position": [0.5, 1, 0] } },
        { "name": "ShoeL" }, { "name": "ShoeR" } ] })")
                 .GetComponent<EquipmentPuppet>();
  }
  // Loads a new template on each call, so a test of reuse must keep its row and pass it again.
  EquipmentDataRow Row(const std::string& key, ItemSlotType type, float value, bool shoes = false) {
    EquipmentDataRow row;
    row.itemKey = key;
    row.slotType = type;
    row.isHaveShoes = shoes;
    row.value = value;
    // The fixture's template list owns the model, so it outlives the row.
    row.equipedModel = Template(R"({ "name": ")" + key + R"(" })");
    row.attachedLimb = type == ItemSlotType::Weapon ? "RightHand" : "Body";
    return row;
  }
  int Copies(const std::string& name) {
    int n = 0;
    // The comparison adds 1 for each object whose name is that of an instantiated template, such
    // as "Sword(Clone)".
    puppet->GameObject().ForEachInSubtree([&](engine::SceneObject& o) { n += o.Name() == name + "(Clone)"; });
    return n;
  }

  EquipmentPuppet* puppet = nullptr;
};

TEST_F(EquipmentPuppetTest, CreationPutsTheBaseValuesIntoTheBars) {
  // The JSON sets neither 100 nor 15; both come from the puppet itself.
  EXPECT_EQ(puppet->hpBar->currentValue, 100.0f);
  EXPECT_EQ(puppet->atkBar->currentValue, 15.0f);
  EXPECT_EQ(puppet->WeaponData(), nullptr);
}

TEST_F(EquipmentPuppetTest, WeaponsAThenBThenAReuseTheirInstancesAndReplaceTheBonus) {
  EquipmentDataRow a = Row("Sword", ItemSlotType::Weapon, 8);
  EquipmentDataRow b = Row("Axe", ItemSlotType::Weapon, 12);
  engine::Transform* first = puppet->SetEquipment(a);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), puppet->GetAttachedRoot("RightHand"));
  EXPECT_FALSE(first->GameObject().ActiveSelf()) << "hidden until its flight lands";
  puppet->ShowTempraryEquipment();
  EXPECT_TRUE(first->GameObject().ActiveSelf());

  engine::Transform* second = puppet->SetEquipment(b);
  puppet->ShowTempraryEquipment();
  EXPECT_FALSE(first->GameObject().ActiveSelf()) << "B hides A";
  // Adding the bonuses would have given 8 + 12 = 20.
  EXPECT_EQ(puppet->atkBar->curDValue, 12.0f) << "the bonus is replaced, not added";
  EXPECT_EQ(puppet->WeaponData()->itemKey, "Axe");

  EXPECT_EQ(puppet->SetEquipment(a), first) << "A again is the same instance";
  puppet->ShowTempraryEquipment();
  EXPECT_TRUE(first->GameObject().ActiveSelf());
  EXPECT_FALSE(second->GameObject().ActiveSelf());
  // The sword was put on twice, yet there is one copy under the figure.
  EXPECT_EQ(Copies("Sword"), 1);
}

TEST_F(EquipmentPuppetTest, ProtectionShowsOrHidesTheShoesAndPreviewsHealth) {
  puppet->SetEquipment(Row("Boots", ItemSlotType::Protection, 30, true));
  EXPECT_TRUE(puppet->shoes[0]->ActiveSelf() && puppet->shoes[1]->ActiveSelf());
  // This row lacks the shoe flag, so the pair shown by the boots must go off again.
  puppet->SetEquipment(Row("Vest", ItemSlotType::Protection, 20));
  EXPECT_FALSE(puppet->shoes[0]->ActiveSelf() || puppet->shoes[1]->ActiveSelf());
  // The vest's 20 takes the place of the boots' 30.
  EXPECT_EQ(puppet->hpBar->curDValue, 20.0f);
  EXPECT_EQ(puppet->ProtectionData()->itemKey, "Vest");
  EXPECT_EQ(puppet->WeaponData(), nullptr) << "a protection item leaves the weapon alone";
}

}  // namespace
