#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Scripts::KestGameKit::Tumblebout {

/// A bar with a number for one attribute of the equipment stand: a stable fill for the base
/// value and, behind it, a dynamic fill for base plus the bonus of the item worn. The number
/// reads "base" or "base<color=green>+bonus</color>".
class AttributeBar final : public engine::Behaviour {
  ENGINE_COMPONENT(AttributeBar)

public:
  float maxValue = 100.0f;
  /// The base value (stable part).
  float currentValue = 10.0f;
  /// The bonus (dynamic part, added on top).
  float curDValue = 10.0f;
  engine::Ref<engine::Image> stableBar;
  engine::Ref<engine::Image> dynamicBar;
  engine::Ref<engine::TextLabel> text;

  void Reflect(engine::FieldVisitor& v) override;

  /// Sets both fills at once and writes the number.
  void InitBar();
  void InitBar(float curValue);
  /// Shows `dvalue` as the bonus: the dynamic fill tweens to base plus it; the stable fill stays.
  void ChangeAttribute(float dvalue);

  /// The number as the bar writes it: floors of the base and, when not 0, the bonus.
  static std::string AttributeText(float base, float bonus);

private:
  void InitBarOp() { InitBar(); }

  float curDuration = 0.25f;
  engine::Tween currentTween;
};

}  // namespace Scripts::KestGameKit::Tumblebout
