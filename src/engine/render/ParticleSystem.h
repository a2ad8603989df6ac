#pragma once
#include <vector>

#include "engine/app/Random.h"
#include "engine/render/Renderer.h"

namespace engine {

/// One live particle, in world space.
struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  Color color = Color::White();
  float size = 1.0f;
  float age = 0.0f;
  float lifetime = 1.0f;
};

/// A simple emitter: while playing it emits `emissionRate` particles a second (plus
/// `burstCount` at the start of each cycle of `duration` seconds) from its object's position,
/// in directions within `coneAngle` degrees of the object's +y, and moves them for their
/// lifetime. With `playOnEnable` it starts whenever it is enabled while stopped. A stopped
/// system emits no more but lets its particles live out; a paused one freezes. Its random
/// numbers come from its own generator seeded by `randomSeed`, so effects neither vary
/// between runs nor shift the game's random sequence.
class ParticleSystem final : public Renderer {
  ENGINE_COMPONENT(ParticleSystem)

public:
  void Reflect(FieldVisitor& v) override;

  /// Starts from the beginning when stopped, resumes when paused; nothing when playing.
  void Play();
  void Pause();
  /// Ends emission; the particles live out their lifetimes.
  void Stop();
  /// Removes every particle.
  void Clear();
  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  /// Seconds into the current cycle.
  float CycleTime() const { return time_; }
  /// Moves the system on by `seconds`, as a frame of that length does.
  void Simulate(float seconds);

  const std::vector<Particle>& Particles() const { return particles_; }
  int ParticleCount() const { return static_cast<int>(particles_.size()); }

  float Duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
  float StartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float StartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float StartSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  const Color& StartColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  float EmissionRate() const { return emissionRate_; }
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  int BurstCount() const { return burstCount_; }
  void SetBurstCount(int count) { burstCount_ = count; }
  int MaxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count) { maxParticles_ = count; }
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float k) { gravityScale_ = k; }
  float ConeAngle() const { return coneAngle_; }
  void SetConeAngle(float degrees) { coneAngle_ = degrees; }
  int RandomSeed() const { return randomSeed_; }
  /// Restarts the generator: the next emission draws from the new seed's sequence.
  void SetRandomSeed(int seed);

  /// The box around the particles (each widened by half its size).
  engine::Bounds GetBounds() const override;

  void OnEnable() override;
  void OnUpdate() override;

private:
  enum class State { Stopped, Playing, Paused };

  void AgeParticles(float seconds);
  void EmitOverTime(float seconds);
  void Emit(int count);
  Particle NewParticle() const;
  bool Emitting() const { return loop_ || time_ < duration_; }

  float duration_ = 1.0f;
  bool loop_ = true;
  bool playOnEnable_ = true;
  float startLifetime_ = 1.0f;
  float startSpeed_ = 2.0f;
  float startSize_ = 0.2f;
  Color startColor_ = Color::White();
  float emissionRate_ = 20.0f;
  int burstCount_ = 0;
  int maxParticles_ = 500;
  float gravityScale_ = 0.0f;
  float coneAngle_ = 30.0f;
  int randomSeed_ = 0;

  State state_ = State::Stopped;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  bool seeded_ = false;
  Random::State random_{};
  std::vector<Particle> particles_;
};

}  // namespace engine
