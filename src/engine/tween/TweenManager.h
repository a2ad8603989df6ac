#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

// The slots' layout is the module's own (tween/internal/TweenSlot.h).
namespace tweening {
enum class SlotKind : uint8_t;
struct HotSlot;
struct ColdSlot;
struct SequenceItem;
struct HotChunk;
struct ColdChunk;
struct SlotStamp;
struct LoopPass;
struct FloatLane;
}  // namespace tweening

/// The tween library: owns every tween and sequence in pooled slots and
/// advances them once per frame in the runtime's tween phase (phase 6), scaled ones by
/// `Time::DeltaTime()`, unscaled ones by `Time::UnscaledDeltaTime()`, in the order they were made.
/// Plain float tweens (no callbacks, no target object, not in a sequence) move on a packed
/// lane once they have started; any handle call on one puts it back on its slot, so the lane
/// is invisible from outside.
///
/// Lifetimes: a tween lives from the call that makes it until it completes (with auto
/// disposal), is killed, or its target object is destroyed; its slot is reused only after
/// the update in which it ended, so callbacks may kill any tween, their own included, or
/// everything. Tweens made during an update (in a callback) first move on the next one.
class TweenManager final : public RuntimeModule {
public:
  explicit TweenManager(Runtime& runtime);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The library of the current runtime, made on first use; null without a runtime.
  static TweenManager* Current();
  /// The library of the current runtime if it has been made; never makes one.
  static TweenManager* Existing();

  void TweenPhase() override;
  /// Tweens end silently before the scene goes: their callbacks would meet a dying scene.
  void BeforeTeardown() override;

  /// Advances every playing tween by the given deltas: the frame's tween phase, and a way for
  /// benchmarks and tests to drive the library without a whole frame.
  void Update(float scaledDelta, float unscaledDelta);
  /// Kills every tween (completing each first when `complete`); answers how many there were.
  int KillAll(bool complete = false);
  /// Kills the tweens bound to `target`.
  int KillTarget(const Object& target, bool complete = false);
  /// Tweens and sequences that exist (not counting tweens nested in sequences).
  size_t ActiveCount() const;
  /// Slots made so far, in use or free.
  size_t SlotCount() const;

  // ---- making tweens (the tween:: shortcuts call these) ----
  Tween MakeFloat(float& value, float end, float duration);
  template <class V, class... A>
  Tween MakeValue(float duration, const Object* target, A&&... args) {
    static_assert(std::is_base_of_v<TweenValue, V>);
    static_assert(sizeof(V) <= kPayloadBytes && alignof(V) <= alignof(std::max_align_t));
    const uint32_t index = SpawnValue(duration, target);
    SetValue(index, ::new (ValuePayload(index)) V(std::forward<A>(args)...));
    return Tween(IdOf(index));
  }
  Sequence MakeSequence();

  /// Room in a slot for the state of a value tween.
  static constexpr size_t kPayloadBytes = 192;

private:
  friend class TweenHandle;
  friend class Sequence;
  using HotSlot = tweening::HotSlot;
  using ColdSlot = tweening::ColdSlot;
  using SequenceItem = tweening::SequenceItem;
  using SlotStamp = tweening::SlotStamp;
  using LoopPass = tweening::LoopPass;
  using SlotKind = tweening::SlotKind;

  // Defined in the slot layout's header, for the module's files.
  HotSlot& HotOf(uint32_t index) const;
  ColdSlot& ColdOf(uint32_t index) const;
  TweenId IdOf(uint32_t index) const;
  /// The slot of a tween that has not ended, or null. A tween on the lane is parked on its
  /// slot first, so the caller may read and change the slot freely.
  HotSlot* Live(TweenId id);
  /// Live in the current runtime's library.
  static HotSlot* LiveSlot(TweenId id) {
    TweenManager* m = Existing();
    return m ? m->Live(id) : nullptr;
  }
  /// As Live, and not nested in a sequence (only those take controls).
  HotSlot* LiveTopLevel(TweenId id);
  HotSlot* LiveSequence(TweenId id);

  uint32_t Spawn(SlotKind kind, float duration);
  uint32_t SpawnValue(float duration, const Object* target);
  void* ValuePayload(uint32_t index) const;
  void SetValue(uint32_t index, TweenValue* value);
  void Bind(uint32_t index, const Object& target);
  void Release(uint32_t index);
  /// Drops ended tweens from the lists; the lane only once a good share of it has ended
  /// (always when `force`), since closing its gaps moves every record behind them.
  void Compact(bool force = false);
  void CompactLane(bool force);
  /// Parks a lane tween on its slot (see Live); nothing for other tweens.
  void Park(uint32_t index);
  /// Walks every listed tween, the lane's and the others, in the order they were made,
  /// parking lane tweens as it reaches them; tweens on the fast lane only when `withFast`.
  template <class F>
  void ForEachListed(bool withFast, F&& f);

  /// Seconds of all loops (infinity when endless; one loop inside a sequence).
  static double Length(const HotSlot& h);
  static double TimeOf(const HotSlot& h);
  SlotStamp StampOf(uint32_t index) const;
  bool Alive(const SlotStamp& stamp) const;
  static bool TargetGone(const HotSlot& h, const ColdSlot& c);

  // ---- moving ----
  static bool StepFloat(HotSlot& h, float dt);
  /// One update's move of a tween on its slot.
  void StepSlot(uint32_t index, float scaledDelta, float unscaledDelta);
  /// Moves lane records [begin, end); answers `end`.
  size_t StepLane(size_t begin, size_t end, float scaledDelta, float unscaledDelta);
  /// A record the fast step cannot take: a loop's end, completion, or a tween on its slot.
  void StepOffLane(size_t at, float scaledDelta, float unscaledDelta);
  void Admit();
  bool Goto(uint32_t index, double target, bool forward, bool fire);
  void Startup(uint32_t index);
  bool Move(const SlotStamp& stamp, double from, double to, bool fire);
  bool ApplyAt(const SlotStamp& stamp, const LoopPass& pass, bool fire);
  void ApplyValue(uint32_t index, float progress);
  bool Drive(const SlotStamp& stamp, const LoopPass& pass, bool fire);
  bool DrivePass(const SlotStamp& stamp, const LoopPass& pass, bool fire);
  bool AtRest(const SequenceItem& item, double target, bool forward) const;
  bool MoveZeroLength(const SlotStamp& stamp, bool forward, bool fire);
  bool Fire(const SlotStamp& stamp, TweenCallback ColdSlot::*slot);
  bool FireItem(const SlotStamp& stamp, size_t item);

  // ---- controls ----
  void Complete(uint32_t index);
  void Kill(uint32_t index, bool fire);
  void MarkKilled(uint32_t index);
  void Rewind(uint32_t index, bool fireRewind);
  void SetCallback(uint32_t index, int slot, TweenCallback callback);
  bool CanExtend(uint32_t sequence, const char* operation) const;
  bool CanAdd(uint32_t sequence, TweenId tween, const char* operation);
  void AddItem(uint32_t sequence, float start, TweenId tween);
  void AddCallback(uint32_t sequence, float time, TweenCallback callback);
  void Shift(uint32_t sequence, float seconds);

  struct CallbackScope;

  Runtime* runtime_;
  std::vector<std::unique_ptr<tweening::HotChunk>> hot_;
  std::vector<std::unique_ptr<tweening::ColdChunk>> cold_;
  std::vector<uint32_t> free_;
  std::vector<std::vector<SequenceItem>> spareItems_;  // step lists of ended sequences, kept for new ones
  std::vector<uint32_t> active_;  // top-level tweens off the lane, in the order they were made
  std::unique_ptr<tweening::FloatLane> lane_;
  std::vector<uint32_t> admit_;   // tweens found fit for the lane during an update
  size_t laneEnded_ = 0;          // lane tweens killed since the lane's last compaction
  uint32_t used_ = 0;             // slots handed out at least once
  int callbackDepth_ = 0;
  bool updating_ = false;
  bool unlisted_ = false;  // some listed slot was killed or nested since the last compaction

  static inline TweenManager* cached_ = nullptr;
  static inline Runtime* cachedRuntime_ = nullptr;
  static inline uint32_t nextGeneration_ = 0;
};

}  // namespace engine
