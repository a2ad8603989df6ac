#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand;
class ScriptRunner;

/// When a command may stand: before `boot` (it prepares the save or the seed), as `boot`
/// itself, or after it.
enum class ScriptPhase { BeforeBoot, Boot, AfterBoot };

/// One command of the script language: everything the reader and the runner know of it.
struct ScriptCommandDef {
  std::string_view verb;
  ScriptPhase phase;
  /// Checks the words after the verb and splits a PATH:... word into the command's target;
  /// answers the problem, or the empty text.
  std::string (*check)(ScriptCommand& c);
  /// For commands whose last word is free text running to the end of the line: the index of
  /// that word among the words after the verb (which may depend on the first of them).
  /// Null for commands without free text.
  size_t (*freeTextFrom)(const std::vector<std::string>& words);
  /// Runs the command; false when it failed (it has said why).
  bool (ScriptRunner::*run)(const ScriptCommand& c);
};

/// The command of `verb` ("frames", "save set-int", ...), or null.
const ScriptCommandDef* FindScriptCommand(std::string_view verb);

}  // namespace app
