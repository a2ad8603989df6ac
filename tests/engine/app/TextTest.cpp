/*
 * Checks the conversions between text and values: parsers that give no value for text they cannot
 * take as a whole, ToText for the printed forms, Split, Trim and the placeholder filling of
 * Format. ToText and ParseFloat are tied together by a round trip over random floats. Malformed
 * format text comes back unchanged and is reported through Log, so those tests empty the capture
 * before each case and then look for the warning.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/app/Text.h"

namespace engine::text {
namespace {

TEST(TextTest, ParseIntTakesSignedDecimalOnly) {
  // Empty braces mean that no value is expected. White space is dropped around the number but not
  // within it. Both ends of the int range are taken, and the next number beyond each is refused,
  // not wrapped or clamped. Leading zeros do not make a number octal.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {" -12 ", -12},        {"+7", 7},           {"\t42\n", 42},      {"0", 0},
      {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"007", 7},
      {"2147483648", {}},    {"-2147483649", {}}, {"99999999999999999999", {}},
      {"1.5", {}},           {"0x10", {}},        {"1e3", {}},         {"12a", {}},
      {"- 5", {}},           {"+-5", {}},         {"--5", {}},         {"", {}},
      {"   ", {}},           {"+", {}},           {"1 2", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
}

TEST(TextTest, ParseFloatTakesDecimalWithFractionAndExponent) {
  // Too small and too large are treated differently: 1e-50 is rounded to 0, while 1e39 lies above
  // the largest float, 3.4028235e38, and gives no value. 0.5e39 is 5e38, so it is too large as
  // well. Digits may be missing on one side of the point but not on both.
  const std::pair<const char*, std::optional<float>> cases[] = {
      {"2.5", 2.5f},       {" -0.25 ", -0.25f}, {"1e3", 1000.0f}, {"+1.5E-2", 0.015f}, {".5", 0.5f},
      {"5.", 5.0f},        {"7", 7.0f},         {"1e-50", 0.0f},  {"3.4028235e38", 3.4028235e38f},
      {"inf", {}},         {"-Infinity", {}},   {"nan", {}},      {"0x1p3", {}},     {"1e39", {}},
      {"0.5e39", {}},      {"1.5.2", {}},       {"1,5", {}},      {"e5", {}},        {"1e", {}},
      {".", {}},           {"", {}},            {"- 1", {}},      {"1f", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
}

TEST(TextTest, ParseBoolTakesTrueOrFalseInAnyCase) {
  // The whole word has to match, so truee is refused although it begins with true.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"TRUE ", true}, {" false", false}, {"True", true}, {"fAlSe", false},
      {"yes", {}},     {"1", {}},         {"", {}},       {"truee", {}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(ParseBool(text), expected) << '"' << text << '"';
}

TEST(TextTest, NumbersPrintInTheDescriptionsForms) {
  EXPECT_EQ(ToText(42), "42");
  EXPECT_EQ(ToText(-7), "-7");
  // A single float prints without trailing zeros and with no more digits than it needs: 0.1f is
  // not stored exactly, yet it prints as 0.1.
  EXPECT_EQ(ToText(2.5f), "2.5");
  EXPECT_EQ(ToText(5.0f), "5");
  EXPECT_EQ(ToText(0.1f), "0.1");
  EXPECT_EQ(ToText(-0.25f), "-0.25");
  EXPECT_EQ(ToText(true), "True");
  EXPECT_EQ(ToText(false), "False");
  // Vector components have two fixed decimals instead, so 2.346 is rounded to 2.35 and 1 is padded
  // to 1.00.
  EXPECT_EQ(ToText(glm::vec2(1.0f, 2.346f)), "(1.00, 2.35)");
  EXPECT_EQ(ToText(glm::vec3(1.0f, -2.5f, 0.126f)), "(1.00, -2.50, 0.13)");
  EXPECT_EQ(ToText(glm::vec4(0.0f, 1.0f, 2.0f, 3.0f)), "(0.00, 1.00, 2.00, 3.00)");
}

TEST(TextTest, FloatTextReadsBackAsTheSameFloat) {
  Random::InitState(7);
  for (int i = 0; i < 20000; ++i) {
    // Random bit patterns reach tiny, huge and negative floats alike, which draws from a value
    // range would mostly miss.
    uint32_t bits = Random::NextBits();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    // Infinities and NaN are left out because ParseFloat refuses their text.
    if (!std::isfinite(value)) continue;
    auto back = ParseFloat(ToText(value));
    ASSERT_TRUE(back) << ToText(value);
    EXPECT_EQ(*back, value) << ToText(value);
  }
}

TEST(TextTest, SplitKeepsEmptyPieces) {
  using Pieces = std::vector<std::string>;
  // The number of pieces is one more than the number of separators, so even an empty text gives
  // one piece.
  const std::pair<const char*, Pieces> cases[] = {
      {"a,,b", {"a", "", "b"}}, {"", {""}}, {",", {"", ""}}, {"abc", {"abc"}}, {"a,b,", {"a", "b", ""}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(Split(text, ','), expected) << '"' << text << '"';
}

TEST(TextTest, TrimRemovesSurroundingWhiteSpace) {
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
  EXPECT_EQ(Trim("   "), "");
}

TEST(TextTest, FormatFillsNumberedPlaceholders) {
  EXPECT_EQ(Format("{0} of {1}", 3, "x"), "3 of x");
  EXPECT_EQ(Format("{1}-{0}-{1}", std::string("a"), 2), "2-a-2");
  EXPECT_EQ(Format("speed {0}, alive {1}", 2.5f, true), "speed 2.5, alive True");
  EXPECT_EQ(Format("at {0}", glm::vec3(1, 2, 3)), "at (1.00, 2.00, 3.00)");
  // Doubled braces stand for single literal ones, so nothing is filled in and no argument is
  // needed.
  EXPECT_EQ(Format("{{0}} stays"), "{0} stays");
}

TEST(TextTest, MalformedFormatGivesTheTextBackAndWarns) {
  // An unclosed brace, an index beyond the one argument given, and a format that does not suit an
  // int.
  for (const char* format : {"{0", "{2} missing", "{0:zz}"}) {
    Log::ClearCaptured();
    EXPECT_EQ(Format(format, 1), format);
    ASSERT_EQ(Log::Captured().size(), 1u) << format;
    EXPECT_EQ(Log::Captured()[0].severity, LogSeverity::Warning);
    EXPECT_TRUE(Log::Contains(format)) << format;
  }
}

// Found by fuzzing: fmt honours any width or precision, so a short format text could make
// it allocate gigabytes. Sizes up to the bound still format.
TEST(TextTest, HugeFieldSizesAreMalformed) {
  // The last size is one above the bound; the 1000 further down is still accepted.
  for (const char* format : {"{0:>2000000000}", "{0:.2000000000f}", "{0:*^1001}"}) {
    Log::ClearCaptured();
    EXPECT_EQ(Format(format, 2.5f), format);
    EXPECT_TRUE(Log::Contains(format)) << format;
  }
  // The number in doubled braces is plain text, so it must not be taken for a field size. In the
  // middle field 2.5 is padded on the left to 6 characters.
  EXPECT_EQ(Format("{0:.3f}|{0:>6}|{{99999}}", 2.5f), "2.500|   2.5|{99999}");
  EXPECT_EQ(Format("{0:>1000}", 1).size(), 1000u);
}

}  // namespace
}  // namespace engine::text
