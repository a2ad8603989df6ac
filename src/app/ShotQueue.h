#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace app {

/// Runs the jobs posted to it one after another, in order, on a thread of its own: a run's
/// shots are packed into PNG files while the game plays on. At most `most` jobs wait at a time;
/// posting to a full queue waits for room, so a run that shoots faster than it can write holds
/// a bounded number of frames. Jobs own what they touch or share it under their own lock.
class ShotQueue {
public:
  explicit ShotQueue(size_t most = 2);
  /// Runs the jobs still waiting, then ends the thread.
  ~ShotQueue();
  ShotQueue(const ShotQueue&) = delete;
  ShotQueue& operator=(const ShotQueue&) = delete;

  void Post(std::function<void()> job);
  /// Returns once every job posted so far has run; what they did is then visible here.
  void Drain();

private:
  void Work();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  size_t most_;
  bool running_ = false;
  bool stopping_ = false;
  // Started by the first job rather than with the queue: by then the run's GL context exists,
  // and with it the driver's thread-local storage. A thread made before the driver was loaded
  // made LeakSanitizer's scan of thread-local storage crash at exit.
  std::thread thread_;
};

}  // namespace app
