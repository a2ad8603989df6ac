// The scripted-run language: reading a whole script, and the comparison of `expect`.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"
#include "engine/app/Text.h"
#include "FuzzSupport.h"

namespace {

// Every command that reads as valid keeps its line and a verb; an error names the file.
void CheckParse(const app::ScriptParseResult& result) {
  for (const auto& command : result.commands) {
    fuzz::Check(command.line > 0);
    fuzz::Check(!command.verb.empty());
  }
  for (const auto& error : result.errors) fuzz::Check(error.starts_with("fuzz.run:"));
}

// The operator pairs must agree with each other on any two texts.
void CheckCompare(const std::string& actual, const std::string& expected) {
  bool equal = app::Compare(actual, "==", expected);
  fuzz::Check(equal != app::Compare(actual, "!=", expected));
  fuzz::Check(app::Compare(actual, "<=", expected) == (equal || app::Compare(actual, "<", expected)));
  fuzz::Check(app::Compare(actual, ">=", expected) == (equal || app::Compare(actual, ">", expected)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  std::string text(fuzz::AsText(data, size));
  CheckParse(app::ParseScript("fuzz.run", text));

  // The words of the first line, compared pairwise, as an `expect` line would compare them.
  std::string firstLine = text.substr(0, text.find('\n'));
  auto words = engine::text::Split(firstLine, ' ');
  for (size_t i = 0; i + 1 < words.size(); ++i) CheckCompare(words[i], words[i + 1]);
  return 0;
}
