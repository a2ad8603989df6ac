#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/StaticState.h"

namespace KestGameKit::Command {

/// Text commands: a command word followed by space-separated arguments, alone or as a
/// ";"-separated batch. Consecutive spaces give empty arguments; nothing is trimmed.
class CommandRunner {
public:
  using Handler = std::function<void(const std::vector<std::string>& args)>;

  static CommandRunner* Instance();

  /// False, keeping the first handler, when the word is already registered.
  bool RegisterCommand(const std::string& command, Handler runner);
  /// Runs one command; false for an empty text or an unregistered word. A handler's own
  /// failure propagates.
  bool RunSingleCommand(std::string_view command);
  /// Runs every ";"-separated piece in order, logging each outcome and a summary; true when
  /// at least one piece ran.
  bool RunCommand(std::string_view command);

private:
  CommandRunner() = default;

  static engine::RuntimeStatic<std::unique_ptr<CommandRunner>> _instance;

  std::unordered_map<std::string, Handler> registerCommandDict;
};

}  // namespace KestGameKit::Command
