/*
 * Holds the content side of an animation controller and checks it once on load, so that playing
 * can rely on it. OnLoaded sorts the clips, then checks names, transitions and clips, opening
 * nested path scopes so that a failure is reported at the item that caused it. The checks share
 * the name lookups that the controller component uses while playing.
 */
#include "engine/anim/AnimationControllerData.h"

namespace engine {

void AnimationControllerData::Reflect(FieldVisitor& v) {
  v.Field("parameters", parameters);
  v.Field("defaultState", defaultState);
  v.Field("states", states);
  v.Field("transitions", transitions);
}

// Returns the first match, which CheckNames also uses to find duplicates.
int AnimationControllerData::FindState(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationControllerData::FindParameter(std::string_view name) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimationControllerData::DefaultStateIndex() const {
  if (states.empty()) return -1;
  int named = FindState(defaultState);
  // An empty default name matches no state, since state names must not be empty, and so falls back
  // to the first state.
  return named >= 0 ? named : 0;
}

// The controller's own test does not look at this pairing: it would read a Bool's unused number
// slot for Greater. Rejecting such pairs on load keeps them out of play.
bool AnimationControllerData::ConditionFits(AnimConditionOp op, AnimParameterType type) {
  switch (type) {
    case AnimParameterType::Bool: return op == AnimConditionOp::IsTrue || op == AnimConditionOp::IsFalse;
    case AnimParameterType::Trigger: return op == AnimConditionOp::IsTrue;
    case AnimParameterType::Float: return op == AnimConditionOp::Greater || op == AnimConditionOp::Less;
    case AnimParameterType::Int:
      return op == AnimConditionOp::Greater || op == AnimConditionOp::Less || op == AnimConditionOp::Equals ||
             op == AnimConditionOp::NotEquals;
  }
  return false;
}

void AnimationControllerData::OnLoaded(LoadContext& ctx) {
  // Playback needs this order: key sampling uses a binary search, and events within a loop are
  // called in list order.
  for (auto& state : states) state.clip.SortByTime();
  CheckNames(ctx);
  if (!defaultState.empty() && FindState(defaultState) < 0) {
    JsonPathScope scope(ctx, "defaultState");
    ctx.Fail("no state named '" + defaultState + "'");
  }
  JsonPathScope statesScope(ctx, "states");
  for (size_t i = 0; i < states.size(); ++i) {
    JsonPathScope item(ctx, std::to_string(i));
    // For the third state the open scopes are states, 2 and clip while CheckClip runs.
    JsonPathScope clip(ctx, "clip");
    CheckClip(states[i].clip, ctx);
  }
}

void AnimationControllerData::CheckNames(LoadContext& ctx) const {
  if (states.empty()) ctx.Fail("a controller needs at least one state");
  for (size_t i = 0; i < states.size(); ++i) {
    // A lookup that returns another index means an earlier state has the same name. With "idle" at
    // 0 and 3, the lookup gives 0 for both, so the check fails at 3.
    if (states[i].name.empty() || FindState(states[i].name) != static_cast<int>(i)) {
      JsonPathScope scope(ctx, "states");
      JsonPathScope item(ctx, std::to_string(i));
      ctx.Fail("state names must be present and unique ('" + states[i].name + "')");
    }
  }
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name.empty() || FindParameter(parameters[i].name) != static_cast<int>(i)) {
      JsonPathScope scope(ctx, "parameters");
      JsonPathScope item(ctx, std::to_string(i));
      ctx.Fail("parameter names must be present and unique ('" + parameters[i].name + "')");
    }
  }
  JsonPathScope scope(ctx, "transitions");
  for (size_t i = 0; i < transitions.size(); ++i) {
    JsonPathScope item(ctx, std::to_string(i));
    CheckTransition(transitions[i], ctx);
  }
}

void AnimationControllerData::CheckTransition(const AnimTransition& t, LoadContext& ctx) const {
  // An empty `from` means any state and needs no match, while `to` must always name a state.
  if (!t.from.empty() && FindState(t.from) < 0) ctx.Fail("no state named '" + t.from + "' to come from");
  if (FindState(t.to) < 0) ctx.Fail("no state named '" + t.to + "' to go to");
  JsonPathScope scope(ctx, "conditions");
  for (size_t i = 0; i < t.conditions.size(); ++i) {
    JsonPathScope item(ctx, std::to_string(i));
    const AnimCondition& c = t.conditions[i];
    int param = FindParameter(c.param);
    if (param < 0) ctx.Fail("no parameter named '" + c.param + "'");
    AnimParameterType type = parameters[static_cast<size_t>(param)].type;
    if (!ConditionFits(c.op, type))
      ctx.Fail(EnumToText(c.op) + " cannot test the " + EnumToText(type) + " parameter '" + c.param + "'");
  }
}

void AnimationControllerData::CheckClip(const AnimationClip& clip, LoadContext& ctx) const {
  // A length above 0 but below the clip's minimum is accepted here and played at the minimum.
  if (clip.length <= 0.0f) ctx.Fail("a clip's length must be above 0");
  for (size_t i = 0; i < clip.events.size(); ++i) {
    const AnimationEvent& e = clip.events[i];
    // Both ends are allowed: in a clip of length 2 an event at 0 or at 2 passes, and one at 2.1
    // fails.
    if (e.call.empty() || e.time < 0.0f || e.time > clip.length) {
      JsonPathScope scope(ctx, "events");
      ctx.Fail("event '" + e.call + "' needs an operation name and a time within the clip's length");
    }
  }
  for (const auto& track : clip.bones)
    if (track.bone.empty() || track.keys.empty()) ctx.Fail("every bone track needs a bone name and keys");
}

}  // namespace engine
