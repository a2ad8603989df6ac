/*
 * Turns lines of text into commands acting on a running game. RunConsole() boots the host, then
 * Run() reads a line, resolves history references and splits it at ";", and the kit's
 * CommandRunner calls the handler that Register() bound to each word. Handlers act directly on the
 * GameManager, the current level, the save store or any component. They answer through Say() or
 * Fail(), and the count Fail() keeps decides the exit status. One frame runs after each executed
 * line, and the host's frame limit ends the session.
 */
#include "app/Console.h"

#include <cstdarg>
#include <iostream>
#include <unistd.h>

#include "app/Commands.h"
#include "app/ObjectPath.h"
#include "app/RunReport.h"
#include "engine/app/Text.h"
#include "engine/store/Prefs.h"
#include "game/GameManager.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/SceneStage.h"
#include "kit/storage/CommandRunner.h"
#include "kit/ui/GamePanel.h"

namespace app {
namespace {

using Runner = KestGameKit::Command::CommandRunner;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Scene::SceneStage;

// Indexed by the level's stage number. Level() lets through 0 to SceneStage::BattleStage, so there
// must be a name for each value in that range, in the enum's order.
constexpr const char* kStageNames[] = {"box", "protection", "weapon", "fight"};

// The game panel's own idea of the current scene wins. Without it, the first active level under
// SceneRoot is taken. Null when neither exists, which callers have to handle.
OriginScene* CurrentLevel(const engine::Runtime& runtime) {
  auto found = MatchPath(runtime, "UIRoot/GamePanel(Clone)");
  if (found.size() == 1)
    if (auto* panel = found[0]->GetComponent<Scripts::KestGameKit::UI::Panel::GamePanel>(); panel && panel->currentScene)
      return panel->currentScene.Get();
  for (auto* object : MatchPath(runtime, "SceneRoot/*"))
    if (auto* level = object->GetComponent<OriginScene>(); level && object->ActiveInHierarchy()) return level;
  return nullptr;
}

// Splits a batch at ";" as the kit's runner does, so each piece's outcome can be told apart.
// Unlike the runner, the spaces around a piece are dropped: people type "gold; level".
std::vector<std::string> Pieces(const std::string& line) {
  std::vector<std::string> pieces = engine::text::Split(line, ';');
  for (auto& piece : pieces) {
    const size_t first = piece.find_first_not_of(' ');
    // For " level " the first non-space is at 1 and the last at 5, so 5 - 1 + 1 = 5 characters
    // remain. A piece of spaces alone becomes empty but stays in the list, so that piece numbers
    // in error messages match what was typed.
    piece = first == std::string::npos ? std::string() : piece.substr(first, piece.find_last_not_of(' ') - first + 1);
  }
  return pieces;
}

}  // namespace

// Registering needs the runner, so the game has to be booted first. The handlers capture this
// console's address, so it must stay in place while lines run.
Console::Console(GameHost& host, std::FILE* out, bool interactive) : host_(host), out_(out), interactive_(interactive) {
  Register();
}

// Takes a printf format, so text from the user or the game goes in through "%s", never as the
// format itself. The flush after each line lets a program reading through a pipe see the answer at
// once.
void Console::Say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(out_, format, args);
  va_end(args);
  std::fputc('\n', out_);
  std::fflush(out_);
}

// Reports a problem without stopping anything: later pieces and lines still run, but Run() will
// return 1.
void Console::Fail(const std::string& problem) {
  ++failed_;
  Say("error: %s", problem.c_str());
}

// Keeps the texts for Help(), which lists them in the order added, and gives the handler to the
// runner, which finds it by its word.
void Console::Add(const std::string& word, const std::string& usage, const std::string& help,
                  std::function<void(const std::vector<std::string>&)> handler) {
  // The runner lives as long as the runtime, which the host (and so this console's life)
  // outlasts; its handlers never run after the console is gone.
  commands_.push_back({word, usage, help});
  Runner::Instance()->RegisterCommand(word, std::move(handler));
}

void Console::Register() {
  using Args = const std::vector<std::string>&;
  Add("help", "help", "lists the commands", [this](Args a) { Help(a); });
  Add("gold", "gold [N]", "shows the gold; with N, adds N (negative to spend) and saves it", [this](Args a) { Gold(a); });
  Add("level", "level", "shows the current level and its stage", [this](Args a) { Level(a); });
  Add("next", "next", "saves and enters the next level", [this](Args a) { Next(a); });
  Add("restart", "restart", "enters the current level afresh, giving back unsaved spending", [this](Args a) { Restart(a); });
  Add("kill", "kill [enemy|player]", "in a fight, downs the enemy (a win) or the player's fighter (a loss)",
      [this](Args a) { Kill(a); });
  Add("save", "save", "writes the save to its file now", [this](Args a) { Save(a); });
  Add("call", "call PATH:Component.Operation [ARG [ARG]]", "calls an operation of a component, as scripts do",
      [this](Args a) { Call(a); });
  Add("frames", "frames N", "lets N frames run", [this](Args a) { Frames(a); });
  Add("history", "history", "lists the lines typed so far; !N runs line N again, !! the last", [this](Args a) { History(a); });
  // Only raises the flag. In "quit; gold 5" the gold is still added and the line's frame still
  // runs before the loop looks at the flag.
  Add("quit", "quit", "saves and leaves (so does the end of the input)", [this](Args) { quit_ = true; });
}

int Console::Run(std::istream& in) {
  if (interactive_) Say("ragfling console: `help` lists the commands, `quit` leaves");
  std::string line;
  while (!quit_) {
    if (interactive_) {
      std::fputs("> ", out_);
      std::fflush(out_);
    }
    if (!std::getline(in, line)) break;
    // Input with Windows line endings would otherwise leave a "\r" on the last word and make it
    // unknown.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A line from the history runs as if typed again.
    if (line == "!!" || (line.size() > 1 && line[0] == '!')) {
      // History numbers start at 1, so "!3" reads history_[2], and "!!" is the number of the
      // newest line. With an empty history "!!" gives 0, which the range check below refuses.
      auto n = line == "!!" ? std::optional<int>(static_cast<int>(history_.size())) : engine::text::ParseInt(line.substr(1));
      if (!n || *n < 1 || *n > static_cast<int>(history_.size())) {
        Fail("no line " + line.substr(1) + " in the history");
        continue;
      }
      // The text of the old line replaces the reference, so the history records the command itself
      // and not "!3".
      line = history_[static_cast<size_t>(*n - 1)];
      Say("%s", line.c_str());
    }
    // Blank lines and "#" comments cost no frame and take no history number.
    if (line.empty() || line[0] == '#') continue;
    // Recorded before it runs, so `history` lists itself and a line that fails can still be
    // recalled.
    history_.push_back(line);
    RunLine(line);
    host_.StepFrames(1);
    // Bounded as a script run is, so that a typo'd count cannot step on for ever.
    if (host_.FrameLimitReached()) {
      Fail("the console reached its limit of " + std::to_string(host_.MaxFrames()) + " frames (see --max-frames)");
      break;
    }
  }
  return failed_ == 0 ? 0 : 1;
}

// Runs the pieces in order, carrying on after one that fails. Empty pieces are gathered and
// reported together at the end, as a single failure.
void Console::RunLine(const std::string& line) {
  const std::vector<std::string> pieces = Pieces(line);
  std::vector<size_t> empty;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].empty()) {
      // Numbered from 1, as the message shows them.
      empty.push_back(i + 1);
      continue;
    }
    if (!Runner::Instance()->RunSingleCommand(pieces[i]))
      Fail("unknown command '" + engine::text::Split(pieces[i], ' ').front() + "' (help lists the commands)");
  }
  if (!empty.empty()) FailEmptyPieces(empty, pieces.size());
}

// One message for all the empty pieces of a line, naming them by number: a line of many ";"
// would otherwise print one message each.
void Console::FailEmptyPieces(const std::vector<size_t>& empty, size_t pieceCount) {
  // With eight empty pieces out of eight, the message names "1, 2, 3, 4, 5 and 3 more of 8".
  constexpr size_t kNamed = 5;
  std::string which;
  for (size_t i = 0; i < empty.size() && i < kNamed; ++i) which += (i ? ", " : "") + std::to_string(empty[i]);
  if (empty.size() > kNamed) which += " and " + std::to_string(empty.size() - kNamed) + " more";
  Fail(std::string(empty.size() == 1 ? "an empty command as piece " : "empty commands as pieces ") + which + " of " +
       std::to_string(pieceCount) + " (nothing before, between or after a \";\")");
}

// ---------------------------------------------------------------- commands

void Console::Help(const std::vector<std::string>&) {
  // The longest usage text sets the column width, so the help texts line up.
  size_t width = 0;
  for (const auto& c : commands_) width = std::max(width, c.usage.size());
  for (const auto& c : commands_) Say("  %-*s  %s", static_cast<int>(width), c.usage.c_str(), c.help.c_str());
  Say("  several commands on one line are separated by \";\"");
}

void Console::Gold(const std::vector<std::string>& args) {
  auto* manager = ::GameManager::Instance();
  if (!manager) return Fail("the game is not running");
  if (args.size() > 1) return Fail("gold takes at most one number");
  if (args.size() == 1) {
    auto amount = engine::text::ParseInt(args[0]);
    if (!amount) return Fail("'" + args[0] + "' is not a whole number");
    manager->GameMangerGoldUpdate(*amount);
  }
  // Read back from the manager after the update, so this shows the game's resulting total rather
  // than a sum made here.
  Say("gold %d", manager->gold);
}

void Console::Level(const std::vector<std::string>&) {
  auto* manager = ::GameManager::Instance();
  if (!manager) return Fail("the game is not running");
  OriginScene* level = CurrentLevel(host_.Runtime());
  // -1 stands for no level and fails the range check below, so the stage prints as "none".
  const int stage = level ? level->Stage() : -1;
  Say("level index %d (%s), stage %s", manager->curLevel, level ? level->GameObject().Name().c_str() : "none",
      stage >= 0 && stage <= SceneStage::BattleStage ? kStageNames[stage] : "none");
}

void Console::Next(const std::vector<std::string>&) {
  auto* manager = ::GameManager::Instance();
  if (!manager) return Fail("the game is not running");
  manager->NextLevel();
  Say("entered level index %d", manager->curLevel);
}

void Console::Restart(const std::vector<std::string>&) {
  auto* manager = ::GameManager::Instance();
  if (!manager) return Fail("the game is not running");
  manager->RestartLevel();
  Say("restarted level index %d", manager->curLevel);
}

// Ends a fight through the fighter's own death callback. The checks go from the stage to the
// fighter and then to its state, so each refusal can say what is lacking.
void Console::Kill(const std::vector<std::string>& args) {
  const std::string who = args.empty() ? "enemy" : args[0];
  if (args.size() > 1 || (who != "enemy" && who != "player")) return Fail("kill takes enemy or player");
  OriginScene* level = CurrentLevel(host_.Runtime());
  if (!level || level->Stage() != SceneStage::BattleStage) return Fail("no fight is on (kill ends a fight)");
  auto* fighter = who == "enemy" ? level->enemyRagdoll.Get() : level->playerRagdoll.Get();
  // The callback is called below, so it must be set; a fighter without one counts as not yet
  // fighting.
  if (!fighter || !fighter->OnPuppetDead) return Fail("the fight has not begun yet");
  if (fighter->IsDead()) return Fail("the " + who + " is down already");
  // Health goes to zero before the callback, so whatever that runs finds the fighter without any
  // left.
  fighter->curHP = 0.0f;
  fighter->OnPuppetDead();
  Say("the %s is down", who.c_str());
}

void Console::Save(const std::vector<std::string>&) {
  auto& store = engine::Prefs::Current();
  store.Flush();
  // The outcome of the flush is asked of the store afterwards, since the call's own result is not
  // used.
  if (auto problem = store.SaveProblem()) return Fail("the save could not be written: " + *problem);
  Say("saved to %s", store.Path().string().c_str());
}

void Console::Call(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 3) return Fail("call takes PATH:Component.Operation and up to two arguments");
  const std::string& target = args[0];
  // The last colon ends the path and the dot is looked for only after it, so object names may hold
  // both. In "A/B:Transform.Reset" the colon is at 3 and the dot at 13: path "A/B", component of
  // 13 - 3 - 1 = 9 characters, operation from 14. An empty path, component or operation is
  // refused.
  const size_t colon = target.rfind(':');
  const size_t dot = colon == std::string::npos ? std::string::npos : target.find('.', colon);
  if (colon == std::string::npos || colon == 0 || dot == std::string::npos || dot == colon + 1 || dot + 1 >= target.size())
    return Fail("'" + target + "' is not PATH:Component.Operation");
  const std::string path = target.substr(0, colon);
  const std::string component = target.substr(colon + 1, dot - colon - 1);
  auto found = MatchPath(host_.Runtime(), path);
  if (found.size() != 1)
    return Fail(found.empty() ? "no object matches '" + path + "'"
                              : std::to_string(found.size()) + " objects match '" + path + "'; it must name one");
  // The transform is reached through its own accessor, the other components by type name.
  engine::Component* c = component == "Transform" ? &found[0]->GetTransform() : found[0]->GetComponentByTypeName(component);
  if (!c) return Fail("'" + path + "' has no " + component);
  std::vector<std::string> rest(args.begin() + 1, args.end());
  std::string error;
  if (!c->CallOperation(target.substr(dot + 1), rest, error)) return Fail(error);
  Say("called %s", target.c_str());
}

void Console::Frames(const std::vector<std::string>& args) {
  auto n = args.size() == 1 ? engine::text::ParseInt(args[0]) : std::nullopt;
  if (!n || *n < 0) return Fail("frames takes a count");
  // Compared with the count afterwards, because stepping may end early. `frames 0` is valid and
  // steps nothing itself, though Run() still adds its frame for the line.
  const long long before = host_.FramesStepped();
  host_.StepFrames(*n);
  // Cut short by the frame limit, which the console reports as it stops.
  if (host_.FramesStepped() - before < *n) return;
  Say("%d frame(s) later", *n);
}

void Console::History(const std::vector<std::string>&) {
  for (size_t i = 0; i < history_.size(); ++i) Say("%4zu  %s", i + 1, history_[i].c_str());
}

// A failed boot returns 1 before any console is made.
int RunConsole(const ConsoleOptions& options) {
  HostOptions host{.save = SavePath(options.save), .dev = options.dev, .seed = options.seed,
                   .maxFrames = options.maxFrames};
  GameHost game(host);
  RunReport report(game);
  std::printf("ragfling: save %s\n", host.save.string().c_str());
  std::string error;
  if (!game.Boot(error)) {
    std::fprintf(stderr, "ragfling: %s\n", error.c_str());
    return 1;
  }
  // The banner and prompt appear only when standard input is a terminal, so piped scripts get
  // plain output.
  int status = Console(game, stdout, ::isatty(STDIN_FILENO) != 0).Run(std::cin);
  // Quitting comes before the save report, so a failure to write the last changes still reaches
  // the exit status.
  game.Quit();
  return ReportSaveProblem(host.save, status);
}

}  // namespace app
