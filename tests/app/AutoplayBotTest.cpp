#include "app/AutoplayBot.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "engine/app/Log.h"
#include "game/GameManager.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"

namespace {

namespace fs = std::filesystem;
using Scripts::KestGameKit::Scene::OriginScene;

// ---------------------------------------------------------------------------------------
// What the bot does in the first level of a fresh save with this seed. The content decides
// it (the boxes' prices, where the fighters stand, how hard they hit): after retuning the
// content, play
//     ragfling run --autoplay --levels 1 --seed 1 --save /tmp/pin.db --record /tmp/pin.run
// and write here the box it bought ("box: ..." line), the side its flings went (the
// release left or right of the press in the recording's drags, in turn) and the fight's result.
struct PinnedLevel {
  unsigned seed;
  const char* boxBought;  // the bot's words after "box: "
  const char* flingSides;  // each fling's side in turn, "right" or "left", joined by spaces
  const char* result;     // "victory" or "failure"
};
constexpr PinnedLevel kSeededFirstLevel{1, "bought box 1 for 60 gold (40 left)", "right right right right right right right right right right right", "victory"};
// ---------------------------------------------------------------------------------------

std::string ReadAll(std::FILE* file) {
  std::fflush(file);
  std::rewind(file);
  std::string text;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, got);
  return text;
}

// The text of the line that holds `marker`, from just after it; empty when there is none.
std::string After(const std::string& text, const std::string& marker) {
  const size_t at = text.find(marker);
  if (at == std::string::npos) return "";
  const size_t from = at + marker.size();
  return text.substr(from, text.find('\n', from) - from);
}

OriginScene* CurrentLevel() {
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  return scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
}

// One launch as the level received it: the drag's sideways part, and where the enemy stood
// from the launched body at that moment.
struct Fling {
  float dragX;
  float enemyX;
};

}  // namespace

// The bot plays the seeded first level of a fresh save as it always has: it buys the dearest
// box its gold pays for, flings its fighter at the enemy every time, and the fight ends as
// pinned above.
TEST(AutoplayBot, TheSeededFirstLevelIsPlayedAsPinned) {
  const fs::path save = fs::temp_directory_path() / ("ragfling-bot-" + std::to_string(::getpid()) + ".db");
  fs::remove(save);
  std::vector<Fling> flings;
  const int listener = engine::Log::AddListener([&flings](const engine::LogEntry& entry) {
    float x = 0.0f;
    if (std::sscanf(entry.text.c_str(), "AddForce==>(%f,", &x) != 1) return;
    OriginScene* level = CurrentLevel();
    if (!level || !level->forceTarget || !level->enemyRigid) return;
    flings.push_back({x, level->enemyRigid->GetTransform().Position().x - level->forceTarget->GetTransform().Position().x});
  });
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  {
    app::GameHost host(app::HostOptions{.save = save, .dev = true, .seed = kSeededFirstLevel.seed});
    std::string error;
    ASSERT_TRUE(host.Boot(error)) << error;
    // The dearest box the starting gold pays for: a bot that buys the cheapest one fails here
    // whatever the prices are.
    OriginScene* level = CurrentLevel();
    ASSERT_NE(level, nullptr);
    const int gold = ::GameManager::Instance()->gold;
    int dearest = -1;
    for (size_t i = 0; i < level->costList.size(); ++i)
      if (level->costList[i] <= static_cast<float>(gold) &&
          (dearest < 0 || level->costList[i] > level->costList[static_cast<size_t>(dearest)]))
        dearest = static_cast<int>(i);
    ASSERT_GE(dearest, 0) << "the first level has a box for " << gold << " gold";

    EXPECT_EQ(app::AutoplayBot(host, out).Play(1), 0);
    const std::string said = ReadAll(out);
    const std::string bought = After(said, "autoplay: level 1: box: ");
    EXPECT_TRUE(bought.starts_with("bought box " + std::to_string(dearest) + " for ")) << said;
    EXPECT_EQ(bought, kSeededFirstLevel.boxBought) << said;
    EXPECT_TRUE(After(said, "autoplay: level 1: fight: ").starts_with(std::string(kSeededFirstLevel.result) + " after "))
        << said;
  }
  engine::Log::RemoveListener(listener);
  std::fclose(out);
  for (const char* end : {"", "-wal", "-shm"}) fs::remove(save.string() + end);

  ASSERT_FALSE(flings.empty()) << "the bot flung its fighter";
  std::string sides;
  for (size_t i = 0; i < flings.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "fling " << i + 1 << " of " << flings.size());
    EXPECT_GT(flings[i].dragX * flings[i].enemyX, 0.0f) << "toward the enemy";
    sides += std::string(sides.empty() ? "" : " ") + (flings[i].dragX > 0.0f ? "right" : "left");
  }
  EXPECT_EQ(sides, kSeededFirstLevel.flingSides);
}
