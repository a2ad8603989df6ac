#include "app/Script.h"

#include <cmath>
#include <map>
#include <sstream>

#include "app/Scenes.h"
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

bool IsNumber(const std::string& s) { return engine::text::ParseFloat(s).has_value(); }
bool IsInt(const std::string& s) { return engine::text::ParseInt(s).has_value(); }

// A target "PATH:Component.member" or "PATH:active" / "PATH:count".
bool IsTarget(const std::string& s) {
  size_t colon = s.rfind(':');
  return colon != std::string::npos && colon > 0 && colon + 1 < s.size();
}

bool IsMemberTarget(const std::string& s) {
  size_t colon = s.rfind(':');
  if (!IsTarget(s)) return false;
  size_t dot = s.find('.', colon);
  return dot != std::string::npos && dot > colon + 1 && dot + 1 < s.size();
}

std::string CheckCommand(ScriptCommand& c, bool& booted) {
  const auto& a = c.args;
  auto count = [&](size_t n) { return a.size() == n ? std::string() : c.verb + " takes " + std::to_string(n) + " word(s)"; };
  auto numbers = [&](size_t n) -> std::string {
    if (a.size() != n) return c.verb + " takes " + std::to_string(n) + " number(s)";
    for (const auto& w : a)
      if (!IsNumber(w)) return "'" + w + "' is not a number";
    return {};
  };
  static const char* kBeforeBoot[] = {"seed", "scene", "save clear", "save set-int", "save set-string"};
  bool preBoot = false;
  for (const char* v : kBeforeBoot) preBoot = preBoot || c.verb == v;
  if (preBoot && booted) return c.verb + " must come before boot";
  if (!preBoot && c.verb != "boot" && !booted) return c.verb + " needs boot first";

  if (c.verb == "seed") return a.size() == 1 && IsInt(a[0]) ? "" : "seed takes a whole number";
  if (c.verb == "scene") return a.size() == 1 && IsPlainSceneName(a[0]) ? "" : "scene takes one scene name (see `ragfling scenes`)";
  if (c.verb == "save clear") return count(0);
  if (c.verb == "save set-int") return a.size() == 2 && IsInt(a[1]) ? "" : "save set-int takes KEY and a whole number";
  if (c.verb == "save set-string") return a.size() == 2 ? "" : "save set-string takes KEY and TEXT";
  if (c.verb == "boot") {
    if (booted) return "boot comes once";
    booted = true;
    return count(0);
  }
  if (c.verb == "frames") return a.size() == 1 && IsInt(a[0]) && *engine::text::ParseInt(a[0]) >= 0 ? "" : "frames takes a count";
  if (c.verb == "seconds") return a.size() == 1 && IsNumber(a[0]) && *engine::text::ParseFloat(a[0]) >= 0 ? "" : "seconds takes a duration";
  if (c.verb == "click" || c.verb == "tap-world") return count(1);
  if (c.verb == "press" || c.verb == "move" || c.verb == "release") return numbers(2);
  if (c.verb == "drag") return numbers(5);
  if (c.verb == "call") return !a.empty() && IsMemberTarget(a[0]) && a.size() <= 3 ? "" : "call takes PATH:Component.Operation and up to two arguments";
  if (c.verb == "print") return a.size() == 1 && IsMemberTarget(a[0]) ? "" : "print takes PATH:Component.field";
  if (c.verb == "pause" || c.verb == "resume" || c.verb == "quit") return count(0);
  if (c.verb == "expect") {
    if (a.empty()) return "expect needs a subject";
    if (a[0] == "log" || a[0] == "no-log") return a.size() == 2 ? "" : "expect " + a[0] + " takes TEXT";
    if (a[0] == "save") return a.size() == 4 && IsComparison(a[2]) ? "" : "expect save takes KEY OP VALUE";
    if (a.size() != 3 || !IsComparison(a[1])) return "expect takes SUBJECT OP VALUE";
    if (!IsTarget(a[0])) return "'" + a[0] + "' is not PATH:active, PATH:count or PATH:Component.field";
    std::string member = a[0].substr(a[0].rfind(':') + 1);
    if (member == "active") return engine::text::ParseBool(a[2]) ? "" : "PATH:active compares with true or false";
    if (member == "count") return IsInt(a[2]) ? "" : "PATH:count compares with a whole number";
    return IsMemberTarget(a[0]) ? "" : "'" + a[0] + "' is not PATH:Component.field";
  }
  return "unknown command '" + c.verb + "'";
}

// Commands whose last word is free text running to the end of the line.
size_t FreeTextFrom(const std::string& verb, const std::vector<std::string>& words) {
  if (verb == "save set-string") return 1;
  if (verb == "expect" && !words.empty() && (words[0] == "log" || words[0] == "no-log")) return 1;
  if (verb == "expect" && !words.empty() && words[0] == "save") return 3;
  if (verb == "expect") return 2;
  return std::string::npos;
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
    size_t freeFrom = FreeTextFrom(c.verb, c.args);
    if (freeFrom != std::string::npos && c.args.size() > freeFrom + 1) {
      // The text runs from its first word to the end of the line (or the comment), as written.
      const Word& firstWord = tokens[first + freeFrom];
      const Word& lastWord = tokens.back();
      size_t end = lastWord.offset + (line[lastWord.offset] == '"' ? lastWord.text.size() + 2 : lastWord.text.size());
      c.args.resize(freeFrom);
      c.args.push_back(line.substr(firstWord.offset, end - firstWord.offset));
    }
    std::string problem = CheckCommand(c, booted);
    if (!problem.empty()) {
      result.errors.push_back(fileName + ":" + std::to_string(number) + ": " + problem + ": " + c.text);
      continue;
    }
    result.commands.push_back(std::move(c));
  }
  return result;
}

}  // namespace app
