/*
 * Switches a progress point between its looks and reports the change to operations bound in
 * content and to code listeners. State changes go through UpdatePointStatu, which compares with
 * the stored state, raises the event, then stores and redraws. Bound calls are looked up by
 * component name at raise time, and one that fails is logged without stopping the rest.
 */
#include "kit/ui/PointTrigger.h"

#include <fmt/format.h>

#include "engine/app/Log.h"
#include "engine/core/SceneObject.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::UI {
namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

void ShowAll(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool shown) {
  for (const auto& object : objects)
    if (object) object->SetActive(shown);
}

}  // namespace

void PointChangedEvent::Raise(bool value) {
  // A call may change the point or destroy it: walk a copy.
  const auto bound = calls;
  for (const auto& call : bound) {
    engine::SceneObject* target = call.target.Get();
    engine::Component* component = target ? target->GetComponentByTypeName(call.component) : nullptr;
    const std::string where = "OnPointChanged call " + call.component + "." + call.call;
    if (!component) {
      engine::Log::Error(where + ": " + (target ? "no " + call.component + " on the object" : "the object is gone"));
      continue;
    }
    // The binding's own argument wins; with none, raising true passes "True".
    std::vector<std::string> args{call.argument.empty() ? std::string(BoolText(value)) : call.argument};
    std::string error;
    if (!component->CallOperation(call.call, args, error)) engine::Log::Error(where + ": " + error);
  }
  if (listeners.HasListeners()) listeners.Raise(value);
}

void PointTrigger::Reflect(engine::FieldVisitor& v) {
  v.Field("pointName", pointName);
  v.Field("isActive", isActive);
  v.Field("onlyActiveSendEvent", onlyActiveSendEvent);
  v.Field("activeImg", activeImg);
  v.Field("disactiveImg", disactiveImg);
  v.Field("specialImg", specialImg);
  v.Field("OnPointChanged", OnPointChanged);
  v.Op("SetSpecialActive", this, &PointTrigger::SetSpecialActive);
}

void PointTrigger::OnCreate() {
  pointName = std::to_string(GameObject().GetInstanceID());
  // Passing the stored state back in means nothing counts as a change, so this only sets the
  // images and raises no event.
  UpdatePointStatu(isActive, true);
}

void PointTrigger::UpdatePointStatu(bool value, bool sendEvent) {
  if (isActive != value && sendEvent && (!onlyActiveSendEvent || value)) {
    LoggerSTD::MyLogger::Log(fmt::format("Trigger ==>{0}", BoolText(value)));
    if (OnPointChanged.HasListeners()) OnPointChanged.Raise(value);
  }
  // Stored after the event, so a handler that reads `isActive` still sees the old state.
  isActive = value;
  ShowAll(disactiveImg, !value);
  ShowAll(specialImg, false);
  ShowAll(activeImg, value);
}

void PointTrigger::SetSpecialActive() {
  UpdatePointStatu(true, true);
  // Must follow the update, which hides these images. On an already active point no event is
  // raised, but the highlight still appears.
  ShowAll(specialImg, true);
}

}  // namespace Scripts::KestGameKit::UI
