/*
 * Turns playing time into clip time and reads bone rotations from keyed tracks. SampleBone finds
 * the track by name and leaves the interpolation to SampleTrack, whose binary search needs the key
 * order that SortByTime sets up.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AnimationClip::ClipTime(double elapsed) const {
  double len = EffectiveLength();
  if (elapsed <= 0.0) return 0.0;
  if (!loop) return std::min(elapsed, len);
  // With a length of 2, an elapsed 4.5 wraps to 0.5. EffectiveLength raises a zero length, so the
  // divisor is not 0.
  return std::fmod(elapsed, len);
}

const BoneTrack* AnimationClip::FindTrack(std::string_view bone) const {
  for (const auto& track : bones)
    if (track.bone == bone) return &track;
  return nullptr;
}

std::optional<Quaternion> AnimationClip::SampleBone(std::string_view bone, float time) const {
  const BoneTrack* track = FindTrack(bone);
  return track ? SampleTrack(*track, time) : std::nullopt;
}

std::optional<Quaternion> AnimationClip::SampleTrack(const BoneTrack& track, float time) {
  if (track.keys.empty()) return std::nullopt;
  const auto& keys = track.keys;
  // Finds the first key later than `time`, so below a.time <= time < b.time and the division
  // cannot be by zero, even where keys share a time.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const BoneKey& k) { return t < k.time; });
  if (next == keys.begin()) return keys.front().rotation;
  if (next == keys.end()) return keys.back().rotation;
  const BoneKey& a = *(next - 1);
  const BoneKey& b = *next;
  return Slerp(a.rotation, b.rotation, (time - a.time) / (b.time - a.time));
}

void AnimationClip::SortByTime() {
  auto byTime = [](const auto& x, const auto& y) { return x.time < y.time; };
  std::stable_sort(events.begin(), events.end(), byTime);
  for (auto& track : bones) std::stable_sort(track.keys.begin(), track.keys.end(), byTime);
}

}  // namespace engine
