#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationControllerData.h"
#include "engine/core/Behaviour.h"

namespace engine {

/// Plays an `AnimationControllerData` on its object: keeps the parameter values, the current
/// state and its time, moves between states by the transitions, calls the clip events and
/// answers the bones' poses. Each frame it first takes the first transition that is ready
/// (consuming the triggers it tests), then advances by the frame's scaled time × `speed` ×
/// the state's speed; a disabled controller or a speed of 0 (or below) holds still.
///
/// Events: an event fires once when the state's time passes it (an event at the time a state
/// is entered fires too); a looping clip fires it again each loop, also for loops jumped over
/// in one frame. A trigger stays set until a transition that tests it is taken.
class AnimationController final : public Behaviour {
  ENGINE_COMPONENT(AnimationController)

public:
  void Reflect(FieldVisitor& v) override;

  const std::shared_ptr<AnimationControllerData>& Controller() const { return controller_; }
  /// Starts over with `data`: default parameter values, default state at time 0.
  void SetController(std::shared_ptr<AnimationControllerData> data);
  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // ---- parameters: a missing name or a wrong type is logged as a warning and ignored ----
  bool HasParameter(std::string_view name) const;
  void SetBool(const std::string& name, bool value);
  /// Also answers whether a trigger is set.
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  // ---- states ----
  /// Jumps to `state` at `normalizedTime` of its length (an unknown name is logged and ignored).
  void Play(const std::string& state, float normalizedTime = 0.0f);
  /// Moves to `state` from its start, blending the poses over `seconds`.
  void CrossFade(const std::string& state, float seconds);
  /// "" when the controller has no data.
  const std::string& CurrentStateName() const;
  bool IsInState(std::string_view name) const;
  /// Time in the current state over its clip's length, counting loops (2.25 in the third loop).
  float NormalizedTime() const;
  /// Whether the poses are still blending from the previous state.
  bool IsInTransition() const;
  /// The bone's local rotation now (blended during a transition); nothing when neither the
  /// current nor the blended-from clip moves that bone.
  std::optional<Quaternion> BonePose(std::string_view bone) const;

  /// What the bone poses are made of now, for followers that sample many bones every step
  /// and find each bone's track once per clip: the current state's clip and clip time and,
  /// while blending, the clip blended from, its time and the blend (0: all the old clip, 1:
  /// all the new). BonePose(bone) is these sampled and blended; `clip` is null when nothing
  /// plays, `fromClip` when nothing blends.
  struct PoseSource {
    const AnimationClip* clip = nullptr;
    float time = 0.0f;
    const AnimationClip* fromClip = nullptr;
    float fromTime = 0.0f;
    float blend = 1.0f;
  };
  PoseSource CurrentPose() const;

  void OnUpdate() override;

private:
  struct ParamValue {
    bool b = false;
    float f = 0.0f;
    int i = 0;
  };
  struct Playing {
    int state = -1;
    double elapsed = 0.0;  // seconds of clip played in this state, loops included
    bool fresh = true;     // not yet advanced: events at the entry time still fire
  };
  // What a controller component tracks for the data it was started with.
  struct Live {
    std::shared_ptr<AnimationControllerData> data;
    std::vector<ParamValue> params;
    Playing current;
    Playing previous;
    float fadeElapsed = 0.0f;
    float fadeDuration = 0.0f;
    // Counts state entries (across restarts too), so an event that changes the state stops
    // the rest of the old state's events.
    uint64_t entries = 0;
  };

  Live& Ready() const;
  const AnimState* StateAt(int index) const;
  ParamValue* Param(std::string_view name, AnimParameterType type, bool triggerAsBool = false) const;
  void PlayFromStart(const std::string& state) { Play(state, 0.0f); }
  void Enter(int state, float normalizedTime, float fadeSeconds);
  bool TryTransition();
  bool TransitionReady(const AnimTransition& t, bool fromAny) const;
  bool ConditionHolds(const AnimCondition& c) const;
  void Take(const AnimTransition& t);
  void Advance(float seconds);
  void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
  void CallEvent(const AnimationEvent& e);

  std::shared_ptr<AnimationControllerData> controller_;
  float speed_ = 1.0f;
  // Built on first use for the data in `controller_`, since content sets that field directly.
  mutable Live live_;
};

}  // namespace engine
