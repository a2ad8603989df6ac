#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The longest duration one `seconds` or `drag` may ask for (a day). A run's total length
/// is bounded separately, by the host's frame limit.
inline constexpr float kMaxScriptSeconds = 86400.0f;

/// A "PATH:Component.member", "PATH:active" or "PATH:count" word, split when the script is
/// read.
struct ScriptTarget {
  std::string path;
  std::string component;  // empty for PATH:active and PATH:count
  std::string member;     // the field or operation; "active" or "count" without a component
};

struct ScriptCommandDef;

/// One command of a scripted run, checked when the file is read.
struct ScriptCommand {
  int line = 0;
  std::string text;               // the line as written, for messages
  std::string verb;               // "boot", "click", "expect", "save set-int", ...
  std::vector<std::string> args;  // the words after the verb; a trailing TEXT is one word
  ScriptTarget target;            // of call, print and expect PATH:...
  const ScriptCommandDef* command = nullptr;  // the table entry of `verb`
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::vector<std::string> errors;  // "FILE:LINE: problem"
};

/// Reads a script: one command a line, `#` starting a comment, double quotes around words
/// that hold spaces. Every malformed line is reported; nothing is run by reading.
ScriptParseResult ParseScript(const std::string& fileName, const std::string& text);

/// The comparison operators of `expect`.
bool IsComparison(const std::string& op);
/// Compares `actual` with `expected` under `op`: integers exactly, other numbers within 1e-4, booleans in any
/// letter case, anything else as text.
bool Compare(const std::string& actual, const std::string& op, const std::string& expected);

}  // namespace app
