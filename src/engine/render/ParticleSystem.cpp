/*
 * Runs a particle emitter on the CPU: each frame OnUpdate passes the frame time to Simulate, which
 * first ages and moves the live particles, then emits new ones while playing. Play, the per-second
 * rate and the cycle bursts go through Emit, which applies the particle cap and swaps the system's
 * own random state into engine::Random while NewParticle draws from it. Pausing halts ageing as
 * well as emission, whereas stopping halts emission alone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
constexpr FieldRange kParticleCountRange{0, 10000};

// Lends `own` to engine::Random for one scope and takes back what it became, leaving the
// game's sequence where it was.
class BorrowedRandom {
public:
  explicit BorrowedRandom(Random::State& own) : own_(own), saved_(Random::GetState()) { Random::SetState(own_); }
  ~BorrowedRandom() {
    own_ = Random::GetState();
    Random::SetState(saved_);
  }
  BorrowedRandom(const BorrowedRandom&) = delete;
  BorrowedRandom& operator=(const BorrowedRandom&) = delete;

private:
  Random::State& own_;
  Random::State saved_;
};

// InitState reseeds the shared generator, so its state is saved first and put back after the
// seeded state is copied out.
Random::State SeededState(int seed) {
  Random::State saved = Random::GetState();
  Random::InitState(static_cast<uint32_t>(seed));
  Random::State seeded = Random::GetState();
  Random::SetState(saved);
  return seeded;
}

// A unit vector within `degrees` of `axis`, spread evenly over that cap of the sphere.
Vector3 DirectionInCone(const Vector3& axis, float degrees) {
  float cosLimit = std::cos(std::clamp(degrees, 0.0f, 180.0f) * kDegToRad);
  // Interpolating the cosine, not the angle, gives equal areas equal chances: in a 90 degree cone
  // a draw of 0.5 gives cosine 0.5, which is 60 degrees off the axis, not 45.
  float cosTheta = Lerp(1.0f, cosLimit, Random::Value());
  float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  float phi = Random::Range(0.0f, 360.0f) * kDegToRad;
  Quaternion toAxis = glm::rotation(vec3::up, SafeNormalize(axis));
  return toAxis * Vector3(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
}

}  // namespace

void ParticleSystem::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("duration", duration_);
  v.Field("loop", loop_);
  v.Field("playOnEnable", playOnEnable_);
  v.Field("startLifetime", startLifetime_);
  v.Field("startSpeed", startSpeed_);
  v.Field("startSize", startSize_);
  v.Field("startColor", startColor_);
  // Every live particle is simulated and drawn each frame; an effect has hundreds at most.
  v.Field("emissionRate", emissionRate_, kParticleCountRange);
  v.Field("burstCount", burstCount_, kParticleCountRange);
  v.Field("maxParticles", maxParticles_, kParticleCountRange);
  v.Field("gravityScale", gravityScale_);
  v.Field("coneAngle", coneAngle_);
  v.Field("randomSeed", randomSeed_);
  v.Op("Play", this, &ParticleSystem::Play);
  v.Op("Pause", this, &ParticleSystem::Pause);
  v.Op("Stop", this, &ParticleSystem::Stop);
  v.Op("Clear", this, &ParticleSystem::Clear);
}

void ParticleSystem::SetRandomSeed(int seed) {
  randomSeed_ = seed;
  seeded_ = false;
}

void ParticleSystem::Play() {
  if (state_ == State::Playing) return;
  // Resuming keeps the cycle time and the carry and fires no second burst.
  bool resume = state_ == State::Paused;
  state_ = State::Playing;
  if (resume) return;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(burstCount_);
}

void ParticleSystem::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void ParticleSystem::Stop() { state_ = State::Stopped; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::OnEnable() {
  if (playOnEnable_ && state_ == State::Stopped) Play();
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float seconds) {
  if (state_ == State::Paused || seconds <= 0.0f) return;
  // Ageing comes before emission, so a new particle keeps age 0 and its starting position until
  // the next step.
  AgeParticles(seconds);
  if (state_ != State::Playing) return;
  EmitOverTime(seconds);
  if (!Emitting() && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::AgeParticles(float seconds) {
  Vector3 fall(0.0f, -kGravity * gravityScale_ * seconds, 0.0f);
  for (auto& p : particles_) {
    p.age += seconds;
    p.velocity += fall;
    p.position += p.velocity * seconds;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::EmitOverTime(float seconds) {
  // Emission ends with the cycle of a system that does not loop.
  float emitting = loop_ ? seconds : std::clamp(duration_ - time_, 0.0f, seconds);
  time_ += seconds;
  emitCarry_ += emissionRate_ * emitting;
  // Frame times do not add up exactly (60 × 1/60 s falls short of 1 s in floats); the slack
  // keeps a whole second at 10 a second from emitting 9.
  int due = static_cast<int>(emitCarry_ + 1e-4f);
  // The fraction waits for later frames: 20 a second at 60 frames a second adds a third each
  // frame, so one particle leaves every third frame.
  emitCarry_ -= static_cast<float>(due);
  Emit(due);
  // A long step can cross several cycles: time 2.5 with duration 1 fires two bursts and leaves
  // 0.5. A zero duration would never end this loop, hence the check.
  while (loop_ && duration_ > 0.0f && time_ >= duration_) {
    time_ -= duration_;
    Emit(burstCount_);
  }
}

void ParticleSystem::Emit(int count) {
  // Particles over the cap are dropped, not postponed, since the caller has already taken them off
  // the carry.
  count = std::min(count, maxParticles_ - ParticleCount());
  if (count <= 0) return;
  if (!seeded_) {
    random_ = SeededState(randomSeed_);
    seeded_ = true;
  }
  BorrowedRandom random(random_);
  for (int i = 0; i < count; ++i) particles_.push_back(NewParticle());
}

Particle ParticleSystem::NewParticle() const {
  Particle p;
  p.position = GetTransform().Position();
  p.velocity = DirectionInCone(GetTransform().Up(), coneAngle_) * startSpeed_;
  p.color = startColor_;
  p.size = startSize_;
  p.lifetime = startLifetime_;
  return p;
}

Bounds ParticleSystem::GetBounds() const {
  if (particles_.empty()) return EmptyBounds();
  // Starting from the first particle, not a default box, keeps the world origin from stretching
  // the result.
  Bounds box{particles_.front().position, Vector3(0.0f)};
  for (const auto& p : particles_) box.Encapsulate(Bounds{p.position, Vector3(p.size * 0.5f)});
  return box;
}

}  // namespace engine
