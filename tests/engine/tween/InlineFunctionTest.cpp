/*
 * Checks that InlineFunction calls, moves and destroys what it holds, with a shared pointer's use
 * count showing how many captured copies are alive.
 */
#include "engine/tween/InlineFunction.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

namespace engine {
namespace {

TEST(InlineFunctionTest, SmallAndLargeCallablesCallMoveAndEndOnce) {
  auto token = std::make_shared<int>(7);
  std::array<char, 64> big{};
  big[63] = 5;
  InlineFunction<int(int)> small = [token](int x) { return *token + x; };
  InlineFunction<int(int)> large = [token, big](int x) { return big[63] + x + *token; };
  InlineFunction<int(int)> wrapped = std::function<int(int)>([](int x) { return -x; });
  EXPECT_EQ(small(1), 8);
  EXPECT_EQ(large(1), 13);
  EXPECT_EQ(wrapped(3), -3);
  // The local token and the copies captured by small and large make three.
  EXPECT_EQ(token.use_count(), 3);

  InlineFunction<int(int)> moved = std::move(large);
  EXPECT_FALSE(large);
  EXPECT_EQ(moved(0), 12);
  // Assigning destroys the callable small held and takes over the one that began in large, so the
  // result is 5 + 0 + 7.
  small = std::move(moved);
  EXPECT_EQ(small(0), 12);
  EXPECT_EQ(token.use_count(), 2) << "the small callable ended when replaced";
  small.Reset();
  EXPECT_EQ(token.use_count(), 1);
}

TEST(InlineFunctionTest, EmptyCallablesMakeEmptyFunctions) {
  // An empty source must test false, not pass as a callable that fails when called.
  InlineFunction<void()> none = std::function<void()>();
  void (*null)() = nullptr;
  InlineFunction<void()> fromNull = null;
  InlineFunction<void()> fromNullptr = nullptr;
  EXPECT_FALSE(none);
  EXPECT_FALSE(fromNull);
  EXPECT_FALSE(fromNullptr);
}

}  // namespace
}  // namespace engine
