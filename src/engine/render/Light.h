#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/math/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
ENGINE_ENUM(LightType, Directional, Point, Spot)

/// A light: directional lights shine along the object's +z, point and spot lights from its
/// position out to `range` (spot lights within `spotAngle` degrees of +z). Content names the
/// kind "lightType", since a component's "type" is its class.
class Light final : public Behaviour {
  ENGINE_COMPONENT(Light)

public:
  void Reflect(FieldVisitor& v) override;

  LightType Type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  /// Negative intensities read as 0.
  void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  float Range() const { return range_; }
  void SetRange(float range) { range_ = range; }
  float SpotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }

private:
  LightType type_ = LightType::Point;
  Color color_ = Color::White();
  float intensity_ = 1.0f;
  float range_ = 8.0f;
  float spotAngle_ = 45.0f;
};

}  // namespace engine
