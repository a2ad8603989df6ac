#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Collision;
class Collider;
struct PointerEventData;

/// A component with an enabled switch and the engine's hooks. The hooks run on the main
/// thread in the frame order of the runtime.
class Behaviour : public Component {
public:
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled and on an object active in the hierarchy, with OnEnable delivered.
  bool IsActiveAndEnabled() const { return enabledActive_; }

  // ---- delayed calls by name (scaled time) ----
  /// Calls the operation registered under `name` after `seconds` of scaled time.
  void Invoke(std::string_view name, float seconds);
  /// As Invoke, then again every `repeatSeconds`.
  void InvokeRepeating(std::string_view name, float seconds, float repeatSeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // ---- stepped routines ----
  /// Runs the routine until its first wait; it goes on in later frames while the object
  /// stays active.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // ---- hooks ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionBegin(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  /// False for behaviours that never take the three hooks above (the physics components
  /// themselves): the physics world does not collect the touches of colliders that only
  /// such behaviours would hear.
  virtual bool HearsContacts() const { return true; }
  /// Counts components joining and leaving objects, for caches of who hears what.
  static uint64_t ComponentEpoch() { return componentEpoch_; }
  virtual void OnAppPause(bool) {}
  virtual void OnAppQuit() {}
  /// True for behaviours that take pointer events. A pointer event goes to the nearest
  /// object, from the element under the pointer upward, that has such a behaviour.
  virtual bool WantsPointerEvents() const { return false; }
  virtual void OnPointerDown(const PointerEventData&) {}
  virtual void OnPointerUp(const PointerEventData&) {}
  virtual void OnPointerEnter(const PointerEventData&) {}
  virtual void OnPointerExit(const PointerEventData&) {}

  bool HasStarted() const { return started_; }

private:
  friend class Runtime;
  friend class SceneObject;
  friend class TreeCloner;
  static inline uint64_t componentEpoch_ = 0;
  void HandleObjectActivated() override;
  void HandleObjectDeactivated() override;
  void HandleDestroy() override;
  void Enter();
  void Leave();

  bool enabled_ = true;
  bool created_ = false;
  bool enabledActive_ = false;
  bool started_ = false;
  bool pendingStart_ = false;
  // Slot in the runtime's update list, -1 when not in it.
  int updateSlot_ = -1;
};

}  // namespace engine
