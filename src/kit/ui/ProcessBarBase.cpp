/*
 * Moves a bar's fill and its points to a value through Settle, which the derived bar supplies. A
 * direct change calls it at once; an animated one runs a tween on the fill image and calls it on
 * completion. ReGenerate resizes the points first, then takes the direct path, keeping pointCount,
 * the point list and the reach counts in step.
 */
#include "kit/ui/ProcessBarBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/tween/ComponentTweens.h"

namespace Scripts::KestGameKit::UI {

void ProcessBarBase::UpdateProcessBar(float value, bool isAnimtion) {
  if (!isAnimtion) {
    Settle(value);
    return;
  }
  // Killed before the fill image is checked, so an older animation cannot settle its own value
  // after this call's.
  currentTween.Kill();
  if (!fillImg) {
    // Nothing to animate: the change is the settle alone.
    Settle(value);
    return;
  }
  BeginAnimation();
  engine::Ref<ProcessBarBase> self(this);
  currentTween = engine::tween::FillAmountTo(*fillImg, value, animDuration)
                     .SetEase(engine::Ease::Linear)
                     .OnUpdate([self] {
                       if (self) self->StepAnimation();
                     })
                     .OnComplete([self, value] {
                       if (self) self->Settle(value);
                     });
}

void ProcessBarBase::Test_ReGenerated() { ReGenerateProcessBar(10, 0.25f); }

void ProcessBarBase::ReGenerate(int pointLen, float filled, int minPoint, int maxPoint, CountReset reset) {
  pointLen = std::clamp(pointLen, minPoint, maxPoint);
  filled = std::clamp(filled, 0.0f, 1.0f);
  if (!isGenerated) {
    pointCount = pointLen;
    fillAmount = filled;
    GenerateProcessBar();
    return;
  }
  const bool changed = pointLen != pointCount;
  if (changed) {
    while (points.size() < static_cast<size_t>(pointLen)) AddPoint();
    // Surplus points are hidden, not removed: going from 5 to 3 switches off points 3 and 4, and
    // going back to 5 shows them again without new copies.
    for (size_t i = 0; i < points.size(); ++i)
      if (points[i]) points[i]->GameObject().SetActive(i < static_cast<size_t>(pointLen));
    PointsChanged();
    pointCount = pointLen;
  }
  // UpdateTrigger sizes the counts from pointCount, which must therefore hold the new number by
  // now.
  if (changed || reset == CountReset::Always) UpdateTrigger();
  UpdateProcessBar(filled, false);
}

float ProcessBarBase::NextTestFill() const {
  // Halves go to the even neighbour: the default rounding mode of nearbyint.
  const double rounded = std::nearbyint((static_cast<double>(fillAmount) + 0.25) * 1e6) / 1e6;
  return std::clamp(static_cast<float>(rounded), 0.0f, 1.0f);
}

PointTrigger* ProcessBarBase::PointAt(size_t index) const {
  return index < points.size() ? points[index].Get() : nullptr;
}

// Appends exactly one entry even without a template; the filling loop in ReGenerate needs that to
// end.
void ProcessBarBase::AddPoint() {
  engine::SceneObject* parent = pointRoot ? &pointRoot->GameObject() : &GameObject();
  PointTrigger* point = nullptr;
  if (pointPrefab) point = engine::Instantiate(*pointPrefab, parent).GetComponent<PointTrigger>();
  // A template without a point still takes its place, so point i stays threshold i.
  points.emplace_back(point);
}

}  // namespace Scripts::KestGameKit::UI
