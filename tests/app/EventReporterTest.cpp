/*
 * Boots the real game and compares, line by line, what the reporter prints about levels, panels
 * and gold. The reporter looks at the game whenever the host calls its frame observer, and writes
 * to a temporary file. Tests drive the game through GameManager or a button click, let the host
 * observe or step, then read only the newly printed text.
 */
#include "app/EventReporter.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"

namespace {

namespace fs = std::filesystem;

// The real game booted from the content folder with a save file of the test's own, and what
// the reporter prints of it.
class EventReporterTest : public testing::Test {
protected:
  EventReporterTest() { fs::remove(save); }
  ~EventReporterTest() override {
    std::fclose(out);
    fs::remove(save);
  }

  // Each boot is a run of its own, watched from its start.
  std::unique_ptr<app::GameHost> Boot() {
    reporter = std::make_unique<app::EventReporter>(out);
    auto host = std::make_unique<app::GameHost>(app::HostOptions{.save = save});
    // Set before Boot so that the events of the boot itself are printed. The observer looks up the
    // reporter at each call, so it uses whichever one the latest Boot made.
    host->SetFrameObserver([this] { reporter->Observe(); });
    std::string error;
    EXPECT_TRUE(host->Boot(error)) << error;
    return host;
  }
  // What was printed since the last call.
  std::string Printed() {
    std::fflush(out);
    // The end of the file is where printing stopped, and `read` is where the last call stopped;
    // the text between them is new. The position goes back to the end afterwards so that the
    // reporter's next lines are appended.
    long end = std::ftell(out);
    std::string text(static_cast<size_t>(end - read), '\0');
    std::fseek(out, read, SEEK_SET);
    size_t got = std::fread(text.data(), 1, text.size(), out);
    text.resize(got);
    read = end;
    std::fseek(out, end, SEEK_SET);
    return text;
  }
  static void Click(const std::string& path) {
    auto* game = GameManager::Instance();
    game->UIRoot->GameObject().Find(path)->GetComponent<engine::Button>()->Click();
  }

  fs::path save = fs::temp_directory_path() / ("ragfling-reporter-" + std::to_string(::getpid()) + ".db");
  std::FILE* out = std::tmpfile();
  long read = 0;
  std::unique_ptr<app::EventReporter> reporter;
};

TEST_F(EventReporterTest, TheBootOfAFirstRunShowsTheLevelTheMenuAndAHundredGold) {
  auto host = Boot();
  EXPECT_EQ(Printed(), "level entered: Level01 (index 0)\npanel pushed: MainMenuPanel(Clone)\ngold: 100\n");
  host->StepFrames(30);
  EXPECT_EQ(Printed(), "") << "nothing changes while nobody plays";
}

TEST_F(EventReporterTest, ResultsPagesAndTheNextLevelAreReportedAsTheyHappen) {
  auto host = Boot();
  Printed();
  GameManager::Instance()->LevelVictory();
  host->Observe();
  EXPECT_EQ(Printed(), "") << "the outcome shows once its page is up";
  host->StepFrames(1);
  // A first run starts with 100 gold, so this victory brought 130.
  EXPECT_EQ(Printed(), "level settled: victory\npanel pushed: VictoryPanel(Clone)\ngold: 230\n");
  Click("VictoryPanel(Clone)/NextButton");
  host->Observe();
  EXPECT_EQ(Printed(), "level entered: Level02 (index 1)\npanel popped: VictoryPanel(Clone)\n");

  GameManager::Instance()->LevelFailed();
  host->Observe();
  // A failure leaves the gold as it was, so no gold line follows.
  EXPECT_EQ(Printed(), "level settled: failure\npanel pushed: FailurePanel(Clone)\n");
}

TEST_F(EventReporterTest, ALaterRunStartsOnTheSavedLevelWithTheSavedGold) {
  {
    // The inner scope ends the first game before the second one opens the same save. The second
    // starts with 100 + 40 = 140 gold on the level reached.
    auto host = Boot();
    GameManager::Instance()->GameMangerGoldUpdate(40);
    GameManager::Instance()->NextLevel();
    host->Quit();
  }
  Printed();
  auto host = Boot();
  EXPECT_EQ(Printed(), "level entered: Level02 (index 1)\npanel pushed: MainMenuPanel(Clone)\ngold: 140\n");
}

}  // namespace
