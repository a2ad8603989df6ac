#include "app/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "app/EventReporter.h"
#include "app/GameplayReporter.h"
#include "app/ObjectPath.h"
#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Text.h"
#include "engine/input/Input.h"
#include "engine/store/Prefs.h"

namespace app {
namespace {

std::string StoredKey(const std::string& key) { return engine::Application::ProductName() + "_" + key; }

float Number(const std::string& s) { return engine::text::ParseFloat(s).value_or(0.0f); }

}  // namespace

ScriptRunner::ScriptRunner(GameHost& host, std::string fileName, std::FILE* out, std::FILE* err)
    : host_(host), fileName_(std::move(fileName)), out_(out), err_(err) {}

int ScriptRunner::Run(const std::vector<ScriptCommand>& commands) {
  for (const auto& c : commands) {
    if (!Execute(c)) return 1;
    if (quit_) break;
  }
  host_.Quit();
  return 0;
}

bool ScriptRunner::Fail(const ScriptCommand& c, const std::string& problem) {
  std::fprintf(err_, "%s:%d: %s\n  %s\n", fileName_.c_str(), c.line, problem.c_str(), c.text.c_str());
  return false;
}

bool ScriptRunner::FailExpect(const ScriptCommand& c, const std::string& expected, const std::string& actual) {
  std::fprintf(err_, "%s:%d: expectation failed\n  line:     %s\n  expected: %s\n  actual:   %s\n", fileName_.c_str(),
               c.line, c.text.c_str(), expected.c_str(), actual.c_str());
  return false;
}

engine::SceneObject* ScriptRunner::One(const ScriptCommand& c, const std::string& path) {
  auto found = MatchPath(host_.Runtime(), path);
  if (found.size() == 1) return found[0];
  Fail(c, found.empty() ? "no object matches '" + path + "'"
                        : std::to_string(found.size()) + " objects match '" + path + "'; it must name one");
  return nullptr;
}

engine::Component* ScriptRunner::Member(const ScriptCommand& c, const std::string& target, std::string& member) {
  size_t colon = target.rfind(':');
  std::string path = target.substr(0, colon);
  std::string rest = target.substr(colon + 1);
  size_t dot = rest.find('.');
  std::string type = rest.substr(0, dot);
  member = rest.substr(dot + 1);
  engine::SceneObject* object = One(c, path);
  if (!object) return nullptr;
  engine::Component* component = type == "Transform" ? &object->GetTransform() : object->GetComponentByTypeName(type);
  if (!component) Fail(c, "'" + path + "' has no " + type);
  return component;
}

void ScriptRunner::Frames(int count) { host_.StepFrames(count); }

void ScriptRunner::Drag(float x1, float y1, float x2, float y2, float seconds) {
  int steps = std::max(1, static_cast<int>(std::round(seconds / engine::Runtime::kDefaultFrameDelta)));
  engine::Input::InjectPress({x1, y1});
  Frames(1);
  for (int i = 1; i <= steps; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(steps);
    engine::Input::InjectMove({x1 + (x2 - x1) * t, y1 + (y2 - y1) * t});
    Frames(1);
  }
  engine::Input::InjectRelease({x2, y2});
  Frames(1);
}

std::string ScriptRunner::SaveValue(const std::string& key) const {
  for (const auto& e : engine::Prefs::Current().Entries())
    if (e.key == StoredKey(key)) return e.value;
  return "(missing)";
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
  const auto& a = c.args;
  const std::string& v = c.verb;
  if (v == "seed") {
    host_.Seed(static_cast<uint32_t>(*engine::text::ParseInt(a[0])));
  } else if (v == "scene") {
    host_.SetScene(a[0]);
  } else if (v == "save clear") {
    engine::Prefs::DeleteAll();
  } else if (v == "save set-int") {
    engine::Prefs::SetInt(StoredKey(a[0]), *engine::text::ParseInt(a[1]));
  } else if (v == "save set-string") {
    engine::Prefs::SetString(StoredKey(a[0]), a[1]);
  } else if (v == "boot") {
    std::string error;
    if (!host_.Boot(error)) return Fail(c, error);
  } else if (v == "frames") {
    Frames(*engine::text::ParseInt(a[0]));
  } else if (v == "seconds") {
    host_.StepSeconds(Number(a[0]));
  } else if (v == "press" || v == "move" || v == "release") {
    engine::Vector2 p{Number(a[0]), Number(a[1])};
    if (v == "press") engine::Input::InjectPress(p);
    if (v == "move") engine::Input::InjectMove(p);
    if (v == "release") engine::Input::InjectRelease(p);
    Frames(1);
  } else if (v == "drag") {
    Drag(Number(a[0]), Number(a[1]), Number(a[2]), Number(a[3]), Number(a[4]));
  } else if (v == "click" || v == "tap-world") {
    engine::SceneObject* object = One(c, a[0]);
    if (!object) return false;
    auto point = v == "click" ? host_.ScreenCentreOf(*object) : host_.ScreenPointOf(*object);
    if (!point) return Fail(c, v == "click" ? "'" + a[0] + "' has no screen rectangle" : "'" + a[0] + "' is not in view of a camera");
    engine::Input::InjectPress(*point);
    Frames(1);
    engine::Input::InjectRelease(*point);
    Frames(1);
  } else if (v == "call") {
    std::string op;
    engine::Component* component = Member(c, a[0], op);
    if (!component) return false;
    std::vector<std::string> args(a.begin() + 1, a.end());
    std::string error;
    if (!component->CallOperation(op, args, error)) return Fail(c, error);
    host_.Observe();
  } else if (v == "print") {
    std::string field;
    engine::Component* component = Member(c, a[0], field);
    if (!component) return false;
    auto text = component->FieldText(field);
    if (!text) return Fail(c, "no field '" + field + "' on " + std::string(component->TypeName()));
    std::fprintf(out_, "%s = %s\n", a[0].c_str(), text->c_str());
  } else if (v == "expect") {
    return Expect(c);
  } else if (v == "pause" || v == "resume") {
    bool paused = v == "pause";
    engine::Application::SetPaused(paused);
    host_.Runtime().SetPaused(paused);
  } else if (v == "quit") {
    quit_ = true;
  }
  return true;
}

bool ScriptRunner::Expect(const ScriptCommand& c) {
  const auto& a = c.args;
  if (a[0] == "log" || a[0] == "no-log") {
    bool found = engine::Log::Contains(a[1]);
    bool wanted = a[0] == "log";
    if (found == wanted) return true;
    return FailExpect(c, (wanted ? "a log line containing \"" : "no log line containing \"") + a[1] + "\"",
                      found ? "such a line was written" : "no such line");
  }
  std::string subject, op, expected, actual;
  if (a[0] == "save") {
    op = a[2];
    expected = a[3];
    actual = SaveValue(a[1]);
  } else {
    op = a[1];
    expected = a[2];
    size_t colon = a[0].rfind(':');
    std::string member = a[0].substr(colon + 1);
    if (member == "count") {
      actual = std::to_string(MatchPath(host_.Runtime(), a[0].substr(0, colon)).size());
    } else if (member == "active") {
      engine::SceneObject* object = One(c, a[0].substr(0, colon));
      if (!object) return false;
      actual = object->ActiveInHierarchy() ? "true" : "false";
    } else {
      std::string field;
      engine::Component* component = Member(c, a[0], field);
      if (!component) return false;
      auto text = component->FieldText(field);
      if (!text) return Fail(c, "no field '" + field + "' on " + std::string(component->TypeName()));
      actual = *text;
    }
  }
  if (Compare(actual, op, expected)) return true;
  return FailExpect(c, op + " " + expected, actual);
}

int RunScriptFile(const std::string& path, const HostOptions& options) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read the script\n", path.c_str());
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ScriptParseResult parsed = ParseScript(path, text.str());
  if (!parsed.errors.empty()) {
    for (const auto& e : parsed.errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  GameHost host(options);
  EventReporter reporter(stdout);
  GameplayReporter gameplay(host.Runtime(), stdout);
  host.SetFrameObserver([&reporter, &gameplay] {
    reporter.Observe();
    gameplay.Observe();
  });
  int status = ScriptRunner(host, path).Run(parsed.commands);
  gameplay.PrintSummary();
  return status;
}

}  // namespace app
