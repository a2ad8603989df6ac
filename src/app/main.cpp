/*
 * Parses the command line with CLI11 and runs the one command it names, whose result becomes the
 * exit status. `main` builds the command tree over local option structs, lets `UnknownCommand`
 * look at the raw words, parses, and then dispatches. The order of the dispatch matters: commands
 * that can do without the game's content come before `UseContent`, the others after it. Errors in
 * the command line go to standard error with a pointer to the help of the command reached.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/Commands.h"
#include "app/Console.h"
#include "app/ContentCheck.h"
#include "app/ContentFolder.h"
#include "app/Scenes.h"
#include "app/TypeCatalog.h"
#include "engine/content/Resources.h"

namespace {

// Exit statuses: 0 done, 1 the work failed (content, save, script, a stuck bot), 2 the
// command line itself was wrong.
constexpr int kUsageError = 2;

// A whole-number check that names the option's real range, so a mistyped number reads
// "from 1 to 36000" rather than the limits of a double.
CLI::Validator WholeNumber(long long low, long long high) {
  const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  // CLI11 takes an empty string as accepted and anything else as the error message. The lambda
  // holds copies of the bounds and text because it is called long after this function has
  // returned.
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        long long value = 0;
        auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must use up the whole text, so `12abc`, `5.0` and an empty text are refused,
        // and so is `+5`, since `from_chars` takes no plus sign. A number too large for `long
        // long` sets `problem` and is refused as well.
        bool whole = problem == std::errc() && end == text.data() + text.size();
        return whole && value >= low && value <= high ? std::string() : "expected " + range + ", got '" + text + "'";
      },
      range.c_str());
}

// Walks the command words down the command tree. Returns the first word that should name a
// command and names none (CLI11 would only call it an unexpected argument); `where` is the
// command reached, as typed ("ragfling save show"), whose help the user should read.
std::string UnknownCommand(CLI::App& cli, int argc, char** argv, std::string& where) {
  CLI::App* app = &cli;
  where = "ragfling";
  // Starts at 1 to skip the program's own name.
  for (int i = 1; i < argc; ++i) {
    std::string word = argv[i];
    // Stops at the first option, because the word after it may be that option's value and not a
    // command. Misplaced words further on are left to the parser.
    if (word.empty() || word[0] == '-') break;
    // With a filter, CLI11 returns the commands that are defined; without one it would return
    // those already parsed, and nothing has been parsed yet.
    auto commands = app->get_subcommands([](CLI::App*) { return true; });
    // A command without subcommands ends the walk, so the words after it count as its arguments:
    // in `types NAME`, the name is not taken for a command.
    if (commands.empty()) break;
    CLI::App* next = nullptr;
    std::string names;
    for (CLI::App* c : commands) {
      if (c->get_name() == word) next = c;
      names += (names.empty() ? "" : ", ") + c->get_name();
    }
    // For `ragfling save shwo` this gives "unknown command 'shwo' for ragfling save; the commands
    // are: show, reset".
    if (!next) return "unknown command '" + word + "' for " + where + "; the commands are: " + names;
    app = next;
    where += " " + word;
  }
  // Empty means that no word was wrong; `where` is filled in either way, and `main` uses it in its
  // later messages.
  return {};
}

// The game's content for the commands that load it; false (said) when there is none.
bool UseContent(const char* argv0) {
  std::string error;
  auto folder = app::FindContentFolder(app::ExecutablePath(argv0), error);
  if (!folder) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return false;
  }
  // The content root is shared by the whole program, so it has to be set before any command that
  // reads content starts.
  engine::Resources::SetContentRoot(*folder);
  return true;
}

// With `markdown` set the whole page is printed and `name` is not looked at. An unknown name gives
// status 1, not the usage status, since only the registry can tell that it is wrong. Errors go to
// standard error, which keeps them out of redirected output.
int TypesCommand(const std::string& name, bool markdown) {
  if (markdown) {
    std::fputs(app::TypesMarkdown().c_str(), stdout);
    return 0;
  }
  std::string text, error;
  if (!app::TypesText(name, text, error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Ragdoll Fling: fling a ragdoll at an enemy ragdoll.", "ragfling"};
  cli.set_version_flag("--version", std::string("ragfling ") + RAGFLING_VERSION);
  // The command is checked after parsing, to name the choices rather than say one is required.
  cli.require_subcommand(0, 1);
  // Shared by `run`, `play` and `console`: 0 to 4294967295, the full range of a `uint32_t`.
  const auto seedRange = WholeNumber(0, std::numeric_limits<uint32_t>::max());

  // CLI11 keeps references to these fields and writes them during the parse, so the struct must
  // live until then. An option that is not given leaves its field at the default the struct sets.
  app::RunOptions run;
  auto* runCmd = cli.add_subcommand("run", "Boots the game headless and plays it (by the bot or a script)");
  auto* autoplay = runCmd->add_flag("--autoplay", run.autoplay, "let the built-in bot play");
  // `needs` makes the parse fail when the option is given without the one it depends on, so
  // `--levels 5` alone is a usage error and is not silently ignored.
  runCmd->add_option("--levels", run.levels, "with --autoplay: levels to play (1 to 100, default 3)")
      ->check(WholeNumber(1, 100))
      ->needs(autoplay);
  runCmd->add_option("--policy", run.policy, "with --autoplay: how the bot flings: bot (aims at the enemy), idle (never), random")
      ->check(CLI::IsMember({"bot", "idle", "random"}))
      ->needs(autoplay);
  auto* script = runCmd->add_option("--script", run.script, "input script to run")->check(CLI::ExistingFile);
  auto* shots = runCmd->add_option("--shots", run.shots, "folder to write PNG frames into (drawn headless)");
  runCmd->add_option("--shot-every", run.shotEvery, "with --shots: a PNG every N frames, 0 for events only (60)")
      ->check(WholeNumber(0, std::numeric_limits<int>::max()))
      ->needs(shots);
  runCmd->add_option("--seed", run.seed, "random seed")->check(seedRange);
  runCmd->add_option("--save", run.save, "save file (default under $XDG_DATA_HOME/ragfling/)");
  runCmd->add_flag("--dev", run.dev, "development build: the kit logger writes");
  runCmd->add_option("--max-frames", run.maxFrames, "most frames a run may step (default: ten minutes of game time)")
      ->check(WholeNumber(1, std::numeric_limits<int>::max()));
  auto* scene = runCmd->add_option("--scene", run.scene, "bootable scene to start instead of the game (see `ragfling scenes`)");
  runCmd->add_option("--record", run.record, "with --autoplay: write the run's input as a script that replays it")
      ->needs(autoplay);
  runCmd->add_flag("--profile", run.profile, "time the phases of every frame and print their shares at quit");
  // Since `--levels`, `--policy` and `--record` need `--autoplay`, this rules them out beside
  // `--script` and `--scene` too. A script and a scene may still be given together.
  autoplay->excludes(script)->excludes(scene);

  auto* scenesCmd = cli.add_subcommand("scenes", "Lists the bootable scenes: the game and the kit's demo scenes");

  app::PlayOptions play;
  auto* playCmd = cli.add_subcommand("play", "Opens the game's window and plays; the mouse is the finger");
  playCmd->add_option("--seed", play.seed, "random seed")->check(seedRange);
  playCmd->add_option("--save", play.save, "save file (default under $XDG_DATA_HOME/ragfling/)");
  auto* playDev = playCmd->add_flag("--dev", play.dev, "development build: the kit logger writes");
  playCmd->add_flag("--mute", play.mute, "start with the sound off");
  auto* playScene = playCmd->add_option("--scene", play.scene, "bootable scene to start instead of the game (see `ragfling scenes`)");
  playCmd->add_option("--max-frames", play.maxFrames, "close the window after this many frames (default: when it is closed)")
      ->check(WholeNumber(1, std::numeric_limits<int>::max()));
  // Can't be combined with `--scene`, so a recording made here is of the game itself.
  auto* playRecord = playCmd->add_option("--record", play.record, "write the game's input as a script that replays it (ragfling run --script)")
      ->excludes(playScene);
  playCmd->add_flag("--watch", play.watch, "with --dev: restart the scene from the content whenever a content file changes")
      ->needs(playDev)
      // A replay could not change the files under it as the recorded game saw them change.
      ->excludes(playRecord);

  app::ConsoleOptions console;
  auto* consoleCmd = cli.add_subcommand("console", "A line console over the booted game; reads commands from standard input");
  consoleCmd->add_option("--save", console.save, "save file (default under $XDG_DATA_HOME/ragfling/)");
  consoleCmd->add_option("--seed", console.seed, "random seed")->check(seedRange);
  consoleCmd->add_flag("--dev", console.dev, "development build: the kit logger writes");
  consoleCmd->add_option("--max-frames", console.maxFrames, "most frames the session may step (default: ten minutes of game time)")
      ->check(WholeNumber(1, std::numeric_limits<int>::max()));

  auto* saveCmd = cli.add_subcommand("save", "Shows or clears the player's save");
  saveCmd->require_subcommand(0, 1);
  std::string savePath;
  auto* showCmd = saveCmd->add_subcommand("show", "prints every stored key and value (reads only)");
  auto* resetCmd = saveCmd->add_subcommand("reset", "empties the store after saying what it removes");
  // All three write the same string, so the option may stand before or after the subcommand: `save
  // --save FILE show` and `save show --save FILE` both work.
  for (auto* cmd : {saveCmd, showCmd, resetCmd})
    cmd->add_option("--save", savePath, "save file (default under $XDG_DATA_HOME/ragfling/)");

  std::string checkDir;
  auto* checkCmd = cli.add_subcommand("check", "Reads every content file as the game does and lists every error");
  checkCmd->add_option("DIR", checkDir, "content folder to check (default: the game's)");

  std::string typeName;
  bool typesMarkdown = false;
  auto* typesCmd = cli.add_subcommand("types", "Lists the registered component and data-asset types with their fields");
  typesCmd->add_option("NAME", typeName, "only this type");
  typesCmd->add_flag("--markdown", typesMarkdown, "the content reference page (docs/content.md) instead");

  // Alone, the program says what it can do: that is what someone trying it first wants.
  if (argc <= 1) {
    std::fputs(cli.help().c_str(), stdout);
    return 0;
  }
  std::string command;
  // Runs before the parse so that a mistyped command gets this message with the list of choices,
  // and so that `command` is already set for the handlers below.
  if (std::string unknown = UnknownCommand(cli, argc, argv, command); !unknown.empty()) {
    std::fprintf(stderr, "ragfling: %s\n", unknown.c_str());
    return kUsageError;
  }
  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    // `--help` and `--version` arrive as exceptions; `exit` prints their text and returns 0. This
    // handler and the next must stay ahead of the one for `ParseError`, the base class of both,
    // which would otherwise catch them first.
    return cli.exit(e);
  } catch (const CLI::ExtrasError&) {
    // CLI11 lists the extra words last first; name them as they were typed.
    std::vector<std::string> extras;
    // Collects the leftovers level by level, from the program down through the commands that were
    // parsed. Taking the first one is enough because each level accepts at most one subcommand.
    for (CLI::App* app = &cli; app;) {
      for (const std::string& word : app->remaining(false)) extras.push_back(word);
      auto parsed = app->get_subcommands();
      app = parsed.empty() ? nullptr : parsed.front();
    }
    std::string words;
    // Going through `argv` again restores the typed order, whatever order the leftovers were
    // collected in.
    for (int i = 1; i < argc; ++i)
      if (std::find(extras.begin(), extras.end(), argv[i]) != extras.end())
        words += (words.empty() ? "'" : " '") + std::string(argv[i]) + "'";
    std::fprintf(stderr, "ragfling: unexpected %s for %s (see %s --help)\n", words.c_str(), command.c_str(), command.c_str());
    return kUsageError;
  } catch (const CLI::ParseError& e) {
    // The options are listed by the command's own help, not the program's.
    std::fprintf(stderr, "ragfling: %s (see %s --help)\n", e.what(), command.c_str());
    return kUsageError;
  }

  // The tree allows zero commands, so a parse can succeed without one; that case is turned away
  // here.
  if (cli.get_subcommands().empty()) {
    std::fputs("ragfling: say which command: run, scenes, play, console, save, check or types (see ragfling --help)\n", stderr);
    return kUsageError;
  }
  // A command tests true once it was parsed. `save` alone is a valid parse, so the missing
  // subcommand has to be caught here.
  if (*saveCmd && !*showCmd && !*resetCmd) {
    std::fputs("ragfling: say which save command: show or reset (see ragfling save --help)\n", stderr);
    return kUsageError;
  }
  // These commands run without looking for the game's content, so they work even where none can be
  // found. `check` belongs here only when it was given a folder.
  if (*showCmd) return app::SaveShow(savePath);
  if (*resetCmd) return app::SaveReset(savePath);
  if (*typesCmd) return TypesCommand(typeName, typesMarkdown);
  if (*checkCmd && !checkDir.empty()) return app::CheckCommand(checkDir, stdout);
  if (!UseContent(argv[0])) return 1;
  if (*runCmd) return app::Run(run);
  if (*playCmd) return app::Play(play);
  if (*consoleCmd) return app::RunConsole(console);
  if (*scenesCmd) return app::ListScenes();
  // Without a folder argument, `check` reads the content root that `UseContent` has just set.
  if (*checkCmd) return app::CheckCommand(engine::Resources::ContentRoot(), stdout);
  return 1;
}
