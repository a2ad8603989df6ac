/*
 * One mutex guards the queue and its flags, and one condition variable wakes posters, drainers and
 * the worker alike, hence notify_all with each waiter testing its own condition.
 */
#include "app/ShotQueue.h"

#include <algorithm>

namespace app {

// With 0, Post would wait for ever for room.
ShotQueue::ShotQueue(size_t most) : most_(std::max<size_t>(most, 1)) {}

ShotQueue::~ShotQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void ShotQueue::Post(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) thread_ = std::thread([this] { Work(); });
  changed_.wait(lock, [this] { return jobs_.size() < most_; });
  jobs_.push_back(std::move(job));
  changed_.notify_all();
}

void ShotQueue::Drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return jobs_.empty() && !running_; });
}

void ShotQueue::Work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
    if (jobs_.empty()) return;  // stopping, with nothing left to do
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    // The job has left the queue but not finished; this flag keeps Drain waiting for it.
    running_ = true;
    changed_.notify_all();  // room for the next post
    lock.unlock();
    job();
    lock.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace app
