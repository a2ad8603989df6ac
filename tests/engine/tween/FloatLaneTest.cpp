// Plain float tweens move on a packed lane once started. These tests hold the lane to the slot
// path: a tween's values, its answers to handles and its order among other tweens must not
// depend on which path it takes. The twin of a lane tween runs on unscaled time, which keeps
// it on its slot while the fixture's updates give both times the same delta.
#include "engine/tween/internal/FloatLane.h"

#include <cstring>
#include <string>
#include <vector>

#include "TweenFixture.h"

namespace engine {
namespace {

class FloatLaneTest : public TweenFixture {};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct LaneCase {
  Ease ease;
  int loops;
  LoopType type;
};

TEST_F(FloatLaneTest, LaneTweensMoveThroughTheSameValuesAsTheirTwinsOnSlots) {
  const LaneCase cases[] = {
      {Ease::OutQuad, 1, LoopType::Restart}, {Ease::Linear, 3, LoopType::Restart}, {Ease::InQuad, 3, LoopType::Yoyo},
      {Ease::OutQuad, -1, LoopType::Yoyo},   {Ease::InCubic, 2, LoopType::Yoyo},   {Ease::OutQuad, 4, LoopType::Restart},
  };
  constexpr size_t n = std::size(cases);
  std::vector<float> lane(n, 0.25f), twin(n, 0.25f);
  std::vector<Tween> laneTweens, twinTweens;
  for (size_t i = 0; i < n; ++i) {
    const float duration = 0.3f + 0.07f * static_cast<float>(i);
    laneTweens.push_back(tween::To(lane[i], 2.0f, duration).SetEase(cases[i].ease).SetLoops(cases[i].loops, cases[i].type));
    twinTweens.push_back(
        tween::To(twin[i], 2.0f, duration).SetEase(cases[i].ease).SetLoops(cases[i].loops, cases[i].type).SetUnscaled());
  }
  // Uneven frames cross loop ends at every kind of offset; handle calls in between park lane
  // tweens on their slots and the lane takes them back.
  for (int frame = 0; frame < 240; ++frame) {
    Advance(frame % 7 == 3 ? 0.05f : 1.0f / 60.0f);
    for (std::vector<Tween>* tweens : {&laneTweens, &twinTweens}) {
      if (frame == 40) (*tweens)[3].Pause();
      if (frame == 55) (*tweens)[3].Play();
      if (frame == 90) (*tweens)[5].Complete();
    }
    for (size_t i = 0; i < n; ++i) {
      ASSERT_TRUE(SameBits(lane[i], twin[i])) << "case " << i << " frame " << frame << ": " << lane[i] << " vs " << twin[i];
      if (frame % 5 == 0) {
        ASSERT_EQ(laneTweens[i].IsActive(), twinTweens[i].IsActive()) << "case " << i << " frame " << frame;
        ASSERT_EQ(laneTweens[i].Elapsed(), twinTweens[i].Elapsed()) << "case " << i << " frame " << frame;
        ASSERT_EQ(laneTweens[i].CompletedLoops(), twinTweens[i].CompletedLoops()) << "case " << i;
      }
    }
  }
  EXPECT_FALSE(laneTweens[0].IsActive());
  EXPECT_TRUE(laneTweens[3].IsActive());
}

TEST_F(FloatLaneTest, TweensMoveInTheOrderTheyWereMadeWhicheverPathTheyTake) {
  // Two tweens on one value: the later one writes last, lane or not. A callback reads the
  // values of tweens made before it as moved in this update, and of later ones as not yet.
  float shared = 0.0f, early = 0.0f, late = 0.0f;
  std::vector<float> seenEarly, seenLate;
  tween::To(early, 1.0f, 1.0f).SetEase(Ease::Linear);
  tween::To(shared, 10.0f, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
    seenEarly.push_back(early);
    seenLate.push_back(late);
  });
  tween::To(shared, -10.0f, 1.0f).SetEase(Ease::Linear);
  tween::To(late, 1.0f, 1.0f).SetEase(Ease::Linear);
  for (int i = 0; i < 3; ++i) Advance(0.25f);
  // The second started from the first's 2.5 and wrote after it.
  EXPECT_FLOAT_EQ(shared, 2.5f + (-10.0f - 2.5f) * 0.75f);
  EXPECT_FLOAT_EQ(seenEarly.back(), 0.75f);
  EXPECT_FLOAT_EQ(seenLate.back(), 0.5f);
}

TEST_F(FloatLaneTest, KillsAndCountsReachLaneTweensAndTheirSlotsAreReused) {
  Transform& owner = MakeTransform();
  std::vector<float> values(3000);
  for (float& v : values) tween::To(v, 1.0f, 0.1f).SetLoops(2, LoopType::Yoyo);
  float bound = 0.0f;
  tween::To(bound, 1.0f, 5.0f).SetTarget(owner);
  Advance(0.02f);  // all started, the plain ones on the lane
  EXPECT_EQ(library.ActiveCount(), 3001u);
  EXPECT_EQ(tween::Kill(owner), 1);
  EXPECT_EQ(library.ActiveCount(), 3000u);
  const size_t slots = library.SlotCount();
  for (int i = 0; i < 20; ++i) Advance(0.02f);
  EXPECT_EQ(library.ActiveCount(), 0u);
  EXPECT_FLOAT_EQ(values.front(), 0.0f);  // back at the start after the yoyo
  for (float& v : values) tween::To(v, 1.0f, 0.1f);
  Advance(0.02f);
  EXPECT_EQ(library.SlotCount(), slots);
  EXPECT_EQ(library.KillAll(), 3000);
  EXPECT_EQ(library.ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
