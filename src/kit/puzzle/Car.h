#pragma once
#include "engine/core/Behaviour.h"

namespace Scripts::KestGameKit::OPhysics {

/// Marks a vehicle object of the puzzle; it has no behaviour of its own.
class Car final : public engine::Behaviour {
  ENGINE_COMPONENT(Car)
};

}  // namespace Scripts::KestGameKit::OPhysics
