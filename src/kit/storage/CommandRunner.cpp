/*
 * Runs text commands through handlers registered by their first word, on one instance created at
 * first use. A batch is split at ";" and each piece goes through the single-command path, so both
 * forms follow the same lookup rules.
 */
#include "kit/storage/CommandRunner.h"

#include "engine/app/Text.h"
#include "kit/logging/MyLogger.h"

namespace KestGameKit::Command {

using Scripts::KestGameKit::LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<CommandRunner>> CommandRunner::_instance;

CommandRunner* CommandRunner::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<CommandRunner>(new CommandRunner());
  return _instance.Get().get();
}

bool CommandRunner::RegisterCommand(const std::string& command, Handler runner) {
  if (!registerCommandDict.emplace(command, std::move(runner)).second) {
    MyLogger::LogWarning(command + " 命令注册失败！存在同名命令!");
    return false;
  }
  return true;
}

bool CommandRunner::RunSingleCommand(std::string_view command) {
  if (command.empty()) {
    MyLogger::LogError("无法执行空命令！");
    return false;
  }
  // "give  5" with two spaces passes the handler "" and "5"; a leading space makes the command
  // word itself empty.
  std::vector<std::string> words = engine::text::Split(command, ' ');
  auto found = registerCommandDict.find(words.front());
  if (found == registerCommandDict.end()) {
    MyLogger::LogWarning(words.front() + " 不存在该条命令!");
    return false;
  }
  // A copy: the handler may register commands and so rearrange the map under itself.
  Handler handler = found->second;
  handler(std::vector<std::string>(words.begin() + 1, words.end()));
  return true;
}

bool CommandRunner::RunCommand(std::string_view command) {
  if (command.empty()) {
    MyLogger::LogError("无法执行空命令！");
    return false;
  }
  int succeeded = 0;
  int failed = 0;
  // A trailing ";" yields an empty piece that counts as failed: "a;b;" with both words registered
  // reports two successes and one failure, and still returns true.
  for (const std::string& piece : engine::text::Split(command, ';')) {
    if (RunSingleCommand(piece)) {
      ++succeeded;
      MyLogger::Log("<>成功执行命令 " + piece);
    } else {
      ++failed;
      MyLogger::Log("><执行命令失败 " + piece);
    }
  }
  MyLogger::Log(engine::text::Format("命令集执行完毕。成功执行 {0} 条，失败执行 {1} 条", succeeded, failed));
  return succeeded > 0;
}

}  // namespace KestGameKit::Command
