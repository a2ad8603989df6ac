#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "engine/render/FrameImage.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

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
    if (!binary || !*binary) GTEST_SKIP() << "RAGFLING_BINARY is not set (CTest sets it)";
    program = binary;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder = fs::temp_directory_path() /
             ("ragfling-run-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    if (!folder.empty()) fs::remove_all(folder);
  }

  // `environment` goes before the command (runs that draw make a Mesa context, which keeps
  // allocations the leak checker would report).
  Outcome Run(const std::string& arguments, const std::string& environment = "") {
    const fs::path out = folder / "out.txt";
    const fs::path err = folder / "err.txt";
    const std::string command =
        environment + " '" + program + "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadAll(out), ReadAll(err)};
  }
  // The arguments of a scripted run of `text`.
  std::string RunScript(const std::string& text) {
    fs::path file = folder / "test.run";
    std::ofstream(file) << text;
    return "run --script '" + file.string() + "' " + SaveOption();
  }
  std::string SaveOption() const { return "--save '" + (folder / "save.db").string() + "'"; }

  std::string program;
  fs::path folder;
};

TEST_F(RunCommandTest, ARunBootsTheGameAndQuitsAndASecondRunKeepsTheSave) {
  const std::string boot = "level entered: Level01 (index 0)\npanel pushed: MainMenuPanel(Clone)\ngold: 100\n";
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
  EXPECT_NE(reset.out.find("removing 2 key(s)"), std::string::npos) << reset.out;
  EXPECT_NE(Run("save show " + SaveOption()).out.find("0 key(s)"), std::string::npos);
}

TEST_F(RunCommandTest, AGarbageLineIsReportedWithItsNumberBeforeAnythingRuns) {
  Outcome o = Run(RunScript("save clear\nboot\nfly to the moon\nframes 3\n"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("test.run:3: unknown command 'fly'"), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find("level entered"), std::string::npos) << "nothing ran";
  EXPECT_FALSE(fs::exists(folder / "save.db"));
}

TEST_F(RunCommandTest, AFailedExpectationNamesTheLineTheExpectedAndTheActualValue) {
  Outcome o = Run(RunScript("boot\nexpect GameManager:GameManager.gold == 100\nexpect save CurrentGold > 500\nquit\n"));
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("test.run:3: expectation failed"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("line:     expect save CurrentGold > 500"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("expected: > 500"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("actual:   100"), std::string::npos) << o.err;
}

constexpr const char* kDrawing = "ASAN_OPTIONS=detect_leaks=0";

TEST_F(RunCommandTest, ShotsAreWrittenPeriodicallyAtEachEventAndOnAContactSheet) {
  const fs::path shots = folder / "shots";
  Outcome o = Run("run --shots '" + shots.string() + "' --shot-every 50 " + SaveOption(), kDrawing);
  ASSERT_EQ(o.status, 0) << o.err;
  for (const char* name : {"boot", "frame000050", "frame000100", "event01-level-entered-level01-index-0",
                           "event02-panel-pushed-mainmenupanel-clone", "end"}) {
    auto image = engine::FrameImage::ReadPng(shots / (std::string(name) + ".png"));
    ASSERT_TRUE(image) << name;
    EXPECT_EQ(image->width, 540) << name;
    EXPECT_EQ(image->height, 960) << name;
  }
  EXPECT_FALSE(fs::exists(shots / "frame000075.png"));
  auto sheet = engine::FrameImage::ReadPng(shots / "contact_sheet.png");
  ASSERT_TRUE(sheet);
  EXPECT_GT(sheet->width, 3 * 270) << "the stages side by side";
  EXPECT_NE(o.out.find("PNG file(s) to " + fs::absolute(shots).string()), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("contact sheet: " + fs::absolute(shots / "contact_sheet.png").string()), std::string::npos)
      << o.out;
}

TEST_F(RunCommandTest, AScriptedRunWritesShotsOfItsEventsToo) {
  const fs::path shots = folder / "shots";
  Outcome o = Run(RunScript("save clear\nboot\nframes 30\nquit\n") + " --shot-every 0 --shots '" + shots.string() + "'",
                  kDrawing);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_TRUE(fs::exists(shots / "event02-panel-pushed-mainmenupanel-clone.png"));
  EXPECT_TRUE(fs::exists(shots / "contact_sheet.png"));
  EXPECT_FALSE(fs::exists(shots / "frame000030.png")) << "no periodic shots with --shot-every 0";
}

TEST_F(RunCommandTest, AShotsFolderThatCannotBeMadeStopsTheRunBeforeItBoots) {
  std::ofstream(folder / "file") << "in the way";
  Outcome o = Run("run --shots '" + (folder / "file" / "shots").string() + "' " + SaveOption(), kDrawing);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("cannot make the shots folder"), std::string::npos) << o.err;
  EXPECT_EQ(o.out.find("level entered"), std::string::npos) << o.out;
}

}  // namespace
