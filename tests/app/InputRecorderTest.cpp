#include <gtest/gtest.h>

#include "app/InputRecorder.h"
#include "app/Script.h"

namespace app {
namespace {

using engine::PreferenceType;

// The recording is a script the reader accepts: the save set-up it can express, a comment for
// what it cannot, and frame gaps that put each event on the frame it was given.
TEST(InputRecorderTest, TheScriptSetsTheSaveUpAndPutsEachEventOnItsFrame) {
  const std::vector<engine::StoreEntry> save = {
      {"P_CurrentGold", PreferenceType::Int, "250"},
      {"P_CurrentWeapon", PreferenceType::String, "W_Stick;W_Bat"},
      {"P_Volume", PreferenceType::Float, "0.5"},
      {"P_Note", PreferenceType::String, "has # a hash"},
      {"Other_Key", PreferenceType::Int, "1"},
  };
  InputRecorder recorder(7, save, "P_");
  recorder.Boot(1);
  recorder.Pointer("press", {540.0f, 380.25f}, 19);
  recorder.Pointer("release", {540.0f, 380.25f}, 20);
  recorder.Pointer("move", {1.5f, 2.0f}, 40);
  recorder.End(100, {"expect save CurrentGold == 250"});

  EXPECT_EQ(recorder.Text(),
            "# Recorded by ragfling; replay with `ragfling run --script FILE`.\n"
            "seed 7\nsave clear\n"
            "save set-int CurrentGold 250\n"
            "save set-string CurrentWeapon W_Stick;W_Bat\n"
            "# not replayable: the saved float P_Volume\n"
            "# not replayable: the saved string P_Note\n"
            "# not replayable: the saved key Other_Key\n"
            "boot\n"
            "frames 18\npress 540 380.25\nrelease 540 380.25\n"
            "frames 19\nmove 1.5 2\n"
            "frames 59\nexpect save CurrentGold == 250\n");
  ScriptParseResult parsed = ParseScript("rec.run", recorder.Text());
  EXPECT_TRUE(parsed.errors.empty()) << parsed.errors.front();
}

}  // namespace
}  // namespace app
