/*
 * Drives the scene and its frame loop. Each step advances the shared clocks, then runs a fixed
 * sequence of phases that call behaviours, modules, routines, delayed calls and timers. A
 * behaviour that becomes active waits in a pending queue, gets its first-frame hook, and then sits
 * in the update list until it leaves. Removal during a frame is deferred in two ways: destruction
 * goes through a queue, and update slots are nulled and packed later, so running walks stay valid.
 * Teardown takes the scene apart before the modules its components may use.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/core/StaticState.h"

namespace engine {

// The old current runtime is saved before the body replaces it, so runtimes nest like a stack and
// must end in the reverse order of their making.
Runtime::Runtime(RuntimeDef def) : previous_(current_) {
  current_ = this;
  Time::Reset();
  if (def.wallClock) timers_.SetClock(std::move(def.wallClock));
}

Runtime::~Runtime() { TearDown(); }

Runtime& Runtime::Require() {
  if (!current_) {
    std::fputs("engine: no runtime is running\n", stderr);
    std::abort();
  }
  return *current_;
}

// ---------------------------------------------------------------- frame

void Runtime::Step(float dt) {
  // Written so that NaN gives 0: std::max would pass it on into every clock.
  float unscaled = dt > 0.0f ? std::min(dt, Time::kMaximumDeltaTime) : 0.0f;
  // The clocks move before any phase runs, so the whole frame sees one time. With a time scale of
  // 0.5, a dt of 0.01 below the cap adds 0.005 to scaled time and 0.01 to real time.
  Time::unscaledDeltaTime_ = unscaled;
  Time::deltaTime_ = unscaled * Time::timeScale_;
  Time::time_ += Time::deltaTime_;
  Time::realTime_ += unscaled;
  ++Time::frameCount_;

  using Phase = FrameProfile::Phase;
  RunPhase(Phase::Pointer, &Runtime::PointerPhase);
  RunPhase(Phase::FirstFrame, &Runtime::FirstFramePhase);
  RunPhase(Phase::FixedSteps, &Runtime::FixedPhase);
  RunPhase(Phase::Update, &Runtime::UpdatePhase);
  RunPhase(Phase::Routines, &Runtime::RoutinePhase);
  RunPhase(Phase::DelayedCalls, &Runtime::InvokePhase);
  RunPhase(Phase::Timers, &Runtime::TimerPhase);
  RunPhase(Phase::Tweens, &Runtime::TweenPhase);
  RunPhase(Phase::LateUpdate, &Runtime::LateUpdatePhase);
  RunPhase(Phase::Destruction, &Runtime::DestroyPhase);
  RunPhase(Phase::Render, &Runtime::RenderPhase);
  if (profiling_) profile_.CountFrame();
}

// The timer lives until the phase returns, so its scope covers the whole call. It gets a null
// profile when profiling is off.
void Runtime::RunPhase(FrameProfile::Phase phase, void (Runtime::*run)()) {
  PhaseTimer timer(profiling_ ? &profile_ : nullptr, phase);
  (this->*run)();
}

void Runtime::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

// Needs a dt above zero, since real time would otherwise never reach the target. The 1e-9 slack
// keeps a sum that lands a rounding error short of the target from costing one more frame.
void Runtime::StepSeconds(double seconds, float dt) {
  double target = Time::realTime_ + seconds - 1e-9;
  while (Time::realTime_ < target) Step(dt);
}

// Module loops in the phases go by index because a hook may make a new module, which appends to
// modules_ and can move its storage.
void Runtime::PointerPhase() {
  // Every module samples its input before any dispatches pointer events.
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->InputPhase();
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->PointerPhase();
}

void Runtime::FirstFramePhase() {
  // The queue is taken out first, so behaviours that enter during these hooks wait for the next
  // frame and do not disturb this loop.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : pending) {
    Behaviour* b = r.Get();
    if (!b) continue;
    // Cleared even when the behaviour is skipped below, so that one disabled before its first
    // frame is queued again when it is next enabled.
    b->pendingStart_ = false;
    if (!b->enabledActive_ || b->started_) continue;
    // Set before the hook: if the hook disables and re-enables its own behaviour, re-entry goes to
    // the update list and not back to the pending queue.
    b->started_ = true;
    b->OnFirstFrame();
    if (b->enabledActive_ && b->IsAlive()) AddToUpdateList(*b);
  }
}

// Turns scaled frame time into whole fixed steps and carries the rest over. If the step were 0.02,
// an accumulated 0.05 would run two steps and leave 0.01 for the next frame.
void Runtime::FixedPhase() {
  fixedAccumulator_ += Time::deltaTime_;
  float frameDelta = Time::deltaTime_;
  // Inside fixed steps the frame delta reads as the fixed step.
  Time::deltaTime_ = Time::kFixedDeltaTime;
  // The tolerance lets a step run when rounding leaves the sum just short of it. The accumulator
  // may then end slightly below zero, and that debt is carried along, so no time is gained.
  while (fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-7) {
    fixedAccumulator_ -= Time::kFixedDeltaTime;
    ForEachUpdating([](Behaviour& b) { b.OnFixedUpdate(); });
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->FixedStepPhase();
  }
  // Restored for the later phases, which work with the frame's own scaled delta.
  Time::deltaTime_ = frameDelta;
}

void Runtime::UpdatePhase() {
  ForEachUpdating([](Behaviour& b) { b.OnUpdate(); });
}

void Runtime::LateUpdatePhase() {
  ForEachUpdating([](Behaviour& b) { b.OnLateUpdate(); });
}

void Runtime::RoutinePhase() { routines_.RunDue(); }

void Runtime::InvokePhase() { invokes_.RunDue(); }

// Continuations of wall-clock waits (the rewarded-video count-down) run on the main thread here.
void Runtime::TimerPhase() { timers_.RunDue(); }

void Runtime::TweenPhase() {
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->TweenPhase();
}

void Runtime::RenderPhase() {
  for (size_t i = 0; i < modules_.size(); ++i) modules_[i].second->RenderPhase();
}

template <class F>
void Runtime::ForEachUpdating(F&& f) {
  // Behaviours that start during the walk join it next frame; ones that leave leave a hole.
  size_t n = updateList_.size();
  // Walks by index up to the starting size, since a hook can append and move the storage. Slots
  // keep their places during the walk because packing waits for the destruction phase.
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = updateList_[i];
    if (b && b->enabledActive_) f(*b);
  }
}

void Runtime::DestroyPhase() {
  // Repeats until the queue stays empty, so whatever destruction hooks queue is also gone this
  // frame. Entries that already went with a parent's subtree give null and are skipped.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : queue)
      if (Object* o = r.Get()) DestroyNow(*o);
  }
  // No walk over the update list is running here, so slots may change their numbers.
  CompactUpdateList();
}

// ---------------------------------------------------------------- update list

void Runtime::AddToUpdateList(Behaviour& b) {
  // A slot of zero or more means already listed, which makes a second add harmless; -1 means not
  // listed.
  if (b.updateSlot_ >= 0 || dynamic_cast<const WithoutFrameHooks*>(&b)) return;
  b.updateSlot_ = static_cast<int>(updateList_.size());
  updateList_.push_back(&b);
}

void Runtime::RemoveFromUpdateList(Behaviour& b) {
  if (b.updateSlot_ < 0) return;
  updateList_[static_cast<size_t>(b.updateSlot_)] = nullptr;
  b.updateSlot_ = -1;
  ++updateHoles_;
}

// Packs in place and keeps the order: A, null, C becomes A, C, with C's slot going from 2 to 1.
// Each slot number must be rewritten, as removal uses it as an index.
void Runtime::CompactUpdateList() {
  if (updateHoles_ == 0) return;
  size_t out = 0;
  for (Behaviour* b : updateList_) {
    if (!b) continue;
    b->updateSlot_ = static_cast<int>(out);
    updateList_[out++] = b;
  }
  updateList_.resize(out);
  updateHoles_ = 0;
}

// A behaviour that has had its first frame returns straight to the update list, at its end. Any
// other is queued once, with pendingStart_ guarding against duplicates.
void Runtime::BehaviourEntered(Behaviour& b) {
  if (tearingDown_) return;
  if (b.started_) {
    AddToUpdateList(b);
  } else if (!b.pendingStart_) {
    b.pendingStart_ = true;
    pendingStart_.emplace_back(&b);
  }
}

void Runtime::BehaviourLeft(Behaviour& b) { RemoveFromUpdateList(b); }

// ---------------------------------------------------------------- scene

uint64_t Runtime::WatchArrivals(std::function<void(Component&)> watcher) {
  arrivalWatchers_.emplace_back(++nextArrivalWatcher_, std::move(watcher));
  return nextArrivalWatcher_;
}

void Runtime::StopWatchingArrivals(uint64_t id) {
  std::erase_if(arrivalWatchers_, [id](const auto& w) { return w.first == id; });
}

void Runtime::AnnounceArrival(Component& component) {
  // The loop holds iterators into the list, which is why a watcher must not add or remove watchers
  // from its call.
  for (const auto& [id, watcher] : arrivalWatchers_) watcher(component);
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  return AddToScene(SceneObject::CreateDetached(std::move(name)), parent);
}

SceneObject& Runtime::AddToScene(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  SceneObject& ref = Attach(std::move(tree), parent);
  Activate(ref, parent);
  return ref;
}

SceneObject& Runtime::AddToScene(std::unique_ptr<SceneObject> tree, SceneObject* parent, const Vector3& position,
                                 const Quaternion& rotation) {
  SceneObject& ref = Attach(std::move(tree), parent);
  // Placed before the creation hooks run, so they see the final pose.
  ref.GetTransform().SetPosition(position);
  ref.GetTransform().SetRotation(rotation);
  Activate(ref, parent);
  return ref;
}

SceneObject& Runtime::Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent) {
  SceneObject& ref = *tree;
  if (parent) {
    parent->AdoptChild(std::move(tree));
  } else {
    AdoptRoot(std::move(tree));
  }
  return ref;
}

// With three roots, index 1 inserts before the second, while -1 and 7 both append at position 3.
void Runtime::AdoptRoot(std::unique_ptr<SceneObject> root, int index) {
  root->parent_ = nullptr;
  size_t at = index < 0 ? roots_.size() : std::min(static_cast<size_t>(index), roots_.size());
  roots_.insert(roots_.begin() + static_cast<std::ptrdiff_t>(at), std::move(root));
}

std::unique_ptr<SceneObject> Runtime::ReleaseRoot(const SceneObject& root) {
  for (auto it = roots_.begin(); it != roots_.end(); ++it) {
    if (it->get() != &root) continue;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
  }
  return nullptr;
}

// Both states come from the parent, so a tree hung under a parent outside the scene stays outside
// it, and one under an inactive parent stays inactive. A root counts as having an active parent in
// the scene.
void Runtime::Activate(SceneObject& tree, SceneObject* parent) {
  tree.MarkInScene(parent ? parent->inScene_ : true);
  tree.RefreshActivation(parent ? parent->activeInHierarchy_ : true);
}

void Runtime::Destroy(Object& target) {
  if (auto* o = dynamic_cast<SceneObject*>(&target)) {
    if (o->destroying_) return;
    if (!o->inScene_ && !o->parent_) {
      Log::Error("Destroy: '" + o->Name() + "' is a template root and belongs to the content library");
      return;
    }
    // Marking the whole subtree makes a later call for any object in it return early, so one queue
    // entry covers them all.
    o->ForEachInSubtree([](SceneObject& x) { x.destroying_ = true; });
  } else if (auto* c = dynamic_cast<Component*>(&target)) {
    if (c->destroying_) return;
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroy: a transform goes only with its object");
      return;
    }
    c->destroying_ = true;
  }
  destroyQueue_.emplace_back(&target);
  ++Behaviour::componentEpoch_;  // components marked for destruction no longer count as found
}

void Runtime::DestroyNow(Object& target) {
  if (auto* o = dynamic_cast<SceneObject*>(&target))
    DestroyObjectNow(*o);
  else if (auto* c = dynamic_cast<Component*>(&target))
    DestroyComponentNow(*c);
}

void Runtime::DestroyObjectNow(SceneObject& object) {
  if (!object.IsAlive()) return;
  if (!object.inScene_ && !object.parent_) {
    Log::Error("DestroyNow: '" + object.Name() + "' is a template root and belongs to the content library");
    return;
  }
  // The hooks below may themselves destroy this object; the guard then reads null and the rest is
  // skipped.
  Ref<SceneObject> guard(object);
  object.ForEachInSubtree([](SceneObject& x) { x.destroying_ = true; });
  // OnDisable of the whole subtree first, then OnDestroy, parents before children.
  object.MarkInScene(false);
  object.RefreshActivation(false);
  object.ForEachInSubtree([](SceneObject& x) {
    for (size_t i = 0; i < x.components_.size(); ++i) x.components_[i]->HandleDestroy();
  });
  if (!guard) return;
  // Life ends for the whole subtree before ownership is taken back and the memory is freed.
  object.EndSubtreeLife();
  auto owned = object.DetachFromParent();
  owned.reset();
}

void Runtime::DestroyComponentNow(Component& component) {
  if (!component.IsAlive() || dynamic_cast<Transform*>(&component)) return;
  component.destroying_ = true;
  component.HandleObjectDeactivated();
  component.HandleDestroy();
  component.EndLife();
  auto& list = component.owner_->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == &component) {
      // Ownership is moved out before the erase, so the component's destructor runs at the end of
      // this block, when the list no longer holds it. The reference passed in is dead after that.
      auto owned = std::move(*it);
      list.erase(it);
      ++Behaviour::componentEpoch_;
      break;
    }
  }
}

// For "A/B/C" it looks for a root named A and asks it for "B/C". When several roots share the
// name, a root without the rest of the path does not end the search.
SceneObject* Runtime::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->Name() != first || root->destroying_) continue;
    if (slash == std::string_view::npos) return root.get();
    if (SceneObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::vector<Ref<Behaviour>> Runtime::ActiveBehaviours() const {
  std::vector<Ref<Behaviour>> targets;
  for (auto& root : roots_)
    root->ForEachInSubtree([&](SceneObject& o) {
      for (auto& c : o.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabledActive_) targets.emplace_back(b);
    });
  return targets;
}

void Runtime::SetPaused(bool paused) {
  // Handles, since a hook may destroy what comes after it.
  for (auto& r : ActiveBehaviours())
    if (Behaviour* b = r.Get()) b->OnAppPause(paused);
}

// Only delivers the hook; it neither destroys the scene nor stops the frame loop.
void Runtime::Quit() {
  for (auto& r : ActiveBehaviours())
    if (Behaviour* b = r.Get()) b->OnAppQuit();
}

// This runtime stays current until the last line, so hooks that run on the way can still reach it.
// Modules are popped from the back, so they go in the reverse order of their making.
void Runtime::TearDown() {
  for (auto& [type, module] : modules_) module->BeforeTeardown();
  // Destroy the scene while modules still exist, so components can unregister from them.
  std::vector<Ref<SceneObject>> roots;
  for (auto& r : roots_) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (SceneObject* o = r.Get()) DestroyObjectNow(*o);
  // Set only after the scene's hooks have run; from here on, entering behaviours are ignored and
  // new routines refused.
  tearingDown_ = true;
  roots_.clear();
  invokes_.Clear();
  routines_.Close();
  pendingStart_.clear();
  destroyQueue_.clear();
  updateList_.clear();
  while (!modules_.empty()) modules_.pop_back();
  timers_.Clear();
  StaticState::ResetAll();
  Application::ResetForTests();
  Random::InitState(Random::kDefaultSeed);
  Time::Reset();
  current_ = previous_;
}

// ---------------------------------------------------------------- delayed calls and routines

void Runtime::ScheduleInvoke(Behaviour& owner, std::string_view name, float delay, float repeat) {
  invokes_.Schedule(owner, name, delay, repeat);
}

void Runtime::CancelInvoke(const Behaviour& owner, std::string_view name, bool all) {
  invokes_.Cancel(owner, name, all);
}

bool Runtime::IsInvoking(const Behaviour& owner, std::string_view name) const {
  return invokes_.IsPending(owner, name);
}

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
  // A refused routine is destroyed with the parameter without having run any of its body, since
  // routines start suspended.
  if (tearingDown_) return {};
  return routines_.Start(owner, std::move(routine));
}

void Runtime::StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
void Runtime::StopRoutines(const Behaviour& owner) { routines_.StopAll(owner); }

// ---------------------------------------------------------------- free functions

void Destroy(Object& target) {
  if (Runtime* rt = Runtime::Current()) rt->Destroy(target);
}

void Destroy(SceneObject* target) {
  if (target) Destroy(static_cast<Object&>(*target));
}

void DestroyNow(Object& target) {
  if (Runtime* rt = Runtime::Current()) rt->DestroyNow(target);
}

}  // namespace engine
