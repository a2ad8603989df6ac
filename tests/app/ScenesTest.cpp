/*
 * Pins down which scenes can be booted by name and how they are listed. The fixture tests write
 * small JSON files into a scratch content folder, then call the listing or the lookup, which take
 * no folder argument and so depend on the fixture having set one up. Names are checked apart from
 * any files.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/Scenes.h"
#include "engine/content/Resources.h"
#include "support/ScratchContent.h"

namespace {

namespace fs = std::filesystem;

TEST(Scenes, ANameMustBeAPlainFileName) {
  struct Case {
    const char* name;
    bool plain;
  };
  // Digits, underscore and hyphen pass; a dot, slash, backslash or space rules a name out, so
  // neither a path nor a file extension gets through.
  const Case cases[] = {{"Arena", true}, {"Block_Puzzle-2", true}, {"", false},           {"..", false},
                        {".", false},    {"../boot", false},       {"scenes/Arena", false}, {"a\\b", false},
                        {"Arena.json", false}, {"with space", false}};
  for (const Case& c : cases) EXPECT_EQ(app::IsPlainSceneName(c.name), c.plain) << '"' << c.name << '"';
}

// A content folder of the test's own, so the listing is exactly what the test wrote.
class ScenesFolder : public testsupport::ScratchContent {
protected:
  ScenesFolder() : ScratchContent("scenes-test", {"scenes"}) {}

};

TEST_F(ScenesFolder, TheGameComesFirstThenTheDemoScenesByName) {
  Write("boot.json", R"({ "description": "the fighting game", "objects": [] })");
  Write("scenes/Zoo.json", R"({ "objects": [] })");
  Write("scenes/Arena.json", R"({ "description": "towers and traps", "objects": [] })");
  Write("scenes/Game.json", R"({ "objects": [] })");  // cannot take over the game's name
  Write("scenes/Broken.json", "{ not json");
  Write("scenes/notes.txt", "not a scene");

  auto scenes = app::BootableScenes();
  // Six files give four entries: scenes/Game.json and notes.txt drop out, while Broken stays
  // despite unparsable JSON. ASSERT stops here on a wrong count, before the indexing below could
  // run past the end.
  ASSERT_EQ(scenes.size(), 4u);
  EXPECT_EQ(scenes[0].name, "Game");
  EXPECT_EQ(scenes[0].contentPath, "boot");
  EXPECT_EQ(scenes[0].description, "the fighting game");
  EXPECT_EQ(scenes[1].name, "Arena");
  EXPECT_EQ(scenes[1].contentPath, "scenes/Arena");
  EXPECT_EQ(scenes[1].description, "towers and traps");
  EXPECT_EQ(scenes[2].name, "Broken");
  EXPECT_EQ(scenes[2].description, "") << "listed; booting it reports what is wrong";
  EXPECT_EQ(scenes[3].name, "Zoo");
}

TEST_F(ScenesFolder, AnUnknownOrPathLikeNameIsRefusedWithTheChoices) {
  Write("boot.json", R"({ "objects": [] })");
  Write("scenes/Arena.json", R"({ "objects": [] })");
  std::string error;
  ASSERT_TRUE(app::FindBootableScene("Arena", error).has_value());
  // "arena" differs from a listed scene by case alone, so matching must be case-sensitive.
  for (const char* name : {"Nope", "arena", "../boot", "scenes/Arena"}) {
    SCOPED_TRACE(name);
    // Stops the previous name's message from satisfying the check below.
    error.clear();
    EXPECT_FALSE(app::FindBootableScene(name, error).has_value());
    EXPECT_EQ(error, "unknown scene '" + std::string(name) + "'; the bootable scenes are: Game, Arena");
  }
}

TEST_F(ScenesFolder, WithoutABootSceneOnlyTheDemoScenesAreListed) {
  Write("scenes/Arena.json", R"({ "objects": [] })");
  auto scenes = app::BootableScenes();
  // With no boot.json, Game gets no placeholder entry and Arena moves up to index 0.
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].name, "Arena");
}

}  // namespace
