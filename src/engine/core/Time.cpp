/*
 * Puts the shared clock back to zero at normal speed.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
  deltaTime_ = 0.0f;
  unscaledDeltaTime_ = 0.0f;
  timeScale_ = 1.0f;
  time_ = 0.0;
  realTime_ = 0.0;
  frameCount_ = 0;
}

}  // namespace engine
