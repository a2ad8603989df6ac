/*
 * Turns lists of item names into one canonical text and uses that text as the key of the recipe
 * table. A look-up splits the given list, sorts its pieces and joins them again, so the order of
 * the materials does not matter. Adding a recipe does not sort, so whoever adds one must supply
 * the key already in that order. Results are stored as a list text too, and are unwrapped only for
 * callers that pass a vector of names.
 */
#include "kit/manager/MergeManager.h"

#include "engine/app/Collation.h"
#include "engine/app/Regex.h"
#include "engine/app/Text.h"

namespace Scripts::KestGameKit::Manager {

engine::RuntimeStatic<std::unique_ptr<MergeManager>> MergeManager::_instance;

MergeManager* MergeManager::Instance() {
  // The constructor seeds the table while `_instance` is still empty, so seeding must not call
  // Instance(), which would start another construction.
  if (!_instance.Get()) _instance = std::unique_ptr<MergeManager>(new MergeManager());
  return _instance.Get().get();
}

MergeManager::MergeManager() { GerneratedData(); }

// Drops every recipe added so far before seeding. Keys are built unsorted, so a sample recipe must
// list its materials in ascending order: Item1, Item2 gives the key "[Item1],[Item2]".
void MergeManager::GerneratedData() {
  const std::vector<TestRecipe> recipes{
      TestRecipe({TestItem::Item1, TestItem::Item2}, {TestItem::Item1, TestItem::Item2, TestItem::Item3})};
  mergeDict.Clear();
  for (const TestRecipe& recipe : recipes)
    AddStringDataIntoDict(FormattingItemArrToStr(recipe.mats, false), FormattingItemArrToStr(recipe.result, false));
}

void MergeManager::AddStringDataIntoDict(std::string_view itemStr, std::string_view resultStr) {
  // An empty key could never be found, and an empty result would look the same as a miss to
  // ExchangeItem's callers.
  if (itemStr.empty() || resultStr.empty()) return;
  mergeDict.Insert(std::string(itemStr), std::string(resultStr));
}

std::string MergeManager::ExchangeItem(std::string_view itemStr) const {
  if (itemStr.empty()) return {};
  const std::string* found = mergeDict.Find(FormattingItemStr(itemStr));
  return found ? *found : std::string();
}

std::vector<std::string> MergeManager::ExchangeItem(std::vector<std::string>& itemArr) const {
  return UnformattingStrToArr(ExchangeItem(FormattingItemArrToStr(itemArr, true)));
}

std::optional<kit::OrderedMap<std::string, std::string>> MergeManager::SearchAllRelationRecipe(
    std::string_view itemStr) const {
  if (itemStr.empty()) return std::nullopt;
  const std::vector<std::string> pieces = FormattingItemStrToArr(itemStr);
  kit::OrderedMap<std::string, std::string> related;
  // Pieces are compared as plain substrings, so "Item1" also finds a key holding "[Item10]", while
  // "[Item1]" does not.
  for (const auto& [key, value] : mergeDict)
    if (IsRecipeContainsAllItem(key, pieces)) related.Insert(key, value);
  return related;
}

bool MergeManager::IsRecipeContainsAllItem(std::string_view recipeKey, const std::vector<std::string>& itemArr) const {
  for (const std::string& item : itemArr)
    if (recipeKey.find(item) == std::string_view::npos) return false;
  return true;
}

std::string MergeManager::FormattingItemStr(std::string_view itemStr) {
  std::vector<std::string> pieces = FormattingItemStrToArr(itemStr);
  // This must stay the same ordering that stored keys follow: "[Item2],[Item1]" becomes
  // "[Item1],[Item2]" here and only then matches.
  engine::text::CollationSort(pieces);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) joined += DIVIDE_STR;
    joined += pieces[i];
  }
  return joined;
}

std::vector<std::string> MergeManager::FormattingItemStrToArr(std::string_view itemStr) {
  return engine::text::Split(itemStr, DIVIDE_STR);
}

std::string MergeManager::FormattingItemArrToStr(std::vector<std::string>& arr, bool isSort) {
  if (isSort) engine::text::CollationSort(arr);
  return JoinTokens(arr);
}

std::string MergeManager::FormattingItemArrToStr(const std::vector<TestItem>& arr, bool isSort) {
  std::vector<std::string> names;
  names.reserve(arr.size());
  for (TestItem item : arr) names.push_back(engine::EnumToText(item));
  if (isSort) engine::text::CollationSort(names);
  return JoinTokens(names);
}

std::string MergeManager::JoinTokens(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i) list += DIVIDE_STR;
    list += engine::text::Format(ITEM_DEC_STR, names[i]);
  }
  return list;
}

std::vector<std::string> MergeManager::UnformattingStrToArr(std::string_view str) {
  // Compiled once and kept for later calls. The look-behind and look-ahead leave the outer
  // brackets out of the match, and [\s\S] also takes line breaks.
  static const engine::Regex token = engine::Regex::Compile(R"((?<=\[)([\s\S]*)(?=\]))");
  std::vector<std::string> texts;
  for (const engine::RegexMatch& match : token.SearchAll(str)) texts.push_back(match.Text());
  return texts;
}

}  // namespace Scripts::KestGameKit::Manager
