/*
 * Carries out a parsed script against a game host. RunScriptFile reads and parses the file,
 * refuses it whole if a line is bad, then makes the host, the report and a runner. Run calls the
 * commands' methods in file order and stops at the first that returns false. By then the method
 * has written its message through Fail or FailExpect, so the false only has to travel up and
 * become exit status 1. Pointer commands inject an event and then step a frame for it.
 */
#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Commands.h"
#include "app/ObjectPath.h"
#include "app/RunReport.h"
#include "app/ShotWriter.h"
#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Text.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"
#include "kit/data/MyPlayerPref.h"

namespace app {
namespace {

// Scripts name save keys as the game does; the store holds them under the product name.
std::string StoredKey(const std::string& key) {
  return Scripts::KestGameKit::Data::MyPlayerPref::FormatKey(key);
}

// The checks parsed these words with the same function, so for a parsed script the fallback is not
// reached.
float Number(const std::string& s) { return engine::text::ParseFloat(s).value_or(0.0f); }

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host, std::string fileName, std::FILE* out, std::FILE* err)
    : host_(host), fileName_(std::move(fileName)), out_(out), err_(err) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const auto& c : commands) {
    if (!(this->*c.command->run)(c)) return 1;
    // Tested before quit_, so a script that uses up its frames fails even when the command just
    // run was quit.
    if (host_.FrameLimitReached()) {
      Fail(c, "the run reached its limit of " + std::to_string(host_.MaxFrames()) + " frames (see --max-frames)");
      return 1;
    }
    if (quit_) break;
  }
  host_.Quit();
  return 0;
}

// The result is false in every case, so a command can report and fail in one return statement.
bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& problem) {
  std::fprintf(err_, "%s:%d: %s\n  %s\n", fileName_.c_str(), c.line, problem.c_str(), c.text.c_str());
  return false;
}

bool ScriptRunner::FailExpect(const ScriptCommand& c, const std::string& expected, const std::string& actual) {
  std::fprintf(err_, "%s:%d: expectation failed\n  line:     %s\n  expected: %s\n  actual:   %s\n", fileName_.c_str(),
               c.line, c.text.c_str(), expected.c_str(), actual.c_str());
  return false;
}

// Commands that act on an object need exactly one match. Both none and several are reported here,
// so callers only pass the failure on.
engine::SceneObject* ScriptRunner::One(const ScriptCommand& c, const std::string& path) {
  auto found = MatchPath(host_.Runtime(), path);
  if (found.size() == 1) return found[0];
  Fail(c, found.empty() ? "no object matches '" + path + "'"
                        : std::to_string(found.size()) + " objects match '" + path + "'; it must name one");
  return nullptr;
}

engine::Component* ScriptRunner::TargetComponent(const ScriptCommand& c) {
  const ScriptTarget& t = c.target;
  engine::SceneObject* object = One(c, t.path);
  if (!object) return nullptr;
  // The transform is held by reference and its address is never null, so only the lookup by type
  // name can miss.
  engine::Component* component =
      t.component == "Transform" ? &object->GetTransform() : object->GetComponentByTypeName(t.component);
  if (!component) Fail(c, "'" + t.path + "' has no " + t.component);
  return component;
}

// An empty result means the reason has already been printed, and callers must not report it again.
std::optional<std::string> ScriptRunner::TargetFieldText(const ScriptCommand& c) {
  engine::Component* component = TargetComponent(c);
  if (!component) return std::nullopt;
  auto text = component->FieldText(c.target.member);
  if (!text) Fail(c, "no field '" + c.target.member + "' on " + std::string(component->TypeName()));
  return text;
}

void ScriptRunner::StepFrames(int count) { host_.StepFrames(count); }

std::string ScriptRunner::SaveValue(const std::string& key) const {
  for (const auto& e : engine::Prefs::Current().Entries())
    if (e.key == StoredKey(key)) return e.value;
  // This text is compared like a stored value, so `expect save KEY == (missing)` holds for an
  // absent key, and so does `!= 3`.
  return "(missing)";
}

// ---------------------------------------------------------------- commands

bool ScriptRunner::Seed(const ScriptCommand& c) {
  // A negative seed wraps around: -1 becomes 4294967295.
  host_.Seed(static_cast<uint32_t>(*engine::text::ParseInt(c.args[0])));
  return true;
}

bool ScriptRunner::Scene(const ScriptCommand& c) {
  host_.SetScene(c.args[0]);
  return true;
}

bool ScriptRunner::SaveClear(const ScriptCommand&) {
  engine::Prefs::DeleteAll();
  return true;
}

bool ScriptRunner::SaveSetInt(const ScriptCommand& c) {
  engine::Prefs::SetInt(StoredKey(c.args[0]), *engine::text::ParseInt(c.args[1]));
  return true;
}

bool ScriptRunner::SaveSetString(const ScriptCommand& c) {
  engine::Prefs::SetString(StoredKey(c.args[0]), c.args[1]);
  return true;
}

bool ScriptRunner::Boot(const ScriptCommand& c) {
  std::string error;
  // Fail runs only when the boot did not succeed, and its false becomes the result.
  return host_.Boot(error) || Fail(c, error);
}

bool ScriptRunner::Frames(const ScriptCommand& c) {
  StepFrames(*engine::text::ParseInt(c.args[0]));
  return true;
}

bool ScriptRunner::Seconds(const ScriptCommand& c) {
  host_.StepSeconds(Number(c.args[0]));
  return true;
}

// A click is a press and a release on the object's screen point, in two successive frames.
bool ScriptRunner::Click(const ScriptCommand& c) {
  // tap-world comes here too. A click aims at the centre of a screen rectangle, a tap at the point
  // where a camera shows the object.
  const bool ui = c.verb == "click";
  engine::SceneObject* object = One(c, c.args[0]);
  if (!object) return false;
  auto point = ui ? host_.ScreenCentreOf(*object) : host_.ScreenPointOf(*object);
  if (!point) return Fail(c, ui ? "'" + c.args[0] + "' has no screen rectangle" : "'" + c.args[0] + "' is not in view of a camera");
  engine::Input::InjectPress(*point);
  StepFrames(1);
  // The point was worked out before the press, so the release lands in the same place even if the
  // object moved during the frame between.
  engine::Input::InjectRelease(*point);
  StepFrames(1);
  return true;
}

bool ScriptRunner::Pointer(const ScriptCommand& c) {
  engine::Vector2 p{Number(c.args[0]), Number(c.args[1])};
  if (c.verb == "press") engine::Input::InjectPress(p);
  if (c.verb == "move") engine::Input::InjectMove(p);
  if (c.verb == "release") engine::Input::InjectRelease(p);
  // The event gets a frame of its own, which InputRecorder counts on when it moves its count to
  // frame + 1.
  StepFrames(1);
  return true;
}

bool ScriptRunner::Drag(const ScriptCommand& c) {
  const float x1 = Number(c.args[0]), y1 = Number(c.args[1]), x2 = Number(c.args[2]), y2 = Number(c.args[3]);
  const float seconds = Number(c.args[4]);
  // At least one step, so that a drag of zero seconds still moves to its end and the division
  // below is never by zero. If a frame lasted 0.02 s, half a second would make 25 moves.
  int steps = std::max(1, static_cast<int>(std::round(seconds / engine::Runtime::kDefaultFrameDelta)));
  engine::Input::InjectPress({x1, y1});
  StepFrames(1);
  // A long drag stops moving at the frame limit, and Run reports the limit after this method
  // returns.
  for (int i = 1; i <= steps && !host_.FrameLimitReached(); ++i) {
    // The press was t = 0, so the moves start at 1/steps and the last one reaches the end exactly:
    // 0 to 100 in 4 steps gives 25, 50, 75 and 100.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::Input::InjectMove({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
    StepFrames(1);
  }
  engine::Input::InjectRelease({x2, y2});
  StepFrames(1);
  return true;
}

bool ScriptRunner::Call(const ScriptCommand& c) {
  engine::Component* component = TargetComponent(c);
  if (!component) return false;
  // Word 0 is the target. CheckCall has made sure it is there, so begin() + 1 is valid.
  std::vector<std::string> args(c.args.begin() + 1, c.args.end());
  std::string error;
  if (!component->CallOperation(c.target.member, args, error)) return Fail(c, error);
  // A call steps no frame, so the host is told to observe now instead of at some later step.
  host_.Observe();
  return true;
}

bool ScriptRunner::Print(const ScriptCommand& c) {
  auto text = TargetFieldText(c);
  if (!text) return false;
  std::fprintf(out_, "%s = %s\n", c.args[0].c_str(), text->c_str());
  return true;
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
  const auto& a = c.args;
  if (a[0] == "log" || a[0] == "no-log") {
    bool found = engine::Log::Contains(a[1]);
    bool wanted = a[0] == "log";
    // One test serves both forms: log wants a hit, no-log wants a miss.
    if (found == wanted) return true;
    // The kit's logger is silent outside a development build, so most such lines cannot
    // appear there; say so rather than leave a puzzling miss.
    std::string actual = found ? "such a line was written" : "no such line";
    if (!found && !engine::Application::IsDevelopmentBuild())
      actual += " (this is not a development build, so the kit's logger writes nothing; run with --dev)";
    return FailExpect(c, (wanted ? "a log line containing \"" : "no log line containing \"") + a[1] + "\"", actual);
  }
  std::string op, expected, actual;
  if (a[0] == "save") {
    op = a[2];
    expected = a[3];
    actual = SaveValue(a[1]);
  } else {
    op = a[1];
    expected = a[2];
    const ScriptTarget& t = c.target;
    if (t.component.empty() && t.member == "count") {
      // No match is a plain 0 here, not an error, so `PATH:count == 0` can show that an object is
      // gone.
      actual = std::to_string(MatchPath(host_.Runtime(), t.path).size());
    } else if (t.component.empty() && t.member == "active") {
      // Unlike count, this needs one live object: a destroyed one fails as unmatched and does not
      // pass for inactive.
      engine::SceneObject* object = One(c, t.path);
      if (!object) return false;
      actual = object->ActiveInHierarchy() ? "true" : "false";
    } else {
      auto text = TargetFieldText(c);
      if (!text) return false;
      actual = *text;
    }
  }
  if (Compare(actual, op, expected)) return true;
  return FailExpect(c, op + " " + expected, actual);
}

bool ScriptRunner::Pause(const ScriptCommand& c) {
  const bool paused = c.verb == "pause";
  // The application and the runtime each hold a paused state, and both are set so that they agree.
  engine::Application::SetPaused(paused);
  host_.Runtime().SetPaused(paused);
  return true;
}

bool ScriptRunner::Quit(const ScriptCommand&) {
  // Only a flag: Run reads it once this method has returned and skips the rest of the script.
  quit_ = true;
  return true;
}

int RunScriptFile(const std::string& path, const HostOptions& options, ShotWriter* shots) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParseResult parsed = ParseScript(path, text.str());
  // All lines are checked before a host exists, so a mistake in the last line stops the script
  // before its first save command changes anything.
  if (!parsed.errors.empty()) {
    for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  GameHost host(options);
  RunReport report(host, shots);
  int status = ScriptRunner(host, path).Run(parsed.commands);
  // Run returns early on a failure without quitting the host, so it is done here for both
  // outcomes, ahead of the summary.
  host.Quit();
  report.PrintSummary();
  // Shots are finished after a failed run too. A problem here can turn success into failure, but
  // never the reverse.
  if (shots && !shots->Finish(stdout)) status = 1;
  return ReportSaveProblem(options.save, status);
}

}  // namespace app
