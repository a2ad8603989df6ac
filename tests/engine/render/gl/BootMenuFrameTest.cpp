#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "GlTestSupport.h"
#include "app/GameHost.h"
#include "engine/ui/RectTransform.h"
#include "game/GameManager.h"

namespace {

namespace fs = std::filesystem;
using rendertest::PixelFromBottom;
using rendertest::Rgb;

bool ButtonGreen(const Rgb& c) { return c.g > c.r + 50 && c.g > c.b + 20; }
bool NearWhite(const Rgb& c) { return c.r > 215 && c.g > 215 && c.b > 215; }

// The real boot menu, drawn at half the screen's size as the shots are.
class BootMenuFrameTest : public testing::Test {
protected:
  void SetUp() override {
    fs::remove(save);
    host = std::make_unique<app::GameHost>(app::HostOptions{.save = save});
    std::string error;
    ASSERT_TRUE(host->Boot(error)) << error;
    // Past the menu's fade-in.
    host->StepFrames(30);
    frame = rendertest::Draw(kWidth, kHeight);
    ASSERT_FALSE(frame.Empty());
  }
  void TearDown() override {
    host.reset();
    fs::remove(save);
  }

  // The frame's rectangle of a UI object of the menu (screen pixels are twice the frame's).
  engine::Rect FrameRectOf(const std::string& path) {
    auto* object = GameManager::Instance()->UIRoot->GameObject().Find(path);
    EXPECT_TRUE(object) << path;
    if (!object) return {};
    const engine::Rect r = object->GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x * 0.5f, r.y * 0.5f, r.width * 0.5f, r.height * 0.5f};
  }
  int CountIn(const engine::Rect& r, bool (*test)(const Rgb&)) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x) n += test(PixelFromBottom(frame, x, y));
    return n;
  }

  static constexpr int kWidth = 540;
  static constexpr int kHeight = 960;
  fs::path save = fs::temp_directory_path() / ("ragfling-bootframe-" + std::to_string(::getpid()) + ".db");
  std::unique_ptr<app::GameHost> host;
  engine::FrameImage frame;
};

TEST_F(BootMenuFrameTest, TheTapToStartButtonIsDrawnOnItsRectangleWithItsLabel) {
  const engine::Rect button = FrameRectOf("MainMenuPanel(Clone)/TapToStart");
  ASSERT_GT(button.width, 100.0f);
  const int left = int(button.x), right = int(button.x + button.width);
  const int bottom = int(button.y), top = int(button.y + button.height);
  const int midY = int(button.Center().y);
  auto inspect = rendertest::KeepForInspection(frame, "boot-menu");

  // Inside its edges the plate is the button's green; just outside it is not.
  EXPECT_TRUE(ButtonGreen(PixelFromBottom(frame, left + 6, midY))) << inspect;
  EXPECT_TRUE(ButtonGreen(PixelFromBottom(frame, right - 6, midY))) << inspect;
  EXPECT_TRUE(ButtonGreen(PixelFromBottom(frame, int(button.Center().x), top - 4))) << inspect;
  EXPECT_FALSE(ButtonGreen(PixelFromBottom(frame, left - 6, midY))) << inspect;
  EXPECT_FALSE(ButtonGreen(PixelFromBottom(frame, right + 6, midY))) << inspect;
  EXPECT_FALSE(ButtonGreen(PixelFromBottom(frame, int(button.Center().x), top + 6))) << inspect;
  EXPECT_FALSE(ButtonGreen(PixelFromBottom(frame, int(button.Center().x), bottom - 6))) << inspect;
  // A rounded plate: its very corner shows what lies behind.
  EXPECT_FALSE(ButtonGreen(PixelFromBottom(frame, left + 1, top - 2))) << inspect;

  // The label's white letters sit in the middle of the button, none at its ends.
  const engine::Rect middle{button.x + button.width * 0.15f, button.y + button.height * 0.25f, button.width * 0.7f,
                            button.height * 0.5f};
  const engine::Rect end{button.x + 4, button.y + 4, button.width * 0.06f, button.height - 8};
  EXPECT_GT(CountIn(middle, NearWhite), 400) << inspect;
  EXPECT_EQ(CountIn(end, NearWhite), 0) << inspect;
}

TEST_F(BootMenuFrameTest, TheTitleAndTheGoldAreWritten) {
  EXPECT_GT(CountIn(FrameRectOf("MainMenuPanel(Clone)/Title"), NearWhite), 1500);
  const engine::Rect gold = FrameRectOf("MainMenuPanel(Clone)/GoldBar/Gold");
  // The gold's pale yellow digits.
  EXPECT_GT(CountIn(gold, [](const Rgb& c) { return c.r > 200 && c.g > 190 && c.b > 120 && c.b < 200; }), 80);
}

}  // namespace
