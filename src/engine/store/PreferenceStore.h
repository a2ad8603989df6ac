#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class PreferenceType { Int, Float, String };

/// "int", "float" or "string".
std::string_view PreferenceTypeName(PreferenceType type);

/// One stored key as `ragfling save show` lists it; `value` is the value as text
/// (ints plainly, floats in their shortest form, strings as stored).
struct StoreEntry {
  std::string key;
  PreferenceType type;
  std::string value;
};

/// A row as the file holds it, for a listing that only reads: the type as written (also one
/// the store does not know) and the value as text.
struct StoredRow {
  std::string key;
  std::string type;
  std::string value;
};

/// The persistent preference store: typed values under unique keys in an SQLite file.
/// Every set is committed at once (WAL, synchronous=NORMAL), so a process killed right after a
/// set keeps the value. A key holds one value of one type: setting another type replaces it, and
/// a getter of the wrong type answers its default. SQLite errors are logged, never thrown.
/// One thread at a time: the prepared statements are shared.
class PreferenceStore {
public:
  /// Opens `file`, creating it and its parent folders when missing (logged once). A file that is
  /// not a database or fails `PRAGMA quick_check` is renamed to `<name>.corrupt-<n>` (a free n;
  /// never overwritten), logged once as a warning naming both paths, and replaced by an empty
  /// store. An empty path or ":memory:" opens an in-memory store. Never null: when no file can
  /// be used at all the error is logged and the store lives in memory.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  bool HasKey(std::string_view key);
  int GetInt(std::string_view key, int defaultValue = 0);
  float GetFloat(std::string_view key, float defaultValue = 0.0f);
  std::string GetString(std::string_view key, std::string defaultValue = "");

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Checkpoints the write-ahead log into the main file.
  void Flush();

  /// Every key in key order.
  std::vector<StoreEntry> Entries();
  /// Why changes made through this store may not have reached its file: it could not be opened
  /// (and lives in memory), or a write or the flush failed. Nothing when every change got there.
  std::optional<std::string> SaveProblem() const;

  /// Every row of `file` in key order, read without creating or changing any file. Nothing,
  /// with `error` set, when the file is missing, a folder or not a readable save. A file that
  /// holds no store yet (0 bytes, or killed before its table was made) gives no rows and sets
  /// `unmade`: opening it makes it an empty save.
  static std::optional<std::vector<StoredRow>> ReadRows(const std::filesystem::path& file, std::string& error,
                                                        bool* unmade = nullptr);

  /// The file asked for (empty when an in-memory store was asked for).
  const std::filesystem::path& Path() const;
  /// False when the store lives in memory only (asked for, or the file could not be used).
  bool IsPersistent() const;

private:
  struct Impl;
  explicit PreferenceStore(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
