#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "kit/puzzle/CarType.h"

namespace Scripts::KestGameKit::OPhysics {

/// A parking target of the puzzle: an identifier, the vehicle type it takes and a border image
/// that can blink between two colours. At most one blink runs per site.
class CarSite final : public engine::Behaviour {
  ENGINE_COMPONENT(CarSite)

public:
  std::string carSiteID;
  CarType carType = CarType::Car;
  /// The image named "Border" on the site or its active children, found at creation.
  engine::Ref<engine::Image> border;
  /// The running border blink, if any.
  engine::Sequence shiningSeq;

  void Reflect(engine::FieldVisitor& v) override;
  /// Finds the border and colours it pure green.
  void OnCreate() override;

  void CarSiteInit();
  void SetCarSiteBorderColor(const engine::Color& color);
  /// Blinks the border to `color1` and then to `color2`, `duration` seconds each, `repeat`
  /// times from the start (-1 without end), in place of any blink already running.
  void ActiveBorderShining(const engine::Color& color1, const engine::Color& color2, float duration, int repeat);
  /// Stops the blink where it stands and colours the border `color`.
  void DisactiveBorderShining(const engine::Color& color);
  /// Switches off the site's collider, so it takes no more taps or contacts.
  void DisableCarSite();
  engine::Image* GetBorder() const { return border.Get(); }
};

}  // namespace Scripts::KestGameKit::OPhysics
