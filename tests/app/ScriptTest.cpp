/*
 * Checks the script reader and the text comparison that goes with it. ParseScript takes a script
 * name and the whole text and returns commands and errors side by side: a bad line adds an error
 * that starts with the name and line number, a good one adds a command, and reading goes on to the
 * end. The tests therefore index commands by good lines, not by line numbers. Compare gets both
 * sides as text and treats them as numbers, booleans or plain strings depending on what they hold.
 */
#include <gtest/gtest.h>

#include "app/Script.h"

using app::Compare;
using app::ParseScript;

TEST(Script, MalformedLinesAreReportedWithTheirNumbersBeforeAnythingRuns) {
  auto parsed = ParseScript("t.run",
                            "# comment\n"
                            "seed 7\n"
                            "frames 2\n"          // before boot
                            "boot\n"
                            "frobnicate 3\n"
                            "frames x\n"
                            "seed 3\n"            // after boot
                            "expect A:count ~ 1\n"
                            "click \"Main Camera\"\n"
                            "expect X:Image.color == #FF0000\n"
                            "click \"open\n");
  ASSERT_EQ(parsed.errors.size(), 6u);
  // rfind with position 0 can match at the very start alone, so this is a prefix test; the rest of
  // the message may be reworded freely.
  EXPECT_EQ(parsed.errors[0].rfind("t.run:3: frames needs boot first", 0), 0u) << parsed.errors[0];
  EXPECT_EQ(parsed.errors[1].rfind("t.run:5: unknown command 'frobnicate'", 0), 0u) << parsed.errors[1];
  EXPECT_EQ(parsed.errors[2].rfind("t.run:6:", 0), 0u);
  EXPECT_EQ(parsed.errors[3].rfind("t.run:7: seed must come before boot", 0), 0u);
  EXPECT_EQ(parsed.errors[4].rfind("t.run:8:", 0), 0u);
  EXPECT_EQ(parsed.errors[5].rfind("t.run:11: unclosed quote", 0), 0u);
  // The good lines survive next to the errors: seed 7, boot, click and the colour expect, at
  // indexes 0 to 3. The early frames line is well formed but yields no command.
  ASSERT_EQ(parsed.commands.size(), 4u);
  EXPECT_EQ(parsed.commands[3].args[2], "#FF0000") << "a colour is not a comment";
  EXPECT_EQ(parsed.commands[2].args[0], "Main Camera") << "quotes hold a name with spaces";
}

// Durations are checked before they become frame counts; a day is the most one line may ask.
TEST(Script, NumbersOutOfRangeAreReportedWithTheirLines) {
  // 1e30 still fits a float and fails on the duration range, while 1e39 is beyond the largest
  // float (about 3.4e38) and is refused as a number. 2147483648 is one more than a 32-bit int can
  // hold.
  auto parsed = ParseScript("t.run",
                            "boot\n"
                            "drag 0 0 1 1 1e30\n"
                            "seconds 1e30\n"
                            "seconds -1\n"
                            "frames 2147483648\n"
                            "press 1e39 0\n"
                            "drag 0 0 1 1 86400\n"
                            "seconds 0.5\n");
  ASSERT_EQ(parsed.errors.size(), 5u);
  EXPECT_EQ(parsed.errors[0].rfind("t.run:2: drag takes a duration from 0 to 86400 seconds", 0), 0u) << parsed.errors[0];
  EXPECT_EQ(parsed.errors[1].rfind("t.run:3: seconds takes a duration from 0 to 86400 seconds", 0), 0u) << parsed.errors[1];
  EXPECT_EQ(parsed.errors[2].rfind("t.run:4: seconds takes a duration", 0), 0u) << parsed.errors[2];
  EXPECT_EQ(parsed.errors[3].rfind("t.run:5: frames takes a count", 0), 0u) << parsed.errors[3];
  EXPECT_EQ(parsed.errors[4].rfind("t.run:6: '1e39' is not a number", 0), 0u) << parsed.errors[4];
  // What remains is boot, the drag of exactly 86400 seconds, which shows that the upper limit is
  // inclusive, and seconds 0.5.
  EXPECT_EQ(parsed.commands.size(), 3u);
}

TEST(Script, ASceneIsChosenBeforeBootByAPlainName) {
  auto parsed = ParseScript("t.run",
                            "scene Arena\n"
                            "scene ../boot\n"
                            "scene\n"
                            "boot\n"
                            "scene Arena\n");
  ASSERT_EQ(parsed.errors.size(), 3u);
  EXPECT_EQ(parsed.errors[0].rfind("t.run:2: scene takes one scene name", 0), 0u) << parsed.errors[0];
  EXPECT_EQ(parsed.errors[1].rfind("t.run:3: scene takes one scene name", 0), 0u) << parsed.errors[1];
  EXPECT_EQ(parsed.errors[2].rfind("t.run:5: scene must come before boot", 0), 0u) << parsed.errors[2];
  // The first scene line and boot are kept; the last line names a valid scene but comes too late.
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].verb, "scene");
  EXPECT_EQ(parsed.commands[0].args, (std::vector<std::string>{"Arena"}));
}

// A target is split once, when the script is read: the last colon ends the path (which may
// hold colons), the first dot after it ends the component.
TEST(Script, TargetsAreSplitWhenTheScriptIsRead) {
  auto parsed = ParseScript("t.run",
                            "boot\n"
                            "print UIRoot/Menu:Title:TextLabel.text\n"
                            "call **/Game*:GameManager.GoldUpdateWithoutSave -30\n"
                            "expect A/B:count == 2\n"
                            "expect A:active == true\n"
                            "expect A:Comp.active == 1\n");
  // The streamed message is evaluated on failure alone, so errors[0] is not read while the list is
  // empty.
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  struct Expected {
    const char* path;
    const char* component;
    const char* member;
  };
  // Without a dot after the last colon the component stays empty and the whole rest is the member:
  // A:active gives member active on no component, while A:Comp.active gives the same member on
  // Comp.
  const Expected expected[] = {{"UIRoot/Menu:Title", "TextLabel", "text"},
                               {"**/Game*", "GameManager", "GoldUpdateWithoutSave"},
                               {"A/B", "", "count"},
                               {"A", "", "active"},
                               {"A", "Comp", "active"}};
  ASSERT_EQ(parsed.commands.size(), 6u);
  for (size_t i = 0; i < std::size(expected); ++i) {
    // Index 0 is boot, which has no target, so row i belongs to command i + 1.
    const auto& t = parsed.commands[i + 1].target;
    EXPECT_EQ(t.path, expected[i].path) << i;
    EXPECT_EQ(t.component, expected[i].component) << i;
    EXPECT_EQ(t.member, expected[i].member) << i;
  }
}

TEST(Script, FreeTextRunsToTheEndOfTheLine) {
  auto parsed = ParseScript("t.run",
                            "save set-string CurrentWeapon Sword;Axe\n"
                            "boot\n"
                            "expect log Load Scene Success  Level01 # kept as written\n"
                            "expect UIRoot/Menu/Title:TextLabel.text == Tap to start\n");
  ASSERT_TRUE(parsed.errors.empty()) << parsed.errors[0];
  // Two words form this verb, and the arguments start after them. The semicolon stays part of the
  // value instead of splitting it.
  EXPECT_EQ(parsed.commands[0].verb, "save set-string");
  EXPECT_EQ(parsed.commands[0].args, (std::vector<std::string>{"CurrentWeapon", "Sword;Axe"}));
  // The double space inside the text is kept, but the trailing comment and the space before it are
  // cut off.
  EXPECT_EQ(parsed.commands[2].args[1], "Load Scene Success  Level01");
  EXPECT_EQ(parsed.commands[3].args[2], "Tap to start");
}

TEST(Script, ComparisonsOfNumbersBooleansAndText) {
  struct Case {
    const char* actual;
    const char* op;
    const char* expected;
    bool holds;
  };
  // 70 < 100 holds only as a number, since as text "70" sorts after "100". 0.30001 is 0.00001 away
  // from 0.3 and counts as equal; 0.3002 is 0.0002 away and does not. Booleans match whether
  // written True or true.
  const Case cases[] = {
      {"100", "==", "100", true},    {"0.30001", "==", "0.3", true}, {"0.3002", "==", "0.3", false},
      {"70", "<", "100", true},      {"70", ">=", "100", false},     {"True", "==", "true", true},
      {"False", "!=", "true", true}, {"Sword;Axe", "==", "Sword;Axe", true}, {"abc", "<", "abd", true},
  };
  for (const Case& c : cases) EXPECT_EQ(Compare(c.actual, c.op, c.expected), c.holds) << c.actual << c.op << c.expected;
}

// Every operator where the two sides are equal, within the number tolerance (1e-4) and just
// beyond it, so neither a strict/non-strict mix-up nor a moved tolerance edge slips through.
TEST(Script, EachOperatorAtEqualityAndAtTheToleranceEdge) {
  struct Case {
    const char* actual;
    const char* expected;
    bool eq, ne, lt, le, gt, ge;
  };
  // Within the tolerance the ordering operators follow equality: 1.00009 is not > 1, yet both <=
  // and >= hold. 16777217 is 2^24 + 1, which a float rounds to 16777216, so comparing in float
  // would wrongly make that row equal.
  const Case cases[] = {
      {"5", "5", true, false, false, true, false, true},
      {"-2.5", "-2.5", true, false, false, true, false, true},
      {"abc", "abc", true, false, false, true, false, true},
      {"True", "true", true, false, false, true, false, true},
      {"1.00009", "1", true, false, false, true, false, true},   // within the tolerance: equal
      {"0.99991", "1", true, false, false, true, false, true},
      {"1.00011", "1", false, true, false, false, true, true},   // just beyond it
      {"0.99989", "1", false, true, true, true, false, false},
      {"16777217", "16777216", false, true, false, false, true, true},  // integers compare exactly
      {"2147483647", "2147483646", false, true, false, false, true, true},
  };
  // In each row exactly one of lt, eq and gt is true, and ne is the opposite of eq; a new row has
  // to keep to that.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.actual) + " vs " + c.expected);
    EXPECT_EQ(Compare(c.actual, "==", c.expected), c.eq);
    EXPECT_EQ(Compare(c.actual, "!=", c.expected), c.ne);
    EXPECT_EQ(Compare(c.actual, "<", c.expected), c.lt);
    EXPECT_EQ(Compare(c.actual, "<=", c.expected), c.le);
    EXPECT_EQ(Compare(c.actual, ">", c.expected), c.gt);
    EXPECT_EQ(Compare(c.actual, ">=", c.expected), c.ge);
  }
}
