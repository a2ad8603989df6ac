/*
 * Checks the CSV loader by writing small table files into a temporary content folder, loading them
 * by name and comparing header, rows and log. The fixture's Load writes, loads and looks up in one
 * step, while tests that expect a refusal or a second load call LoadTable themselves. ExpectLog
 * compares the whole captured log and then empties it, so each expectation covers just the entries
 * since the last clearing. Several tests load a table named "t" with different text; as a name can
 * be loaded only once, they rely on the loader starting without tables.
 */
#include "kit/storage/CSVLoader.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "kit/KitTestSupport.h"

using KestGameKit::CSVTable::CSVLoader;
using KestGameKit::CSVTable::CSVTable;
using engine::LogEntry;
using engine::LogSeverity;

namespace {

// Table files written into a content folder of the test's own.
class CSVLoaderTest : public testing::Test {
protected:
  // The content root must point at the test's own folder before the first load. The folder already
  // exists here, since members are built before SetUp runs.
  void SetUp() override {
    engine::Application::SetDevelopmentBuild(true);
    engine::Resources::SetContentRoot(content.Path());
  }
  // The content root outlives the fixture, so it is set back for later tests in the same process.
  // This happens before the content member is destroyed.
  void TearDown() override { engine::Resources::SetContentRoot(RAGFLING_CONTENT_DIR); }

  // Binary mode keeps the line ends as given, which the line end tests depend on. The temporary
  // stream closes at the end of its statement, so the text is on disk before a load follows. An
  // existing file of that name is overwritten.
  void Write(const std::string& fileName, std::string_view text) {
    std::filesystem::create_directories(content.Path() / "Tables");
    std::ofstream(content.Path() / "Tables" / (fileName + ".csv"), std::ios::binary) << text;
  }
  // The answer is null when the load is refused. For a name that is already loaded it is the
  // earlier table, not one made from the new text.
  const CSVTable* Load(const std::string& fileName, std::string_view text) {
    Write(fileName, text);
    loader.LoadTable("Tables", fileName);
    return loader.Table(fileName);
  }
  // The comparison is exact: an extra entry, a missing one or another order fails it.
  void ExpectLog(std::vector<LogEntry> expected) {
    EXPECT_EQ(engine::Log::Captured(), expected);
    engine::Log::ClearCaptured();
  }

  // Members are initialized in this order, so the runtime exists before the loader's instance is
  // asked for.
  engine::Runtime rt;
  kittest::TempFolder content;
  CSVLoader& loader = *CSVLoader::Instance();
};

// A row's key is the text of its "*" cells joined without a separator. With id and lv marked, the
// row 3,MeleeSoldier,2 gets the key "32", and the number 32 finds the same row.
TEST_F(CSVLoaderTest, RowsAreKeyedByTheirKeyCellsInColumnOrder) {
  const CSVTable* units = Load("units", "*id,name,*lv\n3,MeleeSoldier,2\n4,Archer,1\n");
  ASSERT_NE(units, nullptr);
  EXPECT_EQ(units->name, "units");
  EXPECT_EQ(units->path, "Tables");
  EXPECT_EQ(units->header, (std::vector<std::string>{"id", "name", "lv"}));
  // The last row is 4,Archer,1, so its key cells "4" and "1" join to "41".
  EXPECT_EQ(units->lastLineKey, "41");
  const CSVTable::Line expected = {{"id", "3"}, {"name", "MeleeSoldier"}, {"lv", "2"}};
  EXPECT_EQ(units->GetLine("32"), expected);
  EXPECT_EQ(units->GetLine(32), expected);
  EXPECT_EQ(units->GetLastLine()->at("name"), "Archer");
  EXPECT_TRUE(engine::Log::Captured().empty());

  // Cells are taken as they are: no quoting, no trimming; every "*" of a key column goes.
  const CSVTable* raw = Load("raw", "*a,**b*,c*\n1,2, \"x\" \n");
  // Only a leading "*" marks a key column: "**b*" does and becomes "b", but "c*" does not and
  // keeps its star. The key is therefore "1" and "2" joined, which the number 12 finds.
  EXPECT_EQ(raw->header, (std::vector<std::string>{"a", "b", "c*"}));
  EXPECT_EQ(raw->GetLine(12)->at("c*"), " \"x\" ");
}

// The four texts hold the same two rows with LF, CRLF, lone CR without a final line end, and a mix
// with comments and blank lines.
TEST_F(CSVLoaderTest, LineEndsBlankLinesAndLeadingCommentsDoNotChangeTheRows) {
  const char* texts[] = {
      "*a,*b,c\n1,2,x\n3,4,y\n",
      "*a,*b,c\r\n1,2,x\r\n3,4,y\r\n",
      "*a,*b,c\r1,2,x\r3,4,y",
      "## units\n\n##more\r\n*a,*b,c\n\n\n1,2,x\r\n\r\n3,4,y\n\n",
  };
  // Each text gets a name of its own, t0 to t3, because a loaded name would keep its first table.
  for (size_t i = 0; i < std::size(texts); ++i) {
    const CSVTable* table = Load("t" + std::to_string(i), texts[i]);
    ASSERT_NE(table, nullptr) << i;
    EXPECT_EQ(table->header, (std::vector<std::string>{"a", "b", "c"})) << i;
    EXPECT_EQ(table->contentDict.size(), 2u) << i;
    EXPECT_EQ(table->GetLine("12")->at("c"), "x") << i;
    EXPECT_EQ(table->GetLine("34")->at("c"), "y") << i;
  }
  // The empty log shows that blank lines are skipped, not reported as rows with too few cells.
  EXPECT_TRUE(engine::Log::Captured().empty());
}

// Lines starting with "##" are skipped only ahead of the header. Below it such a line is a row,
// here with the key "##x".
TEST_F(CSVLoaderTest, CommentMarkAfterTheHeaderIsData) {
  const CSVTable* table = Load("t", "*id,name\n##x,y\n");
  EXPECT_EQ(table->GetLine("##x")->at("name"), "y");
}

// The row 1,c is logged and dropped. It does not move lastLineKey either, which stays at "2" from
// the last row accepted.
TEST_F(CSVLoaderTest, DuplicateKeyKeepsTheFirstRow) {
  const CSVTable* table = Load("t", "*id,name\n1,a\n2,b\n1,c\n");
  ExpectLog({{LogSeverity::Error, "报错键值==》1,报错数据==>1,c"}});
  EXPECT_EQ(table->GetLine(1)->at("name"), "a");
  EXPECT_EQ(table->lastLineKey, "2");
}

// No column starts with "*", so no row can get a key. The table is still registered with its
// header, and callers get an empty table, not null.
TEST_F(CSVLoaderTest, HeaderWithoutKeyColumnGivesATableWithoutRows) {
  const CSVTable* table = Load("t", "id,name\n1,a\n");
  ExpectLog({{LogSeverity::Error, "Table t 的键值不存在！请检查 Resource/Tables/t.csv"}});
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->header, (std::vector<std::string>{"id", "name"}));
  EXPECT_TRUE(table->contentDict.empty());
}

// A failed table lookup logs one of two messages, depending on whether no table is loaded at all
// or just not the one asked for.
TEST_F(CSVLoaderTest, QueriesForTablesAndRowsThatAreNotThere) {
  EXPECT_EQ(loader.Table("units"), nullptr);
  ExpectLog({{LogSeverity::Info, "当前未载入任何表格"}});

  const CSVTable* units = Load("units", "*id,name\n1,a\n");
  EXPECT_EQ(loader.Table("items"), nullptr);
  ExpectLog({{LogSeverity::Info, "当前未载入 items 表格"}});

  // The text and the number form of the query each log the same error, hence two equal entries
  // below.
  EXPECT_FALSE(units->GetLine("9"));
  EXPECT_FALSE(units->GetLine(9));
  const LogEntry missing{LogSeverity::Error, "units 表中不存在 9 数据！"};
  ExpectLog({missing, missing});
}

// In the last case the names clash only once the star is removed: "*id" and "id" both become "id".
TEST_F(CSVLoaderTest, FilesTheLoaderCannotServeAreRefusedWithAnError) {
  struct Case {
    const char* fileName;
    const char* text;  // null: no file at all
    const char* error;
  };
  const Case cases[] = {
      {"absent", nullptr, "Table absent 的资源不存在！请检查 Resource/Tables/absent.csv"},
      {"twice", "*id,name,name\n1,a,b\n", "Table twice 存在同名列 name！请检查 Resource/Tables/twice.csv"},
      {"marked", "*id,id\n1,2\n", "Table marked 存在同名列 id！请检查 Resource/Tables/marked.csv"},
  };
  for (const Case& c : cases) {
    if (c.text) Write(c.fileName, c.text);
    loader.LoadTable("Tables", c.fileName);
    ExpectLog({{LogSeverity::Error, c.error}});
  }
  // With another table loaded, a null answer below means that this name was not registered, not
  // that the loader is empty.
  Load("other", "*id\n1\n");
  for (const Case& c : cases) EXPECT_EQ(loader.Table(c.fileName), nullptr) << c.fileName;
}

TEST_F(CSVLoaderTest, TablesAreReadFromTheContentFolderOnly) {
  // A table in the content folder itself, and one beside the folder that no name may reach.
  std::ofstream(content.Path() / "top.csv", std::ios::binary) << "*id,name\n1,top\n";
  // The folder lies beside the content folder and its path begins with the same characters, so
  // comparing path texts by prefix would wrongly count it as inside.
  const std::filesystem::path outside = content.Path().string() + "-outside";
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "secret.csv", std::ios::binary) << "*id,name\n1,secret\n";
  Write("inner", "*id,name\n1,inner\n");

  loader.LoadTable("", "top");
  ASSERT_NE(loader.Table("top"), nullptr);
  EXPECT_EQ(loader.Table("top")->GetLine(1)->at("name"), "top");
  engine::Log::ClearCaptured();

  // Seen from the content folder, this climbs one level and enters the outside folder.
  const std::string up = "../" + outside.filename().string();
  // Absolute paths and climbing ones are tried both as path and as file name; the fourth entry
  // climbs once more because it starts in Tables. The last entry would lead back to an existing
  // table inside the folder, yet is refused too.
  const std::pair<std::string, std::string> refused[] = {
      {outside.string(), "secret"},
      {"", outside.string() + "/secret"},
      {up, "secret"},
      {"Tables", "../" + up + "/secret"},
      {"Tables/../Tables", "inner"},
  };
  for (const auto& [path, fileName] : refused) {
    loader.LoadTable(path, fileName);
    EXPECT_EQ(loader.Table(fileName), nullptr) << path << " " << fileName;
    // The lookup above logs an entry of its own after the refusal, so only the first entry is
    // compared. The assertion keeps front() from being called on an empty log.
    ASSERT_FALSE(engine::Log::Captured().empty());
    EXPECT_EQ(engine::Log::Captured().front().text,
              "Table " + fileName + " 的路径不在资源目录内！请检查 Resource/" + path + "/" + fileName + ".csv");
    engine::Log::ClearCaptured();
  }
  // The outside folder is not part of the content folder, so the test removes it itself.
  std::filesystem::remove_all(outside);
}

// The refused load leaves the table object in place, so pointers handed out earlier stay valid and
// show the old row, although the file has changed.
TEST_F(CSVLoaderTest, SecondLoadOfANameKeepsTheFirstTable) {
  const CSVTable* first = Load("t", "*id,name\n1,a\n");
  Write("t", "*id,name\n1,changed\n");
  loader.LoadTable("Tables", "t");
  ExpectLog({{LogSeverity::Error, "Table t 已载入，不能重复载入！请检查 Resource/Tables/t.csv"}});
  EXPECT_EQ(loader.Table("t"), first);
  EXPECT_EQ(first->GetLine(1)->at("name"), "a");
}

// The header has three columns, so "1,a" with two cells and "2" with one are each logged and
// skipped. The load goes on, and only 3,c,1 is stored.
TEST_F(CSVLoaderTest, RowShorterThanTheHeaderIsLeftOut) {
  const CSVTable* table = Load("t", "*id,name,*lv\n1,a\n2\n3,c,1\n");
  ExpectLog({{LogSeverity::Error, "Table t 的数据列数少于表头！报错数据==>1,a"},
             {LogSeverity::Error, "Table t 的数据列数少于表头！报错数据==>2"}});
  EXPECT_EQ(table->contentDict.size(), 1u);
  EXPECT_EQ(table->GetLastLine()->at("name"), "c");
}

// contentDict stores all five cells, the empty one included, while GetLine pairs cells with header
// names and so stops after two. Surplus cells are not logged.
TEST_F(CSVLoaderTest, RowLongerThanTheHeaderKeepsItsCellsButItsLineHasOnlyTheHeaderColumns) {
  const CSVTable* table = Load("t", "*id,name\n1,a,extra,,more\n2,b\n");
  EXPECT_TRUE(engine::Log::Captured().empty());
  EXPECT_EQ(table->contentDict.at("1"), (std::vector<std::string>{"1", "a", "extra", "", "more"}));
  const CSVTable::Line expected = {{"id", "1"}, {"name", "a"}};
  EXPECT_EQ(table->GetLine(1), expected);
  EXPECT_EQ(table->GetLastLine()->at("name"), "b");
}

// Once the blank line and the comment are skipped, nothing is left to serve as header. The result
// is the same error as for a header without "*", and a table that is registered but empty.
TEST_F(CSVLoaderTest, EmptyFileIsATableWithoutKeyColumn) {
  const CSVTable* table = Load("t", "\r\n## only a comment\n");
  ExpectLog({{LogSeverity::Error, "Table t 的键值不存在！请检查 Resource/Tables/t.csv"}});
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->header.empty());
}

}  // namespace
