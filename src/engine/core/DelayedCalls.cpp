/*
 * Keeps a queue of calls by name and runs the due ones through CallOperation. Schedule appends,
 * Cancel only marks, and RunDue erases the marked entries after its calls have finished. Entries
 * live behind unique_ptr, so the pointers RunDue collects stay valid when a called operation
 * schedules more and the vector grows.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

struct DelayedCalls::Entry {
  uint64_t serial;
  Ref<Behaviour> owner;
  // The owner's address, to cancel by owner even once the handle answers null.
  const Behaviour* ownerKey;
  std::string name;
  double due;
  float repeat;
  bool cancelled = false;
};

DelayedCalls::DelayedCalls() = default;
DelayedCalls::~DelayedCalls() = default;

void DelayedCalls::Schedule(Behaviour& owner, std::string_view name, float delay, float repeat) {
  auto e = std::make_unique<Entry>();
  e->serial = nextSerial_++;
  e->owner.Reset(&owner);
  e->ownerKey = &owner;
  e->name = std::string(name);
  // A negative delay counts as zero.
  e->due = Time::TimeSinceStart() + std::max(0.0f, delay);
  e->repeat = repeat;
  entries_.push_back(std::move(e));
}

void DelayedCalls::Cancel(const Behaviour& owner, std::string_view name, bool all) {
  for (auto& e : entries_)
    if (e->ownerKey == &owner && (all || e->name == name)) e->cancelled = true;
}

bool DelayedCalls::IsPending(const Behaviour& owner, std::string_view name) const {
  for (auto& e : entries_)
    if (!e->cancelled && e->ownerKey == &owner && e->owner && e->name == name) return true;
  return false;
}

void DelayedCalls::RunDue() {
  const double now = Time::TimeSinceStart();
  std::vector<Entry*> due;
  // The small tolerance keeps rounding from pushing a call to a later phase.
  for (auto& e : entries_)
    if (!e->cancelled && e->due <= now + 1e-9) due.push_back(e.get());
  std::stable_sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
    return a->due != b->due ? a->due < b->due : a->serial < b->serial;
  });
  for (Entry* e : due) {
    // An earlier call in this same pass may have cancelled this one.
    if (e->cancelled) continue;
    Behaviour* b = e->owner.Get();
    if (!b) {
      e->cancelled = true;
      continue;
    }
    std::string name = e->name;
    // Settled before the call, so the operation can cancel its own repeat. The next time builds on
    // the due time, not on now: due 1.0, repeat 0.5, run at 1.2 gives 1.5.
    if (e->repeat > 0.0f)
      e->due += e->repeat;
    else
      e->cancelled = true;
    std::string error;
    if (!b->CallOperation(name, {}, error)) Log::Error("Invoke: " + error);
  }
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->cancelled; });
}

void DelayedCalls::Clear() { entries_.clear(); }

}  // namespace engine
