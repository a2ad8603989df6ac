/*
 * Carries a local box into world space through the transform's local-to-world matrix.
 */
#include "engine/physics/WorldBounds.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds WorldBounds(const Bounds& localBounds, const Transform& transform) {
  return localBounds.Transformed(transform.LocalToWorldMatrix());
}

}  // namespace engine
