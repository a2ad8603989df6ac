#include "game/PuppetMakesWay.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/GameHost.h"
#include "app/ObjectPath.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "kit/fight/EquipmentAnimation.h"
#include "support/ScreenBox.h"

namespace {

namespace fs = std::filesystem;
using Scripts::KestGameKit::Tumblebout::EquipmentAnimation;

// The first level's item stages, reached by touch: the box gives a vest and a cap beside the
// helmet and boots owned before, and a bat and a stick.
constexpr const char* kToItems = R"(save clear
save set-int IsFirstLoad 1
save set-int CurrentGold 100
save set-string CurrentProtection P_Helmet;P_Boots
seed 7
boot
click UIRoot/MainMenuPanel(Clone)/TapToStart
click UIRoot/GamePanel(Clone)/Boxes/Box0
seconds 9
)";
constexpr const char* kSecondPage = "drag 300 760 700 760 0.3\nseconds 0.6\n";
constexpr const char* kWeapons =
    "tap-world SceneRoot/Level01(Clone)/Slots/Slot0\nseconds 1.5\nclick UIRoot/GamePanel(Clone)/NextButton\n";

using testsupport::OnScreen;
using Box = testsupport::ScreenBox;

// Every item the first level offers, flown from its slot, through the item stage's camera:
// until the copy is landing (its last fifth), its box on the screen covers no part of the
// puppet's body but the one that takes it, and it lands where the puppet then shows the item,
// the puppet upright again.
TEST(PuppetMakesWay, NoFlightCrossesThePuppetsBodyAndEachLandsOnItsLimb) {
  const struct {
    const char* before;
    const char* slot;
    const char* copy;
    std::set<std::string> takes;  // the parts the item lands on
  } cases[] = {
      {"", "Slot1", "P_Vest(Clone)", {"Torso"}},
      {"", "Slot0", "P_Cap(Clone)", {"Head", "EyeL", "EyeR"}},
      {kSecondPage, "Slot0", "P_Boots(Clone)", {"LegL", "LegR", "ShoeL", "ShoeR"}},
      {kSecondPage, "Slot1", "P_Helmet(Clone)", {"Head", "EyeL", "EyeR"}},
      {kWeapons, "Slot1", "W_Stick(Clone)", {"ArmR"}},
      {kWeapons, "Slot0", "W_Bat(Clone)", {"ArmR"}},
      // A second tap while the puppet makes way for the first item: the second still lands on
      // its limb, where the puppet shows it.
      {"tap-world SceneRoot/Level01(Clone)/Slots/Slot1\nframes 30\n", "Slot0", "P_Cap(Clone)",
       {"Head", "EyeL", "EyeR"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.copy);
    const fs::path save = fs::temp_directory_path() / ("ragfling-makesway-" + std::to_string(::getpid()) + ".db");
    fs::remove(save);
    {
      app::GameHost host(app::HostOptions{.save = save});
      const auto script = app::ParseScript(
          "items", std::string(kToItems) + c.before + "tap-world SceneRoot/Level01(Clone)/Slots/" + c.slot + "\n");
      ASSERT_TRUE(script.errors.empty());
      std::FILE* quiet = std::fopen("/dev/null", "w");
      const int status = app::ScriptRunner(host, "items", quiet, quiet).Run(script.commands);
      std::fclose(quiet);
      ASSERT_EQ(status, 0);

      engine::SceneObject* level = host.Runtime().Find("SceneRoot/Level01(Clone)");
      ASSERT_NE(level, nullptr);
      const auto& camera = *level->Find("Camera")->GetComponent<engine::Camera>();
      engine::SceneObject& puppet = *level->Find("DisplayPuppet");
      const auto& flights = *level->Find("EquipFlights")->GetComponent<EquipmentAnimation>();
      ASSERT_NE(flights.FlyingCopy(), nullptr);
      EXPECT_EQ(flights.FlyingCopy()->Name(), c.copy);
      const engine::Vector3 landing = flights.FlightTo();

      std::string crossed;
      int frames = 0;
      for (; flights.FlyingCopy() && frames < 120; ++frames) {
        const Box copy = OnScreen(camera, *flights.FlyingCopy());
        bool on = false;
        for (size_t i = 0; i < puppet.ChildCount(); ++i)
          if (const engine::SceneObject& part = *puppet.Child(i); c.takes.count(part.Name()) && part.ActiveSelf())
            on = on || OnScreen(camera, part).Holds((copy.left + copy.right) / 2, (copy.bottom + copy.top) / 2);
        if (!on && flights.FlightProgress() < 0.8f) {
          for (size_t i = 0; i < puppet.ChildCount() && crossed.empty(); ++i) {
            const engine::SceneObject& part = *puppet.Child(i);
            if (c.takes.count(part.Name()) || !part.GetComponent<engine::Renderer>()) continue;
            if (const Box seen = OnScreen(camera, part); seen.Overlaps(copy))
              crossed = part.Name() + " (" + seen.Text() + ") at " + std::to_string(flights.FlightProgress()) +
                        " of the flight, the copy at " + copy.Text();
          }
        }
        host.StepFrames(1);
      }
      const auto* staging = host.Runtime().Find("ItemStaging")->GetComponent<PuppetMakesWay>();
      EXPECT_TRUE(crossed.empty()) << "the copy crossed " << crossed << "; the plan leant " << staging->fullestLean
                                   << " degrees, ducked to " << staging->lowestPlannedDuck << ", stepped "
                                   << staging->furthestPlannedStep;
      EXPECT_LT(frames, 70) << "the flight lasts a second";
      EXPECT_FLOAT_EQ(glm::dot(puppet.GetTransform().Rotation(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)), 1.0f)
          << "upright again";
      engine::SceneObject* worn = nullptr;
      std::string wornName = c.copy;
      wornName.insert(wornName.find("(Clone)"), "_Worn");
      for (engine::SceneObject* o : app::MatchPath(host.Runtime(), "**/" + wornName))
        if (o->ActiveInHierarchy()) worn = o;
      ASSERT_NE(worn, nullptr) << wornName << " is shown on the puppet";
      EXPECT_LT(glm::length(worn->GetTransform().Position() - landing), 1e-4f) << "where its copy landed";
      host.Quit();
    }
    fs::remove(save);
  }
}

}  // namespace
