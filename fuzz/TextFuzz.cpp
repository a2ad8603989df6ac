// The engine's text rules: numbers and booleans, splitting, `{0}` formats, rich-text colour
// tags, colour texts and regular expressions whose pattern comes from the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/app/Regex.h"
#include "engine/app/Text.h"
#include "engine/math/Math.h"
#include "engine/ui/TextLabel.h"

namespace {

using namespace engine;

void FuzzNumbers(std::string_view text) {
  // A number that parses must print as text that parses back to the same value.
  if (auto i = text::ParseInt(text)) fuzz::Check(text::ParseInt(text::ToText(*i)) == i);
  if (auto f = text::ParseFloat(text)) fuzz::Check(text::ParseFloat(text::ToText(*f)) == f);
  text::ParseBool(text);
}

void FuzzSplit(std::string_view text) {
  if (text.empty()) return;
  char separator = text[0];
  auto pieces = text::Split(text, separator);
  std::string joined;
  for (size_t i = 0; i < pieces.size(); ++i) joined += (i > 0 ? std::string(1, separator) : "") + pieces[i];
  fuzz::Check(joined == text);
}

void FuzzFormat(std::string_view format) {
  text::Format(format);
  text::Format(format, 7, 2.5f, std::string("gold"), true, glm::vec3(1, 2, 3));
}

void FuzzRichText(std::string_view text) {
  std::string shown;
  for (const TextRun& run : TextLabel::ParseRichText(text, Color::White())) shown += run.text;
  // Tags only ever take characters away.
  fuzz::Check(shown.size() <= text.size());
  Color color;
  ParseColor(text, color);
}

// The pattern is the input up to the first newline, the subject what follows.
void FuzzRegex(std::string_view input) {
  size_t newline = input.find('\n');
  std::string_view pattern = input.substr(0, newline);
  std::string_view subject;
  if (newline != std::string_view::npos) subject = input.substr(newline + 1);
  Regex regex = Regex::Compile(pattern);
  if (!regex.Ok()) return;
  RegexAllResult all = regex.FindAll(subject);
  for (const RegexMatch& match : all.matches) {
    fuzz::Check(match.groups.size() == regex.GroupCount() + 1);
    for (const RegexGroup& group : match.groups) {
      if (!group.matched) continue;
      fuzz::Check(group.End() <= subject.size());
      fuzz::Check(subject.substr(group.offset, group.text.size()) == group.text);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string_view text = fuzz::AsText(data, size);
  FuzzNumbers(text);
  FuzzSplit(text);
  FuzzFormat(text);
  FuzzRichText(text);
  FuzzRegex(text);
  return 0;
}
