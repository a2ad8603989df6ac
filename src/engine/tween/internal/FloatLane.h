#pragma once
/// The packed lane of plain float tweens, for the tween module's own files only.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/tween/internal/TweenSlot.h"

namespace engine::tweening {

/// What an in-loop step of a plain float tween reads and writes, packed so that the update
/// streams through nothing else. The step repeats the slot path's in-loop step operation for
/// operation, so a tween moves through the same values on either path.
struct LaneStep {
  float* target;
  float position;
  float duration;    // below 0 when the record is not on the fast path (see LaneMode)
  float perSecond;
  float from;
  float span;        // to - from
  float easeA;       // the ease as k (a + b k), which is exact for Linear, InQuad and OutQuad
  float easeB;
  int32_t loop;
  int32_t lastLoop;  // the last loop that may begin; the largest int when endless
  int32_t yoyoMask;  // 1 for yoyo loops: odd loops run back
  float mirror;      // loop & yoyoMask, kept with the loop so the step does not work it out
};

/// Fast: the record holds the tween's position. OnSlot: the slot holds everything and the
/// tween takes the slot path at the record's turn (it was handed to a caller, or is paused,
/// backwards, has callbacks...). Ended: killed; the slot waits for the lane's compaction.
enum class LaneMode : uint8_t { Fast, OnSlot, Ended };

/// Who a record is; read only off the fast path.
struct LaneEntry {
  uint32_t generation;  // records stay in creation order, which generations follow
  uint32_t index;
  LaneMode mode;
};

/// The ease as the coefficients of k (a + b k); false for eases that need the general formula.
inline bool PolynomialEase(Ease ease, float& a, float& b) {
  switch (ease) {
    case Ease::Linear: a = 1.0f, b = 0.0f; return true;
    case Ease::InQuad: a = 0.0f, b = 1.0f; return true;
    case Ease::OutQuad: a = 2.0f, b = -1.0f; return true;
    default: return false;
  }
}

/// Plain float tweens (no callbacks, no target object, not in a sequence, scaled time) that
/// have started and play forward. `entries` and `steps` run in parallel.
struct FloatLane {
  std::vector<LaneEntry> entries;
  std::vector<LaneStep> steps;

  size_t Size() const { return entries.size(); }

  /// Whether the slot's tween can take the fast path from here on.
  static bool Takes(const HotSlot& h) {
    constexpr uint16_t kMask = kPlaying | kStarted | kBackwards | kHasLife | kHasCallbacks | kComplete | kKilled |
                               kNested | kUnscaled;
    float a, b;
    return h.kind == SlotKind::Float && (h.flags & kMask) == (kPlaying | kStarted) && h.duration > 0.0f &&
           PolynomialEase(h.ease, a, b);
  }

  /// The first record at or after `from` (and before `end`) made no earlier than `generation`.
  size_t Before(uint32_t generation, size_t from, size_t end) const {
    auto it = std::lower_bound(entries.begin() + static_cast<std::ptrdiff_t>(from),
                               entries.begin() + static_cast<std::ptrdiff_t>(end), generation,
                               [](const LaneEntry& e, uint32_t g) { return e.generation < g; });
    return static_cast<size_t>(it - entries.begin());
  }
  size_t Find(uint32_t generation) const { return Before(generation, 0, Size()); }
  /// The record of a slot on the lane. Generations only wrap after 2^32 tweens; should they
  /// have, order is lost but the record is still found.
  size_t Find(uint32_t index, uint32_t generation) const {
    const size_t at = Find(generation);
    if (at < Size() && entries[at].index == index) return at;
    for (size_t i = 0; i < Size(); ++i)
      if (entries[i].index == index) return i;
    return Size();
  }

  /// Puts the slot's state on the fast path.
  void Load(size_t at, const HotSlot& h) {
    LaneStep& s = steps[at];
    s.target = h.floatTarget;
    s.position = h.position;
    s.duration = h.duration;
    s.perSecond = h.perSecond;
    s.from = h.from;
    s.span = h.to - h.from;
    s.loop = h.loop;
    s.lastLoop = h.loops < 0 ? INT32_MAX : h.loops - 1;
    s.yoyoMask = h.loopType == LoopType::Yoyo ? 1 : 0;
    s.mirror = static_cast<float>(s.loop & s.yoyoMask);
    PolynomialEase(h.ease, s.easeA, s.easeB);
    entries[at].mode = LaneMode::Fast;
  }

  /// Gives the slot back its state; the record stays in place, keeping the tween's turn.
  void Park(size_t at, HotSlot& h) {
    if (entries[at].mode == LaneMode::Fast) {
      h.position = steps[at].position;  // the fast path moves nothing else
      h.loop = steps[at].loop;
      entries[at].mode = LaneMode::OnSlot;
    }
    steps[at].duration = -1.0f;
  }

  void End(size_t at) {
    entries[at].mode = LaneMode::Ended;
    steps[at].duration = -1.0f;
  }

  /// Adds a record in creation order: at the end, unless the tween was made before others
  /// already here (it waited, paused, before it started).
  void Add(uint32_t index, const HotSlot& h) {
    const size_t at = entries.empty() || entries.back().generation < h.generation ? Size() : Find(h.generation);
    entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), LaneEntry{h.generation, index, LaneMode::Fast});
    steps.insert(steps.begin() + static_cast<std::ptrdiff_t>(at), LaneStep{});
    Load(at, h);
  }
};

}  // namespace engine::tweening
