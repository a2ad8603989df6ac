/*
 * Runs SimpleAnimatorNPC against a small controller built by hand, and checks that its first frame
 * sets Blend to 1 and starts the action numbered by originAction.
 */
#include "kit/tools/SimpleAnimatorNPC.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Utils::SimpleAnimatorNPC;

namespace {

TEST(SimpleAnimatorNPCTest, TheFirstFrameStartsTheNumberedActionOnce) {
  engine::Runtime rt;
  auto data = std::make_shared<engine::AnimationControllerData>();
  data->parameters = {{.name = "Blend", .type = engine::AnimParameterType::Float},
                      {.name = "ActionTrigger", .type = engine::AnimParameterType::Trigger},
                      {.name = "Action", .type = engine::AnimParameterType::Int}};
  for (const char* name : {"Idle", "Wave", "Cheer"}) data->states.emplace_back().name = name;
  // Builds a transition that needs both the trigger and a matching Action number, so with
  // originAction 2 the one to Wave cannot pass and the one to Cheer can.
  auto to = [](const char* state, float action) {
    const engine::AnimCondition number{.param = "Action", .op = engine::AnimConditionOp::Equals, .value = action};
    engine::AnimTransition transition;  // from any state
    transition.to = state;
    transition.conditions = {{.param = "ActionTrigger"}, number};
    return transition;
  };
  data->transitions = {to("Wave", 1), to("Cheer", 2)};

  engine::SceneObject& npc = rt.CreateObject("Fan");
  auto& anim = npc.AddComponent<engine::AnimationController>();
  anim.SetController(data);
  npc.AddComponent<SimpleAnimatorNPC>().originAction = 2;
  rt.StepFrames(2);
  EXPECT_EQ(anim.CurrentStateName(), "Cheer");
  EXPECT_EQ(anim.GetFloat("Blend"), 1.0f);
  EXPECT_EQ(anim.GetInteger("Action"), 2);

  // Zero serves as a marker: if the component acted again after being switched off and on, Blend
  // would be back at 1.
  anim.SetFloat("Blend", 0.0f);
  npc.SetActive(false);
  npc.SetActive(true);
  rt.StepFrames(2);
  EXPECT_EQ(anim.GetFloat("Blend"), 0.0f) << "it acts on its first frame only";
}

}  // namespace
