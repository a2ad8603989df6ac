#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/Script.h"

namespace app {

/// Runs a checked script against a game host, one command after another; each command's
/// effect is complete before the next runs.
class ScriptRunner {
public:
  ScriptRunner(GameHost& host, std::string fileName, std::FILE* out = stdout, std::FILE* err = stderr);
  /// 0 when every command ran and every expectation held; 1 at the first that did not.
  int Run(const std::vector<ScriptCommand>& commands);

private:
  bool Execute(const ScriptCommand& c);
  bool Expect(const ScriptCommand& c);
  bool Fail(const ScriptCommand& c, const std::string& problem);
  bool FailExpect(const ScriptCommand& c, const std::string& expected, const std::string& actual);
  engine::SceneObject* One(const ScriptCommand& c, const std::string& path);
  /// Resolves "PATH:Component.member" to a component and the member's name.
  engine::Component* Member(const ScriptCommand& c, const std::string& target, std::string& member);
  void Frames(int count);
  void Drag(float x1, float y1, float x2, float y2, float seconds);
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
