#pragma once
#include <cstdint>

#include "engine/core/Enum.h"
#include "engine/tween/Ease.h"
#include "engine/tween/InlineFunction.h"

namespace engine {

class Object;

/// What a tween does at the end of a loop: start again from its start (Restart), or turn and
/// run back (Yoyo).
enum class LoopType : uint8_t { Restart, Yoyo };
ENGINE_ENUM(LoopType, Restart, Yoyo)

/// Tween callbacks and sequence callbacks. Small-buffer: a lambda capturing up to 32 bytes
/// costs no allocation.
using TweenCallback = InlineFunction<void()>;

/// Names one pooled tween or sequence: a slot and the generation it had when it was made.
/// Slots are reused; generations never are (they are unique within the process), so a
/// handle to a tween that has ended, or that belonged to an earlier runtime, names nothing.
struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no tween
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

/// Queries and controls shared by tween and sequence handles. Every operation on a handle
/// whose tween has ended (completed, killed, target destroyed) or on an empty handle does
/// nothing and answers "inactive"; keeping and killing old handles is always safe.
/// Controls on a tween nested in a sequence do nothing: its sequence drives it.
class TweenHandle {
public:
  TweenHandle() = default;
  explicit TweenHandle(TweenId id) : id_(id) {}

  TweenId Id() const { return id_; }
  /// True while the tween exists: not yet killed, completed with auto disposal, or ended
  /// with its target.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  /// At its end and kept there (auto disposal off); a disposed tween is not active at all.
  bool IsComplete() const;
  bool IsBackwards() const;
  /// Seconds of one loop, or of all loops (infinity for endless loops).
  float Duration(bool includeLoops = true) const;
  /// Seconds played: within the current loop, or since the start.
  float Elapsed(bool includeLoops = true) const;
  int CompletedLoops() const;
  int Loops() const;

  /// Resumes in the current direction.
  void Play() const;
  void Pause() const;
  void TogglePause() const;
  void PlayForward() const;
  /// Plays toward the start; on reaching it the rewind callback runs and the tween pauses
  /// there (it is not disposed: turn auto disposal off to keep a completed tween to play back).
  void PlayBackwards() const;
  /// Jumps to the start without running sequence callbacks on the way, pauses, and runs the
  /// rewind callback when the tween had moved.
  void Rewind() const;
  /// Jumps to the start and plays forward.
  void Restart() const;
  /// Jumps to the end (callbacks of a sequence on the way run), runs the completion callback
  /// and disposes the tween unless auto disposal is off. An endless tween ends its current loop.
  void Complete() const;
  /// Ends the tween now, completing it first when `complete`; runs the kill callback.
  void Kill(bool complete = false) const;

protected:
  void ChangeFlags(uint16_t set, uint16_t clear) const;
  void ApplyEase(Ease ease) const;
  void ApplyLoops(int loops, LoopType type) const;
  void ApplyAutoKill(bool autoKill) const;
  void ApplyUnscaled(bool unscaled) const;
  void ApplyTarget(const Object& target) const;
  enum class Slot : uint8_t { Start, Update, Complete, Kill, Rewind };
  void ApplyCallback(Slot slot, TweenCallback callback) const;

  TweenId id_;
};

/// The fluent settings, answering the same kind of handle they were called on.
template <class Self>
class TweenSettings : public TweenHandle {
public:
  using TweenHandle::TweenHandle;

  /// The ease of a tween (default OutQuad).
  Self SetEase(Ease ease) const { return (ApplyEase(ease), Self(id_)); }
  /// `loops` plays in all; -1 repeats without end (inside a sequence, -1 counts as 1).
  Self SetLoops(int loops, LoopType type = LoopType::Restart) const { return (ApplyLoops(loops, type), Self(id_)); }
  /// Whether the tween is disposed when it completes (default true). A tween kept after
  /// completing stays at its end until it is played back, rewound, restarted or killed.
  Self SetAutoKill(bool autoKill = true) const { return (ApplyAutoKill(autoKill), Self(id_)); }
  /// Runs on unscaled (real) time instead of scaled time.
  Self SetUnscaled(bool unscaled = true) const { return (ApplyUnscaled(unscaled), Self(id_)); }
  /// Binds the tween to an object: once the object is destroyed the tween is killed
  /// without callbacks. The transform shortcuts bind their transform themselves.
  Self SetTarget(const Object& target) const { return (ApplyTarget(target), Self(id_)); }

  /// When the tween first starts playing (on the library's update after it was made).
  Self OnStart(TweenCallback f) const { return (ApplyCallback(Slot::Start, std::move(f)), Self(id_)); }
  /// After every change of the tween's values.
  Self OnUpdate(TweenCallback f) const { return (ApplyCallback(Slot::Update, std::move(f)), Self(id_)); }
  /// When it reaches its end (every time, if it is kept and played again).
  Self OnComplete(TweenCallback f) const { return (ApplyCallback(Slot::Complete, std::move(f)), Self(id_)); }
  /// When it is killed, or disposed after completing (not when its target is destroyed).
  Self OnKill(TweenCallback f) const { return (ApplyCallback(Slot::Kill, std::move(f)), Self(id_)); }
  /// When it gets back to its start, played backwards or rewound.
  Self OnRewind(TweenCallback f) const { return (ApplyCallback(Slot::Rewind, std::move(f)), Self(id_)); }
};

/// A handle to a tween (a sequence converts to one).
class Tween final : public TweenSettings<Tween> {
public:
  using TweenSettings<Tween>::TweenSettings;
};

}  // namespace engine
