#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameHost.h"

namespace app {

class ShotWriter;

struct RunOptions {
  bool autoplay = false;
  int levels = 3;
  /// With `autoplay`: how the bot flings ("bot", "idle" or "random").
  std::string policy = "bot";
  std::string script;
  std::string shots;
  /// With `shots`: a PNG every this many frames (0: only at events).
  int shotEvery = 60;
  uint32_t seed = 0;
  std::string save;
  bool dev = false;
  long long maxFrames = HostOptions::kDefaultMaxFrames;
  std::string scene;
  /// Where to write the run's input as a replayable script; empty for none.
  std::string record;
  bool profile = false;
};

/// The save file to use: the one given, else $XDG_DATA_HOME/ragfling/save.db
/// (~/.local/share/ragfling/save.db when XDG_DATA_HOME is unset).
std::filesystem::path SavePath(const std::string& given);

struct PlayOptions {
  uint32_t seed = 0;
  std::string save;
  bool dev = false;
  std::string scene;
  /// Frames after which the window closes by itself; 0 for none.
  long long maxFrames = 0;
  /// Where to write the game's input as a replayable script; empty for none.
  std::string record;
  /// Restarts the scene from the content whenever a content file changes (see LiveReload).
  bool watch = false;
  /// No sound at all (the menu's sound button can still turn it on).
  bool mute = false;
};

int Run(const RunOptions& options);
/// The bot plays `options.levels` levels (see AutoplayBot).
int Autoplay(const RunOptions& options, const HostOptions& host, ShotWriter* shots);
/// `status`, or 1 after saying so once when the run's changes could not all be saved.
int ReportSaveProblem(const std::filesystem::path& save, int status);
/// Opens the game's window and plays until it is closed; then quits the game and saves.
int Play(const PlayOptions& options);
int SaveShow(const std::string& savePath);
int SaveReset(const std::string& savePath);

}  // namespace app
