/*
 * Checks a bar whose points divide it evenly, through generation, immediate updates and animated
 * ones. Settling at a fill lights the points passed, highlights a point whose threshold equals the
 * fill and reports a point only the first time it is reached. The tests read the points' looks,
 * the shared event journal and the bar's triggerCount side by side. Most call Generate first,
 * which leaves the journal empty for the updates that follow.
 */
#include "kit/ui/SectionProcessBar.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "kit/ui/ProgressBarFixture.h"

namespace {

using Scripts::KestGameKit::UI::SectionProcessBar;
using bartest::Look;
using bartest::PointTrigger;

class SectionProcessBarTest : public bartest::ProgressBarFixture {
protected:
  // This only wires the references. Generation waits for an explicit call or the first frame.
  SectionProcessBarTest() {
    for (PointTrigger* point : editorPoints) bar.points.emplace_back(point);
    bar.pointRoot.Reset(&pointRoot.GetTransform());
    bar.pointPrefab.Reset(&pointTemplate);
    bar.fillImg.Reset(&fill);
  }

  /// Generates `count` points at `filled`, then watches every point.
  void Generate(int count, float filled) {
    bar.ReGenerateProcessBar(count, filled);
    // The fixture already watches the editor points, so starting after them keeps their events
    // from being recorded twice.
    for (size_t i = editorPoints.size(); i < bar.points.size(); ++i) Watch(bar.points[i]->GameObject());
    events.clear();
  }

  // Points hidden by a smaller count stay in the list, so inactive ones are left out here.
  std::vector<Look> Looks() const {
    std::vector<Look> looks;
    for (const auto& point : bar.points)
      if (point->GameObject().ActiveSelf()) looks.push_back(LookOf(*point));
    return looks;
  }

  // Turns the journal into point indexes in the order the events came, and fails on any event that
  // reports a switch to off.
  std::vector<size_t> EventPoints() const {
    std::vector<size_t> indexes;
    for (const auto& [point, value] : events) {
      EXPECT_TRUE(value);
      for (size_t i = 0; i < bar.points.size(); ++i)
        if (bar.points[i].Get() == point) indexes.push_back(i);
    }
    return indexes;
  }

  SectionProcessBar& bar = barObject.AddComponent<SectionProcessBar>();
};

TEST_F(SectionProcessBarTest, PointsSplitTheBarEvenlyFromZeroToExactlyOne) {
  struct Case {
    int count;
    std::vector<float> thresholds;
  };
  // Point i of n sits at i / (n - 1), so five points are 0.25 apart.
  for (const Case& c : {Case{2, {0.0f, 1.0f}}, Case{5, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}}}) {
    bar.UpdateProcessBar(0.0f, false);
    // Clearing the flag and cutting the list to the two editor points makes the next call generate
    // anew. Copies from earlier rounds stay under the root.
    bar.isGenerated = false;
    bar.points.resize(2);
    bar.ReGenerateProcessBar(c.count, 0.0f);
    EXPECT_EQ(bar.triggerValue, c.thresholds);
    EXPECT_EQ(bar.points.size(), static_cast<size_t>(c.count));
  }
  bar.isGenerated = false;
  bar.points.resize(2);
  bar.ReGenerateProcessBar(20, 0.0f);
  // The comparison is exact, so the last threshold may not carry a rounding error from the 19
  // steps before it.
  EXPECT_EQ(bar.triggerValue.back(), 1.0f);
  // Two editor points, none added for a count of 2, three for 5 and eighteen for 20 make 23
  // children.
  EXPECT_EQ(pointRoot.ChildCount(), 2u + 3u + 18u) << "each generation adds its copies under the root";
}

TEST_F(SectionProcessBarTest, SettlingLightsPassedPointsHighlightsTheOneReachedAndReportsFirstReachesOnly) {
  Generate(5, 0.0f);
  // The first threshold is 0, so an empty bar has already reached point 0. That is why it is
  // missing from the events below.
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::Special, Look::Off, Look::Off, Look::Off, Look::Off}));

  bar.UpdateProcessBar(0.5f, false);
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::On, Look::Special, Look::Off, Look::Off}));
  EXPECT_EQ(EventPoints(), (std::vector<size_t>{1, 2}));
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);

  events.clear();
  bar.UpdateProcessBar(0.5f, false);
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::On, Look::Special, Look::Off, Look::Off}));
  // 0.6 lies between the thresholds 0.5 and 0.75, so no point is highlighted.
  bar.UpdateProcessBar(0.6f, false);
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::On, Look::On, Look::Off, Look::Off}));
  // Dropping to 0.2 switches points 1 and 2 off and 0.6 lights them again, but their counts are
  // already 1.
  bar.UpdateProcessBar(0.2f, false);
  bar.UpdateProcessBar(0.6f, false);
  EXPECT_TRUE(events.empty()) << "points reached before switch silently";
  EXPECT_EQ(bar.triggerCount, (std::vector<int>{1, 1, 1, 0, 0}));
}

TEST_F(SectionProcessBarTest, AnAnimationHighlightsEachPointInTurnAndSettlesAtItsTarget) {
  Generate(5, 0.0f);
  fill.SetFillAmount(0.3f);  // shown but not settled: point 1 has not been reached yet
  bar.UpdateProcessBar(0.8f, true);

  std::vector<size_t> highlighted;
  for (int frame = 0; frame < 40; ++frame) {
    rt.Step();
    const auto looks = Looks();
    EXPECT_LE(std::count(looks.begin(), looks.end(), Look::Special), 1) << "one highlight at a time";
    // A highlight can last several frames, so an index is recorded only when it differs from the
    // previous one.
    for (size_t i = 0; i < looks.size(); ++i)
      if (looks[i] == Look::Special && (highlighted.empty() || highlighted.back() != i)) highlighted.push_back(i);
  }
  EXPECT_EQ(highlighted, (std::vector<size_t>{1, 2, 3}));
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::On, Look::On, Look::On, Look::Off}));
  // Exact equality holds because settling ends on the target itself. At 0.8 the points up to 0.75
  // are lit and none is highlighted.
  EXPECT_EQ(fill.FillAmount(), 0.8f);
  EXPECT_EQ(bar.fillAmount, 0.8f);
  EXPECT_EQ(EventPoints(), (std::vector<size_t>{1, 2, 3}));
}

TEST_F(SectionProcessBarTest, ANewAnimationReplacesTheRunningOneWhoseSettleNeverRuns) {
  Generate(5, 0.0f);
  bar.UpdateProcessBar(1.0f, true);
  rt.StepSeconds(0.2);
  // The first animation is still under way here. The wait that follows would be long enough for it
  // to settle at full, which would count the last point.
  bar.UpdateProcessBar(0.1f, true);
  rt.StepSeconds(1.0);
  EXPECT_EQ(fill.FillAmount(), 0.1f);
  EXPECT_EQ(bar.fillAmount, 0.1f);
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::Off, Look::Off, Look::Off, Look::Off}));
  EXPECT_EQ(bar.triggerCount.back(), 0) << "the last point was never reached";
}

TEST_F(SectionProcessBarTest, RegeneratingShowsTheRequestedPointsAndRestartsCountsOnlyOnAChange) {
  Generate(10, 0.5f);
  // Five of the ten points are hidden, not removed, so the next call for eight only has to show
  // three of them again.
  bar.ReGenerateProcessBar(5, 0.5f);
  EXPECT_EQ(Looks().size(), 5u);
  bar.ReGenerateProcessBar(8, 0.0f);
  EXPECT_EQ(Looks().size(), 8u);
  EXPECT_EQ(bar.points.size(), 10u) << "hidden points are shown again rather than made anew";
  // The count changed from 5 to 8, so counting restarts, and an empty bar reaches only point 0.
  EXPECT_EQ(bar.triggerCount, (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0}));
  bar.ReGenerateProcessBar(8, 1.0f);
  EXPECT_EQ(bar.triggerCount, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(SectionProcessBarTest, RegeneratingClampsItsArguments) {
  struct Case {
    int count;
    float filled;
    int expectedCount;
    float expectedFill;
  };
  // The count is held within 2 to 20 and the fill within 0 to 1.
  for (const Case& c : {Case{1, 2.0f, 2, 1.0f}, Case{25, -1.0f, 20, 0.0f}}) {
    bar.ReGenerateProcessBar(c.count, c.filled);
    EXPECT_EQ(bar.pointCount, c.expectedCount);
    EXPECT_EQ(bar.fillAmount, c.expectedFill);
  }
}

TEST_F(SectionProcessBarTest, GenerationRunsOnTheFirstFrameFromTheEditorValues) {
  // Both values must be set before the first step, which generates from them. Three points sit at
  // 0, 0.5 and 1, so a fill of 0.5 highlights the middle one.
  bar.pointCount = 3;
  bar.fillAmount = 0.5f;
  rt.Step();
  EXPECT_TRUE(bar.isGenerated);
  EXPECT_EQ(Looks(), (std::vector<Look>{Look::On, Look::Special, Look::Off}));
}

TEST_F(SectionProcessBarTest, TheTestStepAddsAQuarterAndStopsAtFull) {
  Generate(5, 0.9f);
  // 0.9 plus 0.25 would be 1.15, so the target is capped at 1, where the last point is
  // highlighted.
  bar.Test_AddProcess();
  rt.StepSeconds(1.0);
  EXPECT_EQ(bar.fillAmount, 1.0f);
  EXPECT_EQ(Looks().back(), Look::Special);
}

TEST_F(SectionProcessBarTest, MissingEditorPointsAreSkippedRatherThanReadPastTheList) {
  bar.points.clear();
  // Without a template no copies can be made, so the list ends at two entries although four were
  // asked for. The fill is still applied.
  bar.pointPrefab.Reset();
  bar.ReGenerateProcessBar(4, 0.5f);
  EXPECT_EQ(bar.points.size(), 2u);
  EXPECT_EQ(fill.FillAmount(), 0.5f);
}

}  // namespace
