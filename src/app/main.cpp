#include <cstdio>
#include <string>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/Scenes.h"

int main(int argc, char** argv) {
  CLI::App cli{"Ragdoll Fling: fling a ragdoll at an enemy ragdoll."};
  cli.require_subcommand(1);

  app::RunOptions run;
  auto* runCmd = cli.add_subcommand("run", "Boots the game headless and plays it (by the bot or a script)");
  runCmd->add_flag("--autoplay", run.autoplay, "let the built-in bot play");
  runCmd->add_option("--levels", run.levels, "levels to play before quitting")->check(CLI::PositiveNumber);
  runCmd->add_option("--script", run.script, "input script to run")->check(CLI::ExistingFile);
  runCmd->add_option("--shots", run.shots, "folder to write PNG frames into (drawn headless)");
  runCmd->add_option("--shot-every", run.shotEvery, "with --shots: a PNG every N frames, 0 for events only (60)")
      ->check(CLI::NonNegativeNumber);
  runCmd->add_option("--seed", run.seed, "random seed");
  runCmd->add_option("--save", run.save, "save file (default under $XDG_DATA_HOME/ragfling/)");
  runCmd->add_flag("--dev", run.dev, "development build: the kit logger writes");
  runCmd->add_option("--max-frames", run.maxFrames, "most frames a run may step (default: ten minutes of game time)")
      ->check(CLI::PositiveNumber);
  runCmd->add_option("--scene", run.scene, "bootable scene to start instead of the game (see `ragfling scenes`)");
  runCmd->add_flag("--profile", run.profile, "time the phases of every frame and print their shares at quit");

  auto* scenesCmd = cli.add_subcommand("scenes", "Lists the bootable scenes: the game and the kit's demo scenes");

  app::PlayOptions play;
  auto* playCmd = cli.add_subcommand("play", "Opens the game's window and plays; the mouse is the finger");
  playCmd->add_option("--seed", play.seed, "random seed");
  playCmd->add_option("--save", play.save, "save file (default under $XDG_DATA_HOME/ragfling/)");
  playCmd->add_flag("--dev", play.dev, "development build: the kit logger writes");
  playCmd->add_option("--scene", play.scene, "bootable scene to start instead of the game (see `ragfling scenes`)");

  auto* saveCmd = cli.add_subcommand("save", "Shows or clears the player's save");
  saveCmd->require_subcommand(1);
  std::string savePath;
  auto* showCmd = saveCmd->add_subcommand("show", "prints every stored key and value");
  auto* resetCmd = saveCmd->add_subcommand("reset", "empties the store after saying what it removes");
  for (auto* cmd : {saveCmd, showCmd, resetCmd})
    cmd->add_option("--save", savePath, "save file (default under $XDG_DATA_HOME/ragfling/)");

  CLI11_PARSE(cli, argc, argv);

  if (*runCmd) return app::Run(run);
  if (*playCmd) return app::Play(play);
  if (*scenesCmd) return app::ListScenes();
  if (*showCmd) return app::SaveShow(savePath);
  if (*resetCmd) return app::SaveReset(savePath);
  return 1;
}
