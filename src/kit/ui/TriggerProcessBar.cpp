/*
 * Places a bar's points along its fill image and switches them on or off as the fill changes.
 * Generation sizes the reach counts, positions the points, then updates the bar to its stored
 * fill. Settle compares the fill with each entry of `pointsDivide`, and `triggerCount` remembers
 * earlier reaches, so a first reach can be told from a repeat.
 */
#include "kit/ui/TriggerProcessBar.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/ui/RectTransform.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::UI {

void TriggerProcessBar::Reflect(engine::FieldVisitor& v) {
  v.Field("points", points);
  v.Field("pointsDivide", pointsDivide);
  v.Field("pointRoot", pointRoot);
  v.Field("pointPrefab", pointPrefab);
  v.Field("fillImg", fillImg);
  v.Field("fillAmount", fillAmount);
  v.Field("mode", mode);
  // Each point is an object of its own on the bar.
  v.Field("pointCount", pointCount, engine::FieldRange{0, 1000});
  v.Field("triggerCount", triggerCount);
  v.Field("animDuration", animDuration);
  v.Field("isGenerated", isGenerated);
  v.Op("GenerateProcessBar", this, &TriggerProcessBar::GenerateProcessBar);
  v.Op("ReGenerateProcessBar", this, &TriggerProcessBar::ReGenerateProcessBar);
  ProcessBarBase* bar = this;
  v.Op("UpdateProcessBar", bar, &ProcessBarBase::UpdateProcessBar);
  v.Op("Test_AddProcess", this, &TriggerProcessBar::Test_AddProcess);
  v.Op("Test_ResetProcess", this, &TriggerProcessBar::Test_ResetProcess);
  v.Op("Test_ReGenerated", bar, &ProcessBarBase::Test_ReGenerated);
}

void TriggerProcessBar::GenerateProcessBar() {
  if (isGenerated) return;
  // Taken from the list, whatever the editor set, and before UpdateTrigger, which sizes the reach
  // counts by it.
  pointCount = static_cast<int>(points.size());
  UpdateTrigger();
  auto* fillRect = fillImg ? fillImg->GetRectTransform() : nullptr;
  const float width = fillRect ? fillRect->Width() : 0.0f;
  LoggerSTD::MyLogger::Log(fmt::format("Fill Image Width==>{0}", width));
  for (size_t i = 0; i < pointsDivide.size(); ++i) {
    PointTrigger* point = PointAt(i);
    auto* rect = point ? point->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) continue;
    // A fill 200 wide puts a point with fraction 0.25 at x = 50; without a fill image each x is 0.
    const float x = width * pointsDivide[i];
    rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
    LoggerSTD::MyLogger::Log(fmt::format("Rect {0}==>{1}", i, x));
  }
  isGenerated = true;
  UpdateProcessBar(fillAmount, false);
}

void TriggerProcessBar::UpdateTrigger() {
  // A negative count cast to size_t would become a huge size.
  triggerCount.assign(static_cast<size_t>(std::max(pointCount, 0)), MIN_TRIGGER_COUNT);
}

void TriggerProcessBar::ReGenerateProcessBar(int pointLen, float filled) {
  ReGenerate(pointLen, filled, MIN_POINT, MAX_POINT, CountReset::Always);
}

// Only the points in use that have a threshold are updated: a bar regenerated with more
// points than `pointsDivide` has entries leaves the extra points as they are.
void TriggerProcessBar::Settle(float value) {
  // Read before it is overwritten, since the direction decides the report: in Front mode 0.3 to
  // 0.6 reports a first reach and settling again at the same fill does not; Back mode is the
  // reverse.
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
      // Counted even when the mode kept it silent, and kept when the fill drops, so a later climb
      // past this point is silent.
      ++triggerCount[i];
    } else {
      point->UpdatePointStatu(true, false);
    }
  }
}

// No animation here: the test step settles at once.
void TriggerProcessBar::Test_AddProcess() { UpdateProcessBar(NextTestFill(), false); }

// The point count stays the same; this still works as a reset because regeneration here restarts
// the reach counts regardless.
void TriggerProcessBar::Test_ResetProcess() { ReGenerateProcessBar(pointCount, 0.0f); }

}  // namespace Scripts::KestGameKit::UI
