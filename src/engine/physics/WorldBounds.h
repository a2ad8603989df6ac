#pragma once
#include "engine/math/Bounds.h"

namespace engine {

class Transform;

/// The world axis-aligned box that holds a mesh's local `bounds` once placed, turned and
/// scaled by `transform` (what a renderer reports as its bounds).
Bounds WorldBounds(const Bounds& localBounds, const Transform& transform);

}  // namespace engine
