#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

/// A call made by name when a clip's time passes `time` (seconds): the operation `call` on
/// every behaviour of the controller's object that has it, with `arg` as its one argument
/// when `arg` is not empty.
struct AnimationEvent {
  float time = 0.0f;
  std::string call;
  std::string arg;
  void Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("call", call);
    v.Field("arg", arg);
  }
};

/// A bone's local rotation at a time. Content may give it as Euler degrees [x, y, z] or as a
/// quaternion [x, y, z, w].
struct BoneKey {
  float time = 0.0f;
  Quaternion rotation = IdentityRotation();
  void Reflect(FieldVisitor& v) {
    v.Field("time", time);
    v.Field("rotation", rotation);
  }
};

/// The keys of one named bone, in time order.
struct BoneTrack {
  std::string bone;
  std::vector<BoneKey> keys;
  void Reflect(FieldVisitor& v) {
    v.Field("bone", bone);
    v.Field("keys", keys);
  }
};

/// What a state plays: a length in seconds, whether it loops, its events and its bone poses.
struct AnimationClip {
  /// Shorter clips are treated as this long, so loops stay countable.
  static constexpr float kMinimumLength = 0.001f;

  float length = 1.0f;
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<BoneTrack> bones;

  void Reflect(FieldVisitor& v) {
    v.Field("length", length);
    v.Field("loop", loop);
    v.Field("events", events);
    v.Field("bones", bones);
  }

  float EffectiveLength() const { return length < kMinimumLength ? kMinimumLength : length; }
  /// Seconds into the clip after playing `elapsed` seconds: wrapped when looping, else held at the end.
  double ClipTime(double elapsed) const;
  const BoneTrack* FindTrack(std::string_view bone) const;
  /// The bone's rotation at clip time `time`, spherically interpolated between the keys on
  /// either side and held beyond the first and last; nothing when the clip has no such bone.
  std::optional<Quaternion> SampleBone(std::string_view bone, float time) const;
  /// The same for a track already found (nothing when it has no keys).
  static std::optional<Quaternion> SampleTrack(const BoneTrack& track, float time);
  /// Puts events and keys in time order (a stable sort: equal times keep their order).
  void SortByTime();
};

}  // namespace engine
