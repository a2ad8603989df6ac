/*
 * Checks an insertion-ordered map by walking its keys after a run of inserts, replacements and
 * removals on one map, so each expected order depends on the steps before it.
 */
#include "kit/OrderedMap.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Keys(const kit::OrderedMap<std::string, int>& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

TEST(OrderedMap, WalksInFirstInsertionOrderThroughReplacementsAndRemovals) {
  kit::OrderedMap<std::string, int> map;
  for (const char* key : {"c", "a", "d", "b"}) EXPECT_TRUE(map.Insert(key, 1));
  // Insert refuses a key already present and leaves its value at 1, while Set overwrites in place,
  // so d stays third.
  EXPECT_FALSE(map.Insert("a", 2));
  map.Set("d", 4);
  map.Set("e", 5);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"c", "a", "d", "b", "e"}));
  EXPECT_EQ(*map.Find("a"), 1);

  // Removing entries, the first and one in the middle among them, leaves every look-up right.
  EXPECT_TRUE(map.Erase("c"));
  EXPECT_TRUE(map.Erase("d"));
  EXPECT_FALSE(map.Erase("d"));
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "e"}));
  EXPECT_EQ(*map.Find("b"), 1);
  EXPECT_EQ(*map.Find("e"), 5);
  EXPECT_EQ(map.Find("c"), nullptr);
  // A key set again after its removal counts as new and goes to the end.
  map.Set("c", 3);
  EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b", "e", "c"}));
  EXPECT_EQ(map.Size(), 4u);
}

}  // namespace
