#include "app/ShotQueue.h"

#include <atomic>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Jobs run one at a time in the order posted, however many wait; Drain and the end of the
// queue both wait for every one of them.
TEST(ShotQueue, JobsRunInOrderAndAllHaveRunAfterDrainOrTheEnd) {
  std::vector<int> ran;  // touched only by the queue's thread until Drain returns
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  {
    app::ShotQueue queue(2);
    for (int i = 0; i < 50; ++i)
      queue.Post([&, i] {
        if (running.fetch_add(1) != 0) overlapped = true;
        ran.push_back(i);
        running.fetch_sub(1);
      });
    queue.Drain();
    ASSERT_EQ(ran.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ran[i], i);
    for (int i = 50; i < 60; ++i) queue.Post([&, i] { ran.push_back(i); });
  }
  EXPECT_EQ(ran.size(), 60u) << "the jobs still waiting run before the queue goes";
  EXPECT_FALSE(overlapped);
  app::ShotQueue unused;  // a queue never posted to starts no thread and ends at once
}

}  // namespace
