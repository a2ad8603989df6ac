#pragma once
#include <vector>

#include "engine/core/Enum.h"
#include "kit/ui/ProcessBarBase.h"

namespace Scripts::KestGameKit::UI {

/// A progress bar whose points sit where the editor puts them (fractions of the bar's
/// width, which are also their thresholds). Its mode decides whether the first reach of a
/// point is reported when the bar grows, when it shrinks, or both; a point the fill drops
/// below reports its deactivation.
class TriggerProcessBar final : public ProcessBarBase {
  ENGINE_COMPONENT(TriggerProcessBar)

public:
  enum class TriggerMode : int32_t { Front = 0, Back = 1, Both = 2 };

  static constexpr int MIN_POINT = 0;
  static constexpr int MAX_POINT = 20;

  /// Position of each point as a fraction of the bar, and its threshold; one per point in use.
  std::vector<float> pointsDivide;
  TriggerMode mode = TriggerMode::Front;

  void Reflect(engine::FieldVisitor& v) override;

  /// Once: counts the points, places them along the fill image and settles at `fillAmount`.
  void GenerateProcessBar() override;
  /// Changes the number of points in use (clamped to 0..20), starts the reach counts again
  /// and settles at `filled` (clamped to 0..1). Points are placed only by generation.
  void ReGenerateProcessBar(int pointLen, float filled) override;

  void Test_AddProcess();
  void Test_ResetProcess();

  int PointCount() const { return pointCount; }

private:
  void UpdateTrigger() override;
  void Settle(float value) override;
};

ENGINE_ENUM(TriggerProcessBar::TriggerMode, Front, Back, Both)

}  // namespace Scripts::KestGameKit::UI
