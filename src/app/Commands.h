#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/GameHost.h"

namespace app {

struct RunOptions {
  bool autoplay = false;
  int levels = 1;
  std::string script;
  std::string shots;
  /// With `shots`: a PNG every this many frames (0: only at events).
  int shotEvery = 60;
  uint32_t seed = 0;
  std::string save;
  bool dev = false;
  long long maxFrames = HostOptions::kDefaultMaxFrames;
  std::string scene;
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
};

int Run(const RunOptions& options);
/// Opens the game's window and plays until it is closed; then quits the game and saves.
int Play(const PlayOptions& options);
int SaveShow(const std::string& savePath);
int SaveReset(const std::string& savePath);

}  // namespace app
