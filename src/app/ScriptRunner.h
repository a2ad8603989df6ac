#pragma once
#include <cstdio>
#include <optional>
#include <string_view>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptCommands.h"

namespace app {

/// Runs a checked script against a game host, one command after another; each command's
/// effect is complete before the next runs.
class ScriptRunner {
public:
  ScriptRunner(GameHost& host, std::string fileName, std::FILE* out = stdout, std::FILE* err = stderr);
  /// 0 when every command ran and every expectation held; 1 at the first that did not.
  int Run(const std::vector<ScriptCommand>& commands);

private:
  // The command table names the handlers.
  friend const ScriptCommandDef* FindScriptCommand(std::string_view verb);

  // One handler per command (some serve two verbs); false when the command failed.
  bool Seed(const ScriptCommand& c);
  bool Scene(const ScriptCommand& c);
  bool SaveClear(const ScriptCommand& c);
  bool SaveSetInt(const ScriptCommand& c);
  bool SaveSetString(const ScriptCommand& c);
  bool Boot(const ScriptCommand& c);
  bool Frames(const ScriptCommand& c);
  bool Seconds(const ScriptCommand& c);
  bool Click(const ScriptCommand& c);
  bool Pointer(const ScriptCommand& c);
  bool Drag(const ScriptCommand& c);
  bool Call(const ScriptCommand& c);
  bool Print(const ScriptCommand& c);
  bool Expect(const ScriptCommand& c);
  bool Pause(const ScriptCommand& c);
  bool Quit(const ScriptCommand& c);

  bool Fail(const ScriptCommand& c, const std::string& problem);
  bool FailExpect(const ScriptCommand& c, const std::string& expected, const std::string& actual);
  engine::SceneObject* One(const ScriptCommand& c, const std::string& path);
  /// The component the command's PATH:Component.member target names.
  engine::Component* TargetComponent(const ScriptCommand& c);
  /// The text of the target's field, or nothing (said) when there is no such field.
  std::optional<std::string> TargetFieldText(const ScriptCommand& c);
  void StepFrames(int count);
  std::string SaveValue(const std::string& key) const;

  GameHost& host_;
  std::string fileName_;
  std::FILE* out_;
  std::FILE* err_;
  bool quit_ = false;
};

class ShotWriter;

/// Reads, checks and runs a script file; the process's exit status. With `shots`, frames
/// of the run are written as it goes.
int RunScriptFile(const std::string& path, const HostOptions& options, ShotWriter* shots = nullptr);

}  // namespace app
