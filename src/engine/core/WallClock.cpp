/*
 * Supplies seconds counted from a clock's creation and a queue of callbacks held against absolute
 * due times. Nothing fires by itself: callbacks run inside RunDue.
 */
#include "engine/core/WallClock.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
double SteadySeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyWallClock::SteadyWallClock() : origin_(SteadySeconds()) {}
double SteadyWallClock::Now() const { return SteadySeconds() - origin_; }

TimerQueue::Id TimerQueue::Schedule(double delaySeconds, std::function<void()> continuation) {
  Id id = nextId_++;
  entries_.push_back({id, clock_->Now() + delaySeconds, std::move(continuation)});
  return id;
}

bool TimerQueue::Cancel(Id id) {
  return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
}

void TimerQueue::RunDue() {
  double now = clock_->Now();
  // Due entries leave the queue before any of them runs, so a continuation may schedule or cancel
  // freely. Whatever it schedules waits for the next RunDue, even with zero delay.
  std::vector<Entry> due;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  // Stable, so equal due times run in scheduling order.
  std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.due < b.due; });
  for (auto& e : due) e.continuation();
}

}  // namespace engine
