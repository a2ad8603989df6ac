#include "kit/ui/SectionProcessBar.h"

#include <algorithm>

#include "engine/ui/HorizontalLayout.h"

namespace Scripts::KestGameKit::UI {

void SectionProcessBar::Reflect(engine::FieldVisitor& v) {
  v.Field("points", points);
  v.Field("pointRoot", pointRoot);
  v.Field("pointPrefab", pointPrefab);
  v.Field("fillImg", fillImg);
  // Each point is an object of its own on the bar.
  v.Field("pointCount", pointCount, engine::FieldRange{0, 1000});
  v.Field("fillAmount", fillAmount);
  v.Field("triggerValue", triggerValue);
  v.Field("triggerCount", triggerCount);
  v.Field("isGenerated", isGenerated);
  v.Field("animDuration", animDuration);
  v.Op("GenerateProcessBar", this, &SectionProcessBar::GenerateProcessBar);
  v.Op("ReGenerateProcessBar", this, &SectionProcessBar::ReGenerateProcessBar);
  ProcessBarBase* bar = this;
  v.Op("UpdateProcessBar", bar, &ProcessBarBase::UpdateProcessBar);
  v.Op("Test_AddProcess", this, &SectionProcessBar::Test_AddProcess);
  v.Op("Test_ReGenerated", bar, &ProcessBarBase::Test_ReGenerated);
}

void SectionProcessBar::GenerateProcessBar() {
  if (isGenerated) return;
  UpdateTrigger();
  for (int k = 1; k <= pointCount - 2; ++k) AddPoint();
  PointsChanged();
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
  ReGenerate(pointLen, filled, MIN_POINT, MAX_POINT, CountReset::OnChange);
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

// The animation waits first for the last threshold the fill already stands above.
void SectionProcessBar::BeginAnimation() {
  const float current = fillImg->FillAmount();
  size_t passed = 0;
  while (passed < triggerValue.size() && current > triggerValue[passed]) ++passed;
  animPoint = passed > 0 ? passed - 1 : 0;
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

void SectionProcessBar::Test_AddProcess() { UpdateProcessBar(NextTestFill(), true); }

// The points root's layout places the points after the frame's updates, but only once it has
// had a first frame of its own: a bar set up in the frame that made it would be drawn with its
// new points piled at the centre. Placing them now draws every frame right.
void SectionProcessBar::PointsChanged() {
  if (!pointRoot) return;
  if (auto* layout = pointRoot->GetComponent<engine::HorizontalLayout>()) layout->Rebuild();
}

}  // namespace Scripts::KestGameKit::UI
