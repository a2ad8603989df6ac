#include <gtest/gtest.h>

#include "app/PointerQueue.h"

namespace app {
namespace {

// Events come out one at a time in the order they went in, except that a run of moves is
// only its last point: a recording then needs one frame per press, release and settled move.
TEST(PointerQueueTest, EventsKeepTheirOrderAndARunOfMovesIsItsLastPoint) {
  PointerQueue queue;
  queue.Push("move", {1, 1});
  queue.Push("move", {2, 2});
  queue.Push("press", {3, 3});
  queue.Push("move", {4, 4});
  queue.Push("move", {5, 5});
  queue.Push("release", {5, 5});
  queue.Push("move", {6, 6});

  std::vector<std::string> seen;
  while (auto e = queue.Pop())
    seen.push_back(std::string(e->verb) + " " + std::to_string(int(e->position.x)));
  EXPECT_EQ(seen, (std::vector<std::string>{"move 2", "press 3", "move 5", "release 5", "move 6"}));
  EXPECT_TRUE(queue.Empty());
}

}  // namespace
}  // namespace app
