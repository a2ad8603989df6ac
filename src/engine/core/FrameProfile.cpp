/*
 * Sums the time recorded for each frame phase and formats it as shares and means per frame.
 */
#include "engine/core/FrameProfile.h"

#include <fmt/format.h>

namespace engine {

std::string_view FrameProfile::Name(Phase phase) {
  // Indexed by the Phase value, so the order must follow the enum; with a name too few, the last
  // entry would be empty.
  constexpr std::array<std::string_view, kPhaseCount> kNames = {
      "pointer", "first frame", "fixed steps", "update", "routines", "delayed calls", "wall-clock timers",
      "tweens",  "late update", "destruction", "render",
  };
  return kNames[static_cast<size_t>(phase)];
}

void FrameProfile::Clear() {
  seconds_.fill(0.0);
  frames_ = 0;
}

double FrameProfile::TotalSeconds() const {
  double total = 0.0;
  for (double s : seconds_) total += s;
  return total;
}

// For example, 0.002 s of a 0.008 s total gives 0.25, which Report prints as 25.0%.
double FrameProfile::Share(Phase phase) const {
  const double total = TotalSeconds();
  return total > 0.0 ? Seconds(phase) / total : 0.0;
}

std::string FrameProfile::Report() const {
  // Dividing by 1 while no frame has been counted keeps the means finite.
  const double frames = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
  std::string text = fmt::format("frame profile: {} frames, {:.1f} us per frame\n", frames_,
                                 TotalSeconds() / frames * 1e6);
  for (size_t i = 0; i < kPhaseCount; ++i) {
    const auto phase = static_cast<Phase>(i);
    text += fmt::format("  {:<18} {:5.1f}%  {:9.2f} us\n", Name(phase), Share(phase) * 100.0,
                        Seconds(phase) / frames * 1e6);
  }
  return text;
}

}  // namespace engine
