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

/// The tween library: owns every tween and sequence in pooled slots and
/// advances them once per frame in the runtime's tween phase (phase 6), scaled ones by
/// `Time::DeltaTime()`, unscaled ones by `Time::UnscaledDeltaTime()`.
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
  size_t SlotCount() const { return hot_.size() * kChunkSize; }

  // ---- making tweens (the tween:: shortcuts call these) ----
  Tween MakeFloat(float& value, float end, float duration);
  template <class V, class... A>
  Tween MakeValue(float duration, const Object* target, A&&... args) {
    static_assert(std::is_base_of_v<TweenValue, V>);
    static_assert(sizeof(V) <= kPayloadBytes && alignof(V) <= alignof(std::max_align_t));
    uint32_t index = Spawn(Kind::Value, duration);
    Cold& c = ColdOf(index);
    c.value = ::new (static_cast<void*>(c.payload)) V(std::forward<A>(args)...);
    if (target) Bind(index, *target);
    return Tween(IdOf(index));
  }
  Sequence MakeSequence();

private:
  friend class TweenHandle;
  friend class Sequence;

  enum class Kind : uint8_t { Float, Value, Sequence };
  enum Flag : uint16_t {
    kPlaying = 1 << 0,
    kBackwards = 1 << 1,
    kStarted = 1 << 2,
    kComplete = 1 << 3,
    kAutoKill = 1 << 4,
    kUnscaled = 1 << 5,
    kKilled = 1 << 6,
    kHasLife = 1 << 7,
    kHasCallbacks = 1 << 8,
    kFresh = 1 << 9,   // at the start, and callbacks at time 0 have not run since
    kNested = 1 << 10,
    kListed = 1 << 11,  // the slot is in active_
  };

  /// What the update reads for every tween, packed; a plain float tween needs nothing else.
  struct Hot {
    float position;       // seconds into the current loop, 0..duration
    float duration;       // of one loop
    int32_t loop;         // loops completed before the current one
    int32_t loops;        // -1: endless
    float* floatTarget;   // Kind::Float
    float from;           // Kind::Float start, read when the tween starts
    float to;             // Kind::Float end
    float perSecond;      // Kind::Float: 1 / duration, so the update multiplies
    uint32_t generation;  // 0: the slot is free
    uint16_t flags;
    uint16_t serial;      // counts moves, so a move knows when a callback moved it again
    Kind kind;
    Ease ease;
    LoopType loopType;
  };

  struct Item {
    float start;
    float length;              // the nested tween's whole duration; 0 for a callback
    TweenId child;             // none for a callback
    TweenCallback callback;
  };

  static constexpr size_t kPayloadBytes = 192;
  /// The rest of a slot, touched only by tweens that use it.
  struct Cold {
    TweenValue* value = nullptr;  // lives in payload
    std::weak_ptr<void> life;
    TweenCallback onStart, onUpdate, onComplete, onKill, onRewind;
    std::vector<Item> items;      // a sequence's steps; keeps its capacity across reuse
    float lastStart = 0.0f;       // start of the last added tween, for Join
    alignas(std::max_align_t) unsigned char payload[kPayloadBytes];
  };

  static constexpr uint32_t kChunkShift = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkShift;
  // Slots come in chunks that never move, so references stay good while callbacks make
  // tweens; the hot parts of all chunks lie apart from the cold ones, so the update streams
  // through hot data only.
  struct HotChunk {
    Hot slot[kChunkSize];
  };
  struct ColdChunk {
    Cold slot[kChunkSize];
  };

  Hot& HotOf(uint32_t index) const { return hot_[index >> kChunkShift]->slot[index & (kChunkSize - 1)]; }
  Cold& ColdOf(uint32_t index) const { return cold_[index >> kChunkShift]->slot[index & (kChunkSize - 1)]; }
  TweenId IdOf(uint32_t index) const { return {index, HotOf(index).generation}; }
  /// The slot of a tween that has not ended, or null.
  Hot* Live(TweenId id) const;
  /// Live in the current runtime's library.
  static Hot* LiveSlot(TweenId id) {
    TweenManager* m = Existing();
    return m ? m->Live(id) : nullptr;
  }
  /// As Live, and not nested in a sequence (only those take controls).
  Hot* LiveTopLevel(TweenId id) const;
  Hot* LiveSequence(TweenId id) const {
    Hot* h = Live(id);
    return h && h->kind == Kind::Sequence ? h : nullptr;
  }

  uint32_t Spawn(Kind kind, float duration);
  void Bind(uint32_t index, const Object& target);
  void Release(uint32_t index);
  void Compact();

  /// Seconds of all loops (infinity when endless; one loop inside a sequence).
  static double Length(const Hot& h);
  static double TimeOf(const Hot& h);
  bool Alive(uint32_t index, uint32_t generation, uint16_t serial) const;
  bool TargetGone(const Hot& h, const Cold& c) const { return (h.flags & kHasLife) && c.life.expired(); }

  // ---- moving ----
  static bool StepFloat(Hot& h, float dt);
  bool Goto(uint32_t index, double target, bool forward, bool fire);
  void Startup(uint32_t index);
  bool Move(uint32_t index, double from, double to, bool fire, uint32_t generation, uint16_t serial);
  bool ApplyAt(uint32_t index, int loop, double from, double to, bool forward, bool inclusive, bool fire,
               uint32_t generation, uint16_t serial);
  void ApplyValue(uint32_t index, float progress);
  bool Drive(uint32_t index, int loop, double a, double b, bool forward, bool inclusive, bool fire,
             uint32_t generation, uint16_t serial);
  bool DrivePass(uint32_t index, int loop, double a, double b, bool forward, bool inclusive, bool fire,
                 uint32_t generation, uint16_t serial);
  bool AtRest(const Item& item, double target, bool forward) const;
  bool MoveZeroLength(uint32_t index, bool forward, bool fire, uint32_t generation, uint16_t serial);
  bool Fire(uint32_t index, TweenCallback Cold::*slot, uint32_t generation, uint16_t serial);
  bool FireItem(uint32_t index, size_t item, uint32_t generation, uint16_t serial);

  // ---- controls ----
  void Complete(uint32_t index);
  void Kill(uint32_t index, bool fire);
  void MarkKilled(uint32_t index);
  void Rewind(uint32_t index, bool fireRewind);
  void SetCallback(uint32_t index, int slot, TweenCallback callback);
  bool CanExtend(uint32_t sequence, const char* operation) const;
  bool CanAdd(uint32_t sequence, TweenId tween, const char* operation) const;
  void AddItem(uint32_t sequence, float start, TweenId tween);
  void AddCallback(uint32_t sequence, float time, TweenCallback callback);
  void Shift(uint32_t sequence, float seconds);

  struct CallbackScope;

  Runtime* runtime_;
  std::vector<std::unique_ptr<HotChunk>> hot_;
  std::vector<std::unique_ptr<ColdChunk>> cold_;
  std::vector<uint32_t> free_;
  std::vector<std::vector<Item>> spareItems_;  // step lists of ended sequences, kept for new ones
  std::vector<uint32_t> active_;  // top-level tweens in the order they were made
  uint32_t used_ = 0;             // slots handed out at least once
  int callbackDepth_ = 0;
  bool updating_ = false;
  bool unlisted_ = false;  // some listed slot was killed or nested since the last compaction

  static inline TweenManager* cached_ = nullptr;
  static inline Runtime* cachedRuntime_ = nullptr;
  static inline uint32_t nextGeneration_ = 0;
};

}  // namespace engine
