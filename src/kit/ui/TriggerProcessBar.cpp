#include "kit/ui/TriggerProcessBar.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/RectTransform.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::UI {
namespace {

float RoundTo6(double value) { return static_cast<float>(std::nearbyint(value * 1e6) / 1e6); }

}  // namespace

void TriggerProcessBar::Reflect(engine::FieldVisitor& v) {
  v.Field("points", points);
  v.Field("pointsDivide", pointsDivide);
  v.Field("pointRoot", pointRoot);
  v.Field("pointPrefab", pointPrefab);
  v.Field("fillImg", fillImg);
  v.Field("fillAmount", fillAmount);
  v.Field("mode", mode);
  v.Field("pointCount", pointCount);
  v.Field("triggerCount", triggerCount);
  v.Field("animDuration", animDuration);
  v.Field("isGenerated", isGenerated);
  v.Op("GenerateProcessBar", this, &TriggerProcessBar::GenerateProcessBar);
  v.Op("ReGenerateProcessBar", this, &TriggerProcessBar::ReGenerateProcessBar);
  v.Op("UpdateProcessBar", this, &TriggerProcessBar::UpdateProcessBar);
  v.Op("Test_AddProcess", this, &TriggerProcessBar::Test_AddProcess);
  v.Op("Test_ResetProcess", this, &TriggerProcessBar::Test_ResetProcess);
  v.Op("Test_ReGenerated", this, &TriggerProcessBar::Test_ReGenerated);
}

void TriggerProcessBar::OnFirstFrame() { GenerateProcessBar(); }

void TriggerProcessBar::GenerateProcessBar() {
  if (isGenerated) return;
  pointCount = static_cast<int>(points.size());
  UpdateTrigger();
  auto* fillRect = fillImg ? fillImg->GetRectTransform() : nullptr;
  const float width = fillRect ? fillRect->Width() : 0.0f;
  LoggerSTD::MyLogger::Log(fmt::format("Fill Image Width==>{0}", width));
  for (size_t i = 0; i < pointsDivide.size(); ++i) {
    PointTrigger* point = PointAt(i);
    auto* rect = point ? point->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    const float x = width * pointsDivide[i];
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    LoggerSTD::MyLogger::Log(fmt::format("Rect {0}==>{1}", i, x));
  }
  isGenerated = true;
  UpdateProcessBar(fillAmount, false);
}

void TriggerProcessBar::UpdateTrigger() {
  triggerCount.assign(static_cast<size_t>(std::max(pointCount, 0)), MIN_TRIGGER_COUNT);
}

void TriggerProcessBar::ReGenerateProcessBar(int pointLen, float filled) {
  pointLen = std::clamp(pointLen, MIN_POINT, MAX_POINT);
  filled = std::clamp(filled, 0.0f, 1.0f);
  if (!isGenerated) {
    pointCount = pointLen;
    fillAmount = filled;
    GenerateProcessBar();
    return;
  }
  if (pointLen != pointCount) {
    while (points.size() < static_cast<size_t>(pointLen)) AddPoint();
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i]) points[i]->GameObject().SetActive(i < static_cast<size_t>(pointLen));
    pointCount = pointLen;
  }
  UpdateTrigger();
  UpdateProcessBar(filled, false);
}

void TriggerProcessBar::UpdateProcessBar(float value, bool isAnimtion) {
  if (!isAnimtion) {
    Settle(value);
    return;
  }
  currentTween.Kill();
  if (!fillImg) {
    Settle(value);
    return;
  }
  engine::Ref<TriggerProcessBar> self(this);
  currentTween = engine::tween::FillAmountTo(*fillImg, value, animDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnComplete([self, value] {
                       if (self) self->Settle(value);
                     });
}

// Only the points in use that have a threshold are updated: a bar regenerated with more
// points than `pointsDivide` has entries leaves the extra points as they are.
void TriggerProcessBar::Settle(float value) {
  const float previous = fillAmount;
  fillAmount = value;
  if (fillImg) fillImg->SetFillAmount(value);
  bool reportFirstReach = true;
  if (mode == TriggerMode::Front) reportFirstReach = previous < value;
  if (mode == TriggerMode::Back) reportFirstReach = previous >= value;
  const size_t count = std::min(pointsDivide.size(), triggerCount.size());
  for (size_t i = 0; i < count; ++i) {
    PointTrigger* point = PointAt(i);
    if (!point) continue;
    if (value < pointsDivide[i]) {
      point->UpdatePointStatu(false, true);
    } else if (triggerCount[i] <= MIN_TRIGGER_COUNT) {
      point->UpdatePointStatu(true, reportFirstReach);
      ++triggerCount[i];
    } else {
      point->UpdatePointStatu(true, false);
    }
  }
}

void TriggerProcessBar::Test_AddProcess() {
  UpdateProcessBar(std::clamp(RoundTo6(static_cast<double>(fillAmount) + 0.25), 0.0f, 1.0f), false);
}

void TriggerProcessBar::Test_ResetProcess() { ReGenerateProcessBar(pointCount, 0.0f); }

void TriggerProcessBar::Test_ReGenerated() { ReGenerateProcessBar(10, 0.25f); }

PointTrigger* TriggerProcessBar::PointAt(size_t index) const {
  return index < points.size() ? points[index].Get() : nullptr;
}

void TriggerProcessBar::AddPoint() {
  engine::SceneObject* parent = pointRoot ? &pointRoot->GameObject() : &GameObject();
  PointTrigger* point = nullptr;
  if (pointPrefab) point = engine::Instantiate(*pointPrefab, parent).GetComponent<PointTrigger>();
  points.emplace_back(point);
}

}  // namespace Scripts::KestGameKit::UI
