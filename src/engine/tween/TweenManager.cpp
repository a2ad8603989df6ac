#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/app/Log.h"
#include "engine/core/Time.h"

namespace engine {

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

TweenManager::TweenManager(Runtime& runtime) : runtime_(&runtime) {}

TweenManager::~TweenManager() {
  if (cached_ == this) {
    cached_ = nullptr;
    cachedRuntime_ = nullptr;
  }
  for (uint32_t i = 0; i < used_; ++i) {
    Cold& c = ColdOf(i);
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
  for (uint32_t index : active_) {
    Hot& h = HotOf(index);
    if (h.generation && !(h.flags & (kKilled | kNested))) MarkKilled(index);
  }
  if (callbackDepth_ == 0) Compact();
}

// ---------------------------------------------------------------- slots

uint32_t TweenManager::Spawn(Kind kind, float duration) {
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
  Hot& h = HotOf(index);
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
  h.ease = kind == Kind::Sequence ? Ease::Linear : kDefaultEase;
  h.loopType = LoopType::Restart;
  active_.push_back(index);
  return index;
}

void TweenManager::Bind(uint32_t index, const Object& target) {
  ColdOf(index).life = target.LifeToken();
  HotOf(index).flags |= kHasLife;
}

void TweenManager::Release(uint32_t index) {
  Hot& h = HotOf(index);
  Cold& c = ColdOf(index);
  if (c.value) {
    c.value->~TweenValue();
    c.value = nullptr;
  }
  c.onStart.Reset();
  c.onUpdate.Reset();
  c.onComplete.Reset();
  c.onKill.Reset();
  c.onRewind.Reset();
  for (Item& item : c.items) {
    if (!item.child.generation) continue;
    const Hot& child = HotOf(item.child.index);
    // A child still in the active list is released when the compaction reaches it.
    if (child.generation == item.child.generation && !(child.flags & kListed)) Release(item.child.index);
  }
  c.items.clear();
  if (h.kind == Kind::Sequence && c.items.capacity() > 0) {
    // The step list goes to the next sequence, whatever slot it gets.
    spareItems_.push_back(std::move(c.items));
    c.items.clear();  // moved from: empty, and now certainly so
  }
  c.life.reset();
  h.generation = 0;
  h.flags = 0;
  free_.push_back(index);
}

void TweenManager::Compact() {
  if (!unlisted_) return;
  unlisted_ = false;
  size_t out = 0;
  for (size_t i = 0; i < active_.size(); ++i) {
    uint32_t index = active_[i];
    Hot& h = HotOf(index);
    if (h.flags & kKilled) {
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

TweenManager::Hot* TweenManager::Live(TweenId id) const {
  if (id.generation == 0 || id.index >= used_) return nullptr;
  Hot& h = HotOf(id.index);
  if (h.generation != id.generation || (h.flags & kKilled) || TargetGone(h, ColdOf(id.index))) return nullptr;
  return &h;
}

TweenManager::Hot* TweenManager::LiveTopLevel(TweenId id) const {
  Hot* h = Live(id);
  return h && !(h->flags & kNested) ? h : nullptr;
}

double TweenManager::Length(const Hot& h) {
  if (h.duration <= 0.0f) return 0.0;
  if (h.loops < 0) return (h.flags & kNested) ? h.duration : kEndless;
  return static_cast<double>(h.duration) * h.loops;
}

double TweenManager::TimeOf(const Hot& h) {
  return static_cast<double>(h.loop) * h.duration + h.position;
}

bool TweenManager::Alive(uint32_t index, uint32_t generation, uint16_t serial) const {
  const Hot& h = HotOf(index);
  return h.generation == generation && !(h.flags & kKilled) && h.serial == serial;
}

// ---------------------------------------------------------------- update

// The common case, kept free of calls and of branches that chance decides: a plain float
// without callbacks inside its current loop, or just past its end into the next one. False
// (and nothing changed) when the step needs the general path: a start, an end, a long step.
inline bool TweenManager::StepFloat(Hot& h, float dt) {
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
  scaledDelta = std::max(scaledDelta, 0.0f);
  unscaledDelta = std::max(unscaledDelta, 0.0f);
  constexpr uint16_t kFastMask = kStarted | kBackwards | kHasLife | kHasCallbacks | kComplete;

  // Tweens made during the walk (by callbacks) are beyond `count`: they first move next update.
  // The lists are read through local pointers, refreshed after every call that may run a
  // callback (which may grow them).
  const size_t count = active_.size();
  const uint32_t* active = active_.data();
  std::unique_ptr<HotChunk>* chunks = hot_.data();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = active[i];
    Hot& h = chunks[index >> kChunkShift]->slot[index & (kChunkSize - 1)];
    if ((h.flags & (kPlaying | kKilled | kNested)) != kPlaying) continue;
    const float dt = (h.flags & kUnscaled) ? unscaledDelta : scaledDelta;
    if (h.kind == Kind::Float && (h.flags & kFastMask) == kStarted && StepFloat(h, dt)) continue;
    if (dt == 0.0f && (h.flags & kStarted)) continue;
    if (TargetGone(h, ColdOf(index))) {
      MarkKilled(index);
      continue;
    }
    const double now = TimeOf(h);
    const bool forward = !(h.flags & kBackwards);
    Goto(index, forward ? now + dt : now - dt, forward, true);
    active = active_.data();
    chunks = hot_.data();
  }
  if (callbackDepth_ == 0) Compact();
}

// ---------------------------------------------------------------- moving

bool TweenManager::Goto(uint32_t index, double target, bool forward, bool fire) {
  Hot& h = HotOf(index);
  Cold& c = ColdOf(index);
  if (h.flags & kKilled) return false;
  if (TargetGone(h, c)) {
    // A tween whose object is gone ends without callbacks; a nested one is just left alone.
    if (!(h.flags & kNested)) MarkKilled(index);
    return false;
  }
  const uint32_t generation = h.generation;
  const uint16_t serial = ++h.serial;
  if (!(h.flags & kStarted)) {
    h.flags |= kStarted;
    Startup(index);
    if (fire && (h.flags & kHasCallbacks) && !Fire(index, &Cold::onStart, generation, serial)) return false;
  }

  const double length = Length(h);
  target = std::clamp(target, 0.0, length);
  bool moved;
  if (h.duration <= 0.0f) {
    // A zero-length tween has two states, start and end; it moves by switching.
    moved = forward != ((h.flags & kComplete) != 0);
    if (moved && !MoveZeroLength(index, forward, fire, generation, serial)) return false;
  } else {
    moved = target != TimeOf(h);
    if (moved && !Move(index, TimeOf(h), target, fire, generation, serial)) return false;
    if (target < length) h.flags &= ~kComplete;
  }
  if (moved && fire && (h.flags & kHasCallbacks) && !Fire(index, &Cold::onUpdate, generation, serial)) return false;

  const bool nested = (h.flags & kNested) != 0;
  if (forward && target >= length && !(h.flags & kComplete)) {
    h.flags |= kComplete;
    if (!nested) h.flags &= ~kPlaying;
    if (fire && (h.flags & kHasCallbacks) && !Fire(index, &Cold::onComplete, generation, serial)) return false;
    if (!nested && (h.flags & kAutoKill)) {
      Kill(index, fire);
      return false;
    }
  } else if (!forward && target <= 0.0 && moved) {
    if (!nested) h.flags &= ~kPlaying;
    if (fire && (h.flags & kHasCallbacks) && !Fire(index, &Cold::onRewind, generation, serial)) return false;
  }
  return true;
}

void TweenManager::Startup(uint32_t index) {
  Hot& h = HotOf(index);
  Cold& c = ColdOf(index);
  switch (h.kind) {
    case Kind::Float:
      h.from = *h.floatTarget;
      break;
    case Kind::Value:
      c.value->Capture();
      break;
    case Kind::Sequence:
      // Steps in time order, ties in the order they were added. Insertion sort: the steps are
      // few, nearly sorted, and std::stable_sort would allocate.
      for (size_t i = 1; i < c.items.size(); ++i) {
        for (size_t j = i; j > 0 && c.items[j - 1].start > c.items[j].start; --j) std::swap(c.items[j - 1], c.items[j]);
      }
      break;
  }
}

bool TweenManager::Move(uint32_t index, double from, double to, bool fire, uint32_t generation, uint16_t serial) {
  Hot& h = HotOf(index);
  const double d = h.duration;
  const bool restart = h.loopType == LoopType::Restart;
  const bool forward = to > from;
  bool inclusive = forward && (h.flags & kFresh);
  if (forward) h.flags &= ~kFresh;
  int k = h.loop;
  double p = h.position;

  // Where the move ends: a loop and a position in it. Arriving forward exactly on a loop
  // boundary counts as the end of the earlier loop; arriving backward, the start of the later.
  int lastLoop;
  double lastPos;
  if (forward && to >= Length(h)) {
    lastLoop = (h.loops < 0 ? 1 : h.loops) - 1;
    lastPos = d;
  } else {
    lastLoop = static_cast<int>(std::floor(to / d));
    lastPos = std::clamp(to - lastLoop * d, 0.0, d);
    if (forward && lastPos <= 0.0 && lastLoop > 0) {
      --lastLoop;
      lastPos = d;
    }
  }
  lastLoop = forward ? std::max(lastLoop, k) : std::min(lastLoop, k);

  for (;;) {
    const bool last = k == lastLoop;
    const double end = last ? lastPos : (forward ? d : 0.0);
    if ((forward ? end > p : end < p) || inclusive) {
      if (!ApplyAt(index, k, p, end, forward, inclusive, fire, generation, serial)) return false;
    }
    if (last) break;
    inclusive = false;
    k += forward ? 1 : -1;
    p = forward ? 0.0 : d;
    h.loop = k;
    h.position = static_cast<float>(p);
    if (restart) {
      // A restart jumps to the other end of the loop: a sequence's steps follow silently,
      // then play again, and callbacks at that end run again.
      if (h.kind == Kind::Sequence &&
          !Drive(index, k, forward ? d : 0.0, forward ? 0.0 : d, !forward, false, false, generation, serial))
        return false;
      inclusive = true;
    }
  }
  return true;
}

bool TweenManager::ApplyAt(uint32_t index, int loop, double from, double to, bool forward, bool inclusive, bool fire,
                           uint32_t generation, uint16_t serial) {
  Hot& h = HotOf(index);
  const bool mirrored = h.loopType == LoopType::Yoyo && (loop & 1);
  h.loop = loop;
  if (h.kind == Kind::Sequence) {
    const double d = h.duration;
    const double a = mirrored ? d - from : from;
    const double b = mirrored ? d - to : to;
    if (!Drive(index, loop, a, b, forward != mirrored, inclusive, fire, generation, serial)) return false;
    h.position = static_cast<float>(to);
    return true;
  }
  h.position = static_cast<float>(to);
  const float t = static_cast<float>(to / h.duration);
  ApplyValue(index, mirrored ? 1.0f - t : t);
  return true;
}

void TweenManager::ApplyValue(uint32_t index, float progress) {
  Hot& h = HotOf(index);
  if (h.kind == Kind::Float) {
    const float k = EaseValue(h.ease, progress);
    *h.floatTarget = k == 1.0f ? h.to : k == 0.0f ? h.from : h.from + (h.to - h.from) * k;
  } else {
    ColdOf(index).value->Apply(progress, h.ease);
  }
}

bool TweenManager::Drive(uint32_t index, int loop, double a, double b, bool forward, bool inclusive, bool fire,
                         uint32_t generation, uint16_t serial) {
  if (!fire) return DrivePass(index, loop, a, b, forward, inclusive, false, generation, serial);
  // A long step is cut where nested tweens start or end, so that everything in it happens in
  // time order: a tween that ends before another starts completes first.
  const std::vector<Item>& items = ColdOf(index).items;
  double at = a;
  for (;;) {
    double next = b;
    for (const Item& item : items) {
      if (!item.child.generation) continue;
      for (double edge : {static_cast<double>(item.start), static_cast<double>(item.start) + item.length}) {
        if (forward ? (edge > at && edge < next) : (edge < at && edge > next)) next = edge;
      }
    }
    if (!DrivePass(index, loop, at, next, forward, inclusive && at == a, true, generation, serial)) return false;
    if (next == b) return true;
    at = next;
  }
}

bool TweenManager::DrivePass(uint32_t index, int loop, double a, double b, bool forward, bool inclusive, bool fire,
                             uint32_t generation, uint16_t serial) {
  Hot& h = HotOf(index);
  Cold& c = ColdOf(index);
  const bool mirrored = h.loopType == LoopType::Yoyo && (loop & 1);
  const double d = h.duration;
  // The sequence's own time follows the walk, so a callback that moves the sequence again
  // (completes, rewinds) starts from the step being run, not from the frame's end.
  auto mark = [&](double at) {
    h.loop = loop;
    h.position = static_cast<float>(mirrored ? d - at : at);
  };
  const size_t n = c.items.size();
  if (forward) {
    for (size_t i = 0; i < n; ++i) {
      const Item& item = c.items[i];
      const double s = item.start;
      if (s > b) break;
      mark(std::clamp(s, a, b));
      if (!item.child.generation) {
        if (fire && (s > a || (inclusive && s == a)) && !FireItem(index, i, generation, serial)) return false;
        continue;
      }
      const double target = std::clamp(b - s, 0.0, static_cast<double>(item.length));
      if (AtRest(item, target, true)) continue;
      Goto(item.child.index, target, true, fire);
      if (!Alive(index, generation, serial)) return false;
    }
  } else {
    for (size_t i = n; i-- > 0;) {
      const Item& item = c.items[i];
      const double s = item.start;
      if (s > a) continue;
      mark(std::clamp(s, b, a));
      if (!item.child.generation) {
        if (fire && s >= b && (s < a || (inclusive && s == a)) && !FireItem(index, i, generation, serial)) return false;
        continue;
      }
      const double target = std::clamp(b - s, 0.0, static_cast<double>(item.length));
      if (AtRest(item, target, false)) continue;
      Goto(item.child.index, target, false, fire);
      if (!Alive(index, generation, serial)) return false;
    }
  }
  mark(b);
  return true;
}

bool TweenManager::AtRest(const Item& item, double target, bool forward) const {
  const Hot& h = HotOf(item.child.index);
  if (h.generation != item.child.generation) return true;  // gone with a target that died
  // A started tween already at `target` has nothing to do, unless it just reached its end.
  return (h.flags & kStarted) && h.duration > 0.0f && TimeOf(h) == target &&
         (!forward || target < item.length || (h.flags & kComplete));
}

bool TweenManager::MoveZeroLength(uint32_t index, bool forward, bool fire, uint32_t generation, uint16_t serial) {
  Hot& h = HotOf(index);
  if (!forward) h.flags &= ~kComplete;
  if (h.kind == Kind::Sequence) return Drive(index, 0, 0.0, 0.0, forward, true, fire, generation, serial);
  ApplyValue(index, forward ? 1.0f : 0.0f);
  return true;
}

bool TweenManager::Fire(uint32_t index, TweenCallback Cold::*slot, uint32_t generation, uint16_t serial) {
  Cold& c = ColdOf(index);
  if (c.*slot) {
    // Run a moved-out copy: the callback may set its own slot anew. Put it back afterwards
    // (also when it throws) unless it did.
    struct Keep {
      TweenManager& manager;
      uint32_t index;
      uint32_t generation;
      TweenCallback Cold::*slot;
      TweenCallback callback;
      ~Keep() {
        TweenCallback& home = manager.ColdOf(index).*slot;
        if (manager.HotOf(index).generation == generation && !home) home = std::move(callback);
      }
    } keep{*this, index, generation, slot, std::move(c.*slot)};
    CallbackScope scope(*this);
    keep.callback();
  }
  return Alive(index, generation, serial);
}

bool TweenManager::FireItem(uint32_t index, size_t item, uint32_t generation, uint16_t serial) {
  {
    // A started sequence takes no new steps, and slots are not released during callbacks,
    // so the step stays where it is while it runs.
    CallbackScope scope(*this);
    ColdOf(index).items[item].callback();
  }
  return Alive(index, generation, serial);
}

// ---------------------------------------------------------------- controls

void TweenManager::Complete(uint32_t index) {
  Hot& h = HotOf(index);
  if (h.flags & (kComplete | kKilled)) return;
  // An endless tween ends the loop it is in.
  if (h.loops < 0) h.loops = h.loop + 1;
  Goto(index, Length(h), true, true);
}

void TweenManager::Kill(uint32_t index, bool fire) {
  Hot& h = HotOf(index);
  if (h.flags & kKilled) return;
  MarkKilled(index);
  if (!fire) return;
  // The sequence's own kill callback first, then those of its nested tweens, in order.
  CallbackScope scope(*this);
  auto fireTree = [&](auto&& self, uint32_t at) -> void {
    Cold& c = ColdOf(at);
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
  Hot& h = HotOf(index);
  h.flags = static_cast<uint16_t>((h.flags | kKilled) & ~kPlaying);
  if (h.flags & kListed) unlisted_ = true;
  for (const Item& item : ColdOf(index).items)
    if (item.child.generation && HotOf(item.child.index).generation == item.child.generation)
      MarkKilled(item.child.index);
}

void TweenManager::Rewind(uint32_t index, bool fireRewind) {
  Hot& h = HotOf(index);
  const uint32_t generation = h.generation;
  const bool away = TimeOf(h) > 0.0 || (h.flags & kComplete);
  h.flags &= ~kPlaying;
  if (h.flags & kStarted) Goto(index, 0.0, false, false);
  if (h.generation != generation || (h.flags & kKilled)) return;
  h.flags = static_cast<uint16_t>((h.flags | kFresh) & ~(kComplete | kPlaying));
  if (away && fireRewind) Fire(index, &Cold::onRewind, generation, h.serial);
}

void TweenManager::SetCallback(uint32_t index, int slot, TweenCallback callback) {
  Cold& c = ColdOf(index);
  TweenCallback* slots[] = {&c.onStart, &c.onUpdate, &c.onComplete, &c.onKill, &c.onRewind};
  *slots[slot] = std::move(callback);
  HotOf(index).flags |= kHasCallbacks;
}

int TweenManager::KillAll(bool complete) {
  int count = 0;
  // Tweens made by kill or completion callbacks during the walk are not in it.
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Hot& h = HotOf(index);
    if (!h.generation || (h.flags & (kKilled | kNested))) continue;
    ++count;
    if (complete) Complete(index);
    Kill(index, true);
  }
  if (!updating_ && callbackDepth_ == 0) Compact();
  return count;
}

int TweenManager::KillTarget(const Object& target, bool complete) {
  const std::weak_ptr<void> token = target.LifeToken();
  int count = 0;
  const size_t n = active_.size();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t index = active_[i];
    const Hot& h = HotOf(index);
    if (!h.generation || (h.flags & (kKilled | kNested)) || !(h.flags & kHasLife)) continue;
    const std::weak_ptr<void>& life = ColdOf(index).life;
    if (life.owner_before(token) || token.owner_before(life)) continue;
    ++count;
    if (complete) Complete(index);
    Kill(index, true);
  }
  return count;
}

size_t TweenManager::ActiveCount() const {
  size_t count = 0;
  for (uint32_t index : active_) {
    const Hot& h = HotOf(index);
    if (h.generation && !(h.flags & (kKilled | kNested))) ++count;
  }
  return count;
}

// ---------------------------------------------------------------- making

Tween TweenManager::MakeFloat(float& value, float end, float duration) {
  const uint32_t index = Spawn(Kind::Float, duration);
  Hot& h = HotOf(index);
  h.floatTarget = &value;
  h.from = value;
  h.to = end;
  return Tween(IdOf(index));
}

Sequence TweenManager::MakeSequence() {
  const uint32_t index = Spawn(Kind::Sequence, 0.0f);
  Cold& c = ColdOf(index);
  c.lastStart = 0.0f;
  if (c.items.capacity() == 0 && !spareItems_.empty()) {
    c.items = std::move(spareItems_.back());
    spareItems_.pop_back();
  }
  return Sequence(IdOf(index));
}

bool TweenManager::CanExtend(uint32_t sequence, const char* operation) const {
  const Hot& s = HotOf(sequence);
  const char* problem = (s.flags & kStarted) ? "the sequence has started"
                        : (s.flags & kNested) ? "the sequence is nested in another"
                                              : nullptr;
  if (!problem) return true;
  Log::Warning(std::string("tween: Sequence.") + operation + " ignored: " + problem);
  return false;
}

bool TweenManager::CanAdd(uint32_t sequence, TweenId tween, const char* operation) const {
  if (tween.generation == 0) return false;  // an empty handle: nothing to add, nothing to report
  if (!CanExtend(sequence, operation)) return false;
  const Hot* t = Live(tween);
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
  Hot& t = HotOf(tween.index);
  t.flags = static_cast<uint16_t>((t.flags | kNested) & ~kPlaying);
  unlisted_ = true;
  const float length = static_cast<float>(Length(t));
  Cold& c = ColdOf(sequence);
  c.items.push_back(Item{start, length, tween, {}});
  c.lastStart = start;
  Hot& s = HotOf(sequence);
  s.duration = std::max(s.duration, start + length);
}

void TweenManager::AddCallback(uint32_t sequence, float time, TweenCallback callback) {
  Cold& c = ColdOf(sequence);
  c.items.push_back(Item{time, 0.0f, {}, std::move(callback)});
  Hot& s = HotOf(sequence);
  s.duration = std::max(s.duration, time);
}

void TweenManager::Shift(uint32_t sequence, float seconds) {
  Cold& c = ColdOf(sequence);
  for (Item& item : c.items) item.start += seconds;
  c.lastStart += seconds;
  HotOf(sequence).duration += seconds;
}

}  // namespace engine
