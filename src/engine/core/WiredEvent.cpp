/*
 * Fires content bindings by looking up object, component and operation at the moment of the call,
 * so no component pointer is kept between firings. The field traits pass only the binding list on
 * to the vector's traits; loading, printing and copying therefore leave the code listeners alone.
 */
#include "engine/core/WiredEvent.h"

#include "engine/app/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

void WiredEvent::Invoke(std::string_view where) {
  // A call may destroy the objects of later calls, or change this very list: walk a copy,
  // and let each binding find its target afresh.
  const auto calls = calls_;
  for (const ButtonBinding& binding : calls) {
    const std::string what = std::string(where) + " call " + FieldTraits<ButtonBinding>::ToText(binding);
    SceneObject* target = binding.target.Get();
    Component* component = target ? target->GetComponentByTypeName(binding.component) : nullptr;
    if (!component) {
      Log::Error(what + ": " + (target ? "no " + binding.component + " on the object" : "the object is gone"));
      continue;
    }
    std::vector<std::string> args;
    // An empty argument means no argument: the operation gets an empty list, not one empty string.
    if (!binding.argument.empty()) args.push_back(binding.argument);
    std::string error;
    if (!component->CallOperation(binding.call, args, error)) Log::Error(what + ": " + error);
  }
  // Reached even when bindings failed, since a failure only logs.
  listeners_.Raise();
}

void FieldTraits<WiredEvent>::FromJson(WiredEvent& field, const nlohmann::json& v, LoadContext& ctx) {
  FieldTraits<std::vector<ButtonBinding>>::FromJson(field.calls_, v, ctx);
}

std::string FieldTraits<WiredEvent>::ToText(const WiredEvent& field) {
  return FieldTraits<std::vector<ButtonBinding>>::ToText(field.calls_);
}

void FieldTraits<WiredEvent>::Copy(const WiredEvent& src, WiredEvent& dst, const CopyContext& ctx) {
  FieldTraits<std::vector<ButtonBinding>>::Copy(src.calls_, dst.calls_, ctx);
}

}  // namespace engine
