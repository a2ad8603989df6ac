/*
 * Checks the hint for mistyped names: DidYouMean picks the nearest of the given names and returns
 * a suffix ready to append, or an empty string when none is near enough, while EditDistance counts
 * the edits between two words.
 */
#include "engine/core/DidYouMean.h"

#include <gtest/gtest.h>

namespace {

TEST(DidYouMean, SuggestsTheNearestNameOnlyWhenItIsALikelySlip) {
  const std::vector<std::string> names = {"MeshRenderer", "MeshFilter", "Camera", "Light", "active"};
  struct Case {
    const char* word;
    const char* suggestion;
  };
  const Case cases[] = {
      {"MeshRendrer", "; did you mean 'MeshRenderer'?"},  // a letter left out
      {"meshfilter", "; did you mean 'MeshFilter'?"},     // case alone
      {"Camrea", "; did you mean 'Camera'?"},             // neighbours swapped
      {"Lihgt", "; did you mean 'Light'?"},
      {"activ", "; did you mean 'active'?"},
      {"Rigidbody", ""},  // nothing near
      {"Li", ""},         // too short to guess from
      {"Camera", ""},     // not mistyped at all
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::DidYouMean(c.word, names), c.suggestion) << '"' << c.word << '"';
}

TEST(DidYouMean, EditDistanceCountsSwapsAsOneAndIgnoresCase) {
  EXPECT_EQ(engine::EditDistance("abc", "abc"), 0u);
  EXPECT_EQ(engine::EditDistance("abc", "ABC"), 0u);
  // Counted as two replacements, this swap would cost 2.
  EXPECT_EQ(engine::EditDistance("abc", "acb"), 1u);
  EXPECT_EQ(engine::EditDistance("", "abc"), 3u);
  // Replacing k by s and e by i, then adding g, makes three.
  EXPECT_EQ(engine::EditDistance("kitten", "sitting"), 3u);
}

}  // namespace
