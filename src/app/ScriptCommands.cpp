/*
 * Holds the script language as one table: for each verb, when it may stand, how its words are
 * checked, where free text begins and which runner method carries it out. The parser looks the
 * verb up, joins any free text into one argument and calls the check, which may also fill the
 * command's target. The runner reads the same words again without testing them, so a check has to
 * refuse whatever its method cannot take.
 */
#include "app/ScriptCommands.h"

#include <array>

#include "app/Scenes.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/app/Text.h"

namespace app {
namespace {

bool IsNumber(const std::string& s) { return engine::text::ParseFloat(s).has_value(); }
bool IsInt(const std::string& s) { return engine::text::ParseInt(s).has_value(); }

// A duration is checked before anything turns it into a count of frames.
bool IsDuration(const std::string& s) {
  auto seconds = engine::text::ParseFloat(s);
  // A NaN would fail these comparisons as well, so it is refused like a number out of range.
  return seconds && *seconds >= 0 && *seconds <= kMaxScriptSeconds;
}
const std::string& DurationRange() {
  static const std::string range = " from 0 to " + engine::text::ToText(kMaxScriptSeconds) + " seconds";
  return range;
}

// "PATH:member": the last colon splits, and neither side is empty.
bool SplitTarget(const std::string& word, ScriptTarget& target) {
  // For example, "Menu:Old/Title:active" gives the path "Menu:Old/Title" and the member "active".
  size_t colon = word.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 >= word.size()) return false;
  // The component is emptied here. The runner relies on that to tell PATH:count and PATH:active
  // from a component's field.
  target = {word.substr(0, colon), {}, word.substr(colon + 1)};
  return true;
}

// "PATH:Component.member": the first dot after the colon splits the rest, neither side empty.
bool SplitMemberTarget(const std::string& word, ScriptTarget& target) {
  if (!SplitTarget(word, target)) return false;
  // For example, "Arena/Box:Health.a.b" gives the component "Health" and the member "a.b".
  size_t dot = target.member.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 >= target.member.size()) return false;
  // The component is cut out first, because the next line overwrites the text it comes from.
  target.component = target.member.substr(0, dot);
  target.member = target.member.substr(dot + 1);
  return true;
}

// As in every check, the empty text means there is no problem.
std::string Words(const ScriptCommand& c, size_t n) {
  return c.args.size() == n ? std::string() : c.verb + " takes " + std::to_string(n) + " word(s)";
}

std::string Numbers(const ScriptCommand& c, size_t n) {
  if (c.args.size() != n) return c.verb + " takes " + std::to_string(n) + " number(s)";
  for (const auto& w : c.args)
    if (!IsNumber(w)) return "'" + w + "' is not a number";
  return {};
}

std::string NoWords(ScriptCommand& c) { return Words(c, 0); }
std::string OneWord(ScriptCommand& c) { return Words(c, 1); }
std::string TwoNumbers(ScriptCommand& c) { return Numbers(c, 2); }

std::string CheckSeed(ScriptCommand& c) { return c.args.size() == 1 && IsInt(c.args[0]) ? "" : "seed takes a whole number"; }
std::string CheckScene(ScriptCommand& c) {
  return c.args.size() == 1 && IsPlainSceneName(c.args[0]) ? "" : "scene takes one scene name (see `ragfling scenes`)";
}
std::string CheckSetInt(ScriptCommand& c) {
  return c.args.size() == 2 && IsInt(c.args[1]) ? "" : "save set-int takes KEY and a whole number";
}
std::string CheckSetString(ScriptCommand& c) { return c.args.size() == 2 ? "" : "save set-string takes KEY and TEXT"; }
std::string CheckFrames(ScriptCommand& c) {
  // The order matters: ParseInt's result is read only once IsInt has shown there is one. Zero is a
  // valid count.
  return c.args.size() == 1 && IsInt(c.args[0]) && *engine::text::ParseInt(c.args[0]) >= 0 ? "" : "frames takes a count";
}
std::string CheckSeconds(ScriptCommand& c) {
  return c.args.size() == 1 && IsDuration(c.args[0]) ? "" : "seconds takes a duration" + DurationRange();
}
std::string CheckDrag(ScriptCommand& c) {
  // Numbers goes first so that the fifth word is sure to exist when its duration is tested.
  std::string problem = Numbers(c, 5);
  return problem.empty() && !IsDuration(c.args[4]) ? "drag takes a duration" + DurationRange() : problem;
}
std::string CheckCall(ScriptCommand& c) {
  // Three words at most: the target itself and two arguments.
  return !c.args.empty() && c.args.size() <= 3 && SplitMemberTarget(c.args[0], c.target)
             ? ""
             : "call takes PATH:Component.Operation and up to two arguments";
}
std::string CheckPrint(ScriptCommand& c) {
  return c.args.size() == 1 && SplitMemberTarget(c.args[0], c.target) ? "" : "print takes PATH:Component.field";
}
std::string CheckExpect(ScriptCommand& c) {
  const auto& a = c.args;
  if (a.empty()) return "expect needs a subject";
  // The log and save forms are settled before any split, since their first word is no PATH target.
  if (a[0] == "log" || a[0] == "no-log") return a.size() == 2 ? "" : "expect " + a[0] + " takes TEXT";
  if (a[0] == "save") return a.size() == 4 && IsComparison(a[2]) ? "" : "expect save takes KEY OP VALUE";
  if (a.size() != 3 || !IsComparison(a[1])) return "expect takes SUBJECT OP VALUE";
  if (!SplitTarget(a[0], c.target)) return "'" + a[0] + "' is not PATH:active, PATH:count or PATH:Component.field";
  // The member is still everything after the last colon, so "Box:active" is settled here, while
  // "Box:Health.active" has the member "Health.active" and goes on to the split below.
  if (c.target.member == "active") return engine::text::ParseBool(a[2]) ? "" : "PATH:active compares with true or false";
  if (c.target.member == "count") return IsInt(a[2]) ? "" : "PATH:count compares with a whole number";
  return SplitMemberTarget(a[0], c.target) ? "" : "'" + a[0] + "' is not PATH:Component.field";
}

// Word 0 is the key, so the text starts at word 1.
size_t SetStringText(const std::vector<std::string>&) { return 1; }
// The index depends on the form. In `expect A:B.c == two words` the value starts at word 2, so the
// parser joins "two words" and CheckExpect sees the three words it asks for.
size_t ExpectText(const std::vector<std::string>& words) {
  if (words.empty()) return 2;
  if (words[0] == "log" || words[0] == "no-log") return 1;
  return words[0] == "save" ? 3 : 2;
}

}  // namespace

const ScriptCommandDef* FindScriptCommand(std::string_view verb) {
  using enum ScriptPhase;
  using R = ScriptRunner;
  // The table is static, so the pointers handed out stay valid for as long as a parsed command
  // keeps them. Verbs that share a runner method, such as pause and resume, are told apart there
  // by the command's verb. The array size must grow with each new row.
  static const std::array<ScriptCommandDef, 20> kCommands{{
      {"seed", BeforeBoot, CheckSeed, nullptr, &R::Seed},
      {"scene", BeforeBoot, CheckScene, nullptr, &R::Scene},
      {"save clear", BeforeBoot, NoWords, nullptr, &R::SaveClear},
      {"save set-int", BeforeBoot, CheckSetInt, nullptr, &R::SaveSetInt},
      {"save set-string", BeforeBoot, CheckSetString, SetStringText, &R::SaveSetString},
      {"boot", Boot, NoWords, nullptr, &R::Boot},
      {"frames", AfterBoot, CheckFrames, nullptr, &R::Frames},
      {"seconds", AfterBoot, CheckSeconds, nullptr, &R::Seconds},
      {"click", AfterBoot, OneWord, nullptr, &R::Click},
      {"tap-world", AfterBoot, OneWord, nullptr, &R::Click},
      {"press", AfterBoot, TwoNumbers, nullptr, &R::Pointer},
      {"move", AfterBoot, TwoNumbers, nullptr, &R::Pointer},
      {"release", AfterBoot, TwoNumbers, nullptr, &R::Pointer},
      {"drag", AfterBoot, CheckDrag, nullptr, &R::Drag},
      {"call", AfterBoot, CheckCall, nullptr, &R::Call},
      {"print", AfterBoot, CheckPrint, nullptr, &R::Print},
      {"expect", AfterBoot, CheckExpect, ExpectText, &R::Expect},
      {"pause", AfterBoot, NoWords, nullptr, &R::Pause},
      {"resume", AfterBoot, NoWords, nullptr, &R::Pause},
      {"quit", AfterBoot, NoWords, nullptr, &R::Quit},
  }};
  // A save command is matched with its second word, as in "save set-int", because the parser has
  // joined the two.
  for (const auto& def : kCommands)
    if (def.verb == verb) return &def;
  return nullptr;
}

}  // namespace app
