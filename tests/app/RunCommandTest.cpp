#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/render/FrameImage.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// What one launch left behind: its exit status, or -1 when it did not exit normally, and the whole
// text of both output streams.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as an empty string, so a test that depends on the file being
// there has to check that separately.
std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the program as a player would, in a folder of the test's own.
class RunCommandTest : public testing::Test {
protected:
  void SetUp() override {
    const char* binary = std::getenv("RAGFLING_BINARY");
    // The skip returns from SetUp at once and leaves `program` and `folder` empty. TearDown and
    // the derived fixture check for that before they touch the disk.
    if (!binary || !*binary) GTEST_SKIP() << "RAGFLING_BINARY is not set (CTest sets it)";
    program = binary;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The test's name and the process id keep tests apart that run at the same time. A folder left
    // under the same name is removed first, so no old save or script can leak in.
    folder = fs::temp_directory_path() /
             ("ragfling-run-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }

  // `environment` is put before the command ("NAME='value' ").
  Outcome Run(const std::string& arguments, const std::string& environment = "") {
    // Every launch overwrites the same two files, which is why their text is copied into the
    // Outcome before the next one starts.
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    // The program and the capture files are quoted here, but `arguments` goes in as it is: callers
    // quote their own paths, and can add shell syntax such as the console tests' input
    // redirection.
    const std::string command = environment + "'" + program + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    // WEXITSTATUS has a meaning only after a normal exit. Any other end becomes -1, which equals
    // none of the statuses the tests expect.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
  }
  // The arguments of a scripted run of `text`.
  std::string RunScript(const std::string& text) {
    fs::path file = folder / "test.run";
    // The unnamed stream closes at the end of this statement, so the script is completely on disk
    // before the program is started. A second call in the same test replaces the file.
    std::ofstream(file) << text;
    // The save option is already part of the result, so callers append only further options such
    // as `--profile`.
    return "run --script '" + file.string() + "' " + SaveOption();
  }
  std::string SaveOption() const { return "--save '" + (folder / "save.db").string() + "'"; }

  std::string program;
  fs::path folder;
};

TEST_F(RunCommandTest, ARunBootsTheGameAndQuitsAndASecondRunKeepsTheSave) {
  const std::string boot = "level entered: Level01 (index 0)\npanel pushed: MainMenuPanel(Clone)\ngold: 100\n";
  // The second pass boots on the save the first one left. Its gold line still says 100, so the
  // starting gold is not paid again on a later boot.
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    Outcome o = Run("run " + SaveOption());
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(boot), std::string::npos) << o.out;
    EXPECT_NE(o.out.find("ragfling: quit after"), std::string::npos) << o.out;
  }
  Outcome shown = Run("save show " + SaveOption());
  EXPECT_NE(shown.out.find("RagdollFling_CurrentGold (int) = 100"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("RagdollFling_IsFirstLoad (int) = 1"), std::string::npos) << shown.out;

  Outcome reset = Run("save reset " + SaveOption());
  // The gold and the first-load flag shown above make up the two keys.
  EXPECT_NE(reset.out.find("removing 2 key(s)"), std::string::npos) << reset.out;
  EXPECT_NE(Run("save show " + SaveOption()).out.find("0 key(s)"), std::string::npos);
}

TEST_F(RunCommandTest, AProfiledRunPrintsThePhasesOfItsFramesAtQuitAndAPlainRunDoesNot) {
  Outcome profiled = Run(RunScript("boot\nframes 30\nquit\n") + " --profile");
  EXPECT_EQ(profiled.status, 0) << profiled.err;
  // The report counts one frame more than the 30 the script asks for.
  const size_t report = profiled.out.find("frame profile: 31 frames");
  ASSERT_NE(report, std::string::npos) << profiled.out;
  // Each search starts at the report's heading, so the same word earlier in the output cannot
  // satisfy it.
  for (const char* phase : {"pointer", "fixed steps", "tweens", "late update", "render"})
    EXPECT_NE(profiled.out.find(std::string("  ") + phase, report), std::string::npos) << phase;
  EXPECT_EQ(Run(RunScript("boot\nframes 30\nquit\n")).out.find("frame profile"), std::string::npos);
}

TEST_F(RunCommandTest, ALaunchSendsOneStartEventThroughRestartsPausesAndResumes) {
  // Counts occurrences that do not overlap. The lines passed in end with their newline, so "start
  // 1" is not also found in a longer number such as "start 10".
  auto count = [](const std::string& text, const std::string& line) {
    int found = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size())) ++found;
    return found;
  };
  Outcome plain = Run("run " + SaveOption());
  EXPECT_EQ(count(plain.err, "analytics: design event start 1\n"), 1) << plain.err;

  Outcome o = Run(RunScript(
      "save clear\nboot\ncall GameManager:GameManager.LevelFailed\nframes 1\n"
      "click UIRoot/FailurePanel(Clone)/RetryButton\npause\nframes 2\nresume\nframes 2\npause\nresume\nframes 2\n"));
  ASSERT_EQ(o.status, 0) << o.err;
  // The pair of lines tells the restart from the boot: at boot the same level line is followed by
  // the menu being pushed, after a retry by the failure page being popped.
  EXPECT_NE(o.out.find("level entered: Level01 (index 0)\npanel popped: FailurePanel(Clone)"), std::string::npos)
      << "the level was restarted\n" << o.out;
  EXPECT_EQ(count(o.err, "analytics: initialised\n"), 1) << o.err;
  EXPECT_EQ(count(o.err, "analytics: design event start 1\n"), 1) << o.err;
  EXPECT_EQ(count(o.err, "social: initialised\n"), 1) << o.err;
  // One activation at the start and one for each of the script's two resumes make 3, while the
  // initialisation and start lines above stay at 1 through the same pauses.
  EXPECT_EQ(count(o.err, "social: app activated\n"), 3) << "at start and on each resume\n" << o.err;
}

TEST_F(RunCommandTest, AGarbageLineIsReportedWithItsNumberBeforeAnythingRuns) {
  Outcome o = Run(RunScript("save clear\nboot\nfly to the moon\nframes 3\n"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("test.run:3: unknown command 'fly'"), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find("level entered"), std::string::npos) << "nothing ran";
  // The script's first line would touch the save and its second would boot, both ahead of the bad
  // third line. With no save file and no level entered, the whole script must have been read
  // before its first command ran.
  EXPECT_FALSE(fs::exists(folder / "save.db"));
}

TEST_F(RunCommandTest, ARunLongerThanItsFrameLimitStopsThereAndSaysWhere) {
  Outcome o = Run(RunScript("boot\nframes 5\nframes 2147483647\nframes 1\n") + " --max-frames 100");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("test.run:3: the run reached its limit of 100 frames (see --max-frames)"), std::string::npos)
      << o.err;
}

// Content that cannot be loaded stops the run before anything starts, naming the file and the
// JSON path, whatever the reader tripped on.
TEST_F(RunCommandTest, BrokenContentNamesTheFileAndPathAndExitsWithOne) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // The two numbers fail at different stages: 1e400 is too large even for a double, while 6.7e103
  // fits a double but not the 32-bit integer field. Both messages must still give the same JSON
  // path.
  const Case cases[] = {
      {R"({ "name": "V", "components": [ { "type": "VictoryPanel", "accountGold": 1e400 } ] })",
       "bad.json: /components/0/accountGold: the number is out of range"},
      {R"({ "name": "V", "components": [ { "type": "VictoryPanel", "accountGold": 6.7e103 } ] })",
       "bad.json: /components/0/accountGold: expected a whole number from -2147483648 to 2147483647"},
  };
  const fs::path content = folder / "content";
  fs::create_directories(content);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each pass overwrites the one file in the content folder, so a message can only stem from the
    // current case.
    std::ofstream(content / "bad.json") << c.json;
    Outcome o = Run("run " + SaveOption(), "RAGFLING_CONTENT_DIR='" + content.string() + "' ");
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.expected), std::string::npos) << o.err;
  }
}

TEST_F(RunCommandTest, CheckListsEveryErrorOfAFolderAndExitsWithOneAndZeroForTheGamesContent) {
  const fs::path content = folder / "content";
  fs::create_directories(content);
  std::ofstream(content / "bad.json") << R"({ "name": "B", "components": [ { "type": "Camra" }, { "type": "Camera", "dept": 1 } ] })";
  Outcome broken = Run("check '" + content.string() + "'");
  EXPECT_EQ(broken.status, 1) << broken.err;
  EXPECT_NE(broken.out.find("bad.json: /components/0/type: unknown component type 'Camra'; did you mean 'Camera'?\n"
                            "bad.json: /components/1/dept: unknown field 'dept'; did you mean 'depth'?\n"),
            std::string::npos)
      << broken.out;

  Outcome game = Run("check");
  EXPECT_EQ(game.status, 0) << game.out << game.err;
  EXPECT_NE(game.out.find("no errors"), std::string::npos) << game.out;
}

TEST_F(RunCommandTest, AFailedExpectationNamesTheLineTheExpectedAndTheActualValue) {
  Outcome o = Run(RunScript("boot\nexpect GameManager:GameManager.gold == 100\nexpect save CurrentGold > 500\nquit\n"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("test.run:3: expectation failed"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("line:     expect save CurrentGold > 500"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("expected: > 500"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("actual:   100"), std::string::npos) << o.err;
}

// Runs that draw load the GL driver (a window SDL's session bus too), which keep memory for the
// process's life: leak detection stays on, with the suppressions of those libraries only.
std::string Drawing() {
  const char* content = std::getenv("RAGFLING_CONTENT_DIR");
  const fs::path file = fs::path(content ? content : "content").parent_path() / "tests" / "lsan.supp";
  return "LSAN_OPTIONS='suppressions=" + file.string() + "' ";
}

TEST_F(RunCommandTest, ShotsAreWrittenAtTheBootPeriodicallyAndOnAContactSheet) {
  const fs::path shots = folder / "shots";
  Outcome o = Run("run --shots '" + shots.string() + "' --shot-every 50 " + SaveOption(), Drawing());
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* name : {"boot", "frame000050", "frame000100", "end"}) {
    auto image = engine::FrameImage::ReadPng(shots / (std::string(name) + ".png"));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width, 540) << name;
    EXPECT_EQ(image->height, 960) << name;
  }
  EXPECT_FALSE(fs::exists(shots / "frame000075.png"));
  EXPECT_FALSE(fs::exists(shots / "event01-level-entered-level01-index-0.png")) << "the boot shot shows the boot's events";
  auto sheet = engine::FrameImage::ReadPng(shots / "contact_sheet.png");
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->width, 2 * 270) << "the boot and the end side by side";
  EXPECT_NE(o.out.find("PNG file(s) to " + fs::absolute(shots).string()), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("contact sheet: " + fs::absolute(shots / "contact_sheet.png").string()), std::string::npos)
      << o.out;
}

// Each event gets a shot a moment later; the events of one frame share it.
TEST_F(RunCommandTest, AScriptedRunShootsItsEventsAndItsStages) {
  const fs::path shots = folder / "shots";
  Outcome o = Run(RunScript("save clear\nboot\nclick UIRoot/MainMenuPanel(Clone)/TapToStart\nframes 30\n"
                            "call SceneRoot/Level01(Clone):OriginScene.ChangeSceneStage 1\nframes 30\n"
                            "call GameManager:GameManager.LevelVictory\nframes 30\nquit\n") +
                      " --shot-every 0 --shots '" + shots.string() + "'",
                  Drawing());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(shots / "event01-panel-pushed-gamepanel-clone.png"));
  EXPECT_TRUE(fs::exists(shots / "event02-stage-choose-protection.png"));
  EXPECT_TRUE(fs::exists(shots / "event03-level-settled-victory-panel-pushed-victorypanel-clone-gold-230.png"));
  EXPECT_FALSE(fs::exists(shots / "event04-gold-230.png"));
  EXPECT_TRUE(fs::exists(shots / "contact_sheet.png"));
  EXPECT_FALSE(fs::exists(shots / "frame000030.png")) << "no periodic shots with --shot-every 0";
}

// A demo scene's deaths are its events: each gets its shot, as the game's events do.
TEST_F(RunCommandTest, ASceneRunShootsItsEvents) {
  const fs::path shots = folder / "shots";
  Outcome o = Run("run --scene Arena --shot-every 0 --shots '" + shots.string() + "' " + SaveOption(), Drawing());
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(shots / "event01-died-runner-trap-pittrap.png")) << o.out;
  EXPECT_TRUE(fs::exists(shots / "event02-died-brute-a-bullet.png")) << o.out;
  EXPECT_TRUE(fs::exists(shots / "contact_sheet.png"));
}

TEST_F(RunCommandTest, AShotsFolderThatCannotBeMadeStopsTheRunBeforeItBoots) {
  std::ofstream(folder / "file") << "in the way";
  Outcome o = Run("run --shots '" + (folder / "file" / "shots").string() + "' " + SaveOption(), Drawing());
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot make the shots folder"), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find("level entered"), std::string::npos) << o.out;
}

// A shot that cannot be written (a folder stands where end.png goes) fails the run that
// otherwise went well, and says which one.
TEST_F(RunCommandTest, AShotThatCannotBeWrittenFailsTheRun) {
  const fs::path shots = folder / "shots";
  fs::create_directories(shots / "end.png");
  Outcome o = Run("run --shot-every 0 --shots '" + shots.string() + "' " + SaveOption(), Drawing());
  EXPECT_EQ(o.status, 1) << o.out;
  EXPECT_NE(o.err.find("end.png"), std::string::npos) << o.err;
  EXPECT_TRUE(fs::exists(shots / "boot.png"));
}

// A content folder holding a game and one demo scene, so the test owns every name listed.
class SceneCommandTest : public RunCommandTest {
protected:
  void SetUp() override {
    RunCommandTest::SetUp();
    // A skip in the base SetUp leaves only that function, so this one would go on and write below
    // an empty path. The empty program name is the sign to stop.
    if (program.empty()) return;
    content = folder / "content";
    fs::create_directories(content / "scenes");
    // The root boot.json is the scene listed as Game, while a file under scenes/ is listed by its
    // file name. The descriptions are what the `scenes` command prints beside them.
    std::ofstream(content / "boot.json") << R"({ "description": "the game", "objects": [ { "name": "GameRoot" } ] })";
    std::ofstream(content / "scenes" / "Lone.json")
        << R"({ "description": "one lonely object", "objects": [ { "name": "LoneRoot" } ] })";
  }
  Outcome RunWithContent(const std::string& arguments) {
    return Run(arguments, "RAGFLING_CONTENT_DIR='" + content.string() + "' ");
  }
  fs::path content;
};

TEST_F(SceneCommandTest, ScenesAreListedAndOneIsBootedByNameAndAnUnknownNameIsRefused) {
  // Seen from the scenes folder, "../boot" leads to a file that exists. Its refusal shows that a
  // name has to be one of the listed scenes and is not simply joined to a path.
  for (const char* name : {"Nope", "../boot"}) {
    SCOPED_TRACE(name);
    Outcome refused = RunWithContent(std::string("run --scene '") + name + "' " + SaveOption());
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("unknown scene '" + std::string(name) + "'; the bootable scenes are: Game, Lone"),
              std::string::npos)
        << refused.err;
    EXPECT_FALSE(fs::exists(folder / "save.db")) << "refused before the save is opened";
  }

  Outcome listed = RunWithContent("scenes");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "Game  the game\nLone  one lonely object\n");

  // Counting both root objects shows that the chosen scene is booted in place of the game and not
  // on top of it.
  Outcome booted = RunWithContent(RunScript("scene Lone\nboot\nexpect LoneRoot:count == 1\nexpect GameRoot:count == 0\n"));
  EXPECT_EQ(booted.status, 0) << booted.err;

  Outcome byOption = RunWithContent("run --scene Lone " + SaveOption());
  EXPECT_EQ(byOption.status, 0) << byOption.err;
  EXPECT_NE(byOption.out.find("ragfling: quit after"), std::string::npos) << byOption.out;

  Outcome badScript = RunWithContent(RunScript("scene Nope\nboot\n"));
  EXPECT_EQ(badScript.status, 1);
  EXPECT_NE(badScript.err.find("test.run:2: unknown scene 'Nope'"), std::string::npos) << badScript.err;
}

TEST_F(SceneCommandTest, ABrokenSceneIsListedWithItsErrorAndCostsOnlyItself) {
  std::ofstream(content / "scenes" / "Broken.json")
      << R"({ "description": "never loads", "objects": [ { "name": "B", "components": [ { "type": "NoSuchThing" } ] } ] })";
  const std::string error = "scenes/Broken.json: /objects/0/components/0/type: unknown component type 'NoSuchThing'";

  Outcome listed = RunWithContent("scenes");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("Broken  broken: " + error), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("Lone    one lonely object\n"), std::string::npos) << listed.out;

  for (const char* others : {"run", "run --scene Lone", "run --scene Game"}) {
    SCOPED_TRACE(others);
    Outcome booted = RunWithContent(std::string(others) + " " + SaveOption());
    EXPECT_EQ(booted.status, 0) << booted.err;
  }
  Outcome itself = RunWithContent("run --scene Broken " + SaveOption());
  EXPECT_EQ(itself.status, 1);
  EXPECT_NE(itself.err.find(error), std::string::npos) << itself.err;
}

// The arena's scripted run, with its output checked against itself: the summary's counts
// are those of the death lines and of the towers' shots the script prints.
TEST_F(RunCommandTest, TheArenaRunsSummaryAgreesWithTheDeathsAndShotsItPrinted) {
  // The variable does double duty: the launched program inherits it, and the script is looked up
  // beside the folder it names. That folder's parent must therefore also hold tests/e2e.
  const char* content = std::getenv("RAGFLING_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  const fs::path script = fs::path(content).parent_path() / "tests" / "e2e" / "arena.run";
  Outcome o = Run("run --script '" + script.string() + "' " + SaveOption());
  ASSERT_EQ(o.status, 0) << o.err;

  int died = 0, inTraps = 0, shot = 0, fired = 0;
  std::istringstream lines(o.out);
  std::string summary;
  for (std::string line; std::getline(lines, line);) {
    // Searching backwards from position 0 can match only at the start of the line, which makes
    // this a prefix test.
    if (line.rfind("died: ", 0) == 0) {
      ++died;
      inTraps += line.find("(trap ") != std::string::npos ? 1 : 0;
      shot += line.find("(a bullet)") != std::string::npos ? 1 : 0;
    }
    // Adds the number after the line's last space, so a tower line ending in "shots = 4" adds 4
    // and several towers are summed.
    if (line.rfind("Tower", 0) == 0 && line.find(":ShotTower.shots = ") != std::string::npos)
      fired += std::stoi(line.substr(line.rfind(' ') + 1));
    if (line.rfind("arena: ", 0) == 0) summary = line;
  }
  EXPECT_NE(o.out.find("died: Runner (trap PitTrap)\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("died: Brute (a bullet)\n"), std::string::npos) << o.out;
  // Without a single shot the bullet counts compared below would agree at zero and prove nothing.
  EXPECT_GT(fired, 0);
  // No count can be -1, so a field that was not filled in cannot pass for a matching zero. The
  // scan has to convert all seven numbers before any of them is compared.
  int sDied = -1, sTraps = -1, sShot = -1, sHits = -1, sFired = -1, sBack = -1, sFlying = -1;
  ASSERT_EQ(std::sscanf(summary.c_str(),
                        "arena: %d died (%d in traps, %d shot), %d hits, %d bullets fired, %d back in the pool, %d still flying",
                        &sDied, &sTraps, &sShot, &sHits, &sFired, &sBack, &sFlying),
            7)
      << summary;
  EXPECT_EQ(sDied, died);
  EXPECT_EQ(sTraps, inTraps);
  EXPECT_EQ(sShot, shot);
  EXPECT_EQ(sFired, fired);
  EXPECT_EQ(sBack, fired) << "every bullet fired is back";
  EXPECT_EQ(sFlying, 0);
}

// Every usage error is one line naming what was wrong, with exit status 2, and starts nothing.
TEST_F(RunCommandTest, UsageErrorsSayWhatWasWrongOnOneLineAndExitWithTwo) {
  struct Case {
    const char* arguments;
    const char* says;
  };
  const Case cases[] = {
      {"fly", "unknown command 'fly' for ragfling; the commands are: run, scenes, play, console, save, check, types"},
      {"save fly", "unknown command 'fly' for ragfling save; the commands are: show, reset"},
      {"save", "say which save command: show or reset"},
      {"run --levels 3", "--levels requires --autoplay"},
      {"run --autoplay --levels 0", "--levels: expected a whole number from 1 to 100, got '0'"},
      {"run --policy idle", "--policy requires --autoplay"},
      {"run --autoplay --policy lazy", "--policy: lazy not in {bot,idle,random}"},
      {"run --seed 99999999999", "--seed: expected a whole number from 0 to 4294967295, got '99999999999'"},
      {"run --max-frames 1e9", "--max-frames: expected a whole number from 1 to 2147483647, got '1e9'"},
      {"run --autoplay --scene Arena", "--autoplay excludes --scene"},
      {"run --frobnicate", "--frobnicate"},
      {"run --shot-every 5", "--shot-every requires --shots"},
      {"play --record x.run --scene Arena", "--scene excludes --record"},
      {"run --record x.run", "--record requires --autoplay"},
      {"play --watch", "--watch requires --dev"},
      {"play --dev --watch --record x.run", "--record excludes --watch"},
      {"run --shots x --shot-every -1", "--shot-every: expected a whole number from 0 to 2147483647, got '-1'"},
      // Extra words are named as typed, with the help of the command they were given to.
      {"console --levels 3", "unexpected '--levels' '3' for ragfling console (see ragfling console --help)"},
      {"run --autoplay --levels", "(see ragfling run --help)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    Outcome o = Run(std::string(c.arguments) + " " + SaveOption());
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
    EXPECT_EQ(o.out, "");
  }
  EXPECT_FALSE(fs::exists(folder / "save.db"));

  Outcome alone = Run("");
  EXPECT_EQ(alone.status, 0);
  EXPECT_NE(alone.out.find("Usage: ragfling"), std::string::npos) << alone.out;
  Outcome version = Run("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("ragfling ", 0), 0u) << version.out;
}

// The program finds its content beside itself, wherever it was copied to, and says where it
// looked when there is none.
TEST_F(RunCommandTest, ContentIsFoundBesideTheProgramAndItsAbsenceSaysWhereItLooked) {
  // The copy stands in an otherwise empty bin folder. Both places it is expected to search,
  // content beside it and share/ragfling/content one level up, lie inside the test's folder, so
  // the test decides what is found there.
  const fs::path copy = folder / "bin" / "ragfling";
  fs::create_directories(copy.parent_path());
  fs::copy_file(program, copy);
  // Removes the variable for the launched program only. The test process keeps it and reads it
  // further down to find the real content.
  const std::string unset = "env -u RAGFLING_CONTENT_DIR ";
  // Run launches whatever this member names, so from here on every launch in this test uses the
  // copy.
  program = copy.string();

  Outcome none = Run("run " + SaveOption(), unset);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no game content found; looked in " + (folder / "bin" / "content").string() + " " +
                          (folder / "share" / "ragfling" / "content").string()),
            std::string::npos)
      << none.err;
  EXPECT_FALSE(fs::exists(folder / "save.db")) << "nothing started";

  Outcome named = Run("scenes", "RAGFLING_CONTENT_DIR='" + (folder / "nowhere").string() + "' ");
  EXPECT_EQ(named.status, 1);
  EXPECT_NE(named.err.find("looked in " + (folder / "nowhere").string() + " (from RAGFLING_CONTENT_DIR)"),
            std::string::npos)
      << named.err;

  // Installed: the content in the share folder beside bin/.
  const char* content = std::getenv("RAGFLING_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  fs::create_directories(folder / "share" / "ragfling");
  // A link gives the installed layout without copying the content.
  fs::create_directory_symlink(content, folder / "share" / "ragfling" / "content");
  Outcome installed = Run("scenes", unset);
  EXPECT_EQ(installed.status, 0) << installed.err;
  EXPECT_EQ(installed.out.rfind("Game ", 0), 0u) << installed.out;
}

// Showing the save only reads it: a missing save is an error and no file or folder appears;
// resetting a missing save has nothing to do.
TEST_F(RunCommandTest, SaveShowOnlyReadsAndAMissingSaveIsAnErrorThatResetDoesNotCreate) {
  const fs::path missing = folder / "new" / "save.db";
  Outcome o = Run("save show --save '" + missing.string() + "'");
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("there is no save file " + missing.string()), std::string::npos) << o.err;
  EXPECT_FALSE(fs::exists(folder / "new"));
  Outcome reset = Run("save reset --save '" + missing.string() + "'");
  EXPECT_EQ(reset.status, 0) << reset.err;
  EXPECT_NE(reset.out.find("nothing to remove"), std::string::npos) << reset.out;
  EXPECT_FALSE(fs::exists(folder / "new")) << "nothing to clear is no reason to make a file";

  ASSERT_EQ(Run("run " + SaveOption()).status, 0);
  const auto before = std::distance(fs::directory_iterator(folder), fs::directory_iterator());
  Outcome shown = Run("save show " + SaveOption());
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("RagdollFling_CurrentGold (int) = 100"), std::string::npos) << shown.out;
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), before) << "no new file";

  // A save killed while it was being made is the empty save the game boots on.
  const fs::path unmade = folder / "unmade.db";
  std::ofstream{unmade};
  Outcome empty = Run("save show --save '" + unmade.string() + "'");
  EXPECT_EQ(empty.status, 0) << empty.err;
  EXPECT_NE(empty.out.find("0 key(s); the file is empty"), std::string::npos) << empty.out;
  EXPECT_EQ(fs::file_size(unmade), 0u);
}

// A run whose save cannot be written plays on, then says so once at the end and exits with 1.
TEST_F(RunCommandTest, ARunThatCouldNotSaveSaysSoOnceAtTheEndAndExitsWithOne) {
  std::ofstream(folder / "plain") << "a file where the save's folder should be";
  const std::string save = "--save '" + (folder / "plain" / "save.db").string() + "'";
  std::ofstream(folder / "short.run") << "boot\nframes 2\n";
  // The same report is expected from a plain run and from a scripted one, whose two frames come
  // from short.run.
  for (const std::string& arguments : {"run " + save, "run --script '" + (folder / "short.run").string() + "' " + save}) {
    SCOPED_TRACE(arguments);
    Outcome o = Run(arguments);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.out.find("gold: 100"), std::string::npos) << "it played\n" << o.out;
    const std::string said = "progress could not all be saved to " + (folder / "plain" / "save.db").string();
    const size_t at = o.err.find(said);
    ASSERT_NE(at, std::string::npos) << o.err;
    // The second search starts one character after the first hit, so a repeat anywhere later in
    // the errors is caught.
    EXPECT_EQ(o.err.find(said, at + 1), std::string::npos) << "once";
  }
  // The file in the way has to keep its text: failing to save must not replace it with a folder or
  // a save.
  EXPECT_EQ(ReadAll(folder / "plain"), "a file where the save's folder should be");
}

// The lines a player would read of a run, without the program's own bookkeeping.
std::vector<std::string> GameLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  // Both prefixes count only at the start of a line, so a game line that mentions them elsewhere
  // stays. Leaving out the bot's lines is what makes its run comparable with a replay, in which no
  // bot speaks.
  for (std::string line; std::getline(in, line);)
    if (line.rfind("ragfling:", 0) != 0 && line.rfind("autoplay:", 0) != 0) lines.push_back(line);
  return lines;
}

// The fling policy changes only the fight: an idle player goes through the box and the items
// like the bot, never flings, and loses; a random one flings and its level ends too.
TEST_F(RunCommandTest, TheIdlePolicyNeverFlingsAndLosesWhileTheRandomOneFlings) {
  Outcome idle = Run("run --autoplay --levels 1 --seed 2 --policy idle " + SaveOption());
  ASSERT_EQ(idle.status, 0) << idle.out << idle.err;
  EXPECT_NE(idle.out.find("autoplay: level 1: weapon: equipped"), std::string::npos) << idle.out;
  EXPECT_NE(idle.out.find("autoplay: level 1: fight: failure after 0 launch(es)"), std::string::npos) << idle.out;
  Outcome random = Run("run --autoplay --levels 1 --seed 2 --policy random " + SaveOption());
  ASSERT_EQ(random.status, 0) << random.out << random.err;
  EXPECT_EQ(random.out.find("after 0 launch(es)"), std::string::npos) << random.out;
}

// An autoplayed level, recorded with the save it started from, replays to the same events and
// the same end: the recording's closing expectations hold the gold, the save and where the
// player's fighter lies.
TEST_F(RunCommandTest, AnAutoplayedLevelIsRecordedAndItsReplayEndsTheSameFrameForFrame) {
  // Leaves gold and the first-load flag in the save, so the recording has a starting state to
  // write down; the `save set-int` lines checked below are those two values.
  ASSERT_EQ(Run("run " + SaveOption()).status, 0) << "a save from an earlier run";
  const fs::path recording = folder / "level.run";
  // No status is asserted for this run. What the rest of the test builds on is its output and the
  // recording it leaves.
  Outcome played = Run("run --autoplay --levels 1 --seed 1 --record '" + recording.string() + "' " + SaveOption());
  EXPECT_NE(played.out.find("autoplay: level 1: weapon: equipped"), std::string::npos) << played.out;
  EXPECT_NE(played.out.find("autoplay: recorded the run's input in " + recording.string()), std::string::npos) << played.out;

  const std::string script = ReadAll(recording);
  EXPECT_NE(script.find("seed 1\nsave clear\nsave set-int CurrentGold 100\nsave set-int IsFirstLoad 1\nboot\n"),
            std::string::npos)
      << script;
  // Won, the bot has pressed next and the player stands in the second level; lost, in the first.
  EXPECT_NE(script.find("(Clone)/PlayerFighter:Transform.localPosition == "), std::string::npos) << script;

  // The replay gets a save file of its own, so the played run's progress cannot help it. The
  // script's own save commands rebuild the starting state.
  Outcome replayed = Run("run --script '" + recording.string() + "' --save '" + (folder / "replay.db").string() + "'");
  // A failed expectation would end the run with 1, so status 0 also says that the recording's
  // closing expectations held.
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(GameLines(replayed.out), GameLines(played.out));
}

// A bot cut short by the frame limit says which limit and what it was waiting for, and exits
// with 1; it does not call the level stuck.
TEST_F(RunCommandTest, ABotStoppedByTheFrameLimitSaysWhatItWaitedForAndExitsWithOne) {
  Outcome o = Run("run --autoplay --max-frames 300 " + SaveOption());
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.out.find("autoplay: level 1: box: bought box"), std::string::npos) << o.out;
  // The 300 frames and the 5.0 s of game time agree at 60 frames a second.
  EXPECT_NE(o.out.find("autoplay: level 1 stopped at the run's limit of 300 frames (see --max-frames) after 5.0 s of "
                       "game time, waiting for the box to open"),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.out.find("stuck"), std::string::npos) << o.out;
}

// The console runs typed (here piped) commands on the booted game; a command that cannot run
// says why, the rest still run, and the session's status tells a script that one failed.
TEST_F(RunCommandTest, TheConsoleRunsCommandsFromItsInputAndSavesWhatTheyChanged) {
  std::ofstream(folder / "commands.txt") << "gold 50\nfly; level\nkill\nnext ; level\n!1\nsave\nlevel;\n";
  Outcome o = Run("console " + SaveOption() + " < '" + (folder / "commands.txt").string() + "'");
  EXPECT_EQ(o.status, 1) << "one command was unknown";
  for (const char* said : {"gold 150\n", "error: unknown command 'fly' (help lists the commands)\n",
                           "level index 0 (Level01(Clone)), stage box\n", "error: no fight is on (kill ends a fight)\n",
                           "entered level index 1\n", "level index 1 (Level02(Clone)), stage box\n", "gold 200\n",
                           "saved to ", "error: an empty command as piece 2 of 2 (nothing before, between or after a \";\")\n"})
    EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;

  Outcome shown = Run("save show " + SaveOption());
  EXPECT_NE(shown.out.find("RagdollFling_CurrentGold (int) = 200"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("RagdollFling_CurrentLevel (int) = 1"), std::string::npos) << shown.out;

  std::ofstream(folder / "help.txt") << "help\n";
  Outcome help = Run("console " + SaveOption() + " < '" + (folder / "help.txt").string() + "'");
  EXPECT_EQ(help.status, 0) << help.err;
  for (const char* word : {"gold [N]", "level", "next", "restart", "kill [enemy|player]", "save",
                           "call PATH:Component.Operation [ARG [ARG]]", "history"})
    EXPECT_NE(help.out.find(std::string("  ") + word), std::string::npos) << word;
}

// However long a line or a frame count, the console's answer stays short and its session
// ends: empty pieces are named by number, and `frames` stops at --max-frames with the session.
TEST_F(RunCommandTest, TheConsoleNamesEmptyPiecesByNumberAndStopsAtItsFrameLimit) {
  std::ofstream(folder / "commands.txt") << std::string(10000, ';') << "\ngold;;\nframes 2147483647\ngold\n";
  Outcome o = Run("console --max-frames 100 " + SaveOption() + " < '" + (folder / "commands.txt").string() + "'");
  EXPECT_EQ(o.status, 1);
  EXPECT_LT(o.out.size(), 2000u) << o.out.substr(0, 2000);
  for (const char* said : {"error: empty commands as pieces 1, 2, 3, 4, 5 and 9996 more of 10001 (",
                           "gold 100\nerror: empty commands as pieces 2, 3 of 3 (",
                           "error: the console reached its limit of 100 frames (see --max-frames)\n"})
    EXPECT_NE(o.out.find(said), std::string::npos) << said << "\n" << o.out;
  EXPECT_EQ(o.out.find("frame(s) later"), std::string::npos) << "the frames did not all run";
  EXPECT_EQ(o.out.find("gold 100", o.out.find("limit of 100")), std::string::npos) << "nothing runs after the limit";
}

// A recorded window session replays headless: it steps whole frames, so the script's frame
// count and closing expectations are those of the session. Needs a display server to open
// the window in (xvfb-run).
TEST_F(RunCommandTest, APlayedSessionIsRecordedAndReplaysHeadless) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
  const fs::path recording = folder / "session.run";
  // The window's system libraries (the display's and the bus's) leave allocations behind at
  // exit that are not the program's. Muted: the session's recording is what is checked, and the
  // sound library (opened at run time, with its own threads) makes the leak checker's exit scan
  // crash now and then in sanitized builds, a failure of the checker and not of the program.
  Outcome played = Run("play --mute --max-frames 30 --record '" + recording.string() + "' " + SaveOption(),
                       Drawing() + "xvfb-run -a ");
  if (played.err.find("cannot") != std::string::npos && !fs::exists(recording)) GTEST_SKIP() << played.err;
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_NE(played.out.find("ragfling: quit after 30 frames"), std::string::npos) << played.out;
  const std::string script = ReadAll(recording);
  EXPECT_EQ(script.rfind("# Recorded by ragfling", 0), 0u) << script;
  EXPECT_NE(script.find("\nboot\n"), std::string::npos) << script;

  Outcome replayed = Run("run --script '" + recording.string() + "' --save '" + (folder / "replay.db").string() + "'");
  EXPECT_EQ(replayed.status, 0) << replayed.err;
  EXPECT_EQ(GameLines(replayed.out), GameLines(played.out));

  // Unrecorded, the window steps by the wall clock; the frame limit closes it all the same.
  Outcome unrecorded = Run("play --max-frames 30 " + SaveOption(), Drawing() + "timeout 120 xvfb-run -a ");
  EXPECT_EQ(unrecorded.status, 0) << unrecorded.err;
  EXPECT_NE(unrecorded.out.find("ragfling: quit after 30 frames"), std::string::npos) << unrecorded.out;
}

// The cues a development run logs, in order, with a hit's strength dropped.
std::vector<std::string> Cues(const std::string& log) {
  std::vector<std::string> cues;
  std::istringstream lines(log);
  const std::string mark = "Sound cue: ";
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(mark);
    if (at == std::string::npos) continue;
    std::string cue = line.substr(at + mark.size());
    cues.push_back(cue.substr(0, cue.find(' ')));
  }
  return cues;
}

// Consecutive repeats of one cue (a flurry of hits) count once, so the order reads as a story.
std::vector<std::string> Story(std::vector<std::string> cues) {
  cues.erase(std::unique(cues.begin(), cues.end()), cues.end());
  return cues;
}

// A first fight won by flings (the first level's scripted win): the box show, two items
// equipped, the battle and the win.
TEST_F(RunCommandTest, AScriptedFightPlaysItsCuesInTheOrderAPlayerSeesThem) {
  const char* content = std::getenv("RAGFLING_CONTENT_DIR");
  ASSERT_NE(content, nullptr);
  const fs::path script = fs::path(content).parent_path() / "tests" / "e2e" / "fight_win_by_launch.run";
  Outcome o = Run("run --script '" + script.string() + "' " + SaveOption() + " --dev");
  ASSERT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> cues = Cues(o.err + o.out);
  ASSERT_FALSE(cues.empty()) << o.err;
  // Everything up to the first fling is fixed; the fight's middle depends on the bodies, so
  // only its shape is checked: hits come after a fling, the knock-out after the last hit.
  const std::vector<std::string> opening = {"tap", "box_shake", "box_open", "reveal", "equip", "tap", "equip", "tap", "fling"};
  std::vector<std::string> story = Story(cues);
  ASSERT_GE(story.size(), opening.size());
  EXPECT_EQ(std::vector<std::string>(story.begin(), story.begin() + opening.size()), opening) << testing::PrintToString(story);
  const auto ko = std::find(cues.begin(), cues.end(), "ko");
  ASSERT_NE(ko, cues.end()) << testing::PrintToString(story);
  EXPECT_EQ(std::count(ko, cues.end(), "ko"), 1);
  EXPECT_NE(std::find(cues.begin(), ko, "hit"), ko) << "a hit before the knock-out";
  EXPECT_EQ(std::find(ko, cues.end(), "hit"), cues.end()) << "no hit after the knock-out";
  // The victory's fanfare, then the coins of the count-up and nothing else until the player
  // taps on to the next level.
  const auto victory = std::find(ko, cues.end(), "victory");
  ASSERT_NE(victory, cues.end()) << testing::PrintToString(story);
  const auto next = std::find(victory, cues.end(), "tap");
  EXPECT_GT(std::count(victory, next, "coin"), 0);
  EXPECT_EQ(std::count(victory, next, "coin"), next - victory - 1) << testing::PrintToString(story);
  EXPECT_EQ(std::find(cues.begin(), cues.end(), "defeat"), cues.end());
}

// Without a display the window is refused rather than opened where nobody can see it.
TEST_F(RunCommandTest, PlayWithoutADisplaySaysSoAndExitsWithOne) {
  Outcome o = Run("play --max-frames 30 " + SaveOption(),
                  Drawing() + "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
  EXPECT_EQ(o.status, 1) << o.out;
  EXPECT_NE(o.err.find("no display for a window"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("ragfling run --shots DIR"), std::string::npos) << o.err;
}

}  // namespace
