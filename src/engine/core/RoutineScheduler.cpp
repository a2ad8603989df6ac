/*
 * Runs routines from start to end: Start executes one up to its first wait, and RunDue, called
 * from the frame loop, resumes those whose wait is over. Stopping only marks an entry dead; Sweep
 * destroys it later, so routines can stop themselves or each other while the list is being walked.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

struct RoutineScheduler::Entry {
  uint64_t id;
  Ref<Behaviour> owner;
  // The owner's address, to stop by owner even once the handle answers null.
  const Behaviour* ownerKey;
  Routine routine;
  RoutineState state;
  int64_t suspendFrame = 0;
  bool running = false;
  bool dead = false;
};

RoutineScheduler::RoutineScheduler() = default;
RoutineScheduler::~RoutineScheduler() { Close(); }

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  // The refused routine is destroyed with the parameter, without having run.
  if (!routine.Valid() || closed_) return {};
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner.Reset(&owner);
  entry->ownerKey = &owner;
  entry->routine = std::move(routine);
  // The routine keeps a pointer to this state, so the entry lives on the heap and stays put when
  // the list grows.
  entry->routine.Bind(&entry->state);
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  // Runs after the entry is listed, so the body can already be found by StopAll.
  Resume(ref);
  return RoutineHandle{ref.id};
}

void RoutineScheduler::Resume(Entry& entry) {
  entry.running = true;
  entry.state.wait = {};
  // Resumes the innermost awaited routine; when that finishes, its parent continues within this
  // same call.
  entry.state.current.resume();
  entry.running = false;
  entry.suspendFrame = Time::FrameCount();
  if (entry.routine.Done()) entry.dead = true;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  for (auto& e : entries_)
    if (e->id == handle.id) e->dead = true;
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& e : entries_)
    if (e->ownerKey == &owner) e->dead = true;
}

void RoutineScheduler::RunDue() {
  // Routines started during this pass lie beyond `n`; Start has already run them this frame.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead || e.running) continue;
    if (!e.owner) {
      e.dead = true;
      continue;
    }
    // Holds each routine to one resume per frame, even for a wait of zero seconds.
    if (Time::FrameCount() <= e.suspendFrame) continue;
    const RoutineWait& w = e.state.wait;
    bool ready = w.kind == RoutineWait::Kind::NextFrame || w.kind == RoutineWait::Kind::None ||
                 (w.kind == RoutineWait::Kind::ScaledSeconds && Time::TimeSinceStart() >= w.until - 1e-9) ||
                 (w.kind == RoutineWait::Kind::RealSeconds && Time::RealTimeSinceStart() >= w.until - 1e-9);
    if (ready) Resume(e);
  }
  Sweep();
}

void RoutineScheduler::Close() {
  closed_ = true;
  for (auto& e : entries_) e->dead = true;
  Sweep();
}

void RoutineScheduler::Sweep() {
  std::vector<std::unique_ptr<Entry>> finished;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A running entry is kept even when dead, since destroying a coroutine that is still executing
    // is undefined; a later sweep takes it.
    if ((*it)->dead && !(*it)->running) {
      finished.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Frames are destroyed after the list is settled: their locals may stop other routines.
  finished.clear();
}

}  // namespace engine
