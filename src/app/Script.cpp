#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "app/ScriptCommands.h"
#include "engine/app/Text.h"

namespace app {
namespace {

struct Word {
  std::string text;
  size_t offset;  // where the word starts in the line
};

// A comment is a '#' that stands alone as a word's first character and is followed by white
// space or the end of the line ("# note"), or one that starts the line; "#FF0000" is a word.
bool StartsComment(const std::string& line, size_t i) {
  if (line[i] != '#') return false;
  bool lineStart = line.find_first_not_of(" \t") == i;
  return lineStart || i + 1 == line.size() || std::isspace(static_cast<unsigned char>(line[i + 1]));
}

// Words of a line: white space separates, double quotes hold a word with spaces.
bool Tokenize(const std::string& line, std::vector<Word>& words, std::string& error) {
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size() || StartsComment(line, i)) break;
    Word word{"", i};
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) {
        error = "unclosed quote";
        return false;
      }
      word.text = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) word.text += line[i++];
    }
    words.push_back(std::move(word));
  }
  return true;
}

// Where the command may stand relative to boot; the problem, or the empty text.
std::string CheckPhase(const ScriptCommandDef& def, const std::string& verb, bool& booted) {
  switch (def.phase) {
    case ScriptPhase::BeforeBoot: return booted ? verb + " must come before boot" : "";
    case ScriptPhase::Boot:
      if (booted) return "boot comes once";
      booted = true;
      return "";
    case ScriptPhase::AfterBoot: return booted ? "" : verb + " needs boot first";
  }
  return "";
}

}  // namespace

bool IsComparison(const std::string& op) {
  return op == "==" || op == "!=" || op == "<" || op == "<=" || op == ">" || op == ">=";
}

bool Compare(const std::string& actual, const std::string& op, const std::string& expected) {
  int order;
  auto ai = engine::text::ParseInt(actual);
  auto ei = engine::text::ParseInt(expected);
  auto a = engine::text::ParseFloat(actual);
  auto e = engine::text::ParseFloat(expected);
  auto ab = engine::text::ParseBool(actual);
  auto eb = engine::text::ParseBool(expected);
  if (ai && ei) {
    // Exactly: as floats, integers past 2^24 would run together with their neighbours.
    order = *ai == *ei ? 0 : (*ai < *ei ? -1 : 1);
  } else if (a && e) {
    order = std::fabs(*a - *e) <= 1e-4f ? 0 : (*a < *e ? -1 : 1);
  } else if (ab && eb) {
    order = *ab == *eb ? 0 : (*ab ? 1 : -1);
  } else {
    int c = actual.compare(expected);
    order = c == 0 ? 0 : (c < 0 ? -1 : 1);
  }
  if (op == "==") return order == 0;
  if (op == "!=") return order != 0;
  if (op == "<") return order < 0;
  if (op == "<=") return order <= 0;
  if (op == ">") return order > 0;
  return order >= 0;
}

ScriptParseResult ParseScript(const std::string& fileName, const std::string& text) {
  ScriptParseResult result;
  std::istringstream in(text);
  std::string line;
  int number = 0;
  bool booted = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<Word> tokens;
    std::string error;
    if (!Tokenize(line, tokens, error)) {
      result.errors.push_back(fileName + ":" + std::to_string(number) + ": " + error + ": " + line);
      continue;
    }
    if (tokens.empty()) continue;
    std::vector<std::string> words;
    for (const auto& t : tokens) words.push_back(t.text);
    ScriptCommand c;
    c.line = number;
    c.text = engine::text::Trim(line);
    size_t first = 1;
    c.verb = words[0];
    if (c.verb == "save" && words.size() > 1) {
      c.verb += " " + words[1];
      first = 2;
    }
    c.args.assign(words.begin() + static_cast<std::ptrdiff_t>(first), words.end());
    c.command = FindScriptCommand(c.verb);
    size_t freeFrom = c.command && c.command->freeTextFrom ? c.command->freeTextFrom(c.args) : std::string::npos;
    if (freeFrom != std::string::npos && c.args.size() > freeFrom + 1) {
      // The text runs from its first word to the end of the line (or the comment), as written.
      const Word& firstWord = tokens[first + freeFrom];
      const Word& lastWord = tokens.back();
      size_t end = lastWord.offset + (line[lastWord.offset] == '"' ? lastWord.text.size() + 2 : lastWord.text.size());
      c.args.resize(freeFrom);
      c.args.push_back(line.substr(firstWord.offset, end - firstWord.offset));
    }
    std::string problem = !c.command ? "unknown command '" + c.verb + "'" : CheckPhase(*c.command, c.verb, booted);
    if (problem.empty()) problem = c.command->check(c);
    if (!problem.empty()) {
      result.errors.push_back(fileName + ":" + std::to_string(number) + ": " + problem + ": " + c.text);
      continue;
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace app
