#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Text.h"
#include "engine/core/Enum.h"
#include "engine/core/StaticState.h"

namespace Scripts::KestGameKit::Data {

/// The preference store as the game uses it: every key is stored under the product name
/// ("<product>_<key>"), and booleans and arrays are kept as texts ("True", "[3,-1,20]").
/// Setters leave the moment of writing to disk to the store.
class MyPlayerPref {
public:
  /// Takes the body of a bracketed array text: from the first "[" to the last "]".
  static constexpr std::string_view pattern = R"((?is)(?<=\[)(.*)(?=\]))";
  static constexpr char divide = ',';
  static constexpr char start = '[';
  static constexpr char end = ']';

  /// Made on first use; reads the product name again at that moment.
  static MyPlayerPref* Instance();

  static std::string FormatKey(std::string_view key);
  static bool IsHaveKey(std::string_view key);

  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  /// An empty array writes nothing, so the value stored before stays.
  static void SetIntArray(std::string_view key, const std::vector<int>& values);
  /// Elements in their shortest text that reads back as the same float.
  static void SetFloatArray(std::string_view key, const std::vector<float>& values);

  /// The plain getters answer 0, 0 or "" for a missing key, silently.
  static int GetInt(std::string_view key);
  static float GetFloat(std::string_view key);
  static std::string GetString(std::string_view key);
  /// False, with an error on the log, when the key is missing; false when the text is no boolean.
  static bool GetBooleanData(std::string_view key);
  /// Empty, with an error on the log, when the key is missing; -2 for an element that is no integer.
  static std::vector<int> GetIntArrayData(std::string_view key);

  /// Enumerations are stored by member name; arrays of them in the bracketed array text.
  template <engine::ReflectedEnum E>
  static void SetEnum(std::string_view key, E value) {
    SetString(key, engine::EnumToText(value));
  }
  template <engine::ReflectedEnum E>
  static void SetEnumArray(std::string_view key, const std::vector<E>& values) {
    std::vector<std::string> names;
    for (E value : values) names.push_back(engine::EnumToText(value));
    WriteArray(key, names);
  }
  /// Like the boolean reader: a missing key logs the error; a text that names no member, or a
  /// missing key, gives `defaultValue`.
  template <engine::ReflectedEnum E>
  static E GetEnum(std::string_view key, E defaultValue) {
    std::optional<std::string> text = ReadStructured(key);
    return text ? EnumOrDefault(*text, defaultValue) : defaultValue;
  }
  /// Like the int array reader: empty when the key is missing; `defaultValue` for a piece
  /// that names no member.
  template <engine::ReflectedEnum E>
  static std::vector<E> GetEnumArray(std::string_view key, E defaultValue) {
    std::vector<E> values;
    std::optional<std::vector<std::string>> pieces = ReadArrayPieces(key);
    if (!pieces) return values;
    for (const std::string& piece : *pieces) values.push_back(EnumOrDefault(piece, defaultValue));
    return values;
  }

private:
  MyPlayerPref() = default;

  static const std::string& GameName();
  static void WriteArray(std::string_view key, const std::vector<std::string>& pieces);
  /// The stored string, or nothing (with the missing-key error logged).
  static std::optional<std::string> ReadStructured(std::string_view key);
  static std::optional<std::vector<std::string>> ReadArrayPieces(std::string_view key);

  template <engine::ReflectedEnum E>
  static E EnumOrDefault(std::string_view text, E defaultValue) {
    return engine::EnumFromText<E>(engine::text::Trim(text)).value_or(defaultValue);
  }

  static engine::RuntimeStatic<std::unique_ptr<MyPlayerPref>> _instance;
  static engine::RuntimeStatic<std::optional<std::string>> gameName;
};

}  // namespace Scripts::KestGameKit::Data
