#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DelayedCalls.h"
#include "engine/core/FrameProfile.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {

class Runtime;

/// Marks a behaviour type that runs none of the per-frame hooks (OnFixedUpdate, OnUpdate,
/// OnLateUpdate): the runtime leaves its behaviours out of the walks that call them. Bodies,
/// colliders and joints are dozens per ragdoll and have none. A type that derives from this
/// declares the three hooks `final`, so that no type below it can add one that would not run.
class WithoutFrameHooks {
public:
  virtual ~WithoutFrameHooks() = default;
};

/// A subsystem that takes part in the frame (pointer input, physics, tweens, rendering).
/// Made on first use through `Runtime::Module<T>()`; torn down with the runtime.
class RuntimeModule {
public:
  virtual ~RuntimeModule() = default;
  /// Phase 1, first part: sample the frame's input. Every module's input phase runs before
  /// any module's pointer phase.
  virtual void InputPhase() {}
  /// Phase 1: dispatch UI pointer events.
  virtual void PointerPhase() {}
  /// Phase 3, once per fixed step after the behaviours' OnFixedUpdate: step and report contacts.
  virtual void FixedStepPhase() {}
  /// Phase 6: the tween library's update.
  virtual void TweenPhase() {}
  /// Phase 9: draw.
  virtual void RenderPhase() {}
  /// Called before the runtime destroys its scene on teardown.
  virtual void BeforeTeardown() {}
};

/// Settings of a runtime; defaults suit tests.
struct RuntimeDef {
  /// Clock of the wall-clock timer queue; a steady clock when null.
  std::shared_ptr<WallClock> wallClock;
};

/// The scene and its frame loop. One runtime is current at a time (the latest made); the
/// engine's static services and the kit's singletons live for its lifetime.
class Runtime {
public:
  explicit Runtime(RuntimeDef def = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  /// The runtime in charge, or null.
  static Runtime* Current() { return current_; }
  /// The runtime in charge; a missing one is a programming error and aborts.
  static Runtime& Require();

  // ---- frames ----
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;
  /// Runs one frame of `dt` unscaled seconds, phases in this order: pointer input, first
  /// frames, fixed steps, updates, routines, delayed calls, wall-clock timers, tweens, late
  /// updates, end-of-frame destruction, render.
  void Step(float dt = kDefaultFrameDelta);
  void StepFrames(int frames, float dt = kDefaultFrameDelta);
  /// Steps whole frames of `dt` until at least `seconds` of unscaled time have passed.
  void StepSeconds(double seconds, float dt = kDefaultFrameDelta);

  /// While on, every frame adds the time of each of its phases to the profile. Off by default:
  /// reading the clock twice a phase would be most of the cost of an empty frame.
  void SetProfiling(bool on) { profiling_ = on; }
  bool Profiling() const { return profiling_; }
  const FrameProfile& Profile() const { return profile_; }
  void ClearProfile() { profile_.Clear(); }

  // ---- the scene ----
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Puts a detached tree (built by a loader) into the scene under `parent` and runs the
  /// creation hooks of its active part.
  SceneObject& AddToScene(std::unique_ptr<SceneObject> tree, SceneObject* parent = nullptr);
  /// As above, first placing the tree's root at a world pose.
  SceneObject& AddToScene(std::unique_ptr<SceneObject> tree, SceneObject* parent, const Vector3& position,
                          const Quaternion& rotation);
  /// Destroys an object (with its subtree) or a component at the end of the frame.
  void Destroy(Object& target);
  /// Destroys now; for loaders and tests.
  void DestroyNow(Object& target);
  /// Makes a detached tree a root of the scene, at `index` among the roots (the end when
  /// negative or beyond). Only moves ownership: activation is the caller's.
  void AdoptRoot(std::unique_ptr<SceneObject> root, int index = -1);
  /// Takes a root out of the root list, to hang it elsewhere; null when it is not a root.
  std::unique_ptr<SceneObject> ReleaseRoot(const SceneObject& root);
  /// First object whose path of names from a root is `path` ("A/B/C").
  SceneObject* Find(std::string_view path) const;
  /// Calls `watcher` for each component that joins the scene from now on: every component of
  /// an object that comes into it (a tree added, a template copied) and every component
  /// attached to an object already in it, **before** the component's creation hooks run. It
  /// lets a watcher follow the components of a kind without walking the scene every frame.
  /// The object may still be being put together: a watcher notes the component and looks at
  /// it later, and adds or removes no watcher from its call. The id undoes it.
  uint64_t WatchArrivals(std::function<void(Component&)> watcher);
  void StopWatchingArrivals(uint64_t id);
  /// Whether anyone watches; the scene's code asks before announcing.
  bool ArrivalsWatched() const { return !arrivalWatchers_.empty(); }
  /// Tells the watchers of a component that joined the scene.
  void AnnounceArrival(Component& component);

  // ---- application ----
  /// Delivers OnAppPause to every active behaviour.
  void SetPaused(bool paused);
  /// Delivers OnAppQuit to every active behaviour.
  void Quit();

  // ---- modules ----
  template <class T>
  T& Module() {
    for (auto& [type, module] : modules_)
      if (type == std::type_index(typeid(T))) return static_cast<T&>(*module);
    auto module = std::make_unique<T>(*this);
    T& ref = *module;
    modules_.emplace_back(std::type_index(typeid(T)), std::move(module));
    return ref;
  }
  template <class T>
  T* FindModule() const {
    for (auto& [type, module] : modules_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(module.get());
    return nullptr;
  }

  TimerQueue& Timers() { return timers_; }

  // ---- used by behaviours ----
  void ScheduleInvoke(Behaviour& owner, std::string_view name, float delay, float repeat);
  void CancelInvoke(const Behaviour& owner, std::string_view name, bool all);
  bool IsInvoking(const Behaviour& owner, std::string_view name) const;
  RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutines(const Behaviour& owner);

private:
  friend class Behaviour;
  void PointerPhase();
  void FirstFramePhase();
  void FixedPhase();
  void UpdatePhase();
  void RoutinePhase();
  void InvokePhase();
  void TimerPhase();
  void TweenPhase();
  void LateUpdatePhase();
  void DestroyPhase();
  void RenderPhase();
  /// Runs one phase of the frame, timed when profiling.
  void RunPhase(FrameProfile::Phase phase, void (Runtime::*run)());

  template <class F>
  void ForEachUpdating(F&& f);
  /// Every active, enabled behaviour of the scene in hierarchy order.
  std::vector<Ref<Behaviour>> ActiveBehaviours() const;
  void CompactUpdateList();

  void BehaviourEntered(Behaviour& b);
  void BehaviourLeft(Behaviour& b);
  void AddToUpdateList(Behaviour& b);
  void RemoveFromUpdateList(Behaviour& b);
  SceneObject& Attach(std::unique_ptr<SceneObject> tree, SceneObject* parent);
  void Activate(SceneObject& tree, SceneObject* parent);
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void TearDown();

  static inline Runtime* current_ = nullptr;
  Runtime* previous_ = nullptr;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Behaviour*> updateList_;  // null slots are left by behaviours that left
  size_t updateHoles_ = 0;
  std::vector<Ref<Behaviour>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  DelayedCalls invokes_;
  RoutineScheduler routines_;
  double fixedAccumulator_ = 0.0;
  TimerQueue timers_;
  std::vector<std::pair<std::type_index, std::unique_ptr<RuntimeModule>>> modules_;
  std::vector<std::pair<uint64_t, std::function<void(Component&)>>> arrivalWatchers_;
  uint64_t nextArrivalWatcher_ = 0;
  bool tearingDown_ = false;
  bool profiling_ = false;
  FrameProfile profile_;
};

/// Destroys at the end of the frame (now when no runtime runs).
void Destroy(Object& target);
void Destroy(SceneObject* target);
void DestroyNow(Object& target);

}  // namespace engine
