/*
 * Checks which animation state a tool leaves its child's controller in when its object becomes
 * active. The fixture builds an inactive chest with the controller on a child, sets the tool's two
 * start strings, then activates the chest and steps two frames. The tests read the result through
 * the animator that the tool found, and through the captured log.
 */
#include "kit/tools/AnimatorTool.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Tools::AnimatorTool;

namespace {

// A chest whose controller sits on a child: it idles, opens on the "Open" trigger, and has
// a "Shake" state reached only by playing it.
class AnimatorToolTest : public testing::Test {
protected:
  AnimatorToolTest() {
    engine::Application::SetDevelopmentBuild(true);
    data->parameters = {{.name = "Open", .type = engine::AnimParameterType::Trigger}};
    for (const char* name : {"Idle", "Opened", "Shake"}) data->states.emplace_back().name = name;
    data->transitions = {{.from = "Idle", .to = "Opened", .conditions = {{.param = "Open"}}}};
  }
  AnimatorTool& Make(const std::string& state, const std::string& trigger) {
    engine::SceneObject& chest = rt.CreateObject("Chest");
    // The chest stays inactive while the tool is added and its fields are filled in, so the
    // activation below already sees both strings.
    chest.SetActive(false);
    rt.CreateObject("Model", &chest).AddComponent<engine::AnimationController>().SetController(data);
    auto& tool = chest.AddComponent<AnimatorTool>();
    tool.startState = state;
    tool.startTrigger = trigger;
    // Rows share one runtime and log, so without this the message of the "Shake" rows would still
    // be found in the rows that expect none.
    engine::Log::ClearCaptured();
    chest.SetActive(true);
    rt.StepFrames(2);
    return tool;
  }

  engine::Runtime rt;
  std::shared_ptr<engine::AnimationControllerData> data = std::make_shared<engine::AnimationControllerData>();
};

TEST_F(AnimatorToolTest, TheStartStateTakesPrecedenceOverTheStartTrigger) {
  struct Case {
    const char* state;
    const char* trigger;
    const char* endsIn;
    bool logged;
  };
  // In the second row both strings are set and the state wins: the chest ends in "Shake", not
  // "Opened". With neither set it stays in "Idle".
  const Case cases[] = {{"Shake", "", "Shake", true},
                        {"Shake", "Open", "Shake", true},
                        {"", "Open", "Opened", false},
                        {"", "", "Idle", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.state) + "/" + c.trigger);
    AnimatorTool& tool = Make(c.state, c.trigger);
    ASSERT_NE(tool.MyAnim(), nullptr) << "found on the child";
    EXPECT_EQ(tool.MyAnim()->CurrentStateName(), c.endsIn);
    EXPECT_FALSE(tool.MyAnim()->GetBool("Open")) << "no trigger left waiting";
    EXPECT_EQ(engine::Log::Contains("Play State Shake"), c.logged);
  }
}

TEST_F(AnimatorToolTest, EveryEnablingStartsItAgain) {
  AnimatorTool& tool = Make("Shake", "");
  // Leaving "Shake" first means that only the second activation can bring it back.
  tool.MyAnim()->Play("Idle");
  tool.GameObject().SetActive(false);
  tool.GameObject().SetActive(true);
  EXPECT_EQ(tool.MyAnim()->CurrentStateName(), "Shake");
}

}  // namespace
