#include "engine/app/Collation.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using engine::text::CollationCompare;
using engine::text::CollationLess;
using engine::text::CollationSort;

TEST(Collation, OrdersTextsTheCultureAwareWay) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Byte order puts all but one of these pairs the other way round.
  const Case cases[] = {
      {"[", "A"},              // punctuation before letters ('[' is above 'A' in bytes)
      {"]", "0"},              // and before digits
      {"[Item1]", "[Item10]"}, // so a bracketed name keeps the order of the bare name
      {"Item1", "Item10"},
      {"apple", "Banana"},     // case counts only between otherwise equal letters
      {"a", "A"},
      {"résumé", "rose"},      // accents count after the letters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " < " + c.after);
    EXPECT_TRUE(CollationLess(c.before, c.after));
    EXPECT_FALSE(CollationLess(c.after, c.before));
    EXPECT_LT(CollationCompare(c.before, c.after), 0);
    EXPECT_GT(CollationCompare(c.after, c.before), 0);
  }
  EXPECT_EQ(CollationCompare("Item2", "Item2"), 0);
}

TEST(Collation, TextsThatCollateEqualAreStillOrderedByTheirBytes) {
  // A control character is ignorable to the collation; the two texts must not tie, or the
  // same items given in another order would sort into another text.
  const std::string plain = "ab";
  const std::string withControl = std::string("a\x01") + "b";
  EXPECT_NE(CollationCompare(plain, withControl), 0);
  EXPECT_EQ(CollationCompare(plain, withControl), -CollationCompare(withControl, plain));

  std::vector<std::string> one{withControl, plain, "[b]", "[a]"};
  std::vector<std::string> other{"[a]", plain, withControl, "[b]"};
  CollationSort(one);
  CollationSort(other);
  EXPECT_EQ(one, other);
  EXPECT_EQ(one[0], "[a]");
}

TEST(Collation, IllFormedUtf8IsComparedWithoutFailing) {
  const std::string broken = "Item\xff";
  EXPECT_NE(CollationCompare(broken, "Item"), 0);
  EXPECT_EQ(CollationCompare(broken, broken), 0);
}

// The web page orders through the browser's collator instead; the browser test holds it to
// this same order of the names the kit's recipes are made of.
TEST(Collation, OrdersTheRecipeNamesAsTheWebPageDoes) {
  std::ifstream in(std::string(RAGFLING_CONTENT_DIR) + "/../tests/web/recipe_order.json");
  ASSERT_TRUE(in) << "tests/web/recipe_order.json is missing";
  const auto expected = nlohmann::json::parse(in).get<std::vector<std::string>>();
  std::vector<std::string> sorted(expected.rbegin(), expected.rend());
  CollationSort(sorted);
  EXPECT_EQ(sorted, expected);
}
