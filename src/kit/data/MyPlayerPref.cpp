/*
 * Maps the game's keys and values onto the engine's preference store. Every access passes through
 * FormatKey, which puts the product name in front, so reads and writes agree on the stored key.
 * Ints, floats and strings go straight through; arrays become one bracketed text in WriteArray and
 * come back through ReadStructured, BracketBody and a split. The cached name is shared state:
 * changing it changes which stored keys are reached.
 */
#include "kit/data/MyPlayerPref.h"

#include "engine/app/Application.h"
#include "engine/store/Prefs.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Data {

using LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<MyPlayerPref>> MyPlayerPref::_instance;
// Empty until first use, so a runtime that sets its product name first is prefixed with it.
engine::RuntimeStatic<std::optional<std::string>> MyPlayerPref::gameName;

namespace {

// What `pattern` takes: the text between the first "[" and the last "]" after it, or nothing.
// Found by scanning rather than by the expression, whose backtracking limit would turn a long
// stored text into "no match" and so into a wrong value.
std::string BracketBody(std::string_view text) {
  size_t open = text.find(MyPlayerPref::start);
  size_t close = text.rfind(MyPlayerPref::end);
  // A missing bracket, or a last "]" that stands before the first "[", gives an empty body. For
  // "[3,20]" open is 0 and close is 5, so four characters from index 1 are taken: "3,20".
  if (open == std::string_view::npos || close == std::string_view::npos || close <= open) return std::string();
  return std::string(text.substr(open + 1, close - open - 1));
}

}  // namespace

MyPlayerPref* MyPlayerPref::Instance() {
  if (!_instance.Get()) {
    _instance = std::unique_ptr<MyPlayerPref>(new MyPlayerPref());
    gameName = engine::Application::ProductName();
  }
  return _instance.Get().get();
}

const std::string& MyPlayerPref::GameName() {
  // Kept after the first read, so a product name changed later leaves the prefix alone until
  // Instance() first makes its object.
  if (!gameName.Get()) gameName = engine::Application::ProductName();
  return *gameName.Get();
}

std::string MyPlayerPref::FormatKey(std::string_view key) { return GameName() + "_" + std::string(key); }

bool MyPlayerPref::IsHaveKey(std::string_view key) { return engine::Prefs::HasKey(FormatKey(key)); }

void MyPlayerPref::SetInt(std::string_view key, int value) { engine::Prefs::SetInt(FormatKey(key), value); }

void MyPlayerPref::SetFloat(std::string_view key, float value) { engine::Prefs::SetFloat(FormatKey(key), value); }

void MyPlayerPref::SetString(std::string_view key, std::string_view value) {
  engine::Prefs::SetString(FormatKey(key), value);
}

void MyPlayerPref::SetIntArray(std::string_view key, const std::vector<int>& values) {
  std::vector<std::string> pieces;
  for (int value : values) pieces.push_back(engine::text::ToText(value));
  WriteArray(key, pieces);
}

void MyPlayerPref::SetFloatArray(std::string_view key, const std::vector<float>& values) {
  std::vector<std::string> pieces;
  for (float value : values) pieces.push_back(engine::text::ToText(value));
  WriteArray(key, pieces);
}

// Pieces are joined without escaping, so none may contain the divider: "a,b" would be read back as
// two elements.
void MyPlayerPref::WriteArray(std::string_view key, const std::vector<std::string>& pieces) {
  if (pieces.empty()) return;
  std::string text(1, start);
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) text += divide;
    text += pieces[i];
  }
  text += end;
  SetString(key, text);
}

int MyPlayerPref::GetInt(std::string_view key) { return engine::Prefs::GetInt(FormatKey(key)); }

float MyPlayerPref::GetFloat(std::string_view key) { return engine::Prefs::GetFloat(FormatKey(key)); }

std::string MyPlayerPref::GetString(std::string_view key) { return engine::Prefs::GetString(FormatKey(key)); }

std::optional<std::string> MyPlayerPref::ReadStructured(std::string_view key) {
  std::string storedKey = FormatKey(key);
  // Asked separately because GetString alone could not tell a missing key from a stored empty
  // text.
  if (!engine::Prefs::HasKey(storedKey)) {
    MyLogger::LogError("不存在键值为 " + storedKey + " 的内容!");
    return std::nullopt;
  }
  return engine::Prefs::GetString(storedKey);
}

std::optional<std::vector<std::string>> MyPlayerPref::ReadArrayPieces(std::string_view key) {
  std::optional<std::string> text = ReadStructured(key);
  if (!text) return std::nullopt;
  return engine::text::Split(BracketBody(*text), divide);
}

bool MyPlayerPref::GetBooleanData(std::string_view key) {
  std::optional<std::string> text = ReadStructured(key);
  // False therefore has three sources: a missing key, a text that does not parse and a stored
  // false.
  return text && engine::text::ParseBool(*text).value_or(false);
}

std::vector<int> MyPlayerPref::GetIntArrayData(std::string_view key) {
  std::vector<int> values;
  std::optional<std::vector<std::string>> pieces = ReadArrayPieces(key);
  if (!pieces) return values;
  // A bad element keeps its place, so later indexes do not shift: "[3,x,20]" gives 3, -2, 20. A
  // stored -2 looks the same.
  for (const std::string& piece : *pieces) values.push_back(engine::text::ParseInt(piece).value_or(-2));
  return values;
}

}  // namespace Scripts::KestGameKit::Data
