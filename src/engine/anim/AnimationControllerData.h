#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Enum.h"
#include "engine/core/Reflect.h"

namespace engine {

enum class AnimParameterType { Bool, Float, Int, Trigger };
ENGINE_ENUM(AnimParameterType, Bool, Float, Int, Trigger)

/// A parameter of a controller and the value it starts with.
struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Bool;
  bool defaultBool = false;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  void Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("type", type);
    v.Field("defaultBool", defaultBool);
    v.Field("defaultFloat", defaultFloat);
    v.Field("defaultInt", defaultInt);
  }
};

/// IsTrue and IsFalse test bools (IsTrue also tests triggers); Greater and Less test floats
/// and ints against `value`; Equals and NotEquals test ints.
enum class AnimConditionOp { IsTrue, IsFalse, Greater, Less, Equals, NotEquals };
ENGINE_ENUM(AnimConditionOp, IsTrue, IsFalse, Greater, Less, Equals, NotEquals)

struct AnimCondition {
  std::string param;
  AnimConditionOp op = AnimConditionOp::IsTrue;
  float value = 0.0f;
  void Reflect(FieldVisitor& v) {
    v.Field("param", param);
    v.Field("op", op);
    v.Field("value", value);
  }
};

/// A move from state `from` (any state when empty) to state `to` once every condition holds
/// and, with `hasExitTime`, the state has played at least `exitTime` of its length (1.5 is
/// halfway through the second loop). The poses blend over `duration` seconds. A transition
/// from any state does not re-enter the state it leads to unless `canTransitionToSelf`.
struct AnimTransition {
  std::string from;
  std::string to;
  std::vector<AnimCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  bool canTransitionToSelf = false;
  void Reflect(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("conditions", conditions);
    v.Field("hasExitTime", hasExitTime);
    v.Field("exitTime", exitTime);
    v.Field("duration", duration);
    v.Field("canTransitionToSelf", canTransitionToSelf);
  }
};

struct AnimState {
  std::string name;
  /// Multiplies the controller's speed while this state plays.
  float speed = 1.0f;
  AnimationClip clip;
  void Reflect(FieldVisitor& v) {
    v.Field("name", name);
    v.Field("speed", speed);
    v.Field("clip", clip);
  }
};

/// An animation controller as content holds it: parameters, states with their clips, the
/// state to start in (the first when empty) and the transitions, checked in order, those
/// from any state first. Loaded once per content path and shared by every controller
/// component that names it; the components keep their own parameter values and time.
class AnimationControllerData final : public DataAsset {
  ENGINE_DATA_ASSET(AnimationControllerData)

public:
  std::vector<AnimParameter> parameters;
  std::string defaultState;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;

  void Reflect(FieldVisitor& v) override;
  /// Sorts events and keys by time, and fails the load on a name that matches nothing, a
  /// condition that cannot test its parameter's type, or a clip time out of range.
  void OnLoaded(LoadContext& ctx) override;

  /// Index of the state of that name, or -1.
  int FindState(std::string_view name) const;
  /// Index of the parameter of that name, or -1.
  int FindParameter(std::string_view name) const;
  /// Index of the state a controller starts in, or -1 when there are no states.
  int DefaultStateIndex() const;
  /// Whether `op` can test a parameter of `type`.
  static bool ConditionFits(AnimConditionOp op, AnimParameterType type);

private:
  void CheckNames(LoadContext& ctx) const;
  void CheckClip(const AnimationClip& clip, LoadContext& ctx) const;
  void CheckTransition(const AnimTransition& t, LoadContext& ctx) const;
};

}  // namespace engine
