/*
 * Checks the animation controller by running it inside a Runtime: transitions, triggers, clip
 * events, speed, fades and the bone poses that result. Small builder functions assemble controller
 * data in memory; a test hands it to the controller, steps frames of a chosen length and then
 * reads the state, parameters, pose or the calls a Receiver wrote down. Events reach the Receiver
 * by operation name, through what it registers in Reflect. The last tests load controllers from a
 * data folder instead, which covers sorting and validation on load.
 */
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationController.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Takes the clip events: each call is written down with its argument.
class Receiver final : public Behaviour {
  ENGINE_COMPONENT(Receiver)

public:
  // Kept in call order, so comparing the whole vector checks order and count at once.
  std::vector<std::string> calls;
  void Hit() { calls.push_back("Hit"); }
  void Say(const std::string& word) { calls.push_back("Say:" + word); }
  // Clip events name their target as text, so these strings must match the ones used in events
  // here and in the content files. A name that no behaviour registers is logged and skipped.
  void Reflect(FieldVisitor& v) override {
    v.Op("Hit", this, &Receiver::Hit);
    v.Op("Say", this, &Receiver::Say);
  }
};

// By default a looping clip of one second, so seconds played equal loops played.
AnimState State(std::string name, float length = 1.0f, bool loop = true, std::vector<AnimationEvent> events = {}) {
  AnimState s;
  s.name = std::move(name);
  s.clip.length = length;
  s.clip.loop = loop;
  s.clip.events = std::move(events);
  return s;
}

AnimTransition Transition(std::string from, std::string to, std::vector<AnimCondition> conditions = {}) {
  AnimTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  return t;
}

// The default IsTrue serves triggers as well as bools: a set trigger reads as true.
AnimCondition When(std::string param, AnimConditionOp op = AnimConditionOp::IsTrue, float value = 0.0f) {
  return {.param = std::move(param), .op = op, .value = value};
}

AnimationEvent Event(float time, std::string call, std::string arg = "") {
  return {.time = time, .call = std::move(call), .arg = std::move(arg)};
}

AnimParameter Parameter(std::string name, AnimParameterType type) {
  AnimParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

// A runtime with one object that carries a controller and an event receiver.
class ControllerFixture : public testing::Test {
protected:
  void Start(std::shared_ptr<AnimationControllerData> data) { anim.SetController(std::move(data)); }

  // Members are built in declaration order: the runtime must exist before CreateObject, and the
  // object before AddComponent. The last three are references, so rt has to stay first.
  Runtime rt;
  SceneObject& object = rt.CreateObject("Fighter");
  AnimationController& anim = object.AddComponent<AnimationController>();
  Receiver& receiver = object.AddComponent<Receiver>();
};

}  // namespace

TEST_F(ControllerFixture, TriggerIsConsumedByExactlyOneTransition) {
  auto data = std::make_shared<AnimationControllerData>();
  data->parameters = {Parameter("Go", AnimParameterType::Trigger)};
  data->states = {State("Idle"), State("A"), State("B")};
  // Both transitions out of Idle wait for the same trigger, so list order decides. If the trigger
  // survived the first one, A would move on to B a frame later.
  data->transitions = {Transition("Idle", "A", {When("Go")}), Transition("Idle", "B", {When("Go")}),
                       Transition("A", "B", {When("Go")})};
  Start(data);

  std::string error;
  // Goes through the by-name path with a text argument, the way an event would, rather than the
  // direct call used below.
  ASSERT_TRUE(anim.CallOperation("SetTrigger", std::vector<std::string>{"Go"}, error)) << error;
  EXPECT_TRUE(anim.GetBool("Go"));
  // More frames than one transition needs, which gives an unconsumed trigger the time to show
  // itself.
  rt.StepFrames(5);
  EXPECT_TRUE(anim.IsInState("A")) << "the first ready transition takes the trigger";
  EXPECT_FALSE(anim.GetBool("Go")) << "and with it gone, A does not go on to B";

  anim.SetTrigger("Go");
  rt.Step();
  EXPECT_TRUE(anim.IsInState("B"));
  anim.SetTrigger("Go");
  rt.StepFrames(5);
  EXPECT_TRUE(anim.GetBool("Go")) << "no transition leaves B, so the trigger stays set";
}

TEST_F(ControllerFixture, LoopingEventFiresOncePerLoopAlsoWhenLoopsAreJumped) {
  auto data = std::make_shared<AnimationControllerData>();
  data->states = {State("Run", 1.0f, true, {Event(0.5f, "Hit")})};
  Start(data);

  // Clip time after each quarter-second frame: 0.25, 0.5, 0.75, 1.0, 1.25, 1.5.
  std::vector<size_t> hitsAfterFrame;
  for (int i = 0; i < 6; ++i) {
    rt.Step(0.25f);
    hitsAfterFrame.push_back(receiver.calls.size());
  }
  // The second frame lands exactly on 0.5 and fires, and the third starts there without firing
  // again: a frame covers its end time but not its start. Quarter seconds are exact in binary, so
  // no rounding blurs this edge.
  EXPECT_EQ(hitsAfterFrame, (std::vector<size_t>{0, 1, 1, 1, 1, 2}));

  anim.SetSpeed(10.0f);
  rt.Step(0.25f);  // 1.5 to 4.0: passes 2.5 and 3.5
  EXPECT_EQ(receiver.calls.size(), 4u);
}

TEST(AnimationController, AWildSpeedEndsTheFrameWithBoundedEvents) {
  for (float speed : {1e30f, std::numeric_limits<float>::infinity()}) {
    Runtime rt;
    SceneObject& object = rt.CreateObject("Fighter");
    auto& anim = object.AddComponent<AnimationController>();
    auto& receiver = object.AddComponent<Receiver>();
    auto data = std::make_shared<AnimationControllerData>();
    data->states = {State("Run", 1.0f, true, {Event(0.5f, "Hit")})};
    anim.SetController(data);
    anim.SetSpeed(speed);
    // At 1e30 one frame would cross about 2.5e29 loops, and at infinity the clip time is no longer
    // finite. Walking through each loop would not end, so the number of events has to be capped.
    rt.StepFrames(2, 0.25f);
    EXPECT_LE(receiver.calls.size(), 2000u) << "speed " << speed;
  }
}

TEST_F(ControllerFixture, OneShotEventsFireOnceWithTheirArgumentUntilPlayedAgain) {
  auto data = std::make_shared<AnimationControllerData>();
  // The list is not in time order. The event at 0 must fire although no earlier time comes before
  // it, and the one at 1.0 sits exactly on the clip's end.
  data->states = {State("Attack", 1.0f, false, {Event(0.0f, "Say", "start"), Event(1.0f, "Say", "end"), Event(0.5f, "Nobody")})};
  Start(data);

  // Two seconds for a one-second clip, so the frames past the end would reveal a repeated event.
  rt.StepFrames(8, 0.25f);
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Say:start", "Say:end"}));
  EXPECT_TRUE(Log::Contains("no behaviour has the event operation 'Nobody'"));

  anim.Play("Attack");
  // This frame covers 0 to 0.25 of the restarted clip, which adds just the start event: 2 + 1 = 3.
  rt.Step(0.25f);
  EXPECT_EQ(receiver.calls.back(), "Say:start") << "playing the state again starts its events over";
  EXPECT_EQ(receiver.calls.size(), 3u);
}

TEST_F(ControllerFixture, EventThatChangesTheStateEndsTheOldStatesEvents) {
  auto data = std::make_shared<AnimationControllerData>();
  // Play is not registered by the Receiver; the event reaches the controller itself. Both events
  // are due at 0.25, so list order puts Play first, and Hit must then be dropped.
  data->states = {State("Attack", 1.0f, false, {Event(0.25f, "Play", "Idle"), Event(0.25f, "Hit")}), State("Idle")};
  Start(data);

  rt.Step(0.5f);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_TRUE(receiver.calls.empty()) << "Attack's later event no longer belongs to the playing state";
}

TEST(AnimationController, SpeedAndEnabledScaleOrHoldTime) {
  struct Case {
    float speed;
    bool enabled;
    float normalizedAfterOneSecond;
  };
  // NormalizedTime counts whole loops instead of wrapping, hence 2 at double speed. A negative
  // speed holds the clip at 0 rather than playing it backwards.
  for (Case c : {Case{1, true, 1}, Case{2, true, 2}, Case{0, true, 0}, Case{-1, true, 0}, Case{1, false, 0}}) {
    Runtime rt;
    auto data = std::make_shared<AnimationControllerData>();
    data->states = {State("Run")};
    auto& anim = rt.CreateObject("Runner").AddComponent<AnimationController>();
    anim.SetController(data);
    anim.SetSpeed(c.speed);
    anim.SetEnabled(c.enabled);
    rt.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(anim.NormalizedTime(), c.normalizedAfterOneSecond) << "speed " << c.speed << " enabled " << c.enabled;
  }
}

TEST(AnimationController, ConditionsTestTheirParameter) {
  struct Case {
    AnimParameterType type;
    AnimConditionOp op;
    float threshold;
    float set;
    bool taken;
  };
  using T = AnimParameterType;
  using Op = AnimConditionOp;
  // A Float of 0.5 against a threshold of 0.5 is not taken: Greater is strict.
  const Case cases[] = {
      {T::Bool, Op::IsTrue, 0, 1, true},      {T::Bool, Op::IsFalse, 0, 1, false},
      {T::Float, Op::Greater, 0.5f, 0.6f, true}, {T::Float, Op::Greater, 0.5f, 0.5f, false},
      {T::Float, Op::Less, 0.5f, 0.4f, true},    {T::Int, Op::Equals, 3, 3, true},
      {T::Int, Op::NotEquals, 3, 3, false},      {T::Int, Op::Greater, 2, 3, true},
  };
  for (const Case& c : cases) {
    Runtime rt;
    auto data = std::make_shared<AnimationControllerData>();
    data->parameters = {Parameter("P", c.type)};
    data->states = {State("From"), State("To")};
    data->transitions = {Transition("From", "To", {When("P", c.op, c.threshold)})};
    auto& anim = rt.CreateObject("Subject").AddComponent<AnimationController>();
    anim.SetController(data);
    if (c.type == T::Bool) anim.SetBool("P", c.set != 0);
    if (c.type == T::Float) anim.SetFloat("P", c.set);
    // One float column feeds all the types; the small whole numbers used here convert to int
    // exactly.
    if (c.type == T::Int) anim.SetInteger("P", static_cast<int>(c.set));
    rt.Step();
    EXPECT_EQ(anim.IsInState("To"), c.taken) << EnumToText(c.type) << " " << EnumToText(c.op) << " " << c.threshold
                                             << " with " << c.set;
  }
}

TEST_F(ControllerFixture, ExitTimeWaitsForTheClipToEnd) {
  auto data = std::make_shared<AnimationControllerData>();
  data->states = {State("Idle"), State("Attack", 0.5f, false)};
  // With no conditions, the exit time alone holds this transition back. It is a fraction of the
  // clip, so 1.0 means 0.5 seconds here.
  AnimTransition back = Transition("Attack", "Idle");
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  data->transitions = {back};
  Start(data);
  anim.Play("Attack");

  // The second frame brings the clip to its end, but the state still reads Attack; the transition
  // is taken on the following frame.
  rt.StepFrames(2, 0.25f);
  EXPECT_TRUE(anim.IsInState("Attack"));
  EXPECT_FLOAT_EQ(anim.NormalizedTime(), 1.0f);
  rt.Step(0.25f);
  EXPECT_TRUE(anim.IsInState("Idle"));
}

TEST_F(ControllerFixture, BonePosesInterpolateKeysAndBlendAcrossAFade) {
  auto data = std::make_shared<AnimationControllerData>();
  AnimState swing = State("Swing");
  swing.clip.bones = {{.bone = "Arm",
                       .keys = {{.time = 0.0f, .rotation = EulerToRotation({0, 0, 0})},
                                {.time = 1.0f, .rotation = EulerToRotation({0, 0, 90})}}}};
  AnimState hold = State("Hold");
  hold.clip.bones = {{.bone = "Arm", .keys = {{.time = 0.0f, .rotation = EulerToRotation({0, 0, 90})}}}};
  data->states = {swing, hold};
  Start(data);

  rt.StepFrames(2, 0.25f);
  EXPECT_NEAR(Angle(*anim.BonePose("Arm"), EulerToRotation({0, 0, 45})), 0.0f, 0.01f);
  // A bone without a track gives an empty result, not a default rotation, so callers must check
  // before dereferencing.
  EXPECT_FALSE(anim.BonePose("Leg").has_value());

  anim.CrossFade("Hold", 0.5f);
  // Half of the 0.5 second fade. The old clip keeps playing meanwhile, from 0.5 to 0.75 seconds,
  // and the pose lies midway: (67.5 + 90) / 2 = 78.75.
  rt.Step(0.25f);
  ASSERT_TRUE(anim.IsInTransition());
  // Halfway through the fade: Swing has moved on to 67.5°, Hold stands at 90°.
  EXPECT_NEAR(Angle(*anim.BonePose("Arm"), EulerToRotation({0, 0, 78.75f})), 0.0f, 0.01f);
  // What the pose is made of, for followers that find their tracks once.
  AnimationController::PoseSource source = anim.CurrentPose();
  // The source points into the controller's own data instead of copying clips, so the pointers are
  // good only while that data lives. Index 1 is Hold, the new state, and index 0 is Swing.
  EXPECT_EQ(source.clip, &anim.Controller()->states[1].clip);
  EXPECT_EQ(source.fromClip, &anim.Controller()->states[0].clip);
  EXPECT_FLOAT_EQ(source.fromTime, 0.75f);
  EXPECT_FLOAT_EQ(source.blend, 0.5f);
  EXPECT_NEAR(Angle(*AnimationClip::SampleTrack(source.fromClip->bones[0], source.fromTime), EulerToRotation({0, 0, 67.5f})),
              0.0f, 0.01f);
  rt.Step(0.25f);
  EXPECT_FALSE(anim.IsInTransition());
  EXPECT_NEAR(Angle(*anim.BonePose("Arm"), EulerToRotation({0, 0, 90})), 0.0f, 0.01f);
  // After the fade the old clip is null and the blend is 1, so followers must test fromClip before
  // sampling it.
  EXPECT_EQ(anim.CurrentPose().fromClip, nullptr);
  EXPECT_FLOAT_EQ(anim.CurrentPose().blend, 1.0f);
}

TEST_F(ControllerFixture, WrongParameterUseIsLoggedAndChangesNothing) {
  auto data = std::make_shared<AnimationControllerData>();
  data->parameters = {Parameter("isAttack", AnimParameterType::Bool)};
  data->states = {State("Idle")};
  Start(data);

  // A value of the wrong type is not converted, an undeclared parameter is not created, and an
  // unknown state leaves the current one playing.
  anim.SetFloat("isAttack", 1.0f);
  anim.SetBool("isRunning", true);
  EXPECT_FALSE(anim.GetBool("isAttack"));
  EXPECT_TRUE(Log::Contains("parameter 'isAttack' is a Bool, not a Float"));
  EXPECT_TRUE(Log::Contains("no parameter 'isRunning'"));

  anim.Play("Fly");
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_TRUE(Log::Contains("no state 'Fly'"));
}

class ControllerContent : public testing::Test {
protected:
  // __FILE__ leads to the data folder next to this source, so the tests read the source tree at
  // run time.
  void SetUp() override { Resources::SetContentRoot(std::filesystem::path(__FILE__).parent_path() / "data"); }
  void TearDown() override { Resources::SetContentRoot({}); }
  Runtime rt;
};

TEST_F(ControllerContent, ControllerFromContentRunsItsTransitionsAndEvents) {
  const SceneObject* fighterTemplate = Resources::LoadTemplate("templates/Fighter");
  ASSERT_NE(fighterTemplate, nullptr);
  SceneObject& fighter = Instantiate(*fighterTemplate);
  // Added before the first step, so that the events from the content find their operations.
  auto& receiver = fighter.AddComponent<Receiver>();
  auto& anim = *fighter.GetComponent<AnimationController>();

  // The start state and the parameter's value are in place before any frame has run.
  EXPECT_EQ(anim.CurrentStateName(), "Idle");
  EXPECT_FLOAT_EQ(anim.GetFloat("Blend"), 0.5f);
  rt.Step(0.125f);  // speed 2: a quarter of Idle's second
  EXPECT_NEAR(Angle(*anim.BonePose("Chest"), EulerToRotation({0, 22.5f, 0})), 0.0f, 0.01f)
      << "keys given out of order are sorted on load";

  anim.SetBool("isAttack", true);
  rt.StepFrames(2, 0.125f);
  EXPECT_TRUE(anim.IsInState("Attack"));
  // The exact match also shows that Idle called nothing on the receiver.
  EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Say:early", "Say:late"}));

  anim.SetTrigger("Victory");
  rt.Step();
  EXPECT_TRUE(anim.IsInState("Cheer")) << "a transition from any state is checked first";
  // The state reads as the new one from the moment a fade begins, so both checks hold at once.
  EXPECT_TRUE(anim.IsInTransition());
}

TEST_F(ControllerContent, BrokenControllersFailToLoadNamingFileAndProblem) {
  const std::pair<const char*, const char*> cases[] = {
      {"UnknownTarget", "/transitions/0: no state named 'Run' to go to"},
      {"UnknownParameter", "/transitions/0/conditions/0: no parameter named 'isRunning'"},
      {"TriggerCompared", "Greater cannot test the Trigger parameter 'Go'"},
      {"EventPastEnd", "event 'Hit' needs an operation name and a time within the clip's length"},
      {"DuplicateState", "state names must be present and unique ('Idle')"},
  };
  for (const auto& [file, problem] : cases) {
    // Asset paths carry no extension; the loader adds .json, which the log check below relies on.
    std::string path = std::string("anim/broken/") + file;
    // A faulty controller gives null instead of a partly filled asset, and the reason goes to the
    // log.
    EXPECT_EQ(Resources::LoadDataAsset(path), nullptr) << file;
    EXPECT_TRUE(Log::Contains(path + ".json: ")) << file;
    EXPECT_TRUE(Log::Contains(problem)) << file;
  }
}
