#pragma once
#include <cstdio>
#include <istream>
#include <string>
#include <vector>

#include "app/GameHost.h"

namespace app {

/// A line console on the kit's command runner, over a booted game: each line is a command or
/// a ";"-separated batch, read from `in` until `quit` or the end of the input, so it can be
/// scripted as well as typed. After each line one frame runs, so what the line changed is
/// seen (and reported) at once. It stops, as a script run does, at the host's frame limit.
class Console {
public:
  Console(GameHost& host, std::FILE* out, bool interactive);

  /// Reads and runs lines; 0 when every command ran, 1 when some did not (each said why).
  int Run(std::istream& in);

private:
  void Register();
  void Add(const std::string& word, const std::string& usage, const std::string& help,
           std::function<void(const std::vector<std::string>&)> handler);
  void RunLine(const std::string& line);
  void FailEmptyPieces(const std::vector<size_t>& empty, size_t pieceCount);
  void Say(const char* format, ...);
  void Fail(const std::string& problem);

  void Help(const std::vector<std::string>& args);
  void Gold(const std::vector<std::string>& args);
  void Level(const std::vector<std::string>& args);
  void Next(const std::vector<std::string>& args);
  void Restart(const std::vector<std::string>& args);
  void Kill(const std::vector<std::string>& args);
  void Save(const std::vector<std::string>& args);
  void Call(const std::vector<std::string>& args);
  void Frames(const std::vector<std::string>& args);
  void History(const std::vector<std::string>& args);

  struct Entry {
    std::string word, usage, help;
  };

  GameHost& host_;
  std::FILE* out_;
  bool interactive_;
  bool quit_ = false;
  int failed_ = 0;
  std::vector<Entry> commands_;
  std::vector<std::string> history_;
};

struct ConsoleOptions {
  std::string save;
  uint32_t seed = 0;
  bool dev = false;
  /// The most frames the session may step, its lines' frames and `frames N` together; the
  /// console stops when they are used up.
  long long maxFrames = HostOptions::kDefaultMaxFrames;
};

/// `ragfling console`: boots the game and runs a console on standard input; the exit status.
int RunConsole(const ConsoleOptions& options);

}  // namespace app
