#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GlTestSupport.h"
#include "app/GameHost.h"
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"

namespace {

namespace fs = std::filesystem;

// The first level played to its battle by touch: a fling has landed blows (sparks, numbers,
// the bars taken down) and the player is dragging the next one (the aim and its path), with
// the camera framing both fighters.
constexpr const char* kMidFight = R"(save clear
save set-int IsFirstLoad 1
save set-int CurrentGold 100
seed 7
boot
click UIRoot/MainMenuPanel(Clone)/TapToStart
click UIRoot/GamePanel(Clone)/Boxes/Box0
seconds 9
tap-world SceneRoot/Level01(Clone)/Slots/Slot0
seconds 1.5
click UIRoot/GamePanel(Clone)/NextButton
tap-world SceneRoot/Level01(Clone)/Slots/Slot0
seconds 1.5
click UIRoot/GamePanel(Clone)/FightButton
seconds 1.6
drag 300 800 650 1150 0.2
seconds 0.9
press 300 800
move 520 1000
frames 4
)";

// Relative luminance of an sRGB pixel, as contrast ratios are reckoned.
double Luminance(const rendertest::Rgb& c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

fs::path ReferenceFolder() { return fs::path(RAGFLING_CONTENT_DIR).parent_path() / "tests/engine/render/gl/data"; }

TEST(BattleFrame, AFightMidBlowLooksAsItsReferencePicture) {
  const fs::path save = fs::temp_directory_path() / ("ragfling-battleframe-" + std::to_string(::getpid()) + ".db");
  fs::remove(save);
  {
    app::GameHost host(app::HostOptions{.save = save});
    std::FILE* quiet = std::fopen("/dev/null", "w");
    const auto script = app::ParseScript("battle", kMidFight);
    ASSERT_TRUE(script.errors.empty());
    const int status = app::ScriptRunner(host, "battle", quiet, quiet).Run(script.commands);
    std::fclose(quiet);
    ASSERT_EQ(status, 0);
    const engine::FrameImage frame = rendertest::Draw(360, 640);
    ASSERT_FALSE(frame.Empty());
    const fs::path reference = ReferenceFolder() / "BattleReference.png";
    if (std::getenv("RAGFLING_WRITE_REFERENCE")) {
      std::string error;
      ASSERT_TRUE(frame.WritePng(reference, error)) << error;
    }
    auto expected = engine::FrameImage::ReadPng(reference);
    ASSERT_TRUE(expected) << "no reference picture at " << reference;
    const engine::ImageDifference diff = engine::CompareImages(frame, *expected, 24);
    EXPECT_LT(diff.pixelsOverThreshold, frame.width * frame.height / 100)
        << "largest channel difference " << diff.maxChannelDelta << "; drawn frame kept at "
        << rendertest::KeepForInspection(frame, "battle-reference-actual");

    // The damage number reads on the sand: its glyphs' outline against the floor below the
    // fighters is well past 4.5 : 1, and the number's box holds enough of that outline.
    engine::SceneObject* number = host.Runtime().Find("UIRoot/DamageNumber");
    ASSERT_NE(number, nullptr) << "a number is up at this moment";
    const engine::Rect box = number->GetComponent<engine::RectTransform>()->ScreenRect();
    const double k = 360.0 / 1080.0;
    const double sand = Luminance(rendertest::PixelFromBottom(frame, 180, 200));
    int outline = 0;
    for (int y = int(box.y * k); y < int((box.y + box.height) * k); ++y)
      for (int x = std::max(0, int(box.x * k)); x < std::min(360, int((box.x + box.width) * k)); ++x)
        outline += Contrast(Luminance(rendertest::PixelFromBottom(frame, x, y)), sand) >= 4.5;
    EXPECT_GT(outline, 250) << "pixels of the number at 4.5 : 1 or more against the sand ("
                           << sand << "); frame kept at " << rendertest::KeepForInspection(frame, "battle-number");
    host.Quit();
  }
  fs::remove(save);
}

}  // namespace
