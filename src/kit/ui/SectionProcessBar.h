#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "kit/ui/PointTrigger.h"

namespace Scripts::KestGameKit::UI {

/// A progress bar split into equal sections by 2 to 20 points, the first at 0 and the last
/// at 1. A point below the fill is active, one above it inactive, and a point the fill
/// stands exactly on is highlighted. The first time the fill passes a point, the point
/// reports its switch; later switches are silent. An animated change highlights each point
/// in turn as the fill reaches it.
class SectionProcessBar final : public engine::Behaviour {
  ENGINE_COMPONENT(SectionProcessBar)

public:
  static constexpr int MIN_POINT = 2;
  static constexpr int MAX_POINT = 20;
  /// A reach count at or below this: the point has not been reached yet.
  static constexpr int MIN_TRIGGER_COUNT = 0;

  /// Point i stands for threshold i. The editor supplies the first two (laid out first under
  /// `pointRoot`); generation appends the others.
  std::vector<engine::Ref<PointTrigger>> points;
  /// Parent of generated points; its layout spaces them evenly.
  engine::Ref<engine::Transform> pointRoot;
  /// Point template carrying a PointTrigger.
  engine::Ref<engine::SceneObject> pointPrefab;
  engine::Ref<engine::Image> fillImg;
  int pointCount = 2;
  /// The last value settled (the start value before generation).
  float fillAmount = 0.0f;
  std::vector<float> triggerValue;
  /// How often each point has been reached since the thresholds were built.
  std::vector<int> triggerCount;
  bool isGenerated = false;
  float animDuration = 0.5f;
  engine::Tween currentTween;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

  /// Once: builds the thresholds, makes the missing points and settles at `fillAmount`.
  void GenerateProcessBar();
  /// Changes the number of points (clamped to 2..20) and settles at `filled` (clamped to
  /// 0..1). Reach counts start again only when the number changes.
  void ReGenerateProcessBar(int pointLen, float filled);
  /// Settles at `value` at once, or animates the fill there over `animDuration` and settles
  /// when the animation completes. A new animation replaces one under way (whose settle then
  /// does not run); a settle leaves a running animation alone. Values are not clamped.
  void UpdateProcessBar(float value, bool isAnimtion);

  void Test_AddProcess();
  void Test_ReGenerated();

private:
  void UpdateTrigger();
  void Settle(float value);
  void Animate(float value);
  void StepAnimation();
  /// Point i, or null when the editor list has no live point there.
  PointTrigger* PointAt(size_t index) const;
  void PlacePoints();
  void AddPoint();

  // The next point the running animation waits for.
  size_t animPoint = 0;
};

}  // namespace Scripts::KestGameKit::UI
