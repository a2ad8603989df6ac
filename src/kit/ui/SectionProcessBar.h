#pragma once
#include <vector>

#include "kit/ui/ProcessBarBase.h"

namespace Scripts::KestGameKit::UI {

/// A progress bar split into equal sections by 2 to 20 points, the first at 0 and the last
/// at 1. A point below the fill is active, one above it inactive, and a point the fill
/// stands exactly on is highlighted. The first time the fill passes a point, the point
/// reports its switch; later switches are silent. An animated change highlights each point
/// in turn as the fill reaches it.
///
/// Point i stands for threshold i. The editor supplies the first two points (laid out first
/// under `pointRoot`, whose layout spaces them evenly); generation appends the others.
class SectionProcessBar final : public ProcessBarBase {
  ENGINE_COMPONENT(SectionProcessBar)

public:
  static constexpr int MIN_POINT = 2;
  static constexpr int MAX_POINT = 20;

  using ProcessBarBase::animDuration;
  using ProcessBarBase::pointCount;
  std::vector<float> triggerValue;

  void Reflect(engine::FieldVisitor& v) override;

  void GenerateProcessBar() override;
  /// Changes the number of points (clamped to 2..20) and settles at `filled` (clamped to
  /// 0..1). Reach counts start again only when the number changes.
  void ReGenerateProcessBar(int pointLen, float filled) override;

  void Test_AddProcess();

private:
  void UpdateTrigger() override;
  void Settle(float value) override;
  void PointsChanged() override;
  void BeginAnimation() override;
  void StepAnimation() override;

  // The next point the running animation waits for.
  size_t animPoint = 0;
};

}  // namespace Scripts::KestGameKit::UI
