/*
 * Checks the jump that carries a copy of an item template from one transform to another and then
 * runs a callback. Copies are children of the EquipmentAnimation's own object, where the tests
 * find them by the template's name plus "(Clone)". One flight runs at a time, and starting another
 * ends the one in the air.
 */
#include "kit/fight/EquipmentAnimation.h"

#include "FightTestSupport.h"

using Scripts::KestGameKit::Tumblebout::EquipmentAnimation;

namespace {

class EquipmentAnimationTest : public fighttest::FightTest {
protected:
  EquipmentAnimation& flights = rt.CreateObject("Flights").AddComponent<EquipmentAnimation>();
  engine::SceneObject& from = rt.CreateObject("Slot");
  engine::SceneObject& to = rt.CreateObject("Hand");
  engine::SceneObject& sword = Template(R"({ "name": "Sword", "transform": { "euler": [0, 0, 45], "scale": [2, 2, 2] } })");
  engine::SceneObject& vest = Template(R"({ "name": "Vest" })");
};

TEST_F(EquipmentAnimationTest, AFlightJumpsACopyToTheEndPoseAndThenCallsBack) {
  from.GetTransform().SetPosition({-2, 0, 0});
  to.GetTransform().SetPosition({2, 1, 0});
  // Differs from the template's scale of 2, so the check below can tell which scale the copy
  // starts with.
  to.GetTransform().SetLocalScale(engine::Vector3(0.5f));
  int landed = 0;
  flights.PlayerEquipmentAnimation(sword, from.GetTransform(), to.GetTransform(), [&] { ++landed; }, 2);
  engine::SceneObject* copy = flights.GameObject().Find("Sword(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetTransform().Position(), engine::Vector3(-2, 0, 0));
  EXPECT_EQ(copy->GetTransform().LocalScale(), engine::Vector3(2.0f)) << "starts at the template's own scale";
  rt.StepSeconds(0.5);
  // The flight's ends are at y = 0 and y = 1, so a height above 1 can come only from the jump's
  // arc.
  EXPECT_GT(copy->GetTransform().Position().y, 1.0f) << "in the air";
  rt.StepSeconds(0.55);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(copy->ActiveSelf()) << "the copy hides when it lands";
}

TEST_F(EquipmentAnimationTest, ASecondFlightKillsTheFirstWhoseCallbackNeverRuns) {
  int first = 0, second = 0;
  flights.PlayerEquipmentAnimation(sword, from.GetTransform(), to.GetTransform(), [&] { ++first; }, 2);
  // Well before landing, so the next call interrupts a live flight.
  rt.StepSeconds(0.4);
  flights.PlayerEquipmentAnimation(vest, from.GetTransform(), to.GetTransform(), [&] { ++second; }, 1);
  EXPECT_FALSE(flights.GameObject().Find("Sword(Clone)")->ActiveSelf());
  rt.StepSeconds(1.1);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Flies the sword a second time, now without a callback, which is allowed.
  flights.PlayerEquipmentAnimation(sword, from.GetTransform(), to.GetTransform(), nullptr, 2);
  rt.StepSeconds(1.1);
  EXPECT_EQ(flights.GameObject().ChildCount(), 2u) << "one copy per template, reused";
}

}  // namespace
