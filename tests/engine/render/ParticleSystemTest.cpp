/*
 * Checks a particle system's states, how its particles are counted over time, and its use of
 * random numbers. Time moves only when the runtime is stepped, and 30 frames make half a second.
 * MakeSystem sets a rate of 10 a second and a life of one second, and the expected counts follow
 * from these.
 */
#include <gtest/gtest.h>

#include "engine/app/Random.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// Set up while inactive, as content is, so playing on enable is off before it matters.
ParticleSystem& MakeSystem(Runtime& rt, const char* name = "Sparks") {
  SceneObject& holder = rt.CreateObject(name);
  holder.SetActive(false);
  auto& ps = holder.AddComponent<ParticleSystem>();
  ps.SetPlayOnEnable(false);
  ps.SetEmissionRate(10.0f);
  ps.SetStartLifetime(1.0f);
  holder.SetActive(true);
  return ps;
}

}  // namespace

TEST(ParticleSystem, PlayPauseAndStopMoveThroughTheirStates) {
  Runtime rt;
  ParticleSystem& ps = MakeSystem(rt);
  rt.StepFrames(30);
  EXPECT_TRUE(ps.IsStopped());
  EXPECT_EQ(ps.ParticleCount(), 0);

  ps.Play();
  rt.StepFrames(30);
  EXPECT_TRUE(ps.IsPlaying());
  // 10 a second for half a second makes 5.
  EXPECT_EQ(ps.ParticleCount(), 5);

  ps.Pause();
  // The position is copied out, so the later comparison is not of a value with itself.
  auto frozen = ps.Particles()[0].position;
  rt.StepFrames(30);
  EXPECT_TRUE(ps.IsPaused());
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_EQ(ps.ParticleCount(), 5);
  EXPECT_EQ(ps.Particles()[0].position, frozen);

  ps.Play();
  rt.StepFrames(30);
  EXPECT_EQ(ps.ParticleCount(), 10) << "resumed where it paused";

  ps.Stop();
  // Paused time does not count, so the system has now run for 1.55 seconds. Particles born in the
  // first half second have passed their one-second life.
  rt.StepFrames(33);
  EXPECT_TRUE(ps.IsStopped());
  EXPECT_EQ(ps.ParticleCount(), 5) << "no new ones; the older half has lived out";
  ps.Clear();
  EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(ParticleSystem, ANonLoopingSystemEndsWhenItsLastParticleDies) {
  Runtime rt;
  ParticleSystem& ps = MakeSystem(rt);
  ps.SetLoop(false);
  ps.SetDuration(1.0f);
  ps.SetBurstCount(3);
  ps.SetStartLifetime(0.5f);
  ps.Play();
  EXPECT_EQ(ps.ParticleCount(), 3) << "the burst comes at once";
  rt.StepSeconds(1.0);
  EXPECT_TRUE(ps.IsPlaying()) << "particles still alive";
  // Emission ends at 1 second and the last particles live 0.5 more, so all are gone by 1.6.
  rt.StepSeconds(0.6);
  EXPECT_EQ(ps.ParticleCount(), 0);
  EXPECT_TRUE(ps.IsStopped());
}

TEST(ParticleSystem, PlaysWhenEnabledIfAsked) {
  Runtime rt;
  // The object is already active here, so adding the component enables it and playing starts at
  // once.
  auto& ps = rt.CreateObject("Smoke").AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps.IsPlaying());
}

TEST(ParticleSystem, SameSeedSameParticlesAndTheGameSequenceIsUntouched) {
  Runtime rt;
  Random::InitState(42);
  // Compared again after both systems have emitted, to show that they draw nothing from the game's
  // random sequence.
  Random::State before = Random::GetState();
  ParticleSystem& a = MakeSystem(rt, "A");
  ParticleSystem& b = MakeSystem(rt, "B");
  a.SetConeAngle(90.0f);
  b.SetConeAngle(90.0f);
  a.Play();
  b.Play();
  rt.StepFrames(30);

  ASSERT_EQ(a.ParticleCount(), b.ParticleCount());
  for (int i = 0; i < a.ParticleCount(); ++i) EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
  EXPECT_NE(a.Particles()[0].velocity, a.Particles()[1].velocity);
  EXPECT_EQ(Random::GetState(), before);

  b.SetRandomSeed(7);
  // Drops the particles made with the old seed. Six frames then leave time for one new particle in
  // each system.
  b.Clear();
  rt.StepFrames(6);
  EXPECT_NE(a.Particles().back().velocity, b.Particles().back().velocity);
}
