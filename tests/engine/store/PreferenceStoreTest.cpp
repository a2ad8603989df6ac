/*
 * Checks a key-value store of ints, floats and strings kept in an SQLite file: what it reads back,
 * lists, logs and does with damaged files. A fixture gives each test its own folder and an emptied
 * log, and a helper edits the file through a separate SQLite connection to make states the store's
 * own setters do not. Many tests write through one store, let it go out of scope, then open the
 * same path again or read its rows without a store. That order matters, as the closing scope ends
 * the first store before the file is changed or reopened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <sqlite3.h>

#include "engine/app/Log.h"
#include "engine/store/PreferenceStore.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class PreferenceStoreTest : public testing::Test {
protected:
  // The test name and process id in the path keep tests running at once in separate processes
  // apart. Removing the folder first clears what a killed run with the same id left, and emptying
  // the log lets tests count only their own messages.
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::temp_directory_path() / fmt::format("ragfling-store-{}-{}", info->name(), ::getpid());
    fs::remove_all(folder_);
    Log::ClearCaptured();
  }
  void TearDown() override { fs::remove_all(folder_); }

  // SetUp creates neither folder_ nor "nested", so opening a store here also tests that it makes
  // its folders. A test that writes the file by other means first has to create the parent itself.
  fs::path File() const { return folder_ / "nested" / "save.db"; }
  // Changes the save file as another program (or a hand edit) could, beside the store.
  void ExecuteOnFile(const std::string& sql) const {
    // SQLite creates a missing file here but not a missing folder. A failed ASSERT leaves only
    // this helper, so the calling test would run on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(db);
  }

  fs::path folder_;
};

// Binary mode keeps every byte as it is. A file that cannot be opened reads as an empty string, so
// callers check that it exists where that matters.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(PreferenceStoreTest, EachTypeReadsBackAndAnswersItsDefaultOtherwise) {
  auto store = PreferenceStore::Open(":memory:");
  store->SetInt("coins", -42);
  store->SetFloat("volume", 0.1f);
  store->SetString("name", "拳手 \"one\"");
  store->SetString("empty", "");

  EXPECT_EQ(store->GetInt("coins"), -42);
  EXPECT_EQ(store->GetFloat("volume"), 0.1f);
  EXPECT_EQ(store->GetString("name"), "拳手 \"one\"");
  EXPECT_TRUE(store->HasKey("empty"));
  // The default "d" tells a stored empty string from a missing key, which would answer "d".
  EXPECT_EQ(store->GetString("empty", "d"), "");

  // Missing keys and keys holding another type give the default.
  for (const char* key : {"absent", "name", "volume"}) EXPECT_EQ(store->GetInt(key, 7), 7) << key;
  // Numbers are not converted between types: the int -42 under "coins" read as a float gives 1.5,
  // not -42.
  for (const char* key : {"absent", "coins", "name"}) EXPECT_EQ(store->GetFloat(key, 1.5f), 1.5f) << key;
  for (const char* key : {"absent", "coins", "volume"}) EXPECT_EQ(store->GetString(key, "d"), "d") << key;
  EXPECT_EQ(store->GetInt("absent"), 0);
  EXPECT_EQ(store->GetFloat("absent"), 0.0f);
  EXPECT_EQ(store->GetString("absent"), "");
  EXPECT_FALSE(store->HasKey("absent"));
}

// A default string_view has a null data pointer, and SQLite binds a null text pointer as NULL.
// Both key and value must still arrive as empty text.
TEST_F(PreferenceStoreTest, EmptyViewsThatPointNowhereAreEmptyTexts) {
  auto store = PreferenceStore::Open(File());
  store->SetInt(std::string_view{}, 5);
  store->SetString("blank", std::string_view{});
  EXPECT_EQ(store->GetInt(""), 5);
  EXPECT_TRUE(store->HasKey(std::string_view{}));
  EXPECT_FALSE(store->SaveProblem()) << *store->SaveProblem();
  store->Flush();
  std::string error;
  auto rows = PreferenceStore::ReadRows(File(), error);
  ASSERT_TRUE(rows) << error;
  ASSERT_EQ(rows->size(), 2u);
  // Rows come sorted by key, so the empty key is row 0 and "blank" is row 1.
  EXPECT_EQ((*rows)[1].key, "blank");
  EXPECT_EQ((*rows)[1].value, "") << "an empty string, not a missing value";
}

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
  auto store = PreferenceStore::Open("");
  store->SetInt("level", 3);
  store->SetString("level", "three");
  // A key has one row whatever its type, so the string takes the int's place and the int read
  // falls back to -1.
  EXPECT_EQ(store->GetInt("level", -1), -1);
  EXPECT_EQ(store->GetString("level"), "three");
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].type, PreferenceType::String);
}

TEST_F(PreferenceStoreTest, DeleteRemovesOneKeyOrAll) {
  auto store = PreferenceStore::Open("");
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->SetFloat("c", 3);

  store->DeleteKey("b");
  // Deleting a key that does not exist must leave the others alone.
  store->DeleteKey("never set");
  EXPECT_TRUE(store->HasKey("a"));
  EXPECT_FALSE(store->HasKey("b"));
  EXPECT_EQ(store->GetInt("b", -1), -1);

  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->Entries().empty());
}

TEST_F(PreferenceStoreTest, ValuesSurviveReopenAndListAsText) {
  {
    auto store = PreferenceStore::Open(File());
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(Log::Contains("not found")) << "a missing file is reported";
    store->SetInt("b.coins", 120);
    store->SetFloat("a.volume", 2.5f);
    store->SetString("c.name", "Ragdoll");
    store->Flush();
    // Set after the Flush on purpose: the value must reach the file without another explicit call
    // before the store goes out of scope.
    store->SetInt("d.after-flush", 9);
  }
  Log::ClearCaptured();
  auto store = PreferenceStore::Open(File());
  // The first open reported a missing file; opening an existing good one must log nothing.
  EXPECT_TRUE(Log::Captured().empty());
  EXPECT_EQ(store->Path(), File());

  auto entries = store->Entries();
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::tuple<std::string, PreferenceType, std::string>> listed;
  for (const auto& e : entries) listed.emplace_back(e.key, e.type, e.value);
  // The keys were set in the order b, a, c, d, so this also checks that entries are listed by key.
  EXPECT_EQ(listed, (decltype(listed){{"a.volume", PreferenceType::Float, "2.5"},
                                      {"b.coins", PreferenceType::Int, "120"},
                                      {"c.name", PreferenceType::String, "Ragdoll"},
                                      {"d.after-flush", PreferenceType::Int, "9"}}));
}

// A hand-edited save can hold any 64-bit integer: the listing shows it as stored, and reading
// it as an int clamps it and says so.
TEST_F(PreferenceStoreTest, AnIntBeyondAnIntIsListedAsStoredAndReadClampedWithAWarning) {
  struct Case {
    long long stored;
    int read;
  };
  // These are both ends of the 64-bit range, the first value past the int maximum, and -5, which
  // fits and must not warn. The minimum is written as a subtraction because its digits alone
  // overflow a long long before the minus sign applies.
  const Case cases[] = {{9223372036854775807LL, 2147483647},
                        {-9223372036854775807LL - 1, -2147483647 - 1},
                        {2147483648LL, 2147483647},
                        {-5, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The temporary store is destroyed at the end of this statement, before the file is edited.
    // Setting 0 also puts the row back in range after the previous round.
    PreferenceStore::Open(File())->SetInt("gold", 0);
    ExecuteOnFile(fmt::format("UPDATE preferences SET value = {} WHERE key = 'gold'", c.stored));

    Log::ClearCaptured();
    auto store = PreferenceStore::Open(File());
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].value, std::to_string(c.stored));
    EXPECT_EQ(store->GetInt("gold"), c.read);
    // The warning must appear exactly when clamping changed the value, so the -5 case checks that
    // it stays absent.
    EXPECT_EQ(Log::Contains("gold holds " + std::to_string(c.stored) + ", beyond an int"), c.stored != c.read);
  }
}

// What the store keeps at the edges of its types: the whole int range, values a hand-edited
// file holds beyond it (read back clamped, and listed as stored), and the non-finite floats.
TEST_F(PreferenceStoreTest, IntsAtAndPastTheirRangeAndNonFiniteFloatsReadBackAndList) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  constexpr float kInf = std::numeric_limits<float>::infinity();
  {
    auto store = PreferenceStore::Open(File());
    store->SetInt("i.max", kMax);
    store->SetInt("i.min", kMin);
    // SQLite stores a bound NaN as NULL, so NaN needs care to survive. Reading it later with
    // default 1.0 shows that it was kept and not taken for a missing value.
    store->SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("f.inf", kInf);
    store->SetFloat("f.-inf", -kInf);
    store->SetFloat("f.max", std::numeric_limits<float>::max());
  }
  {
    // As another program (or a hand edit) could leave it.
    ExecuteOnFile("INSERT INTO preferences (key, type, value) VALUES "
                  "('i.big', 'int', 4294967301), ('i.-big', 'int', -1099511627776)");
  }
  auto store = PreferenceStore::Open(File());
  EXPECT_EQ(store->GetInt("i.max"), kMax);
  EXPECT_EQ(store->GetInt("i.min"), kMin);
  // The big values are chosen so that cutting to 32 bits would show: 4294967301 is 2^32 + 5 and
  // would become 5, and -1099511627776 is -2^40 and would become 0. Clamping gives the int limits
  // instead.
  EXPECT_EQ(store->GetInt("i.big"), kMax);
  EXPECT_EQ(store->GetInt("i.-big"), kMin);
  EXPECT_TRUE(std::isnan(store->GetFloat("f.nan", 1.0f)));
  EXPECT_EQ(store->GetFloat("f.inf"), kInf);
  EXPECT_EQ(store->GetFloat("f.-inf"), -kInf);
  EXPECT_EQ(store->GetFloat("f.max"), std::numeric_limits<float>::max());

  std::map<std::string, std::string> listed;
  for (const auto& e : store->Entries()) listed[e.key] = e.value;
  EXPECT_EQ(listed, (std::map<std::string, std::string>{{"f.-inf", "-inf"},
                                                         {"f.inf", "inf"},
                                                         {"f.max", "3.4028235e+38"},
                                                         {"f.nan", "nan"},
                                                         {"i.-big", "-1099511627776"},
                                                         {"i.big", "4294967301"},
                                                         {"i.max", "2147483647"},
                                                         {"i.min", "-2147483648"}}));
}

TEST_F(PreferenceStoreTest, AValueSurvivesAProcessKilledRightAfterTheSet) {
  fs::create_directories(File().parent_path());
  // The child opens its own store after the fork, since an SQLite connection must not be carried
  // across one.
  pid_t child = ::fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = PreferenceStore::Open(File());
    store->SetInt("coins", 1);
    store->SetString("coins", "last write wins");
    // SIGKILL cannot be caught, so no destructor or flush runs in the child. Whatever the parent
    // reads was already handed to the system when SetString returned; this does not test a power
    // loss.
    std::raise(SIGKILL);
    ::_exit(1);
  }
  int status = 0;
  // Waiting makes sure the child is gone before the file is opened again, and the signal check
  // rules out a child that ended some other way.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  auto store = PreferenceStore::Open(File());
  EXPECT_EQ(store->GetString("coins"), "last write wins");
}

TEST_F(PreferenceStoreTest, AGarbageFileIsSetAsideAndAFreshStoreTakesItsPlace) {
  fs::create_directories(File().parent_path());
  std::string garbage;
  uint32_t x = 0x12345678;
  // The unsigned product wraps, which is well defined, and the top byte of each step is kept. The
  // fixed seed gives the same 8192 bytes on every run.
  for (int i = 0; i < 8192; ++i) garbage += char((x = x * 1664525u + 1013904223u) >> 24);

  // Twice: the second set-aside takes the next free name and leaves the first untouched.
  for (int n = 1; n <= 2; ++n) {
    { std::ofstream(File(), std::ios::binary) << garbage; }
    // The block above closes the stream, so the bytes are on file before Open. In round two they
    // overwrite the working store that round one left.
    Log::ClearCaptured();
    auto store = PreferenceStore::Open(File());
    fs::path aside = File().string() + ".corrupt-" + std::to_string(n);

    ASSERT_TRUE(fs::exists(aside)) << aside;
    EXPECT_EQ(ReadBytes(aside), garbage);
    // Exactly one message is allowed, a warning that names both the save file and the place it was
    // moved to.
    ASSERT_EQ(Log::Captured().size(), 1u);
    EXPECT_EQ(Log::Captured()[0].severity, LogSeverity::Warning);
    EXPECT_TRUE(Log::Contains(File().string()));
    EXPECT_TRUE(Log::Contains(aside.string()));

    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->Entries().empty());
    store->SetInt("coins", n);
    EXPECT_EQ(store->GetInt("coins"), n);
  }
  EXPECT_EQ(ReadBytes(File().string() + ".corrupt-1"), garbage);
  // Round two's store replaced the garbage, so its 2 is found, not the 1 from round one.
  EXPECT_EQ(PreferenceStore::Open(File())->GetInt("coins"), 2);
}


std::set<fs::path> FilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  std::error_code ec;
  // With the error code overload a folder that cannot be read gives an empty set instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, ec)) files.insert(entry.path().filename());
  return files;
}

// A listing reads what the file holds, rows the store does not understand included, and
// leaves the folder as it found it.
TEST_F(PreferenceStoreTest, ReadingRowsShowsEveryRowAndCreatesNothing) {
  {
    auto store = PreferenceStore::Open(File());
    store->SetInt("coins", 12);
    store->SetString("name", "Bo");
  }
  // Three rows the setters do not write: a blob under an unknown type, a NULL marked as int, and
  // an int under a misspelt type. Each must be shown as it stands, not dropped or replaced by a
  // default.
  ExecuteOnFile("INSERT INTO preferences VALUES ('blob', 'bytes', x'00ff'), ('none', 'int', NULL), "
                "('typo', 'integer', 7)");
  // Taken after the edit, so the comparison below catches anything the reading itself adds or
  // removes.
  const auto before = FilesIn(File().parent_path());

  std::string error;
  auto rows = PreferenceStore::ReadRows(File(), error);
  ASSERT_TRUE(rows) << error;
  std::vector<std::string> shown;
  for (const auto& r : *rows) shown.push_back(r.key + " (" + r.type + ") = " + r.value);
  EXPECT_EQ(shown, (std::vector<std::string>{"blob (bytes) = x'00ff'", "coins (int) = 12", "name (string) = Bo",
                                             "none (int) = (null)", "typo (integer) = 7"}));
  EXPECT_EQ(FilesIn(File().parent_path()), before);

  struct Case {
    fs::path file;
    const char* says;
  };
  { std::ofstream(folder_ / "garbage.db") << "not a database at all, not even close to one"; }
  const Case refused[] = {{folder_ / "missing" / "save.db", "there is no save file"},
                          {folder_ / "garbage.db", "cannot be read as a save"},
                          {File().parent_path(), "is a folder"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(PreferenceStore::ReadRows(c.file, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  // Reading a missing path must not create its folder on the way to the error.
  EXPECT_FALSE(fs::exists(folder_ / "missing"));
}

// A store killed while it was being made left a 0-byte file or a database without its table:
// the listing shows the empty save the store makes of it, and creates nothing.
TEST_F(PreferenceStoreTest, AFileThatHoldsNoStoreYetReadsAsAnEmptySave) {
  const std::function<void()> unmade[] = {
      [&] { std::ofstream{File()}; },
      [&] { ExecuteOnFile("CREATE TABLE half_made (x)"); },
  };
  for (size_t i = 0; i < std::size(unmade); ++i) {
    SCOPED_TRACE(i);
    // The previous round ended with a working store in this folder, so each round starts again
    // from nothing.
    fs::remove_all(folder_);
    fs::create_directories(File().parent_path());
    unmade[i]();
    const auto before = FilesIn(File().parent_path());
    std::string error;
    bool empty = false;
    // The third argument tells a file with no store in it from a save that merely has no rows.
    auto rows = PreferenceStore::ReadRows(File(), error, &empty);
    ASSERT_TRUE(rows) << error;
    EXPECT_TRUE(rows->empty());
    EXPECT_TRUE(empty);
    EXPECT_EQ(FilesIn(File().parent_path()), before);

    PreferenceStore::Open(File())->SetInt("coins", 3);
    rows = PreferenceStore::ReadRows(File(), error, &empty);
    ASSERT_TRUE(rows) << error;
    EXPECT_EQ(rows->size(), 1u);
    // The flag was left true by the first read, so ReadRows has to write it back to false for a
    // real save.
    EXPECT_FALSE(empty) << "the store opened on it made it a save";
  }
}

// A write that cannot reach the file is kept as the store's save problem and logged once,
// however many writes fail after it; a store that could not open its file has one from the start.
TEST_F(PreferenceStoreTest, FailedWritesAreRecordedOnceAndAFileThatCannotBeUsedIsAProblemFromTheStart) {
  auto store = PreferenceStore::Open(File());
  store->SetInt("coins", 1);
  EXPECT_FALSE(store->SaveProblem());

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // The second connection holds the exclusive lock, so both SetInt calls below are refused by
  // SQLite as locked.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  // Drops the messages from opening the store, so the count of one below covers just the two
  // failed writes.
  Log::ClearCaptured();
  store->SetInt("coins", 2);
  store->SetInt("coins", 3);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The lock is gone by now, yet the problem must still be reported, as the refused values 2 and 3
  // were never saved.
  ASSERT_TRUE(store->SaveProblem());
  EXPECT_NE(store->SaveProblem()->find("locked"), std::string::npos) << *store->SaveProblem();
  EXPECT_EQ(Log::Captured().size(), 1u);
  EXPECT_EQ(store->GetInt("coins"), 1) << "what was saved before is kept";

  { std::ofstream(folder_ / "plain") << "a file where a folder should be"; }
  // "plain" is a file, so the folder for save.db cannot be made. Open still returns a store, which
  // carries the reason.
  auto blocked = PreferenceStore::Open(folder_ / "plain" / "save.db");
  ASSERT_TRUE(blocked->SaveProblem());
  EXPECT_NE(blocked->SaveProblem()->find("creating its folder"), std::string::npos) << *blocked->SaveProblem();
  EXPECT_FALSE(PreferenceStore::Open(":memory:")->SaveProblem());
}

}  // namespace
}  // namespace engine
