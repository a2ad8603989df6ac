/*
 * Turns pointer and enabled state into a look on a target graphic, and runs a list of bindings,
 * loaded from JSON, on a click. Event handlers record hover and press and then call
 * RefreshTransition, which derives the state afresh through State() instead of storing it. A click
 * goes through Click to CallBinding, which finds the component and its operation by name at that
 * moment. The pointer handlers here don't click by themselves; Click has to be called separately.
 */
#include "engine/ui/Button.h"
#include "engine/audio/Audio.h"

#include "engine/ui/Sprite.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {
namespace {

// Strings are taken as they are because dump() would put quotes around them. Numbers become their
// JSON text, so 1 gives "1" and 1.5 gives "1.5".
std::string BindingArgument(const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
  if (!v.is_number()) ctx.Fail("an argument is a text, a number or true/false");
  return v.dump();
}

std::string RequiredText(const nlohmann::json& v, std::string_view key, LoadContext& ctx) {
  const nlohmann::json* value = json::Find(v, key);
  if (!value) ctx.Fail("a binding needs \"" + std::string(key) + "\"");
  // Opened after the presence check, so a missing key fails at the binding itself, while a wrong
  // or empty value fails under its key.
  JsonPathScope scope(ctx, key);
  std::string text = json::AsString(*value, ctx);
  if (text.empty()) ctx.Fail("expected a name");
  return text;
}

}  // namespace

void FieldTraits<ButtonBinding>::FromJson(ButtonBinding& field, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_object()) ctx.Fail("expected a binding {\"ref\": path, \"component\": type, \"call\": operation}");
  static constexpr std::array<std::string_view, 4> kKeys = {"ref", "component", "call", "arg"};
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (std::find(kKeys.begin(), kKeys.end(), it.key()) != kKeys.end()) continue;
    JsonPathScope scope(ctx, it.key());
    ctx.Fail("unknown key '" + it.key() + "' in a binding");
  }
  if (!json::Find(v, "ref")) ctx.Fail("a binding needs \"ref\"");
  field.component = RequiredText(v, "component", ctx);
  field.call = RequiredText(v, "call", ctx);
  // The field may hold an earlier binding, and without "arg" its old argument would stay. An "arg"
  // of "" ends up the same as none.
  field.argument.clear();
  if (const nlohmann::json* arg = json::Find(v, "arg")) {
    JsonPathScope scope(ctx, "arg");
    field.argument = BindingArgument(*arg, ctx);
  }
  // Component and call are filled in before this point because the callback below checks
  // field.call and names both in its error.
  field.target.Reset();
  // A misspelt operation fails the load rather than the first click.
  ReadRefJson(v, ctx, [&field, &ctx](SceneObject& object, Component* component) {
    if (component && !component->HasOperation(field.call))
      ctx.Fail("no operation '" + field.call + "' on " + field.component);
    // The object is kept even when the component was not found; the false result reports that to
    // ReadRefJson.
    field.target.Reset(&object);
    return component != nullptr;
  });
}

// Gives the target's text followed by, for example, ":Door.Open(1)", or ":Door.Open" without an
// argument. CallBinding puts it in its error messages.
std::string FieldTraits<ButtonBinding>::ToText(const ButtonBinding& field) {
  std::string text = RefText(field.target.Get()) + ":" + field.component + "." + field.call;
  if (!field.argument.empty()) text += "(" + field.argument + ")";
  return text;
}

void FieldTraits<ButtonBinding>::Copy(const ButtonBinding& src, ButtonBinding& dst, const CopyContext& ctx) {
  FieldTraits<Ref<SceneObject>>::Copy(src.target, dst.target, ctx);
  dst.component = src.component;
  dst.call = src.call;
  dst.argument = src.argument;
}

void ButtonSprites::Reflect(FieldVisitor& v) {
  v.Field("highlighted", highlighted);
  v.Field("pressed", pressed);
  v.Field("disabled", disabled);
}

void Button::Reflect(FieldVisitor& v) {
  v.Field("interactable", interactable_);
  v.Field("transition", transition_);
  v.Field("colors", colors_);
  v.Field("targetGraphic", targetGraphic_);
  v.Field("onClick", onClick_);
  v.Field("sprites", sprites_);
  v.Op("Click", this, &Button::Click);
  v.Op("SetInteractable", this, &Button::SetInteractable);
}

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  RefreshTransition();
}

bool Button::IsInteractable() const {
  return interactable_ && IsActiveAndEnabled() && OpacityGroup::InteractableAt(GameObject());
}

void Button::SetTransition(ButtonTransition transition) {
  // Must run with the old kind and before the refresh: a change to None lays nothing new, so an
  // old tint or sprite would otherwise remain.
  ClearTransition(transition_);
  transition_ = transition;
  RefreshTransition();
}

void Button::SetColors(const ButtonColors& colors) {
  colors_ = colors;
  RefreshTransition();
}

void Button::SetSprites(ButtonSprites sprites) {
  sprites_ = std::move(sprites);
  RefreshTransition();
}

// Looked up on each call and may be null when neither source has a graphic, so callers check the
// result.
Graphic* Button::TargetGraphic() const {
  if (Graphic* g = targetGraphic_.Get()) return g;
  return GetComponent<Graphic>();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // Has to come before the Reset, while TargetGraphic() still finds the old graphic; afterwards
  // that one would keep its tint or sprite.
  ClearTransition(transition_);
  targetGraphic_.Reset(graphic);
  RefreshTransition();
}

ButtonState Button::State() const {
  if (!IsInteractable()) return ButtonState::Disabled;
  // Leaving the button clears hovered_ but not pressed_, so a held press dragged off shows Normal
  // and shows Pressed again on return.
  if (pressed_ && hovered_) return ButtonState::Pressed;
  if (hovered_) return ButtonState::Highlighted;
  return ButtonState::Normal;
}

void Button::Click() {
  // Tested once per click: a binding that makes the button non-interactable does not stop the
  // bindings after it.
  if (!IsInteractable()) return;
  Audio::Play("tap");
  // A binding may destroy this button or change its list; walk a copy and stop once it is gone.
  Ref<Button> self(this);
  auto bindings = onClick_;
  for (const ButtonBinding& binding : bindings) {
    if (!self) return;
    CallBinding(binding);
  }
  if (self) clicked_.Raise();
}

void Button::CallBinding(const ButtonBinding& binding) {
  // Built before the operation runs, since the operation may destroy this button and the error
  // below must not need Name() any more.
  const std::string where = "Button '" + Name() + "' binding " + FieldTraits<ButtonBinding>::ToText(binding);
  SceneObject* target = binding.target.Get();
  Component* component = target ? target->GetComponentByTypeName(binding.component) : nullptr;
  if (!component) {
    Log::Error(where + ": " + (target ? "no " + binding.component + " on the object" : "the object is gone"));
    return;
  }
  std::vector<std::string> args;
  // An empty argument means the operation gets an empty list, not one empty string.
  if (!binding.argument.empty()) args.push_back(binding.argument);
  std::string error;
  if (!component->CallOperation(binding.call, args, error)) Log::Error(where + ": " + error);
}

void Button::RefreshTransition() {
  Graphic* target = TargetGraphic();
  if (!target) return;
  ButtonState state = State();
  if (transition_ == ButtonTransition::ColorTint) {
    // Indexed by ButtonState, so the order must match the enum: Normal 0, Highlighted 1, Pressed
    // 2, Disabled 3. The sprite table below follows the same order.
    const Color* tints[] = {&colors_.normal, &colors_.highlighted, &colors_.pressed, &colors_.disabled};
    target->SetTintColor(*tints[static_cast<int>(state)]);
  } else if (transition_ == ButtonTransition::SpriteSwap) {
    if (auto* image = dynamic_cast<Image*>(target)) {
      const std::shared_ptr<Sprite>* sprites[] = {nullptr, &sprites_.highlighted, &sprites_.pressed, &sprites_.disabled};
      // Normal has no entry and yields null, which removes the override; a state whose sprite is
      // unset does the same.
      const auto* chosen = sprites[static_cast<int>(state)];
      image->SetOverrideSprite(chosen ? *chosen : nullptr);
    }
  }
}

// Takes the kind as a parameter so that callers can undo the outgoing transition. None leaves the
// graphic untouched.
void Button::ClearTransition(ButtonTransition transition) {
  Graphic* target = TargetGraphic();
  if (!target) return;
  if (transition == ButtonTransition::ColorTint) target->SetTintColor(Color::White());
  if (transition == ButtonTransition::SpriteSwap)
    if (auto* image = dynamic_cast<Image*>(target)) image->SetOverrideSprite(nullptr);
}

void Button::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  RefreshTransition();
}

void Button::OnPointerUp(const PointerEventData&) {
  pressed_ = false;
  RefreshTransition();
}

void Button::OnPointerEnter(const PointerEventData&) {
  hovered_ = true;
  RefreshTransition();
}

void Button::OnPointerExit(const PointerEventData&) {
  hovered_ = false;
  RefreshTransition();
}

void Button::OnEnable() { RefreshTransition(); }

void Button::OnDisable() {
  // Both flags are dropped so that enabling the button again does not start from an old hover or
  // press.
  pressed_ = false;
  hovered_ = false;
  // Clears instead of refreshing, because a refresh would lay the Disabled look on a graphic that
  // may still be showing.
  ClearTransition(transition_);
}

}  // namespace engine
