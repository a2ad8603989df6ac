/*
 * Moves named texts between registered getters, an in-memory map and the preference store. Saving
 * calls an item's getter, writes the text under the key plus version suffix and mirrors it in the
 * map; reading fills the map from the store. The typed readers see only the map, so a value must
 * be saved or read before they can return it. Lists travel as bracketed text, built and split by
 * the static helpers at the end.
 */
#include "kit/storage/GlobalDataSaver.h"

#include <algorithm>

#include "engine/store/Prefs.h"
#include "kit/logging/MyLogger.h"

using Scripts::KestGameKit::LoggerSTD::MyLogger;

engine::RuntimeStatic<GlobalDataSaver*> GlobalDataSaver::_instance;

GlobalDataSaver::GlobalDataSaver(std::string versionKey) : versionKey(std::move(versionKey)) {
  // A later saver still works through its own pointer but does not replace the first one.
  if (!_instance.Get()) _instance = this;
}

GlobalDataSaver::~GlobalDataSaver() {
  // Only the registered saver clears the slot. Other savers alive then are not promoted; the next
  // one constructed takes the place.
  if (_instance.Get() == this) _instance = nullptr;
}

GlobalDataSaver* GlobalDataSaver::Instance() {
  if (!_instance.Get()) MyLogger::LogError("GlobalDataSaver 未创建！请查看LevelManager！");
  return _instance.Get();
}

bool GlobalDataSaver::RegisterDataItem(const std::string& key, Getter getter) {
  if (!dataGetter.Insert(key, std::move(getter))) {
    MyLogger::LogWarning(key + " 存在同名数据项!");
    return false;
  }
  return true;
}

bool GlobalDataSaver::RegisterIgnorItem(const std::string& key) {
  // The ignore list affects only the save of all items: saving a key by name, reading and clearing
  // still reach it.
  if (std::find(ignoreList.begin(), ignoreList.end(), key) != ignoreList.end()) {
    MyLogger::LogWarning("当前忽略列表中存在 " + key + ",不能重复存储!");
    return false;
  }
  ignoreList.push_back(key);
  return true;
}

void GlobalDataSaver::ClearIgnoreItem() { ignoreList.clear(); }

bool GlobalDataSaver::SaveDataToStore(const std::string& key) {
  if (key.empty()) {
    SaveAll();
    return true;
  }
  bool saved = false;
  if (const Getter* found = dataGetter.Find(key)) {
    // A copy: the getter may register further items and move the registry's entries.
    Getter getter = *found;
    SaveItem(key, getter);
    MyLogger::Log("SaveDataSuccess==" + StoreKey(key) + "==>" + data[key]);
    saved = true;
  } else {
    MyLogger::LogError(key + " 该数据项不存在!无法保存");
  }
  engine::Prefs::Flush();
  return saved;
}

void GlobalDataSaver::SaveAll() {
  // A copy of the walk: a getter may register further items.
  std::vector<std::pair<std::string, Getter>> items(dataGetter.begin(), dataGetter.end());
  // Items registered by a getter during this walk are first written by the next full save.
  for (const auto& [key, getter] : items) {
    if (std::find(ignoreList.begin(), ignoreList.end(), key) != ignoreList.end()) continue;
    SaveItem(key, getter);
  }
  engine::Prefs::Flush();
}

void GlobalDataSaver::SaveItem(const std::string& key, const Getter& getter) {
  // Dropping the old entry first means a getter that throws leaves no outdated text in the map,
  // while the store keeps its previous value.
  data.erase(key);
  std::string value = getter();
  engine::Prefs::SetString(StoreKey(key), value);
  data[key] = std::move(value);
}

bool GlobalDataSaver::SaveDataToStoreWithValue(const std::string& key, std::string_view value) {
  // The typed readers keep returning the earlier text until the key is read back from the store.
  engine::Prefs::SetString(StoreKey(key), value);
  engine::Prefs::Flush();
  MyLogger::Log("SaveDataSuccessPrefsWithValue==" + StoreKey(key) + "==>" + std::string(value));
  return true;
}

bool GlobalDataSaver::ReadDataFromStore(const std::string& key) {
  if (key.empty()) {
    ReadAll();
    return true;
  }
  // A missing key leaves any earlier map entry in place, unlike reading all items, which
  // overwrites it with empty text. Registration is not checked here.
  if (!engine::Prefs::HasKey(StoreKey(key))) {
    MyLogger::LogWarning(key + " 该数据项不存在!无法读取!");
    return false;
  }
  data[key] = engine::Prefs::GetString(StoreKey(key));
  return true;
}

void GlobalDataSaver::ReadAll() {
  int succeeded = 0;
  int failed = 0;
  for (const auto& [key, getter] : dataGetter) {
    data.erase(key);
    std::string text;
    if (engine::Prefs::HasKey(StoreKey(key))) {
      text = engine::Prefs::GetString(StoreKey(key));
      ++succeeded;
    } else {
      MyLogger::Log("当前不存在 " + key + " 数据项");
      ++failed;
    }
    // Missing items get an entry too, so later typed reads find the key and do not log it as
    // absent.
    data[key] = std::move(text);
  }
  MyLogger::Log(engine::text::Format("读取数据完毕。当前成功读取数据 {0} 条，失败读取数据 {1} 条", succeeded, failed));
}

bool GlobalDataSaver::ClearDataFromStore(const std::string& version) {
  if (version.empty()) {
    engine::Prefs::DeleteAll();
    engine::Prefs::Flush();
    return false;
  }
  int deleted = 0;
  int missed = 0;
  for (const auto& [key, getter] : dataGetter) {
    // The suffix is the given version, not this saver's own: with "gold" registered, "_v1" deletes
    // "gold_v1" and leaves "gold_v2". The map is not touched.
    if (engine::Prefs::HasKey(key + version)) {
      engine::Prefs::DeleteKey(key + version);
      ++deleted;
    } else {
      MyLogger::LogWarning("当前不存在 " + key + " 数据项");
      ++missed;
    }
  }
  MyLogger::Log(engine::text::Format("删除 {0}数据完毕。当前成功删除数据 {1} 条，失败删除数据 {2} 条", version, deleted,
                                     missed));
  return true;
}

bool GlobalDataSaver::ClearAllFromStore() {
  engine::Prefs::DeleteAll();
  engine::Prefs::Flush();
  return true;
}

std::string GlobalDataSaver::GetStringData(const std::string& key) { return engine::Prefs::GetString(StoreKey(key)); }

const std::string* GlobalDataSaver::FindData(const std::string& key) {
  auto found = data.find(key);
  if (found == data.end()) {
    MyLogger::LogError("不存在键值为 " + key + " 的内容!");
    return nullptr;
  }
  return &found->second;
}

int GlobalDataSaver::GetIntData(const std::string& key) {
  const std::string* text = FindData(key);
  if (!text) return -1;
  return engine::text::ParseInt(*text).value_or(-2);
}

std::vector<int> GlobalDataSaver::GetIntArrayData(const std::string& key) {
  const std::string* text = FindData(key);
  if (!text) return {};
  // The comma has to be passed because the splitter's default divider is "+", while lists are
  // built with "," by default.
  return RegexMatchToDivideIntArray(*text, ',');
}

bool GlobalDataSaver::GetBooleanData(const std::string& key) {
  const std::string* text = FindData(key);
  return text && engine::text::ParseBool(*text).value_or(false);
}

std::vector<bool> GlobalDataSaver::GetBooleanArrayData(const std::string& key) {
  const std::string* text = FindData(key);
  if (!text) return {};
  return RegexMatchToDivideBooleanArray(*text, ',');
}

std::vector<std::string> GlobalDataSaver::RegexMatchToDivideString(std::string_view value, char divide) {
  // What `pattern` takes: the text between the first "[" and the last "]" after it, or
  // nothing. Found by scanning rather than by the expression, whose backtracking limit would
  // turn a long stored text into "no match" and so into a wrong value.
  size_t open = value.find('[');
  // Taking the last "]" keeps inner brackets: "[1,2][3]" gives the body "1,2][3". Requiring it to
  // lie after "[" keeps the length below from wrapping around on text such as "][".
  size_t close = value.rfind(']');
  std::string_view body;
  if (open != std::string_view::npos && close != std::string_view::npos && close > open)
    body = value.substr(open + 1, close - open - 1);
  return engine::text::Split(body, divide);
}

std::vector<int> GlobalDataSaver::RegexMatchToDivideIntArray(std::string_view value, char divide) {
  std::vector<int> values;
  // A piece that does not parse keeps its place, so positions still match the text: "[4,x,6]"
  // split at "," gives 4, -2, 6.
  for (const std::string& piece : RegexMatchToDivideString(value, divide))
    values.push_back(engine::text::ParseInt(piece).value_or(-2));
  return values;
}

std::vector<bool> GlobalDataSaver::RegexMatchToDivideBooleanArray(std::string_view value, char divide) {
  std::vector<bool> values;
  for (const std::string& piece : RegexMatchToDivideString(value, divide))
    values.push_back(engine::text::ParseBool(piece).value_or(false));
  return values;
}

// With the default marks, 1, 2, 3 becomes "[1,2,3]", the form the array readers split; an empty
// array gives "[]".
std::string GlobalDataSaver::BuildString(std::span<const int> arr, std::string_view split, std::string_view prefix,
                                         std::string_view outfix) {
  std::string text(prefix);
  for (size_t i = 0; i < arr.size(); ++i) {
    if (i > 0) text += split;
    text += engine::text::ToText(arr[i]);
  }
  text += outfix;
  return text;
}
