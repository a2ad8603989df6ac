#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace Scripts::KestGameKit::UI {

/// An event of one bool that content binds to operations by name and code subscribes to.
/// Content writes it as a list of calls like a button's onClick
/// ([ { "ref", "component", "call", "arg" } ]); a call without its own "arg" gets the raised
/// value ("True" or "False").
struct PointChangedEvent {
  std::vector<engine::ButtonBinding> calls;
  /// Code listeners, called after the content calls; not copied by instantiate.
  engine::Event<bool> listeners;

  bool HasListeners() const { return !calls.empty() || listeners.HasListeners(); }
  void Raise(bool value);
};

/// One point of a progress bar: an active and an inactive look, and a highlight shown until
/// the next state update. It reports its switches through `OnPointChanged`.
class PointTrigger final : public engine::Behaviour {
  ENGINE_COMPONENT(PointTrigger)

public:
  std::string pointName;
  bool isActive = false;
  /// Report only switches to active.
  bool onlyActiveSendEvent = false;
  std::vector<engine::Ref<engine::SceneObject>> activeImg;
  std::vector<engine::Ref<engine::SceneObject>> disactiveImg;
  /// Shown only by SetSpecialActive, hidden again by the next state update.
  std::vector<engine::Ref<engine::SceneObject>> specialImg;
  /// Raised with the new state when the state changes and the update asks for events.
  PointChangedEvent OnPointChanged;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// Sets the state and the images; raises the event first when the state changes,
  /// `sendEvent` is set and the switch is one this point reports.
  void UpdatePointStatu(bool value, bool sendEvent);
  /// Activates (with the event) and shows the highlight.
  void SetSpecialActive();
};

}  // namespace Scripts::KestGameKit::UI

namespace engine {

/// Reads and copies the content calls; the code listeners belong to each object.
template <>
struct FieldTraits<Scripts::KestGameKit::UI::PointChangedEvent> {
  using Calls = std::vector<ButtonBinding>;
  static void FromJson(Scripts::KestGameKit::UI::PointChangedEvent& field, const nlohmann::json& v,
                       LoadContext& ctx) {
    FieldTraits<Calls>::FromJson(field.calls, v, ctx);
  }
  static std::string ToText(const Scripts::KestGameKit::UI::PointChangedEvent& field) {
    return FieldTraits<Calls>::ToText(field.calls);
  }
  static void Copy(const Scripts::KestGameKit::UI::PointChangedEvent& src,
                   Scripts::KestGameKit::UI::PointChangedEvent& dst, const CopyContext& ctx) {
    FieldTraits<Calls>::Copy(src.calls, dst.calls, ctx);
  }
};

}  // namespace engine
