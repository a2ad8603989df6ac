/*
 * Runs compiled patterns over UTF-8 subjects and checks the matches, their byte offsets, their
 * groups and the errors. Search and SearchAll give just matches, while Find and FindAll add a
 * status, so that a failed search can be told from one that found nothing. A pattern that does not
 * compile gives an object whose Ok is false, not an exception. Two tests bound the work done: one
 * for a single search, one for a whole FindAll walk.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/app/Regex.h"

namespace engine {
namespace {

TEST(RegexTest, FindsWithInlineFlagsAndLookArounds) {
  struct Case {
    const char* pattern;
    const char* subject;
    const char* expected;
  };
  // In the third case the look-behind rejects level 1, since a digit stands right before it, and
  // the search goes on to Level 22. The last case needs \w to take letters beyond ASCII.
  const Case cases[] = {
      {R"((?is)(?<=\[)(.*)(?=\]))", "a[1+2]b", "1+2"},
      {R"((?is)(?<=\[)(.*)(?=\]))", "x[line one\nline two]y", "line one\nline two"},
      {R"((?i)(?<!\d)LEVEL\s+\d+)", "5level 1, Level 22", "Level 22"},
      {R"(\w+)", "  完成了 ", "完成了"},
  };
  for (const Case& c : cases) {
    Regex regex = Regex::Compile(c.pattern);
    ASSERT_TRUE(regex.Ok()) << c.pattern << ": " << regex.Error();
    auto match = regex.Search(c.subject);
    ASSERT_TRUE(match) << c.pattern;
    EXPECT_EQ(match->Text(), c.expected) << c.pattern;
  }
}

TEST(RegexTest, WithoutTheDotAllFlagDotStopsAtNewline) {
  // After the opening bracket (.*) can take a or nothing, and in neither case does the closing
  // bracket come next.
  EXPECT_FALSE(Regex::Compile(R"((?<=\[)(.*)(?=\]))").Search("x[a\nb]y"));
}

TEST(RegexTest, GroupsCarryTextOffsetsAndWhetherTheyMatched) {
  Regex regex = Regex::Compile(R"((?<key>\w+)=(\d+)?;)");
  // The search starts at byte 2, but offsets still count from the start of the subject, so key is
  // at 4.
  auto match = regex.Search("ab; key=;", 2);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Text(), "key=;");
  EXPECT_EQ(match->Offset(), 4u);
  EXPECT_EQ(regex.GroupCount(), 2u);
  EXPECT_EQ(regex.GroupNumber("key"), 1u);
  EXPECT_EQ(regex.GroupNumber("nope"), std::nullopt);
  EXPECT_TRUE(match->Group(1).matched);
  EXPECT_EQ(match->Group(1).text, "key");
  EXPECT_EQ(match->Group(1).offset, 4u);
  // Group 2 is optional and took no part in the match, and group 7 is not in the pattern. Both
  // read as unmatched, so a caller need not check the number first.
  EXPECT_FALSE(match->Group(2).matched);
  EXPECT_FALSE(match->Group(7).matched);
}

TEST(RegexTest, APatternThatDoesNotCompileSaysWhyAndWhere) {
  Regex regex = Regex::Compile("(abc");
  EXPECT_FALSE(regex.Ok());
  // The missing parenthesis is noticed only at the end of the pattern, so the offset is its
  // length, 4.
  EXPECT_NE(regex.Error().find("offset 4"), std::string::npos) << regex.Error();
  EXPECT_EQ(regex.Find("abc").status, RegexStatus::Error);
  EXPECT_FALSE(regex.Search("abc"));
  EXPECT_FALSE(Regex().Ok());
}

TEST(RegexTest, AnEmptyPatternCompilesAlsoFromAViewThatPointsNowhere) {
  // The second view has a null data pointer as well as length 0.
  for (std::string_view pattern : {std::string_view(""), std::string_view{}}) {
    Regex regex = Regex::Compile(pattern);
    ASSERT_TRUE(regex.Ok()) << regex.Error();
    EXPECT_EQ(regex.Find("abc").status, RegexStatus::Matched);
  }
}

TEST(RegexTest, CatastrophicBacktrackingIsAnErrorNotAHang) {
  // The nested repeats can split 64 letters in 2^63 ways, and the b at the end makes each of them
  // fail at the $.
  Regex regex = Regex::Compile("(a+)+$");
  ASSERT_TRUE(regex.Ok());
  std::string subject(64, 'a');
  subject += 'b';

  auto began = std::chrono::steady_clock::now();
  RegexResult result = regex.Find(subject);
  auto took = std::chrono::steady_clock::now() - began;

  EXPECT_EQ(result.status, RegexStatus::Error);
  EXPECT_NE(result.error.find("match limit"), std::string::npos) << result.error;
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(regex.FindAll(subject).status, RegexStatus::Error);
}

// Every search below stays just under the match limit and finds an empty match, so only a
// budget shared by the walk's searches keeps FindAll from searching at every position.
TEST(RegexTest, FindAllBoundsTheTotalWorkOfItsSearches) {
  Regex regex = Regex::Compile("(?:(a+)+b)?");
  std::string subject;
  // From the start of a run there are 2^17 = 131072 ways to split its 18 letters, and the c after
  // them defeats each one. The optional group then matches empty.
  for (int i = 0; i < 200; ++i) subject += std::string(18, 'a') + "c";
  RegexAllResult all = regex.FindAll(subject);
  EXPECT_EQ(all.status, RegexStatus::Error);
  EXPECT_NE(all.error.find("shared budget"), std::string::npos) << all.error;
  EXPECT_FALSE(all.matches.empty()) << "the matches found before are kept";
  // A walk without a budget would end with 3801 empty matches, one at each of the 200 * 19 bytes
  // and one at the end.
  EXPECT_LT(all.matches.size(), 100u);

  std::string cheap(50000, 'x');
  EXPECT_EQ(Regex::Compile("x").FindAll(cheap).matches.size(), cheap.size()) << "many cheap searches fit";
  std::string far = std::string(300000, 'y') + "x";
  EXPECT_EQ(Regex::Compile("y*x").FindAll(far).status, RegexStatus::Matched) << "one long search fits";
}

TEST(RegexTest, NoMatchAndBadSubjectAreTold) {
  Regex regex = Regex::Compile("z");
  EXPECT_EQ(regex.Find("abc").status, RegexStatus::NoMatch);
  // The byte 0xff cannot occur in UTF-8, so this is an error and not a plain miss.
  EXPECT_EQ(regex.Find("ab\xff").status, RegexStatus::Error);
  // A start beyond the end of the subject counts as a miss.
  EXPECT_EQ(regex.Find("abc", 10).status, RegexStatus::NoMatch);
}

TEST(RegexTest, SearchAllWalksSuccessiveMatchesIncludingEmptyOnes) {
  struct Found {
    size_t offset;
    std::string text;
    bool operator==(const Found&) const = default;
  };
  struct Case {
    const char* pattern;
    const char* subject;
    std::vector<Found> expected;
  };
  // After an empty match the walk has to step forward, or it would find the same match again
  // without end. It steps by a whole character: é takes two bytes, so the matches over it are at
  // 0, 2 and 3. In baaa the pattern a* matches empty at 0, takes aaa at 1 and matches empty again
  // at the end. The last pattern finds no line start after a newline that ends the subject.
  const Case cases[] = {
      {R"(\d+)", "a1b22c333", {{1, "1"}, {3, "22"}, {6, "333"}}},
      {R"(\d+)", "none", {}},
      {"x*", "ab", {{0, ""}, {1, ""}, {2, ""}}},
      {"a*", "baaa", {{0, ""}, {1, "aaa"}, {4, ""}}},
      {"x*", "é!", {{0, ""}, {2, ""}, {3, ""}}},
      {"(?m)^", "a\nb\n", {{0, ""}, {2, ""}}},
  };
  for (const Case& c : cases) {
    std::vector<Found> found;
    for (const RegexMatch& m : Regex::Compile(c.pattern).SearchAll(c.subject)) found.push_back({m.Offset(), m.Text()});
    EXPECT_EQ(found, c.expected) << c.pattern << " over " << c.subject;
  }
}

TEST(RegexTest, CopiesShareTheCompiledPattern) {
  std::optional<Regex> original = Regex::Compile("b+");
  Regex copy = *original;
  // Destroys the original first, so the search below works only if the copy keeps the compiled
  // pattern alive.
  original.reset();
  auto match = copy.Search("abbc");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->Text(), "bb");
}

}  // namespace
}  // namespace engine
