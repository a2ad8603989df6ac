/*
 * Drives a Runtime by hand, one Step per frame, and checks when the hooks of behaviours run and in
 * what order. Recorder writes lines such as "A:create" into a journal the test owns, while
 * PhaseProbe and PhaseModule write bare phase names into a shared one, so behaviour hooks and
 * module phases can be compared as a single sequence. Tests often clear the journal after the
 * set-up frames, so that the comparison covers just the step in question.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "support/Recorder.h"

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;
using testsupport::Recorder;

namespace {

// The journal goes in through AddComponent because, on an active object, the create and enable
// hooks run before that call returns.
Recorder& Record(SceneObject& o, std::vector<std::string>& journal) {
  return o.AddComponent<Recorder>(&journal);
}

// Keeps the journal's order and the object names. The colon makes the hook match as a whole word
// rather than as the tail of a longer one.
std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& hook) {
  std::vector<std::string> out;
  for (const auto& line : journal)
    if (line.ends_with(":" + hook)) out.push_back(line);
  return out;
}

}  // namespace

TEST(Lifecycle, CreationWaitsForActivationAndRunsParentsFirst) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  a.SetActive(false);
  // B is active itself, but its parent is not, so its hooks wait for A as well.
  SceneObject& b = rt.CreateObject("B", &a);
  Record(a, journal);
  Record(b, journal);
  EXPECT_TRUE(journal.empty()) << "creation waits while the object is inactive";
  a.SetActive(true);
  // Each object is created and enabled before the next one starts; it is not all creations first
  // and then all enables.
  EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable", "B:create", "B:enable"}));
}

namespace {
// Notes, at creation, whether its first child already counts as active.
class ChildWatcher final : public engine::Behaviour {
  ENGINE_COMPONENT(ChildWatcher)

public:
  bool childActiveAtCreate = false;
  // Reads the first child without a check, so the child has to exist before the object is
  // activated.
  void OnCreate() override { childActiveAtCreate = GameObject().Child(0)->ActiveInHierarchy(); }
};
}  // namespace

TEST(Lifecycle, AParentsCreationSeesItsActiveChildrenAsActive) {
  Runtime rt;
  SceneObject& holder = rt.CreateObject("Holder");
  holder.SetActive(false);
  SceneObject& panel = rt.CreateObject("Panel", &holder);
  rt.CreateObject("Button", &panel);
  auto& watcher = panel.AddComponent<ChildWatcher>();
  // Panel and Button are active themselves and wait only for Holder. Panel's creation runs before
  // Button's turn comes, yet Button must already count as active, so the active state has to
  // spread through the tree before the hooks run.
  holder.SetActive(true);
  EXPECT_TRUE(watcher.childActiveAtCreate);
}

TEST(Lifecycle, AddingToAnActiveObjectCreatesAtOnce) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  Record(a, journal);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable"}));
}

TEST(Lifecycle, CreateRunsOnceAcrossReactivation) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  Record(a, journal);
  a.SetActive(false);
  a.SetActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"A:create", "A:enable", "A:disable", "A:enable"}));
}

TEST(Lifecycle, FirstFrameRunsOnceBeforeTheFirstUpdateInTheNextFrame) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  auto& r = Record(a, journal);
  // Drops the create and enable lines, leaving only what the frames write.
  journal.clear();
  rt.Step();
  rt.Step();
  EXPECT_EQ(Only(journal, "first").size(), 1u);
  EXPECT_EQ(r.updates, 2);
  // Finds the earliest line of each kind. If the first-frame hook never ran, firstAt would be the
  // end of the journal and the comparison would fail.
  auto firstAt = std::find(journal.begin(), journal.end(), "A:first");
  auto updateAt = std::find(journal.begin(), journal.end(), "A:update");
  EXPECT_LT(firstAt, updateAt);
}

TEST(Lifecycle, DisabledBehaviourGetsNoUpdateAndItsFirstFrameWaits) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  auto& r = Record(a, journal);
  r.SetEnabled(false);
  rt.Step();
  EXPECT_TRUE(Only(journal, "first").empty());
  r.SetEnabled(true);
  rt.Step();
  EXPECT_EQ(Only(journal, "first").size(), 1u);
  // Two frames have passed, but only the second found the behaviour enabled.
  EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, DestroyHappensAtTheEndOfTheFrameAndRefsGoNull) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  SceneObject& b = rt.CreateObject("B", &a);
  Record(a, journal);
  Recorder& rb = Record(b, journal);
  Ref<SceneObject> refA(a);
  Ref<Recorder> refB(rb);
  // Gets the first frame out of the way, so that the journal after the clear holds only what the
  // destruction brings.
  rt.Step();
  journal.clear();

  engine::Destroy(a);
  EXPECT_TRUE(refA) << "a destroyed object answers until the frame ends";
  // The destruction asked for above is carried out within this step. It takes B along as A's
  // child, which is why the reference to B's component goes null too.
  rt.Step();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refB);
  EXPECT_EQ(Only(journal, "disable"), (std::vector<std::string>{"A:disable", "B:disable"}));
  EXPECT_EQ(Only(journal, "destroy"), (std::vector<std::string>{"A:destroy", "B:destroy"}));
  EXPECT_TRUE(rt.Roots().empty());
}

TEST(Lifecycle, ADestroyedSubtreeIsDisabledWholeBeforeAnyPartIsDestroyed) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  SceneObject& root = rt.CreateObject("Root");
  SceneObject& a = rt.CreateObject("A", &root);
  SceneObject& b = rt.CreateObject("B", &a);
  SceneObject& d = rt.CreateObject("D", &b);
  SceneObject& c = rt.CreateObject("C", &a);
  // The tree is Root > A, with B and C under A and D under B. D comes before C in the expected
  // order because each branch is finished before the next sibling.
  for (SceneObject* o : {&root, &a, &b, &d, &c}) Record(*o, journal);
  rt.Step();
  journal.clear();

  engine::Destroy(a);
  rt.Step();
  std::vector<std::string> ends;
  // Both hooks are gathered in one list, since filtering them separately with Only would lose
  // their order relative to each other.
  for (const auto& line : journal)
    if (line.ends_with(":disable") || line.ends_with(":destroy")) ends.push_back(line);
  EXPECT_EQ(ends, (std::vector<std::string>{"A:disable", "B:disable", "D:disable", "C:disable", "A:destroy",
                                            "B:destroy", "D:destroy", "C:destroy"}));
  EXPECT_EQ(root.ChildCount(), 0u);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
  Runtime rt;
  SceneObject& a = rt.CreateObject("A");
  Ref<Recorder> r(a.AddComponent<Recorder>());
  engine::Destroy(*r);
  rt.Step();
  EXPECT_FALSE(r);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  // The one component left is the object's Transform.
  EXPECT_EQ(a.Components().size(), 1u);
}

namespace {

// Writes the phases of the frame in which it runs into a journal.
class PhaseProbe final : public engine::Behaviour {
  ENGINE_COMPONENT(PhaseProbe)

public:
  // Set by the test after AddComponent has returned. On an active object creation has already run
  // by then, so a creation hook here that wrote to the journal would meet a null pointer.
  std::vector<std::string>* journal = nullptr;
  // Invoke finds the operation by this name, so it must match the string passed in OnFirstFrame.
  void Reflect(engine::FieldVisitor& v) override { v.Op("Delayed", this, &PhaseProbe::Delayed); }
  void Delayed() { journal->push_back("invoke"); }
  void OnFirstFrame() override {
    journal->push_back("first");
    // A delay of 0 does not call Delayed on the spot: it runs later in the same frame, after the
    // updates.
    Invoke("Delayed", 0.0f);
    StartRoutine(Wait());
  }
  engine::Routine Wait() {
    // The rest of the routine waits for the next frame, where it resumes after the updates.
    co_await engine::NextFrame();
    journal->push_back("routine");
  }
  void OnFixedUpdate() override { journal->push_back("fixed"); }
  void OnUpdate() override { journal->push_back("update"); }
  void OnLateUpdate() override { journal->push_back("late"); }
  void OnDestroy() override { journal->push_back("destroy"); }
};

class PhaseModule final : public engine::RuntimeModule {
public:
  explicit PhaseModule(Runtime&) {}
  // Must be set before the first step, since each phase writes through it unchecked.
  std::vector<std::string>* journal = nullptr;
  void PointerPhase() override { journal->push_back("pointer"); }
  void FixedStepPhase() override { journal->push_back("physics"); }
  void TweenPhase() override { journal->push_back("tween"); }
  void RenderPhase() override { journal->push_back("render"); }
};

}  // namespace

TEST(Lifecycle, FrameRunsItsPhasesInOrder) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  rt.Module<PhaseModule>().journal = &journal;
  SceneObject& a = rt.CreateObject("A");
  a.AddComponent<PhaseProbe>().journal = &journal;
  // A frame of 0.02 s holds exactly one fixed step.
  rt.Step(0.02f);
  // Two frames use up the first-frame hook, the delayed call and the routine, so the third shows
  // only what recurs, plus the destruction.
  rt.Step(0.02f);
  journal.clear();
  // Asked for before the step begins, yet the object still gets its fixed, update and late hooks
  // in that frame. It is destroyed after the late updates and before rendering.
  engine::Destroy(a);
  rt.Step(0.02f);
  EXPECT_EQ(journal, (std::vector<std::string>{"pointer", "fixed", "physics", "update", "tween", "late", "destroy", "render"}));
}

TEST(Lifecycle, FirstFrameFixedRoutineAndInvokeOrder) {
  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  rt.Module<PhaseModule>().journal = &journal;
  SceneObject& a = rt.CreateObject("A");
  a.AddComponent<PhaseProbe>().journal = &journal;
  rt.Step(0.02f);
  rt.Step(0.02f);
  // The first line is frame one and the second is frame two. The first-frame hook comes before
  // even the fixed step, and the routine started in frame one resumes in frame two.
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "pointer", "first", "fixed", "physics", "update", "invoke", "tween", "late", "render",
                         "pointer", "fixed", "physics", "update", "routine", "tween", "late", "render"}));
}

// Watchers learn of each component as it joins the scene, once, whichever way it came in,
// and before its creation hooks; components outside the scene (a template) are not news.
TEST(Lifecycle, EveryComponentJoiningTheSceneIsAnnouncedOnceBeforeItsHooks) {
  std::vector<std::string> journal;
  Runtime rt;
  std::vector<std::string> entered;
  rt.WatchArrivals([&](engine::Component& c) {
    // The watcher hears of other component types as well; the cast keeps both lists to Recorders.
    if (!dynamic_cast<Recorder*>(&c)) return;
    entered.push_back(c.GameObject().Name());
    // Goes into the same journal as the hooks, so the two can be put in order at the end.
    journal.push_back(c.GameObject().Name() + ":entered");
  });
  auto loose = SceneObject::CreateDetached("Loose");
  Record(*loose, journal);
  EXPECT_TRUE(entered.empty()) << "an object outside the scene";

  SceneObject& tree = rt.CreateObject("Tree");
  Record(tree, journal);
  Record(rt.CreateObject("Leaf", &tree), journal);
  engine::Instantiate(tree);  // a copy comes in as a whole tree
  SceneObject& parked = rt.CreateObject("Parked");
  parked.SetActive(false);
  Record(parked, journal);    // on an inactive object
  tree.SetParent(&parked);    // moving within the scene is no arrival
  // Only the root of the copy gets the "(Clone)" suffix, so its child shows up as a second "Leaf".
  // Loose never appears, and moving Tree under Parked adds nothing.
  EXPECT_EQ(entered, (std::vector<std::string>{"Tree", "Leaf", "Tree(Clone)", "Leaf", "Parked"}));
  // Both searches stop at the first match, which is the original Leaf and not its copy.
  const auto leaf = std::find(journal.begin(), journal.end(), "Leaf:entered");
  EXPECT_LT(leaf, std::find(journal.begin(), journal.end(), "Leaf:create"));
}
