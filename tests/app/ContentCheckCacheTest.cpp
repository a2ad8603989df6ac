/*
 * Checks that a content folder's fingerprint changes with an edit and that a cache holds only a
 * fingerprint it was given. The fixture writes a small folder, and its cases edit that same folder
 * one after another. Each round remembers the current fingerprint, makes one change and expects
 * the new fingerprint to be unknown.
 */
#include "app/ContentCheckCache.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A content folder of the test's own; fingerprints are taken "later", as a start a while
// after the files were written would take them.
class ContentCheckCacheTest : public testing::Test {
public:
  ContentCheckCacheTest() {
    fs::create_directories(root / "templates");
    Write("boot.json", R"({ "objects": [] })");
    Write("templates/A.json", R"({ "name": "A" })");
  }
  ~ContentCheckCacheTest() override { fs::remove_all(base); }

  void Write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
  // Moves the clock 60 seconds ahead so that files written just now count as settled; with the
  // default time Fingerprint gives none for them. A missing fingerprint fails the test and becomes
  // "".
  std::string Later() const {
    auto print = app::ContentCheckCache::Fingerprint(root, std::time(nullptr) + 60);
    EXPECT_TRUE(print);
    return print.value_or("");
  }

  // Must stay declared before root and cache, which are built from it. The cache lies beside the
  // content, not in it, so remembering does not alter what is fingerprinted.
  fs::path base = fs::temp_directory_path() / ("ragfling-check-cache-" + std::to_string(::getpid()));
  fs::path root = base / "content";
  app::ContentCheckCache cache{base / "cache" / "content-check"};
};

// Each change a content editor can make gives another fingerprint, so the next start checks
// everything again.
TEST_F(ContentCheckCacheTest, AnyChangeToTheContentFolderIsNoticed) {
  struct Case {
    const char* what;
    void (*change)(ContentCheckCacheTest&);
  };
  // The order matters: the removal deletes the C.json that the case before it added.
  const Case cases[] = {
      {"a file edited to another size", [](ContentCheckCacheTest& t) { t.Write("boot.json", R"({ "objects": [ ] })"); }},
      {"a file edited to the same size",
       [](ContentCheckCacheTest& t) {
         t.Write("templates/A.json", R"({ "name": "B" })");
         fs::last_write_time(t.root / "templates/A.json", fs::last_write_time(t.root / "templates/A.json") + std::chrono::seconds(5));
       }},
      {"a file added", [](ContentCheckCacheTest& t) { t.Write("templates/C.json", "{}"); }},
      {"a file removed", [](ContentCheckCacheTest& t) { fs::remove(t.root / "templates/C.json"); }},
      {"a file replaced by another", [](ContentCheckCacheTest& t) {
         // The first case left this very text in boot.json, so neither size nor content gives the
         // swap away.
         t.Write("boot.json.new", R"({ "objects": [ ] })");
         fs::rename(t.root / "boot.json.new", t.root / "boot.json");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = Later();
    cache.Remember(before);
    ASSERT_TRUE(cache.Holds(before));
    EXPECT_EQ(Later(), before) << "nothing changed yet";
    c.change(*this);
    EXPECT_FALSE(cache.Holds(Later()));
  }
}

TEST_F(ContentCheckCacheTest, AFolderJustChangedOrACacheNowhereIsNeverTakenAsChecked) {
  EXPECT_FALSE(app::ContentCheckCache::Fingerprint(root)) << "files written a moment ago may change within the same tick";
  const app::ContentCheckCache nowhere{fs::path()};
  nowhere.Remember(Later());
  EXPECT_FALSE(nowhere.Holds(Later()));
  EXPECT_FALSE(cache.Holds(Later())) << "nothing remembered yet";
}

}  // namespace
