#include "kit/ui/SectionProcessBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::UI {
namespace {

// To 6 decimals, halves to the even neighbour (the default rounding mode of nearbyint).
float RoundTo6(double value) { return static_cast<float>(std::nearbyint(value * 1e6) / 1e6); }

}  // namespace

void SectionProcessBar::Reflect(engine::FieldVisitor& v) {
  v.Field("points", points);
  v.Field("pointRoot", pointRoot);
  v.Field("pointPrefab", pointPrefab);
  v.Field("fillImg", fillImg);
  v.Field("pointCount", pointCount);
  v.Field("fillAmount", fillAmount);
  v.Field("triggerValue", triggerValue);
  v.Field("triggerCount", triggerCount);
  v.Field("isGenerated", isGenerated);
  v.Field("animDuration", animDuration);
  v.Op("GenerateProcessBar", this, &SectionProcessBar::GenerateProcessBar);
  v.Op("ReGenerateProcessBar", this, &SectionProcessBar::ReGenerateProcessBar);
  v.Op("UpdateProcessBar", this, &SectionProcessBar::UpdateProcessBar);
  v.Op("Test_AddProcess", this, &SectionProcessBar::Test_AddProcess);
  v.Op("Test_ReGenerated", this, &SectionProcessBar::Test_ReGenerated);
}

void SectionProcessBar::OnFirstFrame() { GenerateProcessBar(); }

void SectionProcessBar::GenerateProcessBar() {
  if (isGenerated) return;
  UpdateTrigger();
  for (int k = 1; k <= pointCount - 2; ++k) AddPoint();
  PlacePoints();
  isGenerated = true;
  UpdateProcessBar(fillAmount, false);
}

// A count below two set in the editor still builds the two end points, so the thresholds
// always run from 0 to 1.
void SectionProcessBar::UpdateTrigger() {
  const int n = std::max(pointCount, MIN_POINT);
  triggerValue.assign(static_cast<size_t>(n), 0.0f);
  for (int k = 1; k <= n - 2; ++k) triggerValue[static_cast<size_t>(k)] = (1.0f / static_cast<float>(n - 1)) * k;
  // Exactly 1, so a full bar stands on its last point rather than a rounding step below it.
  triggerValue.back() = 1.0f;
  triggerCount.assign(static_cast<size_t>(n), 0);
}

void SectionProcessBar::ReGenerateProcessBar(int pointLen, float filled) {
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
    PlacePoints();
    pointCount = pointLen;
    UpdateTrigger();
  }
  UpdateProcessBar(filled, false);
}

void SectionProcessBar::UpdateProcessBar(float value, bool isAnimtion) {
  if (isAnimtion)
    Animate(value);
  else
    Settle(value);
}

void SectionProcessBar::Settle(float value) {
  fillAmount = value;
  if (fillImg) fillImg->SetFillAmount(value);
  const size_t count = std::min(triggerValue.size(), triggerCount.size());
  for (size_t i = 0; i < count; ++i) {
    PointTrigger* point = PointAt(i);
    if (!point) continue;
    const float threshold = triggerValue[i];
    const bool firstReach = triggerCount[i] <= MIN_TRIGGER_COUNT;
    if (value < threshold) {
      point->UpdatePointStatu(false, false);
    } else if (value > threshold) {
      point->UpdatePointStatu(true, firstReach);
      if (firstReach) ++triggerCount[i];
    } else if (firstReach) {
      point->SetSpecialActive();
      ++triggerCount[i];
    }
  }
}

void SectionProcessBar::Animate(float value) {
  currentTween.Kill();
  if (!fillImg) {
    // Nothing to animate: the change is the settle alone.
    Settle(value);
    return;
  }
  const float current = fillImg->FillAmount();
  size_t passed = 0;
  while (passed < triggerValue.size() && current > triggerValue[passed]) ++passed;
  animPoint = passed > 0 ? passed - 1 : 0;

  engine::Ref<SectionProcessBar> self(this);
  currentTween = engine::tween::FillAmountTo(*fillImg, value, animDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate([self] {
                       if (self) self->StepAnimation();
                     })
                     .OnComplete([self, value] {
                       if (self) self->Settle(value);
                     });
}

// One point at most per update: the one the fill has just reached is highlighted, and the
// highlight of the one before it ends.
void SectionProcessBar::StepAnimation() {
  const size_t count = std::min(triggerValue.size(), triggerCount.size());
  if (!fillImg || count == 0 || animPoint >= count - 1) return;
  const float current = fillImg->FillAmount();
  if (animPoint >= 1 && current > triggerValue[animPoint - 1])
    if (PointTrigger* previous = PointAt(animPoint - 1)) previous->UpdatePointStatu(true, false);
  if (current < triggerValue[animPoint]) return;
  if (triggerCount[animPoint] <= MIN_TRIGGER_COUNT) {
    if (PointTrigger* point = PointAt(animPoint)) point->SetSpecialActive();
    ++triggerCount[animPoint];
  }
  ++animPoint;
}

void SectionProcessBar::Test_AddProcess() {
  UpdateProcessBar(std::clamp(RoundTo6(static_cast<double>(fillAmount) + 0.25), 0.0f, 1.0f), true);
}

void SectionProcessBar::Test_ReGenerated() { ReGenerateProcessBar(10, 0.25f); }

PointTrigger* SectionProcessBar::PointAt(size_t index) const {
  return index < points.size() ? points[index].Get() : nullptr;
}

// The points root's layout places the points after the frame's updates, but only once it has
// had a first frame of its own: a bar set up in the frame that made it would be drawn with its
// new points piled at the centre. Placing them now draws every frame right.
void SectionProcessBar::PlacePoints() {
  if (!pointRoot) return;
  if (auto* layout = pointRoot->GetComponent<engine::HorizontalLayout>()) layout->Rebuild();
}

void SectionProcessBar::AddPoint() {
  engine::SceneObject* parent = pointRoot ? &pointRoot->GameObject() : &GameObject();
  PointTrigger* point = nullptr;
  if (pointPrefab) point = engine::Instantiate(*pointPrefab, parent).GetComponent<PointTrigger>();
  // A template without a point still takes its place, so point i stays threshold i.
  points.emplace_back(point);
}

}  // namespace Scripts::KestGameKit::UI
