/*
 * Runs a state machine over shared controller data and turns the time it plays into clip events
 * and bone poses. An update goes through Advance: TryTransition may change the state, then the
 * clocks move, then FireEvents calls the events that were passed. Methods reach the runtime state
 * through Ready, which rebuilds `live_` when `controller_` points to other data, so no separate
 * start call is needed. Play, CrossFade and transitions change state through Enter, which raises
 * an entry count so that a running FireEvents notices when an event has changed the state.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Upper limit on the loop passes FireEvents walks in one step. As a double it compares directly
// with the loop numbers there.
constexpr double kMaxPassesPerStep = 1000.0;

}  // namespace

void AnimationController::Reflect(FieldVisitor& v) {
  v.Field("controller", controller_);
  v.Field("speed", speed_);
  v.Op("SetBool", this, &AnimationController::SetBool);
  v.Op("SetFloat", this, &AnimationController::SetFloat);
  v.Op("SetInteger", this, &AnimationController::SetInteger);
  v.Op("SetTrigger", this, &AnimationController::SetTrigger);
  v.Op("ResetTrigger", this, &AnimationController::ResetTrigger);
  // Bound to PlayFromStart because the operation takes just a state name, while Play also has a
  // start time.
  v.Op("Play", this, &AnimationController::PlayFromStart);
  v.Op("CrossFade", this, &AnimationController::CrossFade);
  v.Op("SetSpeed", this, &AnimationController::SetSpeed);
}

void AnimationController::SetController(std::shared_ptr<AnimationControllerData> data) {
  controller_ = std::move(data);
  Ready();
}

// Compares pointers only, so the usual call is cheap and a changed `controller_` is noticed on the
// next use. The returned reference is to `live_` itself: after a data swap it shows the new
// contents, not those it had when it was taken.
AnimationController::Live& AnimationController::Ready() const {
  if (live_.data == controller_) return live_;
  // The count survives the reset and goes up by one, so a FireEvents loop that is under way sees a
  // data swap as a state change and stops.
  uint64_t entries = live_.entries + 1;
  live_ = Live{};
  live_.data = controller_;
  live_.entries = entries;
  if (!controller_) return live_;
  // One value per parameter in the data's order, so an index from FindParameter fits both lists.
  for (const auto& p : controller_->parameters) live_.params.push_back({p.defaultBool, p.defaultFloat, p.defaultInt});
  live_.current.state = controller_->DefaultStateIndex();
  return live_;
}

// Returns null for -1 and for any index out of range, which lets callers use one test for no data,
// no states and no previous state.
const AnimState* AnimationController::StateAt(int index) const {
  const auto& data = Ready().data;
  if (!data || index < 0 || index >= static_cast<int>(data->states.size())) return nullptr;
  return &data->states[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- parameters

AnimationController::ParamValue* AnimationController::Param(std::string_view name, AnimParameterType type,
                                                            bool triggerAsBool) const {
  // Looks the name up and checks its type before handing out the value slot. A trigger passes as a
  // Bool only when `triggerAsBool` is set, which GetBool does and SetBool does not, so SetBool
  // cannot set a trigger.
  Live& live = Ready();
  int index = live.data ? live.data->FindParameter(name) : -1;
  if (index < 0) {
    Log::Warning("AnimationController on '" + Name() + "': no parameter '" + std::string(name) + "'");
    return nullptr;
  }
  AnimParameterType actual = live.data->parameters[static_cast<size_t>(index)].type;
  bool fits = actual == type || (triggerAsBool && type == AnimParameterType::Bool && actual == AnimParameterType::Trigger);
  if (!fits) {
    Log::Warning("AnimationController on '" + Name() + "': parameter '" + std::string(name) + "' is a " +
                 EnumToText(actual) + ", not a " + EnumToText(type));
    return nullptr;
  }
  return &live.params[static_cast<size_t>(index)];
}

bool AnimationController::HasParameter(std::string_view name) const {
  const auto& data = Ready().data;
  return data && data->FindParameter(name) >= 0;
}

void AnimationController::SetBool(const std::string& name, bool value) {
  if (ParamValue* p = Param(name, AnimParameterType::Bool)) p->b = value;
}

bool AnimationController::GetBool(const std::string& name) const {
  ParamValue* p = Param(name, AnimParameterType::Bool, true);
  return p && p->b;
}

void AnimationController::SetFloat(const std::string& name, float value) {
  if (ParamValue* p = Param(name, AnimParameterType::Float)) p->f = value;
}

float AnimationController::GetFloat(const std::string& name) const {
  ParamValue* p = Param(name, AnimParameterType::Float);
  return p ? p->f : 0.0f;
}

void AnimationController::SetInteger(const std::string& name, int value) {
  if (ParamValue* p = Param(name, AnimParameterType::Int)) p->i = value;
}

int AnimationController::GetInteger(const std::string& name) const {
  ParamValue* p = Param(name, AnimParameterType::Int);
  return p ? p->i : 0;
}

void AnimationController::SetTrigger(const std::string& name) {
  // A trigger uses the same `b` slot as a Bool, so setting it twice before a transition takes it
  // counts once.
  if (ParamValue* p = Param(name, AnimParameterType::Trigger)) p->b = true;
}

void AnimationController::ResetTrigger(const std::string& name) {
  if (ParamValue* p = Param(name, AnimParameterType::Trigger)) p->b = false;
}

// ---------------------------------------------------------------- states

void AnimationController::Play(const std::string& state, float normalizedTime) {
  const auto& data = Ready().data;
  int index = data ? data->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("AnimationController on '" + Name() + "': no state '" + state + "' to play");
    return;
  }
  // The current state is not compared with the new one, so playing the state that is already
  // current restarts it.
  Enter(index, normalizedTime, 0.0f);
}

void AnimationController::CrossFade(const std::string& state, float seconds) {
  const auto& data = Ready().data;
  int index = data ? data->FindState(state) : -1;
  if (index < 0) {
    Log::Warning("AnimationController on '" + Name() + "': no state '" + state + "' to fade to");
    return;
  }
  Enter(index, 0.0f, seconds);
}

// `state` must be a valid index, since its clip is read without a null test; callers look the
// index up first.
void AnimationController::Enter(int state, float normalizedTime, float fadeSeconds) {
  Live& live = Ready();
  // The state being left keeps its elapsed time, so its pose goes on from where it was. If a fade
  // was already running, its older state is dropped and the new fade starts from the current state
  // alone. With no fade time the change is a cut.
  if (fadeSeconds > 0.0f && StateAt(live.current.state)) {
    live.previous = live.current;
    live.fadeDuration = fadeSeconds;
  } else {
    live.previous = {};
    live.fadeDuration = 0.0f;
  }
  live.fadeElapsed = 0.0f;
  double length = StateAt(state)->clip.EffectiveLength();
  // Normalized time becomes seconds: 0.5 in a clip of length 2 starts at 1.0. The entry is marked
  // fresh so that an event exactly at that time still fires.
  live.current = {state, static_cast<double>(normalizedTime) * length, true};
  ++live.entries;
}

const std::string& AnimationController::CurrentStateName() const {
  // The result is a reference, so the empty name needs storage that outlives the call.
  static const std::string kNone;
  const AnimState* state = StateAt(Ready().current.state);
  return state ? state->name : kNone;
}

bool AnimationController::IsInState(std::string_view name) const {
  const AnimState* state = StateAt(Ready().current.state);
  return state && state->name == name;
}

float AnimationController::NormalizedTime() const {
  const Live& live = Ready();
  const AnimState* state = StateAt(live.current.state);
  // `elapsed` is not held at the clip's end, so this passes 1 for clips that do not loop too, and
  // an exit time above 1 works for them as well.
  return state ? static_cast<float>(live.current.elapsed / state->clip.EffectiveLength()) : 0.0f;
}

bool AnimationController::IsInTransition() const {
  const Live& live = Ready();
  // `previous` stays filled in after a fade ends, so the time comparison is what ends the
  // transition. It also means `fadeDuration` is above 0 whenever this is true, which the blend
  // divisions rely on.
  return StateAt(live.previous.state) && live.fadeElapsed < live.fadeDuration;
}

std::optional<Quaternion> AnimationController::BonePose(std::string_view bone) const {
  const Live& live = Ready();
  const AnimState* current = StateAt(live.current.state);
  if (!current) return std::nullopt;
  auto pose = current->clip.SampleBone(bone, static_cast<float>(current->clip.ClipTime(live.current.elapsed)));
  if (!IsInTransition()) return pose;
  const AnimState* previous = StateAt(live.previous.state);
  auto from = previous->clip.SampleBone(bone, static_cast<float>(previous->clip.ClipTime(live.previous.elapsed)));
  // A bone that only one of the two clips moves takes that clip's rotation unblended for the whole
  // fade.
  if (!from) return pose;
  if (!pose) return from;
  // At 0.1 seconds into a fade of 0.4 the weight is 0.25, so the pose is still mostly the old
  // clip's.
  return Slerp(*from, *pose, live.fadeElapsed / live.fadeDuration);
}

AnimationController::PoseSource AnimationController::CurrentPose() const {
  const Live& live = Ready();
  PoseSource source;
  const AnimState* current = StateAt(live.current.state);
  if (!current) return source;
  // The clip pointers lead into the loaded data, so they must not be kept beyond the life of that
  // data.
  source.clip = &current->clip;
  source.time = static_cast<float>(current->clip.ClipTime(live.current.elapsed));
  if (!IsInTransition()) return source;
  const AnimState* previous = StateAt(live.previous.state);
  source.fromClip = &previous->clip;
  source.fromTime = static_cast<float>(previous->clip.ClipTime(live.previous.elapsed));
  source.blend = live.fadeElapsed / live.fadeDuration;
  return source;
}

// ---------------------------------------------------------------- transitions

bool AnimationController::ConditionHolds(const AnimCondition& c) const {
  const Live& live = Ready();
  int index = live.data->FindParameter(c.param);
  if (index < 0) return false;
  const ParamValue& p = live.params[static_cast<size_t>(index)];
  bool isFloat = live.data->parameters[static_cast<size_t>(index)].type == AnimParameterType::Float;
  // Ints are compared as floats for Greater and Less; the equality tests below stay with ints and
  // round the condition's value, so 2.5 is tested as 3.
  float number = isFloat ? p.f : static_cast<float>(p.i);
  switch (c.op) {
    case AnimConditionOp::IsTrue: return p.b;
    case AnimConditionOp::IsFalse: return !p.b;
    case AnimConditionOp::Greater: return number > c.value;
    case AnimConditionOp::Less: return number < c.value;
    case AnimConditionOp::Equals: return p.i == static_cast<int>(std::lround(c.value));
    case AnimConditionOp::NotEquals: return p.i != static_cast<int>(std::lround(c.value));
  }
  return false;
}

// Needs a valid current state, which TryTransition checks first. The first test sorts transitions
// into the pass they belong to: those with an empty `from` only count when `fromAny` is set, the
// others only when it is not.
bool AnimationController::TransitionReady(const AnimTransition& t, bool fromAny) const {
  const Live& live = Ready();
  if (fromAny != t.from.empty()) return false;
  const AnimState* current = StateAt(live.current.state);
  if (!fromAny && current->name != t.from) return false;
  if (fromAny && current->name == t.to && !t.canTransitionToSelf) return false;
  if (live.data->FindState(t.to) < 0) return false;
  if (t.hasExitTime && NormalizedTime() < t.exitTime) return false;
  for (const auto& c : t.conditions)
    if (!ConditionHolds(c)) return false;
  return true;
}

// Call this only after TransitionReady has answered true: that proves every condition's parameter
// and the target state exist, so the indexes here need no test.
void AnimationController::Take(const AnimTransition& t) {
  Live& live = Ready();
  // Taking the transition uses up the triggers it tested, so no later transition sees them.
  for (const auto& c : t.conditions) {
    int index = live.data->FindParameter(c.param);
    if (live.data->parameters[static_cast<size_t>(index)].type == AnimParameterType::Trigger)
      live.params[static_cast<size_t>(index)].b = false;
  }
  Enter(live.data->FindState(t.to), 0.0f, t.duration);
}

bool AnimationController::TryTransition() {
  Live& live = Ready();
  if (!StateAt(live.current.state)) return false;
  // Two passes over the same list put transitions from any state ahead of the current state's own,
  // whatever their order in the data. At most one is taken per call, so a chain of ready
  // transitions moves one state per step.
  for (bool fromAny : {true, false}) {
    for (const auto& t : live.data->transitions) {
      if (!TransitionReady(t, fromAny)) continue;
      Take(t);
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- time and events

void AnimationController::OnUpdate() { Advance(Time::DeltaTime() * std::max(speed_, 0.0f)); }

void AnimationController::Advance(float seconds) {
  // Held for the whole step: an event may swap the controller's data.
  std::shared_ptr<AnimationControllerData> data = Ready().data;
  if (!data) return;
  // Done before the clocks move, so a state entered now is advanced, and its entry events fire, in
  // this same step.
  TryTransition();
  Live& live = Ready();
  if (IsInTransition()) {
    // The state being left goes on at its own speed, while the fade runs on the controller's
    // scaled time alone. A new state with speed 0 therefore still fades in fully.
    live.previous.elapsed += seconds * std::max(StateAt(live.previous.state)->speed, 0.0f);
    live.fadeElapsed += seconds;
  }
  const AnimState* state = StateAt(live.current.state);
  if (!state) return;
  double from = live.current.elapsed;
  double to = from + static_cast<double>(seconds) * std::max(state->speed, 0.0f);
  bool fresh = live.current.fresh;
  // Stored before any event is called, because an event may call Play or CrossFade, and writing
  // the old state's time afterwards would overwrite the new state's start.
  live.current.elapsed = to;
  live.current.fresh = false;
  FireEvents(state->clip, from, to, fresh);
}

void AnimationController::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
  // Infinite or undefined times have no loop number to count from, so such a step fires nothing.
  if (clip.events.empty() || !std::isfinite(from) || !std::isfinite(to)) return;
  uint64_t entries = Ready().entries;
  double length = clip.EffectiveLength();
  // A clip that does not loop plays its one pass; a looping one every pass the step touches.
  double firstLoop = clip.loop ? std::floor(from / length) : 0.0;
  double lastLoop = clip.loop ? std::floor(to / length) : 0.0;
  // A wild speed can jump more passes in one step than could ever be called (and past where a
  // double still counts one by one); then only the latest passes fire, so the frame ends.
  double passes = std::min(lastLoop - firstLoop + 1.0, kMaxPassesPerStep);
  // With loops 0 to 4999 touched, `passes` is 1000 and the walk starts at loop 4000. In a normal
  // step the start stays as it was.
  firstLoop = std::max(firstLoop, lastLoop - (passes - 1.0));
  for (int pass = 0; pass < static_cast<int>(passes); ++pass) {
    double loop = firstLoop + pass;
    for (const auto& e : clip.events) {
      double at = loop * length + e.time;
      // The start is left out unless the state is fresh and the end is included, so an event
      // exactly on a step's edge fires once, not in both steps. With length 1, an event at 0.5 and
      // a step from 0.75 to 2.25, loops 0 to 2 give 0.5, 1.5 and 2.5, and only 1.5 fires.
      bool passed = (includeFrom ? at >= from : at > from) && at <= to;
      if (!passed) continue;
      CallEvent(e);
      // Checked after each call: once an event has entered a state, even the same one again, the
      // remaining events belong to a play that is over.
      if (Ready().entries != entries) return;
    }
  }
}

void AnimationController::CallEvent(const AnimationEvent& e) {
  // Receivers are gathered before the first call, so an operation that changes the object's
  // components does not disturb the search. Each is fetched again through its Ref and skipped if
  // that gives null.
  std::vector<Ref<Behaviour>> receivers;
  for (Behaviour* b : GameObject().GetComponents<Behaviour>())
    if (b->HasOperation(e.call)) receivers.emplace_back(b);
  if (receivers.empty()) {
    Log::Warning("AnimationController on '" + Name() + "': no behaviour has the event operation '" + e.call + "'");
    return;
  }
  std::vector<std::string> args;
  if (!e.arg.empty()) args.push_back(e.arg);
  for (const auto& r : receivers) {
    Behaviour* b = r.Get();
    std::string error;
    if (b && !b->CallOperation(e.call, args, error))
      Log::Error("AnimationController on '" + Name() + "': event '" + e.call + "': " + error);
  }
}

}  // namespace engine
