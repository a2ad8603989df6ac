#include "engine/store/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <system_error>

#include <fmt/format.h>

#include "engine/app/Log.h"
#include "engine/app/Text.h"

namespace engine {
namespace fs = std::filesystem;

std::string_view PreferenceTypeName(PreferenceType type) {
  switch (type) {
    case PreferenceType::Int: return "int";
    case PreferenceType::Float: return "float";
    case PreferenceType::String: return "string";
  }
  return "string";
}

namespace {

constexpr int kBusyTimeoutMs = 2000;
// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kSidecarSuffixes[] = {"-wal", "-shm", "-journal"};

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS preferences ("
    "key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelectSql = "SELECT type, value FROM preferences WHERE key = ?1";
constexpr const char* kDeleteSql = "DELETE FROM preferences WHERE key = ?1";
constexpr const char* kDeleteAllSql = "DELETE FROM preferences";
constexpr const char* kListSql = "SELECT key, type, value FROM preferences ORDER BY key";

std::optional<PreferenceType> TypeFromName(std::string_view name) {
  if (name == "int") return PreferenceType::Int;
  if (name == "float") return PreferenceType::Float;
  if (name == "string") return PreferenceType::String;
  return std::nullopt;
}

// Clamped: a hand-edited file may hold more than an int.
int ColumnInt(sqlite3_stmt* statement, int column) {
  sqlite3_int64 stored = sqlite3_column_int64(statement, column);
  return int(std::clamp<sqlite3_int64>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// SQLite stores a NaN as NULL.
float ColumnFloat(sqlite3_stmt* statement, int column) {
  if (sqlite3_column_type(statement, column) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
  return float(sqlite3_column_double(statement, column));
}

// An empty view may point nowhere, and SQLite binds a null pointer as NULL, not as "": the key
// column refuses NULL and a string value would list as no value.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
  sqlite3_bind_text(statement, index, text.data() ? text.data() : "", int(text.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (text == nullptr) return {};
  return std::string(text, size_t(sqlite3_column_bytes(statement, column)));
}

// Bytes a hand-edited file may hold, shown as a hex literal rather than printed raw.
std::string BlobText(sqlite3_stmt* statement, int column) {
  auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(statement, column));
  std::string text = "x'";
  for (int i = 0; i < sqlite3_column_bytes(statement, column); ++i) text += fmt::format("{:02x}", bytes[i]);
  return text + "'";
}

// SQLITE_ROW when the file holds the preferences table, SQLITE_DONE when it holds none, or the
// error that reading its schema met (a file that is no database).
int HasStoreTable(sqlite3* db) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences'", -1,
                                &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  sqlite3_finalize(statement);
  return code;
}

// Why opening failed, and whether the file itself is at fault (then it is set aside) or the
// circumstances are (locked, disk full: then the file is left alone).
struct OpenFailure {
  bool fileAtFault = false;
  std::string reason;
};

bool IsFileFault(int code) {
  int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_CANTOPEN ||
         primary == SQLITE_ERROR;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
  fs::path result = file;
  result += std::string(suffix);
  return result;
}

bool AnyExists(const fs::path& file) {
  std::error_code ec;
  if (fs::exists(file, ec)) return true;
  for (const char* suffix : kSidecarSuffixes)
    if (fs::exists(WithSuffix(file, suffix), ec)) return true;
  return false;
}

// A rename that fails rather than replace an existing file.
bool RenameNoReplace(const fs::path& from, const fs::path& to, std::error_code& ec) {
#ifdef __linux__
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) {
    ec = std::error_code(errno, std::generic_category());
    return false;
  }
#endif
  if (fs::exists(to, ec)) {
    ec = std::make_error_code(std::errc::file_exists);
    return false;
  }
  fs::rename(from, to, ec);
  return !ec;
}

// Moves `file` and its sidecars to the first free `<name>.corrupt-<n>`; the sidecars keep their
// suffix so the aside copy opens as the database it was.
std::optional<fs::path> SetAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = WithSuffix(file, fmt::format(".corrupt-{}", n));
    if (AnyExists(aside)) continue;
    std::error_code ec;
    if (!RenameNoReplace(file, aside, ec)) {
      if (ec == std::errc::file_exists) continue;
      error = ec.message();
      return std::nullopt;
    }
    for (const char* suffix : kSidecarSuffixes) {
      std::error_code sidecarError;
      if (fs::exists(WithSuffix(file, suffix), sidecarError))
        RenameNoReplace(WithSuffix(file, suffix), WithSuffix(aside, suffix), sidecarError);
    }
    return aside;
  }
  error = "no free name";
  return std::nullopt;
}

}  // namespace

struct PreferenceStore::Impl {
  fs::path path;
  bool persistent = false;
  // The first reason changes may not reach the file; empty while every write got there.
  std::string saveProblem;
  sqlite3* db = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;
  sqlite3_stmt* list = nullptr;

  struct Attempt {
    std::unique_ptr<Impl> impl;
    std::optional<OpenFailure> failure;
  };
  static std::unique_ptr<Impl> OpenMemory(const fs::path& path);
  static Attempt OpenFile(const fs::path& file, bool create);
  static std::unique_ptr<Impl> FallBackToMemory(const fs::path& file, std::string_view reason);
  static std::unique_ptr<Impl> CreateFile(const fs::path& file);
  static std::unique_ptr<Impl> ReplaceUnreadable(const fs::path& file, const OpenFailure& failure);
  static std::unique_ptr<Impl> OpenOnDisk(const fs::path& file);

  ~Impl() {
    for (sqlite3_stmt* statement : {upsert, select, remove, removeAll, list}) sqlite3_finalize(statement);
    sqlite3_close_v2(db);
  }

  std::string Name() const { return path.empty() ? std::string(":memory:") : path.string(); }

  void LogFailure(std::string_view what) const {
    Log::Error(fmt::format("Save store {}: {} failed: {}", Name(), what, sqlite3_errmsg(db)));
  }

  // A change that did not reach the file. Only the first is logged: a read-only or full disk
  // fails every later write the same way, and one line says it.
  void WriteFailed(std::string_view what) {
    if (!saveProblem.empty()) return;
    saveProblem = fmt::format("{} failed: {}", what, sqlite3_errmsg(db));
    LogFailure(what);
  }

  // Runs one statement to the end and returns its first row's first column as text (empty when
  // there is no row), or nullopt with `code` set when it fails.
  std::optional<std::string> Exec(const char* sql, int& code) const {
    sqlite3_stmt* statement = nullptr;
    code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return std::nullopt;
    std::string firstRow;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) firstRow = ColumnText(statement, 0);
    while (code == SQLITE_ROW) code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) return std::nullopt;
    code = SQLITE_OK;
    return firstRow;
  }

  int Prepare() {
    int code = SQLITE_OK;
    std::pair<const char*, sqlite3_stmt**> statements[] = {
        {kUpsertSql, &upsert}, {kSelectSql, &select}, {kDeleteSql, &remove},
        {kDeleteAllSql, &removeAll}, {kListSql, &list}};
    for (auto [sql, statement] : statements) {
      code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
      if (code != SQLITE_OK) return code;
    }
    return code;
  }

  // Checks an existing file, switches it to WAL and readies the table and statements.
  std::optional<OpenFailure> Setup(bool checkIntegrity) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    int code = SQLITE_OK;
    auto failure = [&](std::string_view step) {
      return OpenFailure{IsFileFault(code), fmt::format("{}: {}", step, sqlite3_errmsg(db))};
    };
    if (checkIntegrity) {
      auto verdict = Exec("PRAGMA quick_check", code);
      if (!verdict) return failure("quick_check");
      if (*verdict != "ok") return OpenFailure{true, "quick_check: " + *verdict};
    }
    if (persistent) {
      auto mode = Exec("PRAGMA journal_mode = WAL", code);
      if (!mode) return failure("journal_mode");
      if (*mode != "wal") return OpenFailure{false, "journal_mode: the file stays in " + *mode + " mode"};
      if (!Exec("PRAGMA synchronous = NORMAL", code)) return failure("synchronous");
    }
    if (!Exec(kCreateTable, code)) return failure("create table");
    if ((code = Prepare()) != SQLITE_OK) return failure("prepare");
    return std::nullopt;
  }

  // Statements are reset and unbound when the use ends, so a reused one never holds a lock.
  struct Use {
    sqlite3_stmt* statement;
    ~Use() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  };

  void BindKey(sqlite3_stmt* statement, std::string_view key) const { BindText(statement, 1, key); }

  void Run(sqlite3_stmt* statement, std::string_view what) {
    if (sqlite3_step(statement) != SQLITE_DONE) WriteFailed(what);
  }

  template <typename Bind>
  void Set(std::string_view key, PreferenceType type, Bind bindValue) {
    Use use{upsert};
    BindKey(upsert, key);
    std::string_view typeName = PreferenceTypeName(type);
    sqlite3_bind_text(upsert, 2, typeName.data(), int(typeName.size()), SQLITE_STATIC);
    bindValue(upsert);
    Run(upsert, "set");
  }

  // Calls `read` with the row of `key` when it holds a value of `type`; false otherwise.
  template <typename Read>
  bool Get(std::string_view key, PreferenceType type, Read read) {
    Use use{select};
    BindKey(select, key);
    int code = sqlite3_step(select);
    if (code == SQLITE_DONE) return false;
    if (code != SQLITE_ROW) {
      LogFailure("get");
      return false;
    }
    if (TypeFromName(ColumnText(select, 0)) != type) return false;
    read(select);
    return true;
  }
};

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::OpenMemory(const fs::path& path) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  int code = sqlite3_open_v2(":memory:", &impl->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code == SQLITE_OK && !impl->Setup(false)) return impl;
  // Only an out-of-memory machine gets here; the store then answers defaults and logs each use.
  Log::Error(fmt::format("Save store: an in-memory store could not be made: {}", sqlite3_errmsg(impl->db)));
  return impl;
}

PreferenceStore::Impl::Attempt PreferenceStore::Impl::OpenFile(const fs::path& file, bool create) {
  auto impl = std::make_unique<Impl>();
  impl->path = file;
  impl->persistent = true;
  int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
  int code = sqlite3_open_v2(file.c_str(), &impl->db, flags, nullptr);
  std::optional<OpenFailure> failure;
  if (code != SQLITE_OK)
    failure = OpenFailure{IsFileFault(code), sqlite3_errmsg(impl->db)};
  else
    failure = impl->Setup(!create);
  if (failure) return {nullptr, failure};
  return {std::move(impl), std::nullopt};
}

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::FallBackToMemory(const fs::path& file, std::string_view reason) {
  Log::Error(fmt::format("Save file {} cannot be used ({}); this run keeps the save in memory only.",
                         file.string(), reason));
  auto impl = OpenMemory(file);
  impl->saveProblem = std::string(reason);
  return impl;
}

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::CreateFile(const fs::path& file) {
  Attempt created = OpenFile(file, true);
  if (!created.impl) return FallBackToMemory(file, created.failure->reason);
  return std::move(created.impl);
}

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::ReplaceUnreadable(const fs::path& file, const OpenFailure& failure) {
  std::string renameError;
  auto aside = SetAside(file, renameError);
  if (!aside) return FallBackToMemory(file, failure.reason + "; setting it aside failed: " + renameError);
  Log::Warning(fmt::format("Save file {} is unreadable or corrupt ({}); kept it as {} and started an empty save.",
                           file.string(), failure.reason, aside->string()));
  return CreateFile(file);
}

std::unique_ptr<PreferenceStore::Impl> PreferenceStore::Impl::OpenOnDisk(const fs::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) return FallBackToMemory(file, "creating its folder: " + ec.message());
  // A folder is no save file, and moving someone's folder aside would surprise them.
  if (fs::is_directory(file, ec)) return FallBackToMemory(file, "it is a folder");
  if (!fs::exists(fs::symlink_status(file, ec))) {
    Log::Info(fmt::format("Save file {} not found; created an empty one.", file.string()));
    return CreateFile(file);
  }
  Attempt opened = OpenFile(file, false);
  if (opened.impl) return std::move(opened.impl);
  if (opened.failure->fileAtFault) return ReplaceUnreadable(file, *opened.failure);
  return FallBackToMemory(file, opened.failure->reason);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
  bool inMemory = file.empty() || file == ":memory:";
  auto impl = inMemory ? Impl::OpenMemory({}) : Impl::OpenOnDisk(file);
  return std::unique_ptr<PreferenceStore>(new PreferenceStore(std::move(impl)));
}

PreferenceStore::PreferenceStore(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
PreferenceStore::~PreferenceStore() = default;

bool PreferenceStore::HasKey(std::string_view key) {
  if (!impl_->select) return false;
  Impl::Use use{impl_->select};
  impl_->BindKey(impl_->select, key);
  int code = sqlite3_step(impl_->select);
  if (code != SQLITE_ROW && code != SQLITE_DONE) impl_->LogFailure("has key");
  return code == SQLITE_ROW;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
  if (!impl_->select) return defaultValue;
  int value = defaultValue;
  impl_->Get(key, PreferenceType::Int, [&](sqlite3_stmt* row) {
    value = ColumnInt(row, 1);
    if (sqlite3_int64 stored = sqlite3_column_int64(row, 1); value != stored)
      Log::Warning(fmt::format("Save store: {} holds {}, beyond an int; read as {}.", key, stored, value));
  });
  return value;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
  if (!impl_->select) return defaultValue;
  float value = defaultValue;
  impl_->Get(key, PreferenceType::Float, [&](sqlite3_stmt* row) { value = ColumnFloat(row, 1); });
  return value;
}

std::string PreferenceStore::GetString(std::string_view key, std::string defaultValue) {
  if (!impl_->select) return defaultValue;
  std::string value = std::move(defaultValue);
  impl_->Get(key, PreferenceType::String, [&](sqlite3_stmt* row) { value = ColumnText(row, 1); });
  return value;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
  if (!impl_->upsert) return;
  impl_->Set(key, PreferenceType::Int, [value](sqlite3_stmt* s) { sqlite3_bind_int64(s, 3, value); });
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
  if (!impl_->upsert) return;
  impl_->Set(key, PreferenceType::Float, [value](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, value); });
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
  if (!impl_->upsert) return;
  impl_->Set(key, PreferenceType::String, [value](sqlite3_stmt* s) {
    BindText(s, 3, value);
  });
}

void PreferenceStore::DeleteKey(std::string_view key) {
  if (!impl_->remove) return;
  Impl::Use use{impl_->remove};
  impl_->BindKey(impl_->remove, key);
  impl_->Run(impl_->remove, "delete key");
}

void PreferenceStore::DeleteAll() {
  if (!impl_->removeAll) return;
  Impl::Use use{impl_->removeAll};
  impl_->Run(impl_->removeAll, "delete all");
}

void PreferenceStore::Flush() {
  if (!impl_->persistent) return;
  int code = sqlite3_wal_checkpoint_v2(impl_->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (code != SQLITE_OK) impl_->WriteFailed("flush");
}

std::vector<StoreEntry> PreferenceStore::Entries() {
  std::vector<StoreEntry> entries;
  if (!impl_->list) return entries;
  Impl::Use use{impl_->list};
  int code;
  while ((code = sqlite3_step(impl_->list)) == SQLITE_ROW) {
    auto type = TypeFromName(ColumnText(impl_->list, 1));
    if (!type) continue;
    StoreEntry entry{ColumnText(impl_->list, 0), *type, {}};
    switch (*type) {
      // Ints as stored, even beyond what GetInt answers, so a listing shows what the file holds.
      case PreferenceType::Int: entry.value = std::to_string(sqlite3_column_int64(impl_->list, 2)); break;
      case PreferenceType::Float: entry.value = text::ToText(ColumnFloat(impl_->list, 2)); break;
      case PreferenceType::String: entry.value = ColumnText(impl_->list, 2); break;
    }
    entries.push_back(std::move(entry));
  }
  if (code != SQLITE_DONE) impl_->LogFailure("list entries");
  return entries;
}

std::optional<std::string> PreferenceStore::SaveProblem() const {
  if (impl_->saveProblem.empty()) return std::nullopt;
  return impl_->saveProblem;
}

std::optional<std::vector<StoredRow>> PreferenceStore::ReadRows(const fs::path& file, std::string& error, bool* unmade) {
  if (unmade) *unmade = false;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) {
    error = "there is no save file " + file.string();
    return std::nullopt;
  }
  if (fs::is_directory(file, ec)) {
    error = file.string() + " is a folder, not a save file";
    return std::nullopt;
  }
  // Read-only and without creating anything. A WAL file opened even read-only gets a -wal and
  // -shm made beside it that stay; without a -wal every change is in the main file already,
  // so it is read as immutable, which makes none. With one, its sidecars are used as they are.
  const bool hasLog = fs::exists(WithSuffix(file, "-wal"), ec);
  sqlite3* db = nullptr;
  std::string uri = "file:";
  for (unsigned char c : file.string()) uri += c == '?' || c == '#' || c == '%' ? fmt::format("%{:02X}", c) : std::string(1, char(c));
  uri += hasLog ? "?mode=ro" : "?mode=ro&immutable=1";
  int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  sqlite3_stmt* statement = nullptr;
  if (code == SQLITE_OK) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    code = HasStoreTable(db);
  }
  std::vector<StoredRow> rows;
  // A store killed while it was being made (a 0-byte file, or no table yet) is the empty save
  // that opening it turns into: it is shown as such, not refused.
  if (code == SQLITE_DONE) {
    sqlite3_close_v2(db);
    if (unmade) *unmade = true;
    return rows;
  }
  if (code == SQLITE_ROW) code = sqlite3_prepare_v2(db, kListSql, -1, &statement, nullptr);
  while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    StoredRow row{ColumnText(statement, 0), ColumnText(statement, 1), {}};
    switch (sqlite3_column_type(statement, 2)) {
      case SQLITE_INTEGER: row.value = std::to_string(sqlite3_column_int64(statement, 2)); break;
      case SQLITE_FLOAT: row.value = text::ToText(float(sqlite3_column_double(statement, 2))); break;
      case SQLITE_NULL: row.value = row.type == "float" ? "NaN" : "(null)"; break;
      case SQLITE_BLOB: row.value = BlobText(statement, 2); break;
      default: row.value = ColumnText(statement, 2); break;
    }
    rows.push_back(std::move(row));
    code = SQLITE_OK;
  }
  if (code != SQLITE_DONE) error = file.string() + " cannot be read as a save: " + sqlite3_errmsg(db);
  sqlite3_finalize(statement);
  sqlite3_close_v2(db);
  if (code != SQLITE_DONE) return std::nullopt;
  return rows;
}

const fs::path& PreferenceStore::Path() const { return impl_->path; }
bool PreferenceStore::IsPersistent() const { return impl_->persistent; }

}  // namespace engine
