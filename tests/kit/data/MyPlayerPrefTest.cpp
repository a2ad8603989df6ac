/*
 * Tests a typed preference wrapper against the real store in a temporary file. Some tests write
 * through the wrapper and read the prefixed key through engine::Prefs, which shows the exact
 * stored form; others plant raw text and check how it is parsed. Arrays and enum values are kept
 * as text, and a piece that cannot be read gets a substitute value. The captured log is part of
 * the contract: unreadable text passes silently, while a missing key is reported by the structured
 * readers but not by the plain ones.
 */
#include "kit/data/MyPlayerPref.h"

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "kit/KitTestSupport.h"

using Scripts::KestGameKit::Data::MyPlayerPref;
using engine::LogEntry;
using engine::LogSeverity;
using engine::Prefs;

namespace {

using kittest::Fruit;

class MyPlayerPrefTest : public testing::Test {
protected:
  void SetUp() override {
    engine::Application::SetProductName("Demo");
    engine::Application::SetDevelopmentBuild(true);
  }

  // Declared before the store, so it is built first and outlives it; both exist by the time
  // SetUp() sets the product name.
  engine::Runtime rt;
  kittest::TempPrefs prefs;
};

TEST_F(MyPlayerPrefTest, EveryKeyIsStoredUnderTheProductName) {
  MyPlayerPref::SetInt("CurrentGold", 5);
  MyPlayerPref::SetFloat("Volume", 0.5f);
  MyPlayerPref::SetString("CurrentWeapon", "W_Pan;W_Tentacle");

  EXPECT_EQ(MyPlayerPref::FormatKey("CurrentGold"), "Demo_CurrentGold");
  EXPECT_EQ(Prefs::GetInt("Demo_CurrentGold"), 5);
  EXPECT_EQ(Prefs::GetFloat("Demo_Volume"), 0.5f);
  EXPECT_EQ(Prefs::GetString("Demo_CurrentWeapon"), "W_Pan;W_Tentacle");
  EXPECT_TRUE(MyPlayerPref::IsHaveKey("CurrentGold"));
  EXPECT_FALSE(Prefs::HasKey("CurrentGold"));

  // The name is read once; only making the instance reads it again.
  engine::Application::SetProductName("Other");
  EXPECT_EQ(MyPlayerPref::FormatKey("k"), "Demo_k");
  ASSERT_NE(MyPlayerPref::Instance(), nullptr);
  EXPECT_EQ(MyPlayerPref::FormatKey("k"), "Other_k");
}

TEST_F(MyPlayerPrefTest, ValuesReachTheSaveFile) {
  MyPlayerPref::SetInt("CurrentLevel", 2);
  MyPlayerPref::SetIntArray("Slots", {3, -1, 20});
  prefs.Reopen();
  EXPECT_EQ(MyPlayerPref::GetInt("CurrentLevel"), 2);
  EXPECT_EQ(MyPlayerPref::GetIntArrayData("Slots"), (std::vector<int>{3, -1, 20}));
}

TEST_F(MyPlayerPrefTest, PlainGettersAnswerNeutralValuesSilentlyForMissingKeys) {
  EXPECT_EQ(MyPlayerPref::GetInt("Missing"), 0);
  EXPECT_EQ(MyPlayerPref::GetFloat("Missing"), 0.0f);
  EXPECT_EQ(MyPlayerPref::GetString("Missing"), "");
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(MyPlayerPrefTest, IntArrayIsStoredAsBracketedTextAndAnEmptyOneWritesNothing) {
  MyPlayerPref::SetIntArray("Slots", {3, -1, 20});
  EXPECT_EQ(Prefs::GetString("Demo_Slots"), "[3,-1,20]");

  // Storing an empty array does not clear a key: the earlier text stays, and a key never written
  // stays absent.
  MyPlayerPref::SetIntArray("Slots", {});
  EXPECT_EQ(Prefs::GetString("Demo_Slots"), "[3,-1,20]");
  EXPECT_EQ(MyPlayerPref::GetIntArrayData("Slots"), (std::vector<int>{3, -1, 20}));

  MyPlayerPref::SetIntArray("Never", {});
  EXPECT_FALSE(MyPlayerPref::IsHaveKey("Never"));
}

TEST_F(MyPlayerPrefTest, StoredTextsReadAsIntArrays) {
  struct Case {
    std::string stored;
    std::vector<int> expected;
  };
  // A piece that is not a whole integer becomes -2 in its own place, so [1,x,2] gives 1, -2, 2 and
  // the piece 6.0 gives -2. An empty body still counts as one unreadable piece, and text without a
  // bracketed body gives a single -2 as well.
  const Case cases[] = {
      {"[1,x,2]", {1, -2, 2}},
      {"[]", {-2}},
      {"5", {-2}},
      {"][", {-2}},
      // The body runs from the first "[" to the last "]": 1,2]b[3 and 1,2]b[3,4.
      {"a[1,2]b[3]c", {1, -2}},
      {"a[1,2]b[3,4]c", {1, -2, 4}},
      {"[ 4 , +5 ,,6.0]", {4, 5, -2, -2}},
      // A dot matches line ends, so a body may span lines.
      {"[1,\n2]", {1, 2}},
      // However far the text runs on past the body.
      {"[7,8]" + std::string(2'000'000, ' '), {7, 8}},
  };
  for (const Case& c : cases) {
    MyPlayerPref::SetString("Data", c.stored);
    EXPECT_EQ(MyPlayerPref::GetIntArrayData("Data"), c.expected) << c.stored.substr(0, 40);
  }
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(MyPlayerPrefTest, StoredTextsReadAsBooleans) {
  struct Case {
    const char* stored;
    bool expected;
  };
  // Case and surrounding white space are ignored, but only the word true counts; 1 and yes read as
  // false.
  const Case cases[] = {{"TRUE", true}, {" true\n", true}, {"False", false}, {"yes", false}, {"1", false}, {"", false}};
  for (const Case& c : cases) {
    MyPlayerPref::SetString("Flag", c.stored);
    EXPECT_EQ(MyPlayerPref::GetBooleanData("Flag"), c.expected) << '"' << c.stored << '"';
  }
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(MyPlayerPrefTest, StructuredReadsOfMissingKeysLogTheStoredKey) {
  EXPECT_FALSE(MyPlayerPref::GetBooleanData("Flag"));
  EXPECT_TRUE(MyPlayerPref::GetIntArrayData("Slots").empty());
  EXPECT_EQ(engine::Log::Captured(), (std::vector<LogEntry>{
                                         {LogSeverity::Error, "不存在键值为 Demo_Flag 的内容!"},
                                         {LogSeverity::Error, "不存在键值为 Demo_Slots 的内容!"},
                                     }));
}

TEST_F(MyPlayerPrefTest, FloatArrayTextReadsBackToTheSameValues) {
  // 0.1 and 1/3 have no exact binary form and 3.4028235e38 is the largest finite float, so the
  // text must carry enough digits for each value to compare equal after parsing.
  const std::vector<float> values = {0.1f, -2.5f, 5.0f, 1e-7f, 3.4028235e38f, 1.0f / 3.0f, -0.0f};
  MyPlayerPref::SetFloatArray("Weights", values);
  EXPECT_EQ(Prefs::GetString("Demo_Weights").substr(0, 11), "[0.1,-2.5,5");

  std::vector<std::string> pieces = engine::text::Split(Prefs::GetString("Demo_Weights"), ',');
  // The brackets are still attached to the outer pieces after the split and are cut off below. A
  // wrong count has to end the test here, since the loop indexes pieces by the size of values.
  ASSERT_EQ(pieces.size(), values.size());
  pieces.front().erase(0, 1);
  pieces.back().pop_back();
  for (size_t i = 0; i < values.size(); ++i) EXPECT_EQ(engine::text::ParseFloat(pieces[i]), values[i]) << pieces[i];
}

TEST_F(MyPlayerPrefTest, EnumerationsAreStoredByMemberName) {
  MyPlayerPref::SetEnum("Pick", Fruit::Pear);
  EXPECT_EQ(Prefs::GetString("Demo_Pick"), "Pear");
  EXPECT_EQ(MyPlayerPref::GetEnum("Pick", Fruit::Apple), Fruit::Pear);

  MyPlayerPref::SetString("Pick", "Kiwi");
  // Kiwi is no member of Fruit, so the caller's fallback comes back.
  EXPECT_EQ(MyPlayerPref::GetEnum("Pick", Fruit::Plum), Fruit::Plum);

  MyPlayerPref::SetEnumArray("Basket", std::vector<Fruit>{Fruit::Plum, Fruit::Apple});
  EXPECT_EQ(Prefs::GetString("Demo_Basket"), "[Plum,Apple]");
  // The fallback applies to each element on its own, so Kiwi alone turns into Apple and its
  // neighbours survive. A missing key gives an empty array instead, without using the fallback.
  MyPlayerPref::SetString("Basket", "[Pear, Kiwi ,Plum]");
  EXPECT_EQ(MyPlayerPref::GetEnumArray("Basket", Fruit::Apple),
            (std::vector<Fruit>{Fruit::Pear, Fruit::Apple, Fruit::Plum}));
  EXPECT_TRUE(engine::Log::Captured().empty());

  EXPECT_EQ(MyPlayerPref::GetEnum("None", Fruit::Plum), Fruit::Plum);
  EXPECT_TRUE(MyPlayerPref::GetEnumArray("None", Fruit::Plum).empty());
  EXPECT_EQ(engine::Log::Captured().size(), 2u);
}

}  // namespace
