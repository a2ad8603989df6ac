/*
 * Checks how colour tags in a label's text are split into coloured runs, first through the static
 * parser with white as the base colour, then through a label whose own colour feeds into its runs.
 */
#include <gtest/gtest.h>

#include "engine/ui/TextLabel.h"
#include "UiFixture.h"

using engine::Color;
using engine::TextLabel;
using engine::TextRun;

namespace {

using Runs = std::vector<TextRun>;

const Color kWhite = Color::White();
const Color kRed = Color::Red();
const Color kGreen{0, 1, 0, 1};
const Color kBlue = Color::Blue();

}  // namespace

// A closing tag returns to the enclosing colour, empty runs are dropped, and neighbours of equal
// colour merge, so white "a" and "b" give one run "ab". Eight hex digits carry alpha last: 80 is
// 128 / 255.
TEST(TextLabelRichText, ColourTagsParseIntoRuns) {
  struct Case {
    const char* text;
    Runs runs;
  };
  const Case cases[] = {
      {"plain", {{"plain", kWhite}}},
      {"", {}},
      {"12<color=green>+3</color>", {{"12", kWhite}, {"+3", kGreen}}},
      {"a<color=red>b</color>c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
      {"<color=#00FF00>x</color>", {{"x", kGreen}}},
      {"<color=#ff000080>x</color>", {{"x", {1, 0, 0, 128.0f / 255.0f}}}},
      {"<color=\"blue\">x</color>", {{"x", kBlue}}},
      {"<color=red>a<color=blue>b</color>c</color>d", {{"a", kRed}, {"b", kBlue}, {"c", kRed}, {"d", kWhite}}},
      {"<color=red>open to the end", {{"open to the end", kRed}}},
      {"<color=red></color>a", {{"a", kWhite}}},
      {"<color=white>a</color>b", {{"ab", kWhite}}},
      // Anything not understood stays as it was written.
      {"<b>bold</b>", {{"<b>bold</b>", kWhite}}},
      {"<color=nope>x</color>", {{"<color=nope>x</color>", kWhite}}},
      {"<color=#12345>x", {{"<color=#12345>x", kWhite}}},
      {"<color=red x", {{"<color=red x", kWhite}}},
      {"a</color>b", {{"a</color>b", kWhite}}},
      {"1 < 2 <color=red>yes</color>", {{"1 < 2 ", kWhite}, {"yes", kRed}}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextLabel::ParseRichText(c.text, kWhite), c.runs) << c.text;
}

TEST(TextLabelRichText, TheLabelsColourAndAlphaCarryIntoItsRuns) {
  engine::Runtime rt;
  TextLabel& label = rt.CreateObject("Label").AddComponent<TextLabel>();
  label.SetText("5<color=green>+2</color>");
  // Untagged text takes this colour whole; the tagged run keeps its green and takes only the
  // alpha.
  label.SetColor({0, 0, 0, 0.5f});
  EXPECT_EQ(label.Runs(), (Runs{{"5", {0, 0, 0, 0.5f}}, {"+2", {0, 1, 0, 0.5f}}})) << "fading the label fades tagged text";
  EXPECT_EQ(label.DisplayedText(), "5+2");
  // With rich text off the tags are shown as plain characters.
  label.SetRichText(false);
  EXPECT_EQ(label.DisplayedText(), "5<color=green>+2</color>");
}
