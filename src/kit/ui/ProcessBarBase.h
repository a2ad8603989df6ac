#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "kit/ui/PointTrigger.h"

namespace Scripts::KestGameKit::UI {

/// What the two progress bars share: the points along the fill, the fill and its animation,
/// and the regeneration that changes how many points are in use. Each bar builds its own
/// thresholds and reads them in its own settle; the fields are listed to content by each bar
/// in its own order.
class ProcessBarBase : public engine::Behaviour {
public:
  /// A reach count at or below this: the point has not been reached yet.
  static constexpr int MIN_TRIGGER_COUNT = 0;

  std::vector<engine::Ref<PointTrigger>> points;
  /// Parent of added points.
  engine::Ref<engine::Transform> pointRoot;
  /// Point template carrying a PointTrigger.
  engine::Ref<engine::SceneObject> pointPrefab;
  engine::Ref<engine::Image> fillImg;
  /// The last value settled (the start value before generation).
  float fillAmount = 0.0f;
  /// How often each point has been reached since the counts were built.
  std::vector<int> triggerCount;
  bool isGenerated = false;
  /// The running fill animation.
  engine::Tween currentTween;

  void OnFirstFrame() override { GenerateProcessBar(); }

  /// Once: builds the thresholds and points and settles at `fillAmount`.
  virtual void GenerateProcessBar() = 0;
  /// Changes the number of points in use and settles at `filled` (both clamped).
  virtual void ReGenerateProcessBar(int pointLen, float filled) = 0;
  /// Settles at `value` at once, or animates the fill there over `animDuration` (linear) and
  /// settles when the animation completes. A new animation replaces one under way, whose
  /// settle then never runs; a settle leaves a running animation alone. Values are not clamped.
  void UpdateProcessBar(float value, bool isAnimtion);

  void Test_ReGenerated();

protected:
  /// Whether a regeneration that keeps the number of points starts the reach counts again.
  enum class CountReset { OnChange, Always };

  /// Clamps `pointLen` to [minPoint, maxPoint] and `filled` to [0, 1]. Before generation they
  /// become the values generation starts from; after it, a new number of points shows that
  /// many (adding copies of the template as needed, hiding the rest), then the counts are
  /// rebuilt as `reset` says and the bar settles at `filled`.
  void ReGenerate(int pointLen, float filled, int minPoint, int maxPoint, CountReset reset);
  /// The value the test step goes to: a quarter more, to 6 decimals (halves to even), at most 1.
  float NextTestFill() const;
  /// Point i, or null when the list has no live point there.
  PointTrigger* PointAt(size_t index) const;
  /// Appends a copy of the template under `pointRoot`.
  void AddPoint();

  int pointCount = 2;
  /// Seconds of an animated change.
  float animDuration = 0.5f;

private:
  /// Rebuilds the reach counts (and thresholds) for `pointCount`, without touching points.
  virtual void UpdateTrigger() = 0;
  virtual void Settle(float value) = 0;
  /// After a regeneration changed which points are shown.
  virtual void PointsChanged() {}
  /// When an animation begins, before its first update.
  virtual void BeginAnimation() {}
  /// On every update of the fill animation.
  virtual void StepAnimation() {}
};

}  // namespace Scripts::KestGameKit::UI
