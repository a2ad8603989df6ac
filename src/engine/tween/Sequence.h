#pragma once
#include "engine/tween/Tween.h"

namespace engine {

/// A handle to a sequence: a timeline of tweens, intervals and callbacks that plays as one
/// tween. Build it in the call that makes it: once the sequence has started (on the library's
/// next update) it takes no more steps. Tweens put in a sequence are driven by it and
/// answer to no controls of their own; a tween can belong to one sequence only, and must not
/// have started yet. Callbacks and nested tweens run in time order; a callback at time t runs
/// whenever the sequence's time passes t, in either direction, also when one frame passes
/// several. A sequence's timeline is always linear (it has no ease of its own).
class Sequence final : public TweenSettings<Sequence> {
public:
  using TweenSettings<Sequence>::TweenSettings;

  /// A new empty sequence; it starts on the library's next update. An empty one completes
  /// right then.
  static Sequence Create();

  /// Adds `tween` at the end; it starts after everything before it has finished.
  Sequence Append(Tween tween) const;
  /// Adds `tween` to run together with the step just started (the last appended, joined or
  /// inserted tween; the start when there is none).
  Sequence Join(Tween tween) const;
  /// Adds `tween` starting at `time` seconds.
  Sequence Insert(float time, Tween tween) const;
  /// Adds `tween` at the start, moving everything else later by its duration.
  Sequence Prepend(Tween tween) const;
  /// Adds a wait at the end.
  Sequence AppendInterval(float seconds) const;
  /// Adds a wait at the start, moving everything later.
  Sequence PrependInterval(float seconds) const;
  /// Adds a callback at the current end.
  Sequence AppendCallback(TweenCallback callback) const;
  /// Adds a callback at `time` seconds.
  Sequence InsertCallback(float time, TweenCallback callback) const;

  /// A sequence has no ease; its nested tweens have theirs.
  Sequence SetEase(Ease) const = delete;

  operator Tween() const { return Tween(id_); }
};

}  // namespace engine
