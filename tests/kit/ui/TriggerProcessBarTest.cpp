/*
 * Checks a bar whose points sit at thresholds set by hand in pointsDivide. Generation places the
 * points along the fill's width, and updates switch them when the fill settles. The mode decides
 * whether a first reach is reported while growing, while shrinking or both ways, and triggerCount
 * keeps later reaches silent. Tests drain the shared journal between updates, so each expectation
 * covers one change.
 */
#include "kit/ui/TriggerProcessBar.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/ui/RectTransform.h"
#include "kit/ui/ProgressBarFixture.h"

namespace {

using Scripts::KestGameKit::UI::TriggerProcessBar;
using Mode = TriggerProcessBar::TriggerMode;
using bartest::Look;
using bartest::PointTrigger;

class TriggerProcessBarTest : public bartest::ProgressBarFixture {
protected:
  TriggerProcessBarTest() {
    // With both anchors on one spot the size delta is the real size, so the fill is 400 wide.
    fillRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    fillRect.SetSizeDelta({400.0f, 40.0f});
    for (PointTrigger* point : editorPoints) {
      bar.points.emplace_back(point);
      // Placement must replace the 7 and keep the 12, so both differ from zero.
      point->GameObject().AddComponent<engine::RectTransform>().SetAnchoredPosition({7.0f, 12.0f});
    }
    bar.pointsDivide = {0.5f, 0.8f};
    bar.pointRoot.Reset(&pointRoot.GetTransform());
    bar.pointPrefab.Reset(&pointTemplate);
    bar.fillImg.Reset(&fill);
  }

  /// The values of the events raised since the last call.
  std::vector<bool> TakeEvents() {
    // Clearing the journal after copying it lets the next call see new events only.
    std::vector<bool> values;
    for (const auto& [point, value] : events) values.push_back(value);
    events.clear();
    return values;
  }

  engine::RectTransform& fillRect = fill.GameObject().AddComponent<engine::RectTransform>();
  TriggerProcessBar& bar = barObject.AddComponent<TriggerProcessBar>();
};

TEST_F(TriggerProcessBarTest, GenerationPlacesThePointsAlongTheFillAndLogsWhere) {
  bar.GenerateProcessBar();
  EXPECT_EQ(bar.PointCount(), 2);
  const auto* first = editorPoints[0]->GetComponent<engine::RectTransform>();
  const auto* second = editorPoints[1]->GetComponent<engine::RectTransform>();
  // The positions are threshold times width: 0.5 * 400 = 200 and 0.8 * 400 = 320.
  EXPECT_EQ(first->AnchoredPosition(), engine::Vector2(200.0f, 12.0f));
  EXPECT_EQ(second->AnchoredPosition(), engine::Vector2(320.0f, 12.0f));
  EXPECT_TRUE(engine::Log::Contains("Fill Image Width==>400"));
  EXPECT_TRUE(engine::Log::Contains("Rect 0==>200"));
  EXPECT_TRUE(engine::Log::Contains("Rect 1==>320"));
}

TEST_F(TriggerProcessBarTest, FrontModeReportsFirstReachesWhileGrowingAndEveryDrop) {
  // 0.2 is below both thresholds, so generation has nothing to report. The mode is left at its
  // default.
  bar.fillAmount = 0.2f;
  bar.GenerateProcessBar();
  EXPECT_TRUE(TakeEvents().empty());
  bar.UpdateProcessBar(0.6f, false);
  EXPECT_EQ(TakeEvents(), std::vector<bool>{true});
  // Falling below 0.5 switches the first point off, and that is reported even though the bar is
  // shrinking.
  bar.UpdateProcessBar(0.4f, false);
  EXPECT_EQ(TakeEvents(), std::vector<bool>{false});
  bar.UpdateProcessBar(0.6f, false);
  EXPECT_TRUE(TakeEvents().empty()) << "a point reached before comes back silently";
  EXPECT_EQ(LookOf(*editorPoints[0]), Look::On);
  EXPECT_EQ(LookOf(*editorPoints[1]), Look::Off);
}

TEST_F(TriggerProcessBarTest, TheModeDecidesWhichDirectionReportsAFirstReach) {
  struct Case {
    Mode mode;
    float from, to;
    bool reported;
  };
  // Each case settles at 0.6, which reaches the point at 0.5 but not the one at 0.8, so at most
  // one event is due.
  for (const Case& c : {Case{Mode::Front, 0.0f, 0.6f, true}, Case{Mode::Front, 0.9f, 0.6f, false},
                        Case{Mode::Back, 0.0f, 0.6f, false}, Case{Mode::Back, 0.9f, 0.6f, true},
                        Case{Mode::Both, 0.0f, 0.6f, true}, Case{Mode::Both, 0.9f, 0.6f, true}}) {
    bar.mode = c.mode;
    // Regenerating clears the counts left by the previous case, so the reach below is a first one
    // again.
    bar.ReGenerateProcessBar(2, 0.0f);
    bar.fillAmount = c.from;  // as if the bar had come from there without reaching the point
    // Drops whatever regeneration raised, so only the update is judged.
    TakeEvents();
    bar.UpdateProcessBar(c.to, false);
    EXPECT_EQ(TakeEvents(), c.reported ? std::vector<bool>{true} : std::vector<bool>{})
        << static_cast<int>(c.mode) << " " << c.from << " -> " << c.to;
    EXPECT_EQ(bar.triggerCount[0], 1) << "the reach counts even when it is not reported";
  }
}

TEST_F(TriggerProcessBarTest, BackModeReportsPointsAlreadyReachedAtGeneration) {
  bar.mode = Mode::Back;
  bar.fillAmount = 0.9f;
  // Generating at 0.9 finds both thresholds, 0.5 and 0.8, already reached.
  bar.GenerateProcessBar();
  EXPECT_EQ(TakeEvents(), (std::vector<bool>{true, true}));
}

TEST_F(TriggerProcessBarTest, AnAnimatedChangeSettlesWhenTheFillArrives) {
  bar.GenerateProcessBar();
  bar.UpdateProcessBar(0.9f, true);
  rt.StepSeconds(0.25);
  EXPECT_TRUE(events.empty()) << "nothing switches on the way";
  EXPECT_GT(fill.FillAmount(), 0.3f);
  // Both events arrive together when the animation settles, and the fill then equals the target
  // exactly.
  rt.StepSeconds(0.5);
  EXPECT_EQ(TakeEvents(), (std::vector<bool>{true, true}));
  EXPECT_EQ(fill.FillAmount(), 0.9f);
}

TEST_F(TriggerProcessBarTest, RegeneratingAlwaysStartsTheCountsAgainAndAddsUnplacedPoints) {
  bar.GenerateProcessBar();
  bar.UpdateProcessBar(1.0f, false);
  bar.Test_ResetProcess();
  EXPECT_EQ(bar.triggerCount, (std::vector<int>{0, 0}));
  // Three points are asked for but pointsDivide holds two thresholds. The fill equals the first
  // one, which counts as reached, the second is not reached and the third has none to compare.
  bar.ReGenerateProcessBar(3, 0.5f);
  ASSERT_EQ(bar.points.size(), 3u);
  EXPECT_EQ(bar.triggerCount, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(LookOf(*bar.points[2]), Look::Off) << "a point without a threshold is left as it is";
}

}  // namespace
