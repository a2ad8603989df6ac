#pragma once
#include <cstdint>

#include "engine/core/Enum.h"

namespace Scripts::KestGameKit::OPhysics {

/// The kind of vehicle a car site takes.
enum class CarType : int32_t { Car = 0, Truck = 1 };
ENGINE_ENUM(CarType, Car, Truck)

}  // namespace Scripts::KestGameKit::OPhysics
