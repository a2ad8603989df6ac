#pragma once
/// The tween library's slot layout, for the tween module's own files only.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine::tweening {

enum class SlotKind : uint8_t { Float, Value, Sequence };

/// State bits of a slot.
enum SlotFlag : uint16_t {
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
  kListed = 1 << 11,  // the slot is in the manager's active list
  kInLane = 1 << 12,  // the slot has a record on the float lane (and leaves the active list)
};

/// What the update reads for every tween, packed; a plain float tween needs nothing else.
struct HotSlot {
  float position;       // seconds into the current loop, 0..duration
  float duration;       // of one loop
  int32_t loop;         // loops completed before the current one
  int32_t loops;        // -1: endless
  float* floatTarget;   // SlotKind::Float
  float from;           // SlotKind::Float start, read when the tween starts
  float to;             // SlotKind::Float end
  float perSecond;      // SlotKind::Float: 1 / duration, so the update multiplies
  uint32_t generation;  // 0: the slot is free
  uint16_t flags;
  uint16_t serial;      // counts moves, so a move knows when a callback moved it again
  SlotKind kind;
  Ease ease;
  LoopType loopType;
};

/// One step of a sequence: a nested tween, or a callback at a time.
struct SequenceItem {
  float start;
  float length;              // the nested tween's whole duration; 0 for a callback
  TweenId child;             // none for a callback
  TweenCallback callback;
};

/// The rest of a slot, touched only by tweens that use it.
struct ColdSlot {
  TweenValue* value = nullptr;  // lives in payload
  std::weak_ptr<void> life;
  TweenCallback onStart, onUpdate, onComplete, onKill, onRewind;
  std::vector<SequenceItem> items;  // a sequence's steps; keeps its capacity across reuse
  float lastStart = 0.0f;           // start of the last added tween, for Join
  alignas(std::max_align_t) unsigned char payload[TweenManager::kPayloadBytes];
};

inline constexpr uint32_t kChunkShift = 10;
inline constexpr uint32_t kChunkSize = 1u << kChunkShift;

// Slots come in chunks that never move, so references stay good while callbacks make
// tweens; the hot parts of all chunks lie apart from the cold ones, so the update streams
// through hot data only.
struct HotChunk {
  HotSlot slot[kChunkSize];
};
struct ColdChunk {
  ColdSlot slot[kChunkSize];
};

/// A slot as one move found it: if a callback kills, reuses or moves the slot again, the
/// stamp no longer matches and the move stops.
struct SlotStamp {
  uint32_t index;
  uint32_t generation;
  uint16_t serial;
};

/// One stretch of a move inside one loop, from `from` to `to` seconds of that loop.
/// `inclusive`: what lies exactly at `from` happens too (the stretch starts the loop afresh).
struct LoopPass {
  int loop;
  double from;
  double to;
  bool forward;
  bool inclusive;
};

}  // namespace engine::tweening

namespace engine {

inline tweening::HotSlot& TweenManager::HotOf(uint32_t index) const {
  return hot_[index >> tweening::kChunkShift]->slot[index & (tweening::kChunkSize - 1)];
}
inline tweening::ColdSlot& TweenManager::ColdOf(uint32_t index) const {
  return cold_[index >> tweening::kChunkShift]->slot[index & (tweening::kChunkSize - 1)];
}

}  // namespace engine
