#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

class Graphic;
class Sprite;

/// One operation a button calls by name when clicked: the operation `call` of the component
/// of type `component` on `target`, with `argument` as its one argument unless empty.
/// Content writes it as { "ref": "path", "component": "Type", "call": "Operation", "arg": "1" }.
struct ButtonBinding {
  Ref<SceneObject> target;
  std::string component;
  std::string call;
  std::string argument;
};

template <>
struct FieldTraits<ButtonBinding> {
  static void FromJson(ButtonBinding& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const ButtonBinding& field);
  static void Copy(const ButtonBinding& src, ButtonBinding& dst, const CopyContext& ctx);
};

enum class ButtonTransition { None, ColorTint, SpriteSwap };
ENGINE_ENUM(ButtonTransition, None, ColorTint, SpriteSwap)

/// The look of a button in each of its states.
enum class ButtonState { Normal, Highlighted, Pressed, Disabled };
ENGINE_ENUM(ButtonState, Normal, Highlighted, Pressed, Disabled)

/// Tints laid over the target graphic by state (colour-tint transition).
struct ButtonColors {
  Color normal = Color::White();
  Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled{0.78f, 0.78f, 0.78f, 0.5f};

  void Reflect(FieldVisitor& v) {
    v.Field("normal", normal);
    v.Field("highlighted", highlighted);
    v.Field("pressed", pressed);
    v.Field("disabled", disabled);
  }
};

/// Sprites the target image shows by state (sprite-swap transition); null keeps its own.
struct ButtonSprites {
  std::shared_ptr<Sprite> highlighted;
  std::shared_ptr<Sprite> pressed;
  std::shared_ptr<Sprite> disabled;
  // Defined where the sprite type is complete (Button.cpp).
  void Reflect(FieldVisitor& v);
};

/// A clickable element. A click is a pointer-down and a pointer-up both landing on the
/// button while it is interactable (its own flag and every enclosing opacity group's) at
/// the pointer-up; it calls the content bindings of `onClick` in order, then the code
/// listeners of `Clicked()`. A button that is not interactable still takes the pointer, so
/// presses on it do not fall through to what lies behind.
class Button final : public Behaviour {
  ENGINE_COMPONENT(Button)

public:
  void Reflect(FieldVisitor& v) override;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  /// Own flag, every enclosing opacity group's, and active and enabled.
  bool IsInteractable() const;

  ButtonTransition Transition() const { return transition_; }
  /// Switching clears what the previous transition laid on the target, then applies the new one.
  void SetTransition(ButtonTransition transition);
  const ButtonColors& Colors() const { return colors_; }
  void SetColors(const ButtonColors& colors);
  const ButtonSprites& Sprites() const { return sprites_; }
  void SetSprites(ButtonSprites sprites);
  /// The graphic the transition acts on; by default the graphic on the button's own object.
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  ButtonState State() const;

  std::vector<ButtonBinding>& OnClickBindings() { return onClick_; }
  /// Code listeners, called after the bindings.
  Event<>& Clicked() { return clicked_; }

  /// Clicks the button as the pointer would, when it is interactable.
  void Click();
  /// Lays the look of the current state on the target; the UI calls it when something the
  /// state depends on changed.
  void RefreshTransition();

  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerEnter(const PointerEventData& e) override;
  void OnPointerExit(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void CallBinding(const ButtonBinding& binding);
  void ClearTransition(ButtonTransition transition);

  bool interactable_ = true;
  ButtonTransition transition_ = ButtonTransition::ColorTint;
  ButtonColors colors_;
  ButtonSprites sprites_;
  Ref<Graphic> targetGraphic_;
  std::vector<ButtonBinding> onClick_;
  Event<> clicked_;
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
