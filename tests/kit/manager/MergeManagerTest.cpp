/*
 * Checks a recipe dictionary that maps a text of bracketed materials to a result text. A look-up
 * splits its query at the commas, sorts the pieces and joins them again, so callers may name
 * materials in any order as long as the stored key is already sorted. The formatting helpers build
 * and take apart the same texts, and the related search scans keys for pieces instead of matching
 * a whole key.
 */
#include "kit/manager/MergeManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using Scripts::KestGameKit::Manager::MergeManager;
using Scripts::KestGameKit::Manager::TestItem;

namespace {

using Strings = std::vector<std::string>;

// Members are built in declaration order, so the runtime exists before Instance() is called.
// Expected sizes count the one seeded recipe, so entries from another test must not carry over.
class MergeManagerTest : public testing::Test {
protected:
  engine::Runtime rt;
  MergeManager& merge = *MergeManager::Instance();
};

TEST_F(MergeManagerTest, TheSeededRecipeIsFoundWhateverTheOrderOfItsMaterials) {
  ASSERT_EQ(merge.mergeDict.Size(), 1u);
  EXPECT_EQ(*merge.mergeDict.Find("[Item1],[Item2]"), "[Item1],[Item2],[Item3]");
  EXPECT_EQ(merge.ExchangeItem("[Item2],[Item1]"), "[Item1],[Item2],[Item3]");
  EXPECT_EQ(merge.ExchangeItem("[Item1],[Item2]"), "[Item1],[Item2],[Item3]");
  // A look-up needs the whole key: a part of it, or one material too many, gives the empty text.
  for (const char* miss : {"", "[Item1]", "[Item1],[Item3]", "[Item1],[Item2],[Item2]"}) {
    SCOPED_TRACE(miss);
    EXPECT_EQ(merge.ExchangeItem(miss), "");
  }
}

TEST_F(MergeManagerTest, LookingUpByNamesSortsTheCallersNamesAndUnwrapsTheAnswerGreedily) {
  Strings names{"Item2", "Item1"};
  // One element from the first "[" to the last "]" of the three results.
  EXPECT_EQ(merge.ExchangeItem(names), Strings{"Item1],[Item2],[Item3"});
  // The list is sorted in place, so a caller that needs its own order must pass a copy.
  EXPECT_EQ(names, (Strings{"Item1", "Item2"}));

  Strings unknown{"Item4", "Item3"};
  EXPECT_TRUE(merge.ExchangeItem(unknown).empty());
}

TEST_F(MergeManagerTest, TheFirstRegistrationOfAKeyWinsAndEmptyTextsAreIgnored) {
  merge.AddStringDataIntoDict("[A],[B]", "[C]");
  merge.AddStringDataIntoDict("[A],[B]", "[D]");
  merge.AddStringDataIntoDict("", "[E]");
  merge.AddStringDataIntoDict("[F]", "");
  EXPECT_EQ(merge.ExchangeItem("[B],[A]"), "[C]");
  // The seeded recipe and "[A],[B]" make 2; the repeated key and both empty texts add nothing.
  EXPECT_EQ(merge.mergeDict.Size(), 2u);
  EXPECT_EQ(merge.ExchangeItem("[F]"), "");
}

TEST_F(MergeManagerTest, KeysAreCanonicalInTheCultureAwareOrderSoNumberedNamesMatch) {
  // Bytewise "[Item10]" would sort before "[Item1]" (']' is above '0'); names sorted before
  // bracketing must give the same key that a look-up of the tokens builds.
  Strings names{"Item10", "Item1", "item5", "Apple"};
  const std::string key = MergeManager::FormattingItemArrToStr(names, true);
  EXPECT_EQ(key, "[Apple],[Item1],[Item10],[item5]");
  merge.AddStringDataIntoDict(key, "[Prize]");
  EXPECT_EQ(merge.ExchangeItem("[Item10],[item5],[Apple],[Item1]"), "[Prize]");

  // A key stored out of order is never found by a look-up, only by the related search.
  merge.AddStringDataIntoDict("[Z],[Y]", "[X]");
  // The query is sorted to "[Y],[Z]" first, and no such key is stored.
  EXPECT_EQ(merge.ExchangeItem("[Z],[Y]"), "");
  EXPECT_TRUE(merge.SearchAllRelationRecipe("[Z]")->Contains("[Z],[Y]"));
}

TEST_F(MergeManagerTest, RelatedRecipesHoldEveryPieceInTableOrder) {
  merge.AddStringDataIntoDict("[Item1],[Item4]", "[Item2]");
  merge.AddStringDataIntoDict("[Item3],[Item4]", "[Item1]");

  auto keysOf = [&](const char* query) {
    Strings keys;
    // The result is held in a local so that it outlives the loop. It is dereferenced unchecked, so
    // keysOf must not be given an empty query.
    const auto related = merge.SearchAllRelationRecipe(query);
    for (const auto& [key, value] : *related) keys.push_back(key);
    return keys;
  };
  EXPECT_EQ(keysOf("[Item1]"), (Strings{"[Item1],[Item2]", "[Item1],[Item4]"}));
  // Both pieces must occur, in any order, which rules out "[Item1],[Item4]".
  EXPECT_EQ(keysOf("[Item4],[Item3]"), Strings{"[Item3],[Item4]"});
  // A piece without brackets matches inside longer names too.
  EXPECT_EQ(keysOf("Item"), (Strings{"[Item1],[Item2]", "[Item1],[Item4]", "[Item3],[Item4]"}));
  EXPECT_TRUE(keysOf("[Item9]").empty());
  // An empty query gives no dictionary at all, while an unmatched one gives an empty dictionary.
  EXPECT_FALSE(merge.SearchAllRelationRecipe("").has_value());
}

TEST_F(MergeManagerTest, ItemTextsAreFormattedAndReadBack) {
  Strings none;
  EXPECT_EQ(MergeManager::FormattingItemArrToStr(none), "");
  const std::vector<TestItem> items{TestItem::Item3, TestItem::Item1};
  EXPECT_EQ(MergeManager::FormattingItemArrToStr(items, false), "[Item3],[Item1]");
  EXPECT_EQ(MergeManager::FormattingItemArrToStr(items, true), "[Item1],[Item3]");
  EXPECT_EQ(items[0], TestItem::Item3) << "sorting item names leaves the caller's items alone";

  // The pieces "[b]", "" and "[a]" sort with the empty one first, hence the leading comma.
  EXPECT_EQ(MergeManager::FormattingItemStr("[b],,[a]"), ",[a],[b]") << "empty pieces are kept";
  EXPECT_EQ(MergeManager::FormattingItemStrToArr("[a],,"), (Strings{"[a]", "", ""}));

  struct Case {
    const char* text;
    Strings pieces;
  };
  // One element runs from the first "[" to the last "]", even across a line break. Empty brackets
  // give one empty element, and no brackets give an empty list.
  const Case cases[] = {
      {"[MeleeSoldier 2 ]", {"MeleeSoldier 2 "}},
      {"[A],[B]", {"A],[B"}},
      {"[A\n]", {"A\n"}},
      {"[]", {""}},
      {"no brackets", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(MergeManager::UnformattingStrToArr(c.text), c.pieces);
  }
  // With no items asked for, nothing can be lacking, so the answer is true.
  EXPECT_TRUE(merge.IsRecipeContainsAllItem("[Item1],[Item2]", {}));
  EXPECT_FALSE(merge.IsRecipeContainsAllItem("[Item1],[Item2]", {"[item1]"})) << "case counts";
}

}  // namespace
