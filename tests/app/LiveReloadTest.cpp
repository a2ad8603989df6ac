/*
 * Checks that a running game restarts from its content when a file changes, and keeps its current
 * scene when the new content is broken. Each test writes scenes to a scratch folder, boots a game
 * on them, creates a LiveReload and only then edits the files. Poll looks for changes at once,
 * while AfterFrame does so only every so many frames. Results are read from the root objects, the
 * restart count and the printed messages. The last test covers a scene that restarts itself on a
 * timer, without a watch.
 */
#include "app/LiveReload.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "engine/content/Resources.h"
#include "support/ScratchContent.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A game of the test's own content, booted headless as `play --watch` boots it.
class LiveReloadTest : public testsupport::ScratchContent {
protected:
  LiveReloadTest() : ScratchContent("live-reload", {"scenes"}) {}
  void SetUp() override {
    ScratchContent::SetUp();
    out_ = std::tmpfile();
  }
  void TearDown() override {
    std::fclose(out_);
    ScratchContent::TearDown();
  }
  // Returns everything printed since the test began, not just the latest text, so callers search
  // it for a part. Reading up to the end also leaves the position where the next message belongs.
  std::string Output() {
    std::fflush(out_);
    std::rewind(out_);
    std::string text;
    for (int c; (c = std::fgetc(out_)) != EOF;) text += static_cast<char>(c);
    return text;
  }
  // Counts root objects only, by exact name. A result of 2 would mean that an old scene had
  // outlived a restart.
  int Count(app::GameHost& game, const std::string& name) {
    int n = 0;
    for (const auto& root : game.Runtime().Roots()) n += root->Name() == name;
    return n;
  }
  // Without a scene name the game boots from boot.json; a name picks the file of that name in
  // scenes/.
  std::unique_ptr<app::GameHost> Boot(std::string scene = "") {
    auto game = std::make_unique<app::GameHost>(app::HostOptions{.save = root_ / "save.db", .scene = std::move(scene)});
    std::string error;
    EXPECT_TRUE(game->Boot(error)) << error;
    return game;
  }

  std::FILE* out_ = nullptr;
};

// Each write below changes the file's size too: a file system may stamp two quick writes
// with the same time.
TEST_F(LiveReloadTest, AChangedFileRestartsTheSceneAndABrokenOneKeepsTheLastGoodVersion) {
  Write("boot.json", R"({ "objects": [ { "name": "First" } ] })");
  auto game = Boot();
  // Must be created before the edit below, since changes are judged against the files as they are
  // now.
  app::LiveReload watch(*game, out_);
  EXPECT_FALSE(watch.Poll()) << "nothing changed yet";

  Write("boot.json", R"({ "objects": [ { "name": "Second" }, { "name": "Third" } ] })");
  EXPECT_TRUE(watch.Poll());
  EXPECT_EQ(Count(*game, "First"), 0);
  EXPECT_EQ(Count(*game, "Second"), 1);
  EXPECT_THAT(Output(), HasSubstr("watch: boot.json changed; restarted from the content\n"));

  Write("boot.json", R"({ "objects": [ { "name": "Second", "components": [ { "type": "Camra" }, { "type": "Nope" } ] } ] })");
  EXPECT_FALSE(watch.Poll());
  const std::string said = Output();
  EXPECT_THAT(said, HasSubstr("the last good version keeps running"));
  EXPECT_THAT(said, HasSubstr("boot.json: /objects/0/components/0/type: unknown component type 'Camra'; did you mean 'Camera'?"));
  EXPECT_THAT(said, HasSubstr("boot.json: /objects/0/components/1/type: unknown component type 'Nope'"));
  EXPECT_EQ(Count(*game, "Second"), 1);
  EXPECT_EQ(Count(*game, "Third"), 1);
  // Only the good edit counts as a restart; the broken one left the scene, and this number, alone.
  EXPECT_EQ(game->Restarts(), 1);
  EXPECT_FALSE(watch.Poll()) << "a broken file is reported once, then waited on";

  // A new file is a change too; the mended scene takes over.
  Write("scenes/Extra.json", R"({ "objects": [] })");
  Write("boot.json", R"({ "objects": [ { "name": "Mended" } ] })");
  EXPECT_TRUE(watch.Poll());
  EXPECT_EQ(Count(*game, "Mended"), 1);
  EXPECT_EQ(Count(*game, "Second"), 0);
  // Stepping on must neither bring the old scene back nor add a second copy of the new one.
  game->StepFrames(3);
  EXPECT_EQ(Count(*game, "Mended"), 1);
}

// As at boot: a broken demo scene stops only a watch of that scene.
TEST_F(LiveReloadTest, ABrokenDemoSceneDoesNotHoldUpAnotherScenesReload) {
  Write("boot.json", R"({ "objects": [ { "name": "First" } ] })");
  Write("scenes/Demo.json", R"({ "objects": [ { "name": "Demo" } ] })");
  auto game = Boot();
  app::LiveReload watch(*game, out_);
  Write("scenes/Demo.json", R"({ "objects": [ { "name": "Demo", "components": [ { "type": "Nope" } ] } ] })");
  // Both edits are waiting when Poll runs, so the broken demo and the good boot.json are met in
  // the same look.
  Write("boot.json", R"({ "objects": [ { "name": "Changed" } ] })");
  EXPECT_TRUE(watch.Poll()) << Output();
  EXPECT_EQ(Count(*game, "Changed"), 1);
  game.reset();

  // The demo has to be valid again here, because Boot expects success; it is broken once more
  // after its own watch exists.
  Write("scenes/Demo.json", R"({ "objects": [ { "name": "Demo" }, { "name": "Mended" } ] })");
  auto demo = Boot("Demo");
  app::LiveReload demoWatch(*demo, out_);
  Write("scenes/Demo.json", R"({ "objects": [ { "name": "Demo", "components": [ { "type": "Nada" } ] } ] })");
  EXPECT_FALSE(demoWatch.Poll());
  EXPECT_THAT(Output(), HasSubstr("scenes/Demo.json: /objects/0/components/0/type: unknown component type 'Nada'"));
}

TEST_F(LiveReloadTest, AFrameLoopPollsAFewTimesASecond) {
  Write("boot.json", R"({ "objects": [ { "name": "First" } ] })");
  auto game = Boot();
  app::LiveReload watch(*game, out_);
  Write("boot.json", R"({ "objects": [ { "name": "Changed" } ] })");
  // Runs one call short of kPollFrames, so no look has happened yet and the old scene stands. The
  // single call after the loop completes the count and picks up the change.
  for (int frame = 1; frame < app::LiveReload::kPollFrames; ++frame) watch.AfterFrame();
  EXPECT_EQ(Count(*game, "Changed"), 0);
  watch.AfterFrame();
  EXPECT_EQ(Count(*game, "Changed"), 1);
}

TEST_F(LiveReloadTest, ASceneLoopBuildsTheSceneAfreshWhenItsTimeIsUp) {
  Write("boot.json", R"({ "objects": [] })");
  Write("scenes/Looping.json",
        R"({ "objects": [ { "name": "Loop", "components": [ { "type": "SceneLoop", "seconds": 0.5 } ] }, { "name": "Thing" } ] })");
  auto game = Boot("Looping");
  game->StepSeconds(0.4);
  EXPECT_EQ(game->Restarts(), 0);
  game->StepSeconds(0.8);
  // The steps add up to 0.4 + 0.8 = 1.2 seconds. With a loop of 0.5 seconds the scene is rebuilt
  // at about 0.5 and 1.0, and the next time would be 1.5. Each rebuilt scene counts its time from
  // zero.
  EXPECT_EQ(game->Restarts(), 2);
  EXPECT_EQ(Count(*game, "Thing"), 1) << "the old scene is gone before the new one is built";
}

}  // namespace
