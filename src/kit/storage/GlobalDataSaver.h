#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/app/Text.h"
#include "engine/core/Enum.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"

/// Named text items kept in the preference store under a version suffix ("gold" + "_v2" is
/// stored as "gold_v2"), so one build's data can be saved, read back or wiped as a group.
/// Items are registered with a getter of their current text; `data` holds what was last saved
/// or read. The first saver constructed is the instance.
class GlobalDataSaver {
public:
  using Getter = std::function<std::string()>;

  /// The list-extraction pattern: the text between the first "[" and the last "]".
  static constexpr std::string_view pattern = R"((?is)(?<=\[)(.*)(?=\]))";

  explicit GlobalDataSaver(std::string versionKey);
  /// The instance forgets a saver that goes away, so it never answers a destroyed one.
  ~GlobalDataSaver();
  GlobalDataSaver(const GlobalDataSaver&) = delete;
  GlobalDataSaver& operator=(const GlobalDataSaver&) = delete;

  /// The first saver constructed; null, with an error on the log, when there is none.
  static GlobalDataSaver* Instance();

  std::unordered_map<std::string, std::string>& SaveData() { return data; }
  const std::string& VersionKey() const { return versionKey; }

  bool RegisterDataItem(const std::string& key, Getter getter);
  bool RegisterIgnorItem(const std::string& key);
  void ClearIgnoreItem();

  /// Every registered item not in the ignore list (empty key), or the one item; flushes.
  bool SaveDataToStore(const std::string& key = "");
  /// Writes `value` under the item's store key, registered or not, without touching `data`.
  bool SaveDataToStoreWithValue(const std::string& key, std::string_view value);
  /// Every registered item (empty key), or the one item, from the store into `data`.
  bool ReadDataFromStore(const std::string& key = "");
  /// Deletes the registered items stored under `version`; an empty version wipes the whole
  /// store and answers false.
  bool ClearDataFromStore(const std::string& version);
  /// Wipes the whole store; `data` stays as it is.
  bool ClearAllFromStore();

  /// Read from the store directly; "" when missing.
  std::string GetStringData(const std::string& key);
  /// The typed readers read `data`. A missing key logs an error and gives -1, false or an
  /// empty array; a text that does not parse gives -2 or false (per element for arrays).
  int GetIntData(const std::string& key);
  std::vector<int> GetIntArrayData(const std::string& key);
  bool GetBooleanData(const std::string& key);
  std::vector<bool> GetBooleanArrayData(const std::string& key);
  /// Elements by member name; `defaultValue` for a piece that names no member.
  template <engine::ReflectedEnum E>
  std::vector<E> GetEnumArrayData(const std::string& key, E defaultValue) {
    const std::string* text = FindData(key);
    if (!text) return {};
    return RegexMatchToDivideEnumArray(*text, defaultValue, ',');
  }

  /// The pieces of the text between the first "[" and the last "]" (one empty piece when
  /// there is no such pair).
  static std::vector<std::string> RegexMatchToDivideString(std::string_view value, char divide = ',');
  static std::vector<int> RegexMatchToDivideIntArray(std::string_view value, char divide = '+');
  static std::vector<bool> RegexMatchToDivideBooleanArray(std::string_view value, char divide = '+');
  template <engine::ReflectedEnum E>
  static std::vector<E> RegexMatchToDivideEnumArray(std::string_view value, E defaultValue, char divide = '+') {
    std::vector<E> values;
    for (const std::string& piece : RegexMatchToDivideString(value, divide))
      values.push_back(engine::EnumFromText<E>(engine::text::Trim(piece)).value_or(defaultValue));
    return values;
  }
  static std::string BuildString(std::span<const int> arr, std::string_view split = ",",
                                 std::string_view prefix = "[", std::string_view outfix = "]");

private:
  std::string StoreKey(const std::string& key) const { return key + versionKey; }
  /// The item's text in `data`, or null with the missing-key error logged.
  const std::string* FindData(const std::string& key);
  void SaveAll();
  void ReadAll();
  void SaveItem(const std::string& key, const Getter& getter);

  std::string versionKey;
  // Not an owner: the saver belongs to whoever made it, and its destructor clears this.
  static engine::RuntimeStatic<GlobalDataSaver*> _instance;
  // Saving and reading all walk the items in registration order.
  kit::OrderedMap<std::string, Getter> dataGetter;
  std::unordered_map<std::string, std::string> data;
  std::vector<std::string> ignoreList;
};
