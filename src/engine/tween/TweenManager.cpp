#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/internal/FloatLane.h"
#include "engine/tween/internal/TweenSlot.h"

namespace engine {

using namespace tweening;

namespace {
constexpr double kEndless = std::numeric_limits<double>::infinity();
}  // namespace

/// Counts callbacks in progress: slots are released only when none is, so a callback that
/// kills its own tween (or every tween) never pulls the slot from under a running move.
struct TweenManager::CallbackScope {
  explicit CallbackScope(TweenManager& m) : manager(m) { ++manager.callbackDepth_; }
  ~CallbackScope() { --manager.callbackDepth_; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
  TweenManager& manager;
};

TweenManager::TweenManager(Runtime& runtime) : runtime_(&runtime), lane_(std::make_unique<FloatLane>()) {}

TweenManager::~TweenManager() {
  if (cached_ == this) {
    cached_ = nullptr;
    cachedRuntime_ = nullptr;
  }
  for (uint32_t i = 0; i < used_; ++i) {
    ColdSlot& c = ColdOf(i);
    if (c.value) c.value->~TweenValue();
    c.value = nullptr;
  }
}

TweenManager* TweenManager::Current() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  if (cachedRuntime_ != runtime || !cached_) {
    cached_ = &runtime->Module<TweenManager>();
    cachedRuntime_ = runtime;
  }
  return cached_;
}

TweenManager* TweenManager::Existing() {
  Runtime* runtime = Runtime::Current();
  if (!runtime) return nullptr;
  if (cachedRuntime_ == runtime && cached_) return cached_;
  return runtime->FindModule<TweenManager>();
}

void TweenManager::TweenPhase() { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); }

void TweenManager::BeforeTeardown() {
  ForEachListed(true, [&](uint32_t index) {
    const HotSlot& h = HotOf(index);
    if (h.generation && !(h.flags & (kKilled | kNested))) MarkKilled(index);
  });
  if (callbackDepth_ == 0) Compact(true);
}

// ---------------------------------------------------------------- slots

uint32_t TweenManager::Spawn(SlotKind kind, float duration) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (used_ == hot_.size() * kChunkSize) {
      hot_.push_back(std::make_unique<HotChunk>());
      cold_.push_back(std::make_unique<ColdChunk>());
    }
    index = used_++;
  }
  if (++nextGeneration_ == 0) ++nextGeneration_;
  HotSlot& h = HotOf(index);
  h.position = 0.0f;
  h.duration = duration > 0.0f ? duration : 0.0f;  // also turns NaN into 0
  h.perSecond = h.duration > 0.0f ? 1.0f / h.duration : 0.0f;
  h.loop = 0;
  h.loops = 1;
  h.floatTarget = nullptr;
  h.from = 0.0f;
  h.to = 0.0f;
  h.generation = nextGeneration_;
  h.flags = kPlaying | kAutoKill | kFresh | kListed;
  h.kind = kind;
  h.ease = kind == SlotKind::Sequence ? Ease::Linear : kDefaultEase;
  h.loopType = LoopType::Restart;
  active_.push_back(index);
  return index;
}

uint32_t TweenManager::SpawnValue(float duration, const Object* target) {
  const uint32_t index = Spawn(SlotKind::Value, duration);
  if (target) Bind(index, *target);
  return index;
}

void* TweenManager::ValuePayload(uint32_t index) const { return ColdOf(index).payload; }

void TweenManager::SetValue(uint32_t index, TweenValue* value) { ColdOf(index).value = value; }

void TweenManager::Bind(uint32_t index, const Object& target) {
  ColdOf(index).life = target.LifeToken();
  HotOf(index).flags |= kHasLife;
}

void TweenManager::Release(uint32_t index) {
  HotSlot& h = HotOf(index);
  ColdSlot& c = ColdOf(index);
  if (c.value) {
    c.value->~TweenValue();
    c.value = nullptr;
  }
  c.onStart.Reset();
  c.onUpdate.Reset();
  c.onComplete.Reset();
  c.onKill.Reset();
  c.onRewind.Reset();
  for (SequenceItem& item : c.items) {
    if (!item.child.generation) continue;
    const HotSlot& child = HotOf(item.child.index);
    // A child still in the active list is released when the compaction reaches it.
    if (child.generation == item.child.generation && !(child.flags & kListed)) Release(item.child.index);
  }
  c.items.clear();
  if (h.kind == SlotKind::Sequence && c.items.capacity() > 0) {
    // The step list goes to the next sequence, whatever slot it gets.
    spareItems_.push_back(std::move(c.items));
    c.items.clear();  // moved from: empty, and now certainly so
  }
  c.life.reset();
  h.generation = 0;
  h.flags = 0;
  free_.push_back(index);
}

void TweenManager::Compact(bool force) {
  CompactLane(force);
  if (!unlisted_) return;
  unlisted_ = false;
  size_t out = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t index = active_[i];
    HotSlot& h = HotOf(index);
    if (h.flags & kInLane) {
      h.flags &= ~kListed;  // the lane has it now
    } else if (h.flags & kKilled) {
      h.flags &= ~kListed;
      Release(index);
    } else if (h.flags & kNested) {
      h.flags &= ~kListed;
    } else {
      active_[out++] = index;
    }
  }
  active_.resize(out);
}

void TweenManager::CompactLane(bool force) {
  FloatLane& lane = *lane_;
  if (laneEnded_ == 0 || (!force && laneEnded_ * 8 < lane.Size())) return;
  size_t out = 0;
  for (size_t i = 0; i < lane.Size(); ++i) {
    const uint32_t index = lane.entries[i].index;
    HotSlot& h = HotOf(index);
    if (h.flags & kKilled) {
      h.flags &= ~kInLane;
      Release(index);
      continue;
    }
    lane.entries[out] = lane.entries[i];
    lane.steps[out] = lane.steps[i];
    ++out;
  }
  lane.entries.resize(out);
  lane.steps.resize(out);
  laneEnded_ = 0;
}

void TweenManager::Park(uint32_t index) {
  HotSlot& h = HotOf(index);
  if (!(h.flags & kInLane)) return;
  const size_t at = lane_->Find(index, h.generation);
  if (at < lane_->Size() && lane_->entries[at].mode != LaneMode::Ended) lane_->Park(at, h);
}

template <class F>
void TweenManager::ForEachListed(bool withFast, F&& f) {
  // Tweens listed after the walk began (made by callbacks) are not in it. The lane neither
  // grows nor closes gaps while anything walks it: both wait for a moment without callbacks.
  const size_t n = active_.size();
  const size_t m = lane_->Size();
  size_t j = 0;
  auto laneBefore = [&](bool all, uint32_t generation) {
    for (; j < m && (all || lane_->entries[j].generation < generation); ++j) {
      const LaneMode mode = lane_->entries[j].mode;
      if (mode == LaneMode::Ended || (mode == LaneMode::Fast && !withFast)) continue;
      const uint32_t index = lane_->entries[j].index;
      lane_->Park(j, HotOf(index));
      f(index);
    }
  };
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    if (HotOf(index).flags & kInLane) continue;
    laneBefore(false, HotOf(index).generation);
    f(index);
  }
  laneBefore(true, 0);
}

TweenManager::HotSlot* TweenManager::Live(TweenId id) {
  if (id.generation == 0 || id.index >= used_) return nullptr;
  HotSlot& h = HotOf(id.index);
  if (h.generation != id.generation || (h.flags & kKilled) || TargetGone(h, ColdOf(id.index))) return nullptr;
  Park(id.index);
  return &h;
}

TweenManager::HotSlot* TweenManager::LiveSequence(TweenId id) {
  HotSlot* h = Live(id);
  return h && h->kind == SlotKind::Sequence ? h : nullptr;
}

TweenManager::HotSlot* TweenManager::LiveTopLevel(TweenId id) {
  HotSlot* h = Live(id);
  return h && !(h->flags & kNested) ? h : nullptr;
}

double TweenManager::Length(const HotSlot& h) {
  if (h.duration <= 0.0f) return 0.0;
  if (h.loops < 0) return (h.flags & kNested) ? h.duration : kEndless;
  return static_cast<double>(h.duration) * h.loops;
}

double TweenManager::TimeOf(const HotSlot& h) {
  return static_cast<double>(h.loop) * h.duration + h.position;
}

TweenManager::SlotStamp TweenManager::StampOf(uint32_t index) const {
  const HotSlot& h = HotOf(index);
  return {index, h.generation, h.serial};
}

bool TweenManager::Alive(const SlotStamp& stamp) const {
  const HotSlot& h = HotOf(stamp.index);
  return h.generation == stamp.generation && !(h.flags & kKilled) && h.serial == stamp.serial;
}

bool TweenManager::TargetGone(const HotSlot& h, const ColdSlot& c) { return (h.flags & kHasLife) && c.life.expired(); }

TweenId TweenManager::IdOf(uint32_t index) const { return {index, HotOf(index).generation}; }

size_t TweenManager::SlotCount() const { return hot_.size() * kChunkSize; }

// ---------------------------------------------------------------- update

// The common case, kept free of calls and of branches that chance decides: a plain float
// without callbacks inside its current loop, or just past its end into the next one. False
// (and nothing changed) when the step needs the general path: a start, an end, a long step.
inline bool TweenManager::StepFloat(HotSlot& h, float dt) {
  float p = h.position + dt;
  int loop = h.loop;
  if (p > h.duration && p < 2.0f * h.duration && (h.loops < 0 || loop + 1 < h.loops)) {
    p -= h.duration;
    ++loop;
  }
  if (!(p > 0.0f && p < h.duration)) return false;
  h.position = p;
  h.loop = loop;
  const float t = p * h.perSecond;
  const float mirror = static_cast<float>(loop & (h.loopType == LoopType::Yoyo ? 1 : 0));
  const float from = h.from;
  const float k = t + mirror * (1.0f - 2.0f * t);
  // The default ease without the switch.
  const float e = h.ease == kDefaultEase ? k * (2.0f - k) : EaseValue(h.ease, k);
  *h.floatTarget = from + (h.to - from) * e;
  return true;
}

void TweenManager::Update(float scaledDelta, float unscaledDelta) {
  if (updating_) return;
  updating_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{updating_};
  // Written so that NaN gives 0 too (std::max passes it on, and a NaN time has no loop).
  scaledDelta = scaledDelta > 0.0f ? scaledDelta : 0.0f;
  unscaledDelta = unscaledDelta > 0.0f ? unscaledDelta : 0.0f;

  // Tweens made during the walk (by callbacks) are beyond `count`: they first move next update.
  // The two lists are walked together in the order their tweens were made, so that where two
  // tweens drive one value, or a callback reads a value another drives, nothing depends on
  // which path a tween takes.
  const size_t count = active_.size();
  const size_t laneCount = lane_->Size();
  size_t next = 0;  // the first lane record not yet moved
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active_[i];
    HotSlot& h = HotOf(index);
    if ((h.flags & (kPlaying | kKilled | kNested | kInLane)) != kPlaying) continue;
    if (next < laneCount) next = StepLane(next, lane_->Before(h.generation, next, laneCount), scaledDelta, unscaledDelta);
    StepSlot(index, scaledDelta, unscaledDelta);
    if (FloatLane::Takes(h)) admit_.push_back(index);
  }
  StepLane(next, laneCount, scaledDelta, unscaledDelta);
  if (callbackDepth_ == 0) {
    Admit();
    Compact();
  }
  admit_.clear();
}

void TweenManager::StepSlot(uint32_t index, float scaledDelta, float unscaledDelta) {
  constexpr uint16_t kFastMask = kStarted | kBackwards | kHasLife | kHasCallbacks | kComplete;
  HotSlot& h = HotOf(index);
  const float dt = (h.flags & kUnscaled) ? unscaledDelta : scaledDelta;
  if (h.kind == SlotKind::Float && (h.flags & kFastMask) == kStarted && StepFloat(h, dt)) return;
  if (dt == 0.0f && (h.flags & kStarted)) return;
  if (TargetGone(h, ColdOf(index))) {
    MarkKilled(index);
    return;
  }
  const double now = TimeOf(h);
  const bool forward = !(h.flags & kBackwards);
  Goto(index, forward ? now + dt : now - dt, forward, true);
}

// The lane's step is StepFloat's with the ease as a polynomial; the one test sends everything
// else (completion, a long step, a parked or ended record) to StepOffLane.
size_t TweenManager::StepLane(size_t begin, size_t end, float scaledDelta, float unscaledDelta) {
  const float dt = scaledDelta;  // the lane holds scaled tweens only
  LaneStep* steps = lane_->steps.data();
  for (size_t i = begin; i < end; ++i) {
    LaneStep& s = steps[i];
    float p = s.position + dt;
    // Most steps stay inside the loop; only those that leave it test for a turn.
    if (!(p < s.duration && p > 0.0f)) [[unlikely]] {
      const bool turn = p > s.duration && p < 2.0f * s.duration && s.loop < s.lastLoop;
      if (turn) p -= s.duration;
      if (!turn || !(p > 0.0f && p < s.duration)) {
        StepOffLane(i, scaledDelta, unscaledDelta);
        steps = lane_->steps.data();
        continue;
      }
      ++s.loop;
      s.mirror = static_cast<float>(s.loop & s.yoyoMask);
    }
    s.position = p;
    const float t = p * s.perSecond;
    const float k = t + s.mirror * (1.0f - 2.0f * t);
    *s.target = s.from + s.span * (k * (s.easeA + s.easeB * k));
  }
  return end;
}

void TweenManager::StepOffLane(size_t at, float scaledDelta, float unscaledDelta) {
  FloatLane& lane = *lane_;
  if (lane.entries[at].mode == LaneMode::Ended) return;
  const uint32_t index = lane.entries[at].index;
  HotSlot& h = HotOf(index);
  lane.Park(at, h);
  if ((h.flags & (kPlaying | kKilled | kNested)) == kPlaying) StepSlot(index, scaledDelta, unscaledDelta);
  // Callbacks (of a parked tween that took some) may have done anything: the slot decides.
  if (h.flags & kKilled) {
    lane.End(at);
  } else if (FloatLane::Takes(h)) {
    lane.Load(at, h);
  }
}

void TweenManager::Admit() {
  for (uint32_t index : admit_) {
    HotSlot& h = HotOf(index);
    if ((h.flags & kInLane) || !FloatLane::Takes(h)) continue;
    h.flags |= kInLane;
    lane_->Add(index, h);
    unlisted_ = true;  // it leaves the active list at the compaction
  }
}

// ---------------------------------------------------------------- moving

bool TweenManager::Goto(uint32_t index, double target, bool forward, bool fire) {
  HotSlot& h = HotOf(index);
  ColdSlot& c = ColdOf(index);
  if (h.flags & kKilled) return false;
  if (TargetGone(h, c)) {
    // A tween whose object is gone ends without callbacks; a nested one is just left alone.
    if (!(h.flags & kNested)) MarkKilled(index);
    return false;
  }
  ++h.serial;
  const SlotStamp stamp = StampOf(index);
  // False when a callback ended or moved the tween; callbacks may add callbacks, so the
  // flag is read at each turn.
  auto run = [&](TweenCallback ColdSlot::*slot) { return !(fire && (h.flags & kHasCallbacks)) || Fire(stamp, slot); };
  if (!(h.flags & kStarted)) {
    h.flags |= kStarted;
    Startup(index);
    if (!run(&ColdSlot::onStart)) return false;
  }

  const double length = Length(h);
  target = std::clamp(target, 0.0, length);
  bool moved;
  if (h.duration <= 0.0f) {
    // A zero-length tween has two states, start and end; it moves by switching.
    moved = forward != ((h.flags & kComplete) != 0);
    if (moved && !MoveZeroLength(stamp, forward, fire)) return false;
  } else {
    moved = target != TimeOf(h);
    if (moved && !Move(stamp, TimeOf(h), target, fire)) return false;
    if (target < length) h.flags &= ~kComplete;
  }
  if (moved && !run(&ColdSlot::onUpdate)) return false;

  const bool nested = (h.flags & kNested) != 0;
  if (forward && target >= length && !(h.flags & kComplete)) {
    h.flags |= kComplete;
    if (!nested) h.flags &= ~kPlaying;
    if (!run(&ColdSlot::onComplete)) return false;
    if (!nested && (h.flags & kAutoKill)) {
      Kill(index, fire);
      return false;
    }
  } else if (!forward && target <= 0.0 && moved) {
    if (!nested) h.flags &= ~kPlaying;
    if (!run(&ColdSlot::onRewind)) return false;
  }
  return true;
}

void TweenManager::Startup(uint32_t index) {
  HotSlot& h = HotOf(index);
  ColdSlot& c = ColdOf(index);
  switch (h.kind) {
    case SlotKind::Float:
      h.from = *h.floatTarget;
      break;
    case SlotKind::Value:
      c.value->Capture();
      break;
    case SlotKind::Sequence:
      // Steps in time order, ties in the order they were added. Insertion sort: the steps are
      // few, nearly sorted, and std::stable_sort would allocate.
      for (size_t i = 1; i < c.items.size(); ++i) {
        for (size_t j = i; j > 0 && c.items[j - 1].start > c.items[j].start; --j) std::swap(c.items[j - 1], c.items[j]);
      }
      break;
  }
}

namespace {

// Where a move from loop `loop` to time `to` ends: a loop and a position in it. Arriving
// forward exactly on a loop boundary counts as the end of the earlier loop; arriving
// backward, the start of the later.
struct MoveEnd {
  int loop;
  double position;
};

MoveEnd EndOfMove(const HotSlot& h, double to, bool forward, double length) {
  const double d = h.duration;
  MoveEnd end;
  if (forward && to >= length) {
    end = {(h.loops < 0 ? 1 : h.loops) - 1, d};
  } else {
    end.loop = static_cast<int>(std::floor(to / d));
    end.position = std::clamp(to - end.loop * d, 0.0, d);
    if (forward && end.position <= 0.0 && end.loop > 0) end = {end.loop - 1, d};
  }
  end.loop = forward ? std::max(end.loop, h.loop) : std::min(end.loop, h.loop);
  return end;
}

}  // namespace

bool TweenManager::Move(const SlotStamp& stamp, double from, double to, bool fire) {
  HotSlot& h = HotOf(stamp.index);
  const double d = h.duration;
  const bool restart = h.loopType == LoopType::Restart;
  const bool forward = to > from;
  LoopPass pass{h.loop, h.position, 0.0, forward, forward && (h.flags & kFresh)};
  if (forward) h.flags &= ~kFresh;
  const MoveEnd end = EndOfMove(h, to, forward, Length(h));

  for (;;) {
    const bool last = pass.loop == end.loop;
    pass.to = last ? end.position : (forward ? d : 0.0);
    if ((forward ? pass.to > pass.from : pass.to < pass.from) || pass.inclusive) {
      if (!ApplyAt(stamp, pass, fire)) return false;
    }
    if (last) break;
    pass.inclusive = false;
    pass.loop += forward ? 1 : -1;
    pass.from = forward ? 0.0 : d;
    h.loop = pass.loop;
    h.position = static_cast<float>(pass.from);
    if (restart) {
      // A restart jumps to the other end of the loop: a sequence's steps follow silently,
      // then play again, and callbacks at that end run again.
      const LoopPass jump{pass.loop, forward ? d : 0.0, forward ? 0.0 : d, !forward, false};
      if (h.kind == SlotKind::Sequence && !Drive(stamp, jump, false)) return false;
      pass.inclusive = true;
    }
  }
  return true;
}

bool TweenManager::ApplyAt(const SlotStamp& stamp, const LoopPass& pass, bool fire) {
  HotSlot& h = HotOf(stamp.index);
  const bool mirrored = h.loopType == LoopType::Yoyo && (pass.loop & 1);
  h.loop = pass.loop;
  if (h.kind == SlotKind::Sequence) {
    // A mirrored loop plays the sequence's steps backwards through mirrored time.
    const double d = h.duration;
    LoopPass inner = pass;
    if (mirrored) inner = {pass.loop, d - pass.from, d - pass.to, !pass.forward, pass.inclusive};
    if (!Drive(stamp, inner, fire)) return false;
    h.position = static_cast<float>(pass.to);
    return true;
  }
  h.position = static_cast<float>(pass.to);
  const float t = static_cast<float>(pass.to / h.duration);
  ApplyValue(stamp.index, mirrored ? 1.0f - t : t);
  return true;
}

void TweenManager::ApplyValue(uint32_t index, float progress) {
  HotSlot& h = HotOf(index);
  if (h.kind == SlotKind::Float) {
    const float k = EaseValue(h.ease, progress);
    *h.floatTarget = k == 1.0f ? h.to : k == 0.0f ? h.from : h.from + (h.to - h.from) * k;
  } else {
    ColdOf(index).value->Apply(progress, h.ease);
  }
}

bool TweenManager::Drive(const SlotStamp& stamp, const LoopPass& pass, bool fire) {
  if (!fire) return DrivePass(stamp, pass, false);
  // A long step is cut where nested tweens start or end, so that everything in it happens in
  // time order: a tween that ends before another starts completes first.
  const std::vector<SequenceItem>& items = ColdOf(stamp.index).items;
  const bool forward = pass.forward;
  LoopPass piece = pass;
  for (;;) {
    piece.to = pass.to;
    for (const SequenceItem& item : items) {
      if (!item.child.generation) continue;
      for (double edge : {static_cast<double>(item.start), static_cast<double>(item.start) + item.length}) {
        if (forward ? (edge > piece.from && edge < piece.to) : (edge < piece.from && edge > piece.to)) piece.to = edge;
      }
    }
    if (!DrivePass(stamp, piece, true)) return false;
    if (piece.to == pass.to) return true;
    piece.from = piece.to;
    piece.inclusive = false;
  }
}

bool TweenManager::DrivePass(const SlotStamp& stamp, const LoopPass& pass, bool fire) {
  HotSlot& h = HotOf(stamp.index);
  ColdSlot& c = ColdOf(stamp.index);
  const bool mirrored = h.loopType == LoopType::Yoyo && (pass.loop & 1);
  const double d = h.duration;
  // The sequence's own time follows the walk, so a callback that moves the sequence again
  // (completes, rewinds) starts from the step being run, not from the frame's end.
  auto mark = [&](double at) {
    h.loop = pass.loop;
    h.position = static_cast<float>(mirrored ? d - at : at);
  };
  // The pass covers [lo, hi] and walks the steps in its own direction: forward in start
  // order, backward in reverse.
  const bool forward = pass.forward;
  const double lo = std::min(pass.from, pass.to);
  const double hi = std::max(pass.from, pass.to);
  const size_t n = c.items.size();
  for (size_t k = 0; k < n; ++k) {
    const size_t i = forward ? k : n - 1 - k;
    const SequenceItem& item = c.items[i];
    const double s = item.start;
    if (s > hi) {
      if (forward) break;  // the steps are in start order: none of the rest is reached
      continue;
    }
    mark(std::clamp(s, lo, hi));
    if (!item.child.generation) {
      // A callback runs when the pass reaches its time; at the pass's own start only when
      // the pass includes its start.
      const bool reached = s >= lo && (s != pass.from || pass.inclusive);
      if (fire && reached && !FireItem(stamp, i)) return false;
      continue;
    }
    const double target = std::clamp(pass.to - s, 0.0, static_cast<double>(item.length));
    if (AtRest(item, target, forward)) continue;
    Goto(item.child.index, target, forward, fire);
    if (!Alive(stamp)) return false;
  }
  mark(pass.to);
  return true;
}

bool TweenManager::AtRest(const SequenceItem& item, double target, bool forward) const {
  const HotSlot& h = HotOf(item.child.index);
  if (h.generation != item.child.generation) return true;  // gone with a target that died
  // A started tween already at `target` has nothing to do, unless it just reached its end.
  return (h.flags & kStarted) && h.duration > 0.0f && TimeOf(h) == target &&
         (!forward || target < item.length || (h.flags & kComplete));
}

bool TweenManager::MoveZeroLength(const SlotStamp& stamp, bool forward, bool fire) {
  HotSlot& h = HotOf(stamp.index);
  if (!forward) h.flags &= ~kComplete;
  if (h.kind == SlotKind::Sequence) return Drive(stamp, LoopPass{0, 0.0, 0.0, forward, true}, fire);
  ApplyValue(stamp.index, forward ? 1.0f : 0.0f);
  return true;
}

bool TweenManager::Fire(const SlotStamp& stamp, TweenCallback ColdSlot::*slot) {
  ColdSlot& c = ColdOf(stamp.index);
  if (c.*slot) {
    // Run a moved-out copy: the callback may set its own slot anew. Put it back afterwards
    // (also when it throws) unless it did.
    struct Keep {
      TweenManager& manager;
      SlotStamp stamp;
      TweenCallback ColdSlot::*slot;
      TweenCallback callback;
      ~Keep() {
        TweenCallback& home = manager.ColdOf(stamp.index).*slot;
        if (manager.HotOf(stamp.index).generation == stamp.generation && !home) home = std::move(callback);
      }
    } keep{*this, stamp, slot, std::move(c.*slot)};
    CallbackScope scope(*this);
    keep.callback();
  }
  return Alive(stamp);
}

bool TweenManager::FireItem(const SlotStamp& stamp, size_t item) {
  {
    // A started sequence takes no new steps, and slots are not released during callbacks,
    // so the step stays where it is while it runs.
    CallbackScope scope(*this);
    ColdOf(stamp.index).items[item].callback();
  }
  return Alive(stamp);
}

// ---------------------------------------------------------------- controls

void TweenManager::Complete(uint32_t index) {
  HotSlot& h = HotOf(index);
  if (h.flags & (kComplete | kKilled)) return;
  // An endless tween ends the loop it is in.
  if (h.loops < 0) h.loops = h.loop + 1;
  Goto(index, Length(h), true, true);
}

void TweenManager::Kill(uint32_t index, bool fire) {
  HotSlot& h = HotOf(index);
  if (h.flags & kKilled) return;
  MarkKilled(index);
  if (!fire) return;
  // The sequence's own kill callback first, then those of its nested tweens, in order.
  CallbackScope scope(*this);
  auto fireTree = [&](auto&& self, uint32_t at) -> void {
    ColdSlot& c = ColdOf(at);
    if (c.onKill) {
      TweenCallback callback = std::move(c.onKill);
      callback();
    }
    for (size_t i = 0; i < ColdOf(at).items.size(); ++i) {
      TweenId child = ColdOf(at).items[i].child;
      if (child.generation && HotOf(child.index).generation == child.generation) self(self, child.index);
    }
  };
  fireTree(fireTree, index);
}

void TweenManager::MarkKilled(uint32_t index) {
  HotSlot& h = HotOf(index);
  if ((h.flags & kInLane) && !(h.flags & kKilled)) {
    Park(index);
    ++laneEnded_;
  }
  h.flags = static_cast<uint16_t>((h.flags | kKilled) & ~kPlaying);
  if (h.flags & kListed) unlisted_ = true;
  for (const SequenceItem& item : ColdOf(index).items)
    if (item.child.generation && HotOf(item.child.index).generation == item.child.generation)
      MarkKilled(item.child.index);
}

void TweenManager::Rewind(uint32_t index, bool fireRewind) {
  HotSlot& h = HotOf(index);
  const uint32_t generation = h.generation;
  const bool away = TimeOf(h) > 0.0 || (h.flags & kComplete);
  h.flags &= ~kPlaying;
  if (h.flags & kStarted) Goto(index, 0.0, false, false);
  if (h.generation != generation || (h.flags & kKilled)) return;
  h.flags = static_cast<uint16_t>((h.flags | kFresh) & ~(kComplete | kPlaying));
  if (away && fireRewind) Fire(StampOf(index), &ColdSlot::onRewind);
}

void TweenManager::SetCallback(uint32_t index, int slot, TweenCallback callback) {
  ColdSlot& c = ColdOf(index);
  TweenCallback* slots[] = {&c.onStart, &c.onUpdate, &c.onComplete, &c.onKill, &c.onRewind};
  *slots[slot] = std::move(callback);
  HotOf(index).flags |= kHasCallbacks;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  // Tweens made by kill or completion callbacks during the walk are not in it.
  ForEachListed(true, [&](uint32_t index) {
    const HotSlot& h = HotOf(index);
    if (!h.generation || (h.flags & (kKilled | kNested))) return;
    ++count;
    if (complete) Complete(index);
    Kill(index, true);
  });
  if (!updating_ && callbackDepth_ == 0) Compact();
  return count;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  const std::weak_ptr<void> token = target.LifeToken();
  int count = 0;
  // Tweens on the fast lane are bound to nothing, and stay there.
  ForEachListed(false, [&](uint32_t index) {
    const HotSlot& h = HotOf(index);
    if (!h.generation || (h.flags & (kKilled | kNested)) || !(h.flags & kHasLife)) return;
    const std::weak_ptr<void>& life = ColdOf(index).life;
    if (life.owner_before(token) || token.owner_before(life)) return;
    ++count;
    if (complete) Complete(index);
    Kill(index, true);
  });
  return count;
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (uint32_t index : active_) {
    const HotSlot& h = HotOf(index);
    if (h.generation && !(h.flags & (kKilled | kNested | kInLane))) ++count;
  }
  for (const LaneEntry& e : lane_->entries)
    if (!(HotOf(e.index).flags & kKilled)) ++count;
  return count;
}

// ---------------------------------------------------------------- making

Tween TweenManager::MakeFloat(float& value, float end, float duration) {
  const uint32_t index = Spawn(SlotKind::Float, duration);
  HotSlot& h = HotOf(index);
  h.floatTarget = &value;
  h.from = value;
  h.to = end;
  return Tween(IdOf(index));
}

Sequence TweenManager::MakeSequence() {
  const uint32_t index = Spawn(SlotKind::Sequence, 0.0f);
  ColdSlot& c = ColdOf(index);
  c.lastStart = 0.0f;
  if (c.items.capacity() == 0 && !spareItems_.empty()) {
    c.items = std::move(spareItems_.back());
    spareItems_.pop_back();
  }
  return Sequence(IdOf(index));
}

bool TweenManager::CanExtend(uint32_t sequence, const char* operation) const {
  const HotSlot& s = HotOf(sequence);
  const char* problem = (s.flags & kStarted) ? "the sequence has started"
                        : (s.flags & kNested) ? "the sequence is nested in another"
                                              : nullptr;
  if (!problem) return true;
  Log::Warning(std::string("tween: Sequence.") + operation + " ignored: " + problem);
  return false;
}

bool TweenManager::CanAdd(uint32_t sequence, TweenId tween, const char* operation) {
  if (tween.generation == 0) return false;  // an empty handle: nothing to add, nothing to report
  if (!CanExtend(sequence, operation)) return false;
  const HotSlot* t = Live(tween);
  const char* problem = !t                          ? "the tween has ended"
                        : tween.index == sequence   ? "a sequence cannot hold itself"
                        : (t->flags & kNested)      ? "the tween is already in a sequence"
                        : (t->flags & kStarted)     ? "the tween has already started"
                                                    : nullptr;
  if (!problem) return true;
  Log::Warning(std::string("tween: Sequence.") + operation + " ignored: " + problem);
  return false;
}

void TweenManager::AddItem(uint32_t sequence, float start, TweenId tween) {
  HotSlot& t = HotOf(tween.index);
  t.flags = static_cast<uint16_t>((t.flags | kNested) & ~kPlaying);
  unlisted_ = true;
  const float length = static_cast<float>(Length(t));
  ColdSlot& c = ColdOf(sequence);
  c.items.push_back(SequenceItem{start, length, tween, {}});
  c.lastStart = start;
  HotSlot& s = HotOf(sequence);
  s.duration = std::max(s.duration, start + length);
}

void TweenManager::AddCallback(uint32_t sequence, float time, TweenCallback callback) {
  ColdSlot& c = ColdOf(sequence);
  c.items.push_back(SequenceItem{time, 0.0f, {}, std::move(callback)});
  HotSlot& s = HotOf(sequence);
  s.duration = std::max(s.duration, time);
}

void TweenManager::Shift(uint32_t sequence, float seconds) {
  ColdSlot& c = ColdOf(sequence);
  for (SequenceItem& item : c.items) item.start += seconds;
  c.lastStart += seconds;
  HotOf(sequence).duration += seconds;
}

}  // namespace engine
