/*
 * Checks the saver that copies named texts between getters, an in-memory data map and the
 * preference store, where each key is the item name followed by the saver's version. Saving calls
 * the getters and fills both map and store; reading copies from the store into the map, which the
 * typed readers then parse. The tests tell the two places apart by looking at SaveData() and Prefs
 * separately. Most use a fixture with two registered items and a temporary store, and the list
 * helpers are tested without a saver.
 */
#include "kit/storage/GlobalDataSaver.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "kit/KitTestSupport.h"

using engine::LogEntry;
using engine::LogSeverity;
using engine::Prefs;

namespace {

using kittest::Fruit;

// A saver for version "_v2" on a real save file, with the items gold ("100") and lv.
class GlobalDataSaverTest : public testing::Test {
protected:
  void SetUp() override {
    engine::Application::SetDevelopmentBuild(true);
    // The getter is called at save time, not at registration, so a test can change gold and save
    // again to store the new value.
    saver.RegisterDataItem("gold", [this] { return gold; });
    saver.RegisterDataItem("lv", [] { return GlobalDataSaver::BuildString(std::vector<int>{3, 0, 12}); });
  }
  void ExpectLog(std::vector<LogEntry> expected) {
    EXPECT_EQ(engine::Log::Captured(), expected);
    engine::Log::ClearCaptured();
  }

  engine::Runtime rt;
  // Declared ahead of the saver, the temporary store is set up before the saver is built and
  // outlives it.
  kittest::TempPrefs prefs;
  GlobalDataSaver saver{"_v2"};
  std::string gold = "100";
};

// This test does without the fixture, whose own saver would already be the instance.
TEST(GlobalDataSaverInstance, IsTheFirstSaverMadeAndNoneOnceItIsGone) {
  engine::Runtime rt;
  engine::Application::SetDevelopmentBuild(true);
  EXPECT_EQ(GlobalDataSaver::Instance(), nullptr);
  EXPECT_EQ(engine::Log::Captured(),
            (std::vector<LogEntry>{{LogSeverity::Error, "GlobalDataSaver 未创建！请查看LevelManager！"}}));
  {
    GlobalDataSaver first("_v1");
    // A second saver does not replace the first as the instance. At the end of the block second is
    // destroyed before first, and after that no instance is left.
    GlobalDataSaver second("_v2");
    EXPECT_EQ(GlobalDataSaver::Instance(), &first);
  }
  EXPECT_EQ(GlobalDataSaver::Instance(), nullptr);
}

TEST_F(GlobalDataSaverTest, DuplicateRegistrationsAreRefusedKeepingTheFirst) {
  EXPECT_FALSE(saver.RegisterDataItem("gold", [] { return std::string("other"); }));
  EXPECT_TRUE(saver.RegisterIgnorItem("skip"));
  EXPECT_FALSE(saver.RegisterIgnorItem("skip"));
  ExpectLog({{LogSeverity::Warning, "gold 存在同名数据项!"},
             {LogSeverity::Warning, "当前忽略列表中存在 skip,不能重复存储!"}});
  // Saving shows which getter was kept: "100" comes from the fixture's getter, not from the
  // refused one.
  saver.SaveDataToStore("gold");
  EXPECT_EQ(saver.GetStringData("gold"), "100");
}

// Saving everything skips ignored items in both the map and the store, and logs nothing. Saving
// one item by name does log.
TEST_F(GlobalDataSaverTest, SaveAllWritesEveryItemNotIgnoredToTheSaveFile) {
  saver.RegisterIgnorItem("lv");
  EXPECT_TRUE(saver.SaveDataToStore());
  EXPECT_TRUE(engine::Log::Captured().empty());
  EXPECT_EQ(saver.SaveData().at("gold"), "100");
  EXPECT_EQ(saver.SaveData().count("lv"), 0u);

  // The store is opened again so that the checks below do not rest on values set before.
  prefs.Reopen();
  EXPECT_EQ(Prefs::GetString("gold_v2"), "100");
  EXPECT_FALSE(Prefs::HasKey("lv_v2"));

  // The ignore list is not consulted for one item.
  EXPECT_TRUE(saver.SaveDataToStore("lv"));
  ExpectLog({{LogSeverity::Info, "SaveDataSuccess==lv_v2==>[3,0,12]"}});
  // With the ignore list cleared, saving calls the gold getter again and overwrites the stored
  // "100" with "250".
  saver.ClearIgnoreItem();
  gold = "250";
  saver.SaveDataToStore();
  EXPECT_EQ(Prefs::GetString("gold_v2"), "250");
}

// Items are saved in the order gold, lv, broken, after. The exception reaches the caller, the two
// items already written stay in the store, and the item behind the failing one is not reached.
TEST_F(GlobalDataSaverTest, SaveAllStopsAtAFailingGetterKeepingWhatWasWrittenInRegistrationOrder) {
  saver.RegisterDataItem("broken", []() -> std::string { throw std::runtime_error("no value"); });
  saver.RegisterDataItem("after", [] { return std::string("x"); });
  EXPECT_THROW(saver.SaveDataToStore(), std::runtime_error);
  EXPECT_EQ(Prefs::GetString("gold_v2"), "100");
  EXPECT_EQ(Prefs::GetString("lv_v2"), "[3,0,12]");
  EXPECT_FALSE(Prefs::HasKey("broken_v2"));
  EXPECT_FALSE(Prefs::HasKey("after_v2"));
}

// Ignored items do not count as failures, so the answer is true although nothing was written.
TEST_F(GlobalDataSaverTest, SaveAllWithEveryItemIgnoredWritesNothing) {
  saver.RegisterIgnorItem("gold");
  saver.RegisterIgnorItem("lv");
  EXPECT_TRUE(saver.SaveDataToStore());
  EXPECT_TRUE(Prefs::Current().Entries().empty());
  EXPECT_TRUE(saver.SaveData().empty());
}

TEST_F(GlobalDataSaverTest, SavingAnUnregisteredItemFails) {
  EXPECT_FALSE(saver.SaveDataToStore("nope"));
  ExpectLog({{LogSeverity::Error, "nope 该数据项不存在!无法保存"}});
  EXPECT_TRUE(Prefs::Current().Entries().empty());
}

// Only keys with the saver's own version are read, so gold becomes 42 and not the 7 stored under
// "_v1". One item found out of two is enough for the answer true.
TEST_F(GlobalDataSaverTest, ReadAllCountsItemsFoundAndMissing) {
  Prefs::SetString("gold_v2", "42");
  Prefs::SetString("gold_v1", "7");
  saver.SaveData()["lv"] = "stale";
  EXPECT_TRUE(saver.ReadDataFromStore());
  ExpectLog({{LogSeverity::Info, "当前不存在 lv 数据项"},
             {LogSeverity::Info, "读取数据完毕。当前成功读取数据 1 条，失败读取数据 1 条"}});
  EXPECT_EQ(saver.GetIntData("gold"), 42);
  // An item missing from the store is set to an empty text in the map, so the stale value does not
  // survive a read.
  EXPECT_EQ(saver.SaveData().at("lv"), "");

  EXPECT_FALSE(saver.ReadDataFromStore("coins"));
  ExpectLog({{LogSeverity::Warning, "coins 该数据项不存在!无法读取!"}});
  // One item need not be registered.
  Prefs::SetString("coins_v2", "9");
  EXPECT_TRUE(saver.ReadDataFromStore("coins"));
  EXPECT_EQ(saver.GetIntData("coins"), 9);
}

// GetStringData finds the value in the store, but GetIntData looks in the map and answers -1 until
// the item has been read.
TEST_F(GlobalDataSaverTest, ValueSavedDirectlyIsInTheStoreButNotInDataUntilRead) {
  EXPECT_TRUE(saver.SaveDataToStoreWithValue("coins", "7"));
  ExpectLog({{LogSeverity::Info, "SaveDataSuccessPrefsWithValue==coins_v2==>7"}});
  EXPECT_EQ(saver.GetStringData("coins"), "7");
  EXPECT_EQ(saver.GetIntData("coins"), -1);
  ExpectLog({{LogSeverity::Error, "不存在键值为 coins 的内容!"}});

  saver.ReadDataFromStore("coins");
  EXPECT_EQ(saver.GetIntData("coins"), 7);
  EXPECT_EQ(saver.GetStringData("absent"), "");
}

// The registered names are combined with the version passed in. For "_v1" that gives gold_v1,
// which is deleted, and lv_v1, which is missing and counted as failed; other_v1 stays because
// "other" is not registered.
TEST_F(GlobalDataSaverTest, ClearingAVersionDeletesOnlyItsRegisteredItems) {
  Prefs::SetString("gold_v1", "1");
  Prefs::SetString("gold_v2", "2");
  Prefs::SetString("other_v1", "3");
  EXPECT_TRUE(saver.ClearDataFromStore("_v1"));
  ExpectLog({{LogSeverity::Warning, "当前不存在 lv 数据项"},
             {LogSeverity::Info, "删除 _v1数据完毕。当前成功删除数据 1 条，失败删除数据 1 条"}});
  EXPECT_FALSE(Prefs::HasKey("gold_v1"));
  EXPECT_TRUE(Prefs::HasKey("gold_v2"));
  EXPECT_TRUE(Prefs::HasKey("other_v1"));
}

// Both calls empty the entire store but answer differently. The map is untouched, so gold still
// reads "100" there.
TEST_F(GlobalDataSaverTest, WipingTheStoreTakesEveryKeyAndLeavesData) {
  struct Case {
    bool (*wipe)(GlobalDataSaver&);
    bool result;
  };
  const Case cases[] = {
      {[](GlobalDataSaver& s) { return s.ClearDataFromStore(""); }, false},
      {[](GlobalDataSaver& s) { return s.ClearAllFromStore(); }, true},
  };
  for (const Case& c : cases) {
    saver.SaveDataToStore();
    // This key belongs to no registered item and has no version, so its removal shows that the
    // wipe goes beyond the saver's own items.
    Prefs::SetInt("RagdollFling_CurrentGold", 5);
    EXPECT_EQ(c.wipe(saver), c.result);
    prefs.Reopen();
    EXPECT_TRUE(Prefs::Current().Entries().empty());
    EXPECT_EQ(saver.SaveData().at("gold"), "100");
  }
}

// A text that is no whole number reads as -2, also inside a list, while an unreadable boolean is
// simply false. Spaces around a value and letter case do not matter. Without brackets, or with
// empty ones, a list has one empty piece, hence {-2} and {false}.
TEST_F(GlobalDataSaverTest, TypedReadersParseTheTextsInData) {
  struct Case {
    const char* text;
    int asInt;
    std::vector<int> asInts;
    bool asBool;
    std::vector<bool> asBools;
  };
  // In the last case the list body runs from the first "[" to the last "]". That gives
  // "1,2]b[3,4", which splits into 1, the unreadable "2]b[3" and 4.
  const Case cases[] = {
      {"42", 42, {-2}, false, {false}},
      {" -3 ", -3, {-2}, false, {false}},
      {"4.5", -2, {-2}, false, {false}},
      {" TRUE ", -2, {-2}, true, {false}},
      {"[]", -2, {-2}, false, {false}},
      {"[1,x,3]", -2, {1, -2, 3}, false, {false, false, false}},
      {"[true, FALSE ,yes]", -2, {-2, -2, -2}, false, {true, false, false}},
      {"a[1,2]b[3,4]c", -2, {1, -2, 4}, false, {false, false, false}},
  };
  for (const Case& c : cases) {
    saver.SaveData()["item"] = c.text;
    EXPECT_EQ(saver.GetIntData("item"), c.asInt) << c.text;
    EXPECT_EQ(saver.GetIntArrayData("item"), c.asInts) << c.text;
    EXPECT_EQ(saver.GetBooleanData("item"), c.asBool) << c.text;
    EXPECT_EQ(saver.GetBooleanArrayData("item"), c.asBools) << c.text;
  }
  EXPECT_TRUE(engine::Log::Captured().empty());
}

// A missing item is told apart from an unreadable one: the number is -1 instead of -2, and lists
// are empty instead of holding one element. Each of the five readers logs one error.
TEST_F(GlobalDataSaverTest, TypedReadersOfAMissingItemLogAndAnswerNeutralValues) {
  EXPECT_EQ(saver.GetIntData("none"), -1);
  EXPECT_TRUE(saver.GetIntArrayData("none").empty());
  EXPECT_FALSE(saver.GetBooleanData("none"));
  EXPECT_TRUE(saver.GetBooleanArrayData("none").empty());
  EXPECT_TRUE(saver.GetEnumArrayData("none", Fruit::Apple).empty());
  const LogEntry missing{LogSeverity::Error, "不存在键值为 none 的内容!"};
  ExpectLog({missing, missing, missing, missing, missing});
}

TEST(GlobalDataSaverHelpers, ListTextsSplitAndBuild) {
  using S = GlobalDataSaver;
  // The outermost brackets bound the body, so the inner pair stays part of the text.
  EXPECT_EQ(S::RegexMatchToDivideString("[a[b]c]"), std::vector<std::string>{"a[b]c"});
  EXPECT_EQ(S::RegexMatchToDivideString("no brackets"), std::vector<std::string>{""});
  // The last "]" stands before the first "[", so there is no body and the result is one empty
  // piece, as for a text without brackets.
  EXPECT_EQ(S::RegexMatchToDivideString("][x"), std::vector<std::string>{""});
  // However far the text runs on past the body.
  EXPECT_EQ(S::RegexMatchToDivideString("[a,b]" + std::string(2'000'000, ' ')), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(S::RegexMatchToDivideString("[a;b]", ';'), (std::vector<std::string>{"a", "b"}));
  // The converting helpers split at "+" unless told otherwise.
  EXPECT_EQ(S::RegexMatchToDivideIntArray("[1+2+x]"), (std::vector<int>{1, 2, -2}));
  // At "+" the body "1,2" stays whole, and as it is not a number it becomes a single -2.
  EXPECT_EQ(S::RegexMatchToDivideIntArray("[1,2]"), std::vector<int>{-2});
  EXPECT_EQ(S::RegexMatchToDivideBooleanArray("[true+false]"), (std::vector<bool>{true, false}));
  // Kiwi is not a member name, so it becomes the fallback Apple; the space before Plum is ignored.
  EXPECT_EQ(S::RegexMatchToDivideEnumArray("[Pear+Kiwi+ Plum]", Fruit::Apple),
            (std::vector<Fruit>{Fruit::Pear, Fruit::Apple, Fruit::Plum}));

  EXPECT_EQ(S::BuildString(std::vector<int>{}), "[]");
  EXPECT_EQ(S::BuildString(std::vector<int>{3, 0, 12}), "[3,0,12]");
  const int arr[] = {-1, 2};
  // The optional arguments are separator, opening and closing text. Plain arrays are accepted as
  // well as vectors.
  EXPECT_EQ(S::BuildString(arr, "+", "<", ">"), "<-1+2>");
}

// Unlike the static helper with its default "+", this reader splits at commas, the separator
// BuildString writes by default.
TEST_F(GlobalDataSaverTest, EnumArraysReadByMemberName) {
  saver.SaveData()["basket"] = "[Pear,Kiwi, Plum ]";
  EXPECT_EQ(saver.GetEnumArrayData("basket", Fruit::Apple),
            (std::vector<Fruit>{Fruit::Pear, Fruit::Apple, Fruit::Plum}));
}

}  // namespace
