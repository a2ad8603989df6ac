#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/store/PreferenceStore.h"

namespace engine {

/// The preference store the game reads and writes: the one the app opened, or an empty
/// in-memory store until then. Cleared with the runtime, so each test starts empty.
class Prefs {
public:
  /// Opens (or creates) the save file and makes it the store in use.
  static PreferenceStore& Open(const std::filesystem::path& file);
  /// Makes `store` the store in use.
  static PreferenceStore& Use(std::unique_ptr<PreferenceStore> store);
  /// The store in use (an in-memory one is made on first use).
  static PreferenceStore& Current();
  /// Flushes and forgets the store in use.
  static void Close();

  static bool HasKey(std::string_view key) { return Current().HasKey(key); }
  static int GetInt(std::string_view key, int defaultValue = 0) { return Current().GetInt(key, defaultValue); }
  static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Current().GetFloat(key, defaultValue); }
  static std::string GetString(std::string_view key, std::string defaultValue = "") {
    return Current().GetString(key, std::move(defaultValue));
  }
  static void SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
  static void SetFloat(std::string_view key, float value) { Current().SetFloat(key, value); }
  static void SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
  static void DeleteKey(std::string_view key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
  static void Flush() { Current().Flush(); }
};

}  // namespace engine
