#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"

namespace Scripts::KestGameKit::Manager {

/// The sample items the recipe table seeds itself with. An item's name is the member's name.
enum class TestItem : int32_t { Item1 = 0, Item2 = 1, Item3 = 2, Item4 = 3 };
ENGINE_ENUM(TestItem, Item1, Item2, Item3, Item4)

/// A sample recipe: these materials give these results.
class TestRecipe {
public:
  TestRecipe(std::vector<TestItem> mats, std::vector<TestItem> result)
      : mats(std::move(mats)), result(std::move(result)) {}

  std::vector<TestItem> mats;
  std::vector<TestItem> result;
};

/// The run's table of merge recipes: which items, combined, give which results. Items are
/// named by text; a list of items is written as tokens "[name]" joined by ",". A recipe is
/// stored under the list of its materials in ascending order, so a look-up finds it whatever
/// order the materials are given in. Ascending order is the culture-aware one, in which the
/// brackets sort before any letter or digit, so sorting names and sorting their tokens agree.
class MergeManager {
public:
  static constexpr char DIVIDE_STR = ',';
  /// Kept for texts that group several item lists; no operation uses it yet.
  static constexpr char SECTION_STR = ';';
  static constexpr std::string_view ITEM_DEC_STR = "[{0}]";

  /// Made on first use, seeded with the sample recipe; lives until the runtime is torn down.
  static MergeManager* Instance();

  /// Recipe key (the materials' item list) to the results' item list, in insertion order.
  kit::OrderedMap<std::string, std::string> mergeDict;

  /// Adds a recipe. Ignored when either text is empty, or when the key is already present:
  /// the first registration wins. Store keys in ascending order, or look-ups miss them.
  void AddStringDataIntoDict(std::string_view itemStr, std::string_view resultStr);
  /// The results' item list of the recipe for these materials in any order; the empty text
  /// when `itemStr` is empty or no recipe matches.
  std::string ExchangeItem(std::string_view itemStr) const;
  /// The same look-up by item names. Sorts `itemArr` in place first. The answer is the text
  /// between the first "[" and the last "]" of the results, as one element: a single result
  /// comes back as its name, several as "A],[B". Empty when no recipe matches.
  std::vector<std::string> ExchangeItem(std::vector<std::string>& itemArr) const;
  /// Every recipe, in table order, whose key holds each ","-separated piece of `itemStr` as
  /// a substring; nothing for an empty `itemStr`.
  std::optional<kit::OrderedMap<std::string, std::string>> SearchAllRelationRecipe(std::string_view itemStr) const;
  /// True when every element occurs in `recipeKey` (exact, case-sensitive); true for none.
  bool IsRecipeContainsAllItem(std::string_view recipeKey, const std::vector<std::string>& itemArr) const;

  /// The canonical form of an item list: its pieces sorted ascending, joined by ",".
  static std::string FormattingItemStr(std::string_view itemStr);
  /// The pieces between the ","s, empty ones kept.
  static std::vector<std::string> FormattingItemStrToArr(std::string_view itemStr);
  /// The item list of these names; with `isSort`, `arr` itself is sorted first.
  static std::string FormattingItemArrToStr(std::vector<std::string>& arr, bool isSort = true);
  /// The item list of these items' names; with `isSort` the names are sorted (`arr` is not).
  static std::string FormattingItemArrToStr(const std::vector<TestItem>& arr, bool isSort = true);
  /// Every match of the text between a "[" and a "]", greedy and across lines, in order.
  static std::vector<std::string> UnformattingStrToArr(std::string_view str);

private:
  MergeManager();
  /// Seeds the table with the sample recipes.
  void GerneratedData();
  static std::string JoinTokens(const std::vector<std::string>& names);

  static engine::RuntimeStatic<std::unique_ptr<MergeManager>> _instance;
};

}  // namespace Scripts::KestGameKit::Manager
