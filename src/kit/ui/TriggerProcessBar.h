#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "kit/ui/PointTrigger.h"

namespace Scripts::KestGameKit::UI {

/// A progress bar whose points sit where the editor puts them (fractions of the bar's
/// width, which are also their thresholds). Its mode decides whether the first reach of a
/// point is reported when the bar grows, when it shrinks, or both; a point the fill drops
/// below reports its deactivation.
class TriggerProcessBar final : public engine::Behaviour {
  ENGINE_COMPONENT(TriggerProcessBar)

public:
  enum class TriggerMode : int32_t { Front = 0, Back = 1, Both = 2 };

  static constexpr int MIN_POINT = 0;
  static constexpr int MAX_POINT = 20;
  static constexpr int MIN_TRIGGER_COUNT = 0;

  std::vector<engine::Ref<PointTrigger>> points;
  /// Position of each point as a fraction of the bar, and its threshold; one per point in use.
  std::vector<float> pointsDivide;
  engine::Ref<engine::Transform> pointRoot;
  engine::Ref<engine::SceneObject> pointPrefab;
  engine::Ref<engine::Image> fillImg;
  /// The last value settled.
  float fillAmount = 0.0f;
  TriggerMode mode = TriggerMode::Front;
  std::vector<int> triggerCount;
  engine::Tween currentTween;
  bool isGenerated = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

  /// Once: counts the points, places them along the fill image and settles at `fillAmount`.
  void GenerateProcessBar();
  /// Changes the number of points in use (clamped to 0..20), starts the reach counts again
  /// and settles at `filled` (clamped to 0..1). Points are placed only by generation.
  void ReGenerateProcessBar(int pointLen, float filled);
  /// Settles at `value` at once, or animates the fill there over half a second and settles
  /// when it completes. Values are not clamped.
  void UpdateProcessBar(float value, bool isAnimtion);

  void Test_AddProcess();
  void Test_ResetProcess();
  void Test_ReGenerated();

  int PointCount() const { return pointCount; }

private:
  void UpdateTrigger();
  void Settle(float value);
  PointTrigger* PointAt(size_t index) const;
  void AddPoint();

  int pointCount = 2;
  float animDuration = 0.5f;
};

ENGINE_ENUM(TriggerProcessBar::TriggerMode, Front, Back, Both)

}  // namespace Scripts::KestGameKit::UI
