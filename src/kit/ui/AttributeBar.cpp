#include "kit/ui/AttributeBar.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::Tumblebout {

void AttributeBar::Reflect(engine::FieldVisitor& v) {
  v.Field("maxValue", maxValue);
  v.Field("currentValue", currentValue);
  v.Field("curDValue", curDValue);
  v.Field("stableBar", stableBar);
  v.Field("dynamicBar", dynamicBar);
  v.Field("text", text);
  v.Field("curDuration", curDuration);
  v.Op("InitBar", this, &AttributeBar::InitBarOp);
  v.Op("ChangeAttribute", this, &AttributeBar::ChangeAttribute);
}

namespace {

// The floor printed as a float with no decimals, so a value no integer type holds (an
// oversized or broken bonus from the data) still prints instead of overflowing a cast;
// adding 0 turns a negative zero into "0".
std::string Floored(float value) { return fmt::format("{:.0f}", std::floor(value) + 0.0f); }

}  // namespace

std::string AttributeBar::AttributeText(float base, float bonus) {
  std::string out = Floored(base);
  if (bonus != 0.0f) out += "<color=green>+" + Floored(bonus) + "</color>";
  return out;
}

void AttributeBar::InitBar() {
  if (stableBar) stableBar->SetFillAmount(currentValue / maxValue);
  if (dynamicBar) dynamicBar->SetFillAmount((currentValue + curDValue) / maxValue);
  if (text) text->SetText(AttributeText(currentValue, curDValue));
}

void AttributeBar::InitBar(float curValue) {
  currentValue = curValue;
  InitBar();
}

void AttributeBar::ChangeAttribute(float dvalue) {
  curDValue = dvalue;
  currentTween.Kill();
  if (dynamicBar) currentTween = engine::tween::FillAmountTo(*dynamicBar, (currentValue + dvalue) / maxValue, curDuration);
  if (text) text->SetText(AttributeText(currentValue, dvalue));
}

}  // namespace Scripts::KestGameKit::Tumblebout
