#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/audio/CueSynth.h"
#include "engine/audio/internal/AlLibrary.h"

namespace {

// Each case runs in a process of its own (CTest), so the output library's choice of driver,
// made at its first use, is the case's.
class AudioTest : public testing::Test {
protected:
  void SetUp() override {
    engine::Log::ClearCaptured();
    engine::Log::SetEcho(false);
  }
  void TearDown() override {
    engine::Audio::Close();
    engine::Audio::SetMuted(false);
    engine::Application::ResetForTests();
    engine::Log::SetEcho(true);
  }
};

TEST_F(AudioTest, CuesAreLoggedInDevelopmentBuildsOnlyHeardOrNot) {
  engine::Application::SetDevelopmentBuild(true);
  engine::Audio::Play("tap");
  engine::Audio::Play("hit", 1.5f);
  engine::Audio::SetMuted(true);
  engine::Audio::Play("ko");
  ASSERT_EQ(engine::Log::Captured().size(), 3u);
  EXPECT_EQ(engine::Log::Captured()[0].text, "Sound cue: tap");
  EXPECT_EQ(engine::Log::Captured()[1].text, "Sound cue: hit 1.5");
  EXPECT_EQ(engine::Log::Captured()[2].text, "Sound cue: ko");

  engine::Log::ClearCaptured();
  engine::Application::SetDevelopmentBuild(false);
  engine::Audio::Play("tap");
  EXPECT_TRUE(engine::Log::Captured().empty());
}

TEST_F(AudioTest, WithoutAnOutputDeviceOpeningSaysSoOnceAndCuesGoOnSilently) {
  ::setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
  EXPECT_FALSE(engine::Audio::Open());
  EXPECT_FALSE(engine::Audio::IsOpen());
  EXPECT_TRUE(engine::Log::Contains("Sound: no audio device; playing silently"));
  for (std::string_view cue : engine::CueSynth::Names()) engine::Audio::Play(cue, 2.0f);
  engine::Audio::Close();
  EXPECT_FALSE(engine::Audio::IsOpen());
}

// The output library's silent driver mixes as a sound card would, without one.
TEST_F(AudioTest, OnADeviceEveryCuePlaysManyAtOnceAndCloseLetsItGo) {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  if (!engine::Audio::Open()) GTEST_SKIP() << "the output library has no silent driver here";
  EXPECT_TRUE(engine::Audio::Open()) << "a second open keeps the device";
  // More cues than voices: the oldest are cut short, none is refused.
  for (int round = 0; round < 3; ++round)
    for (std::string_view cue : engine::CueSynth::Names()) engine::Audio::Play(cue, 0.5f * round);
  engine::Audio::Play("no-such-cue");
  engine::Audio::Close();
  EXPECT_FALSE(engine::Audio::IsOpen());
  engine::Audio::Play("tap");
  EXPECT_TRUE(engine::Audio::Open()) << "opens again after a close";
}

// A muted game, or one whose player turned the sound off, never loads the output library, so a
// machine without a sound card hears nothing from its drivers; turning the sound on opens it.
TEST_F(AudioTest, MutedOpenLoadsNothingUntilTheSoundIsTurnedOn) {
  ::setenv("ALSOFT_DRIVERS", "null", 1);
  engine::Audio::SetMuted(true);
  EXPECT_FALSE(engine::Audio::Open());
  engine::Audio::Play("tap");
  EXPECT_FALSE(engine::Audio::IsOpen());
  EXPECT_FALSE(engine::internal::AlLibrary::IsLoaded());
  EXPECT_FALSE(engine::Log::Contains("Sound: ")) << "nothing was tried, so nothing failed";

  engine::Audio::SetMuted(false);
  if (!engine::Audio::IsOpen()) GTEST_SKIP() << "the output library has no silent driver here";
  EXPECT_TRUE(engine::internal::AlLibrary::IsLoaded());
  engine::Audio::SetMuted(true);
  EXPECT_TRUE(engine::Audio::IsOpen()) << "turning the sound off keeps the open device";

  engine::Audio::Close();
  engine::Audio::SetMuted(false);
  EXPECT_FALSE(engine::Audio::IsOpen()) << "after a close, only an Open asks for the device";
}

}  // namespace
