/*
 * Checks the synthesised sound cues as plain sample data, with no audio device involved. The clips
 * are held to bounds on length, peak and edge level, and a cue made twice has to give identical
 * samples.
 */
#include "engine/audio/CueSynth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

int Peak(const engine::SoundClip& clip) {
  int peak = 0;
  // The peak is an int, so a sample of -32768 counts as 32768 rather than overflowing 16 bits.
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(CueSynthTest, EveryCueIsShortAudibleUnclippedAndStartsAndEndsQuiet) {
  ASSERT_EQ(engine::CueSynth::Names().size(), 11u);
  for (const engine::SoundClip& clip : engine::CueSynth::MakeAll()) {
    SCOPED_TRACE(clip.name);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.sampleRate, engine::CueSynth::kSampleRate);
    EXPECT_GT(clip.Seconds(), 0.03f);
    EXPECT_LT(clip.Seconds(), 1.5f) << "a cue that outlasts its moment muddles the next";
    // Multiplying before dividing keeps the integer bounds exact: the peak must lie strictly
    // between 13106 and 31128, and the first and last samples below 655.
    EXPECT_GT(Peak(clip), 32767 * 4 / 10);
    EXPECT_LT(Peak(clip), 32767 * 95 / 100);
    // A cue that starts or stops on a loud sample clicks.
    EXPECT_LT(std::abs(clip.samples.front()), 32767 / 50);
    EXPECT_LT(std::abs(clip.samples.back()), 32767 / 50);
  }
}

TEST(CueSynthTest, CuesComeOutTheSameEveryTimeAndAnUnknownNameIsEmpty) {
  for (std::string_view name : engine::CueSynth::Names())
    EXPECT_EQ(engine::CueSynth::Make(name).samples, engine::CueSynth::Make(name).samples) << name;
  EXPECT_NE(engine::CueSynth::Make("hit").samples, engine::CueSynth::Make("ko").samples);
  // An unknown name is not an error: the clip keeps the name asked for and has no samples.
  const engine::SoundClip unknown = engine::CueSynth::Make("trumpet");
  EXPECT_EQ(unknown.name, "trumpet");
  EXPECT_TRUE(unknown.samples.empty());
}

}  // namespace
