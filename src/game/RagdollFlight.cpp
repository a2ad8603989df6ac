#include "game/RagdollFlight.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "kit/manager/SceneManager.h"

using engine::Vector3;
using Scripts::KestGameKit::Scene::OriginScene;
using Scripts::KestGameKit::Tumblebout::RagdollPuppet;

namespace {

// Armed limbs are how the fight marks a fighter in the air: from its launch until the landing
// watch sees it down.
bool Airborne(const RagdollPuppet& fighter) {
  for (const auto& limb : fighter.ALLlimbs)
    if (limb && limb->IsCanAttack()) return true;
  return false;
}

engine::PuppetBehaviour* BalanceOf(const RagdollPuppet& fighter) {
  return fighter.puppet ? fighter.puppet->GetComponent<engine::PuppetBehaviour>() : nullptr;
}

float SmoothStep(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void RagdollFlight::Reflect(engine::FieldVisitor& v) {
  v.Field("spinPerSpeed", spinPerSpeed);
  v.Field("fastestSpin", fastestSpin);
  v.Field("airPinWeight", airPinWeight);
  v.Field("landLoose", landLoose);
  v.Field("landRecover", landRecover);
  v.Field("pivotHeight", pivotHeight);
  v.Field("playerTumble", flights_[0].angle);
  v.Field("enemyTumble", flights_[1].angle);
}

OriginScene* RagdollFlight::CurrentLevel() const {
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  return scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
}

void RagdollFlight::OnDisable() {
  for (Flight& flight : flights_) Settle(flight);
  watched_.Reset(nullptr);
}

void RagdollFlight::Watch(OriginScene* level) {
  for (Flight& flight : flights_) Settle(flight);
  watched_.Reset(level);
  flights_[0] = Flight{};
  flights_[1] = Flight{};
  if (!level) return;
  flights_[0].fighter.Reset(level->playerRagdoll.Get());
  flights_[1].fighter.Reset(level->enemyRagdoll.Get());
}

void RagdollFlight::OnFixedUpdate() {
  OriginScene* level = CurrentLevel();
  if (level != watched_.Get()) Watch(level);
  for (Flight& flight : flights_) Step(flight, engine::Time::kFixedDeltaTime);
}

void RagdollFlight::Step(Flight& flight, float dt) {
  RagdollPuppet* fighter = flight.fighter.Get();
  if (!fighter || !fighter->puppet) return;
  // A knocked-out fighter is the kill's to let go limp; its pose is given back upright.
  if (fighter->IsDead() || !fighter->puppet->IsAlive()) {
    if (flight.phase != Phase::Still) Settle(flight);
    return;
  }
  const bool inAir = Airborne(*fighter);
  switch (flight.phase) {
    case Phase::Still:
      if (inAir) Launch(flight);
      return;
    case Phase::Launched:
      // The launch's push moves the body on the step after it is given: its speed tells the
      // tumble how fast to turn.
      StartSpin(flight);
      [[fallthrough]];
    case Phase::Flying:
      if (!inAir) {
        Land(flight);
        return;
      }
      flight.angle += flight.rate * dt;
      Pose(flight);
      return;
    case Phase::Landing: {
      if (inAir) {
        // Flung again before it had gathered itself: the new flight tumbles from here.
        flight.phase = Phase::Launched;
        flight.timer = 0.0f;
        fighter->puppet->pinWeight = airPinWeight;
        return;
      }
      flight.timer += dt;
      const float t = SmoothStep((flight.timer - landLoose) / landRecover);
      flight.angle = flight.landAngle + (flight.uprightAngle - flight.landAngle) * t;
      fighter->puppet->pinWeight = airPinWeight + (flight.pinWeight - airPinWeight) * t;
      Pose(flight);
      if (flight.timer >= landLoose + landRecover) Settle(flight);
      return;
    }
  }
}

void RagdollFlight::Launch(Flight& flight) {
  RagdollPuppet& fighter = *flight.fighter;
  engine::PuppetBehaviour* balance = BalanceOf(fighter);
  // A fighter already knocked down is left to its own fall and get-up.
  if (balance && balance->Enabled() && balance->State() != engine::BalanceState::Balanced) return;
  if (balance) balance->SetEnabled(false);
  engine::Transform& pose = fighter.GetTransform();
  flight.restPosition = pose.LocalPosition();
  flight.restRotation = pose.LocalRotation();
  flight.pinWeight = fighter.puppet->pinWeight;
  fighter.puppet->pinWeight = airPinWeight;
  flight.angle = 0.0f;
  flight.rate = 0.0f;
  flight.timer = 0.0f;
  flight.phase = Phase::Launched;
}

void RagdollFlight::StartSpin(Flight& flight) {
  flight.phase = Phase::Flying;
  const engine::RigidBody* body = flight.fighter->MainRigid();
  Vector3 velocity = body ? body->Velocity() : Vector3(0.0f);
  Vector3 across(velocity.x, 0.0f, velocity.z);
  const float side = glm::length(across);
  if (side < 1e-3f) {
    // Straight up: a slow backward turn rather than none at all.
    across = Vector3(1.0f, 0.0f, 0.0f);
  }
  // Head first along the flight: turning about up × the way it flies.
  Vector3 axis = glm::normalize(glm::cross(Vector3(0.0f, 1.0f, 0.0f), glm::normalize(across)));
  const engine::Transform* parent = flight.fighter->GetTransform().Parent();
  if (parent) axis = glm::inverse(parent->Rotation()) * axis;
  flight.axis = axis;
  flight.rate = std::min(fastestSpin, spinPerSpeed * glm::length(velocity));
}

void RagdollFlight::Land(Flight& flight) {
  flight.phase = Phase::Landing;
  flight.timer = 0.0f;
  flight.landAngle = flight.angle;
  // Upright again by the shorter way round.
  flight.uprightAngle = 360.0f * std::round(flight.angle / 360.0f);
}

void RagdollFlight::Pose(Flight& flight) {
  engine::Transform& pose = flight.fighter->GetTransform();
  const engine::Quaternion turn = engine::AngleAxis(flight.angle, flight.axis);
  // Turned about the body's middle, not its feet, so the tumble stays where the body flies.
  const Vector3 pivot = flight.restPosition + flight.restRotation * Vector3(0.0f, pivotHeight, 0.0f);
  pose.SetLocalPosition(pivot + turn * (flight.restPosition - pivot));
  pose.SetLocalRotation(turn * flight.restRotation);
}

void RagdollFlight::Settle(Flight& flight) {
  if (flight.phase == Phase::Still) return;
  flight.phase = Phase::Still;
  RagdollPuppet* fighter = flight.fighter.Get();
  if (!fighter) return;
  engine::Transform& pose = fighter->GetTransform();
  pose.SetLocalPosition(flight.restPosition);
  pose.SetLocalRotation(flight.restRotation);
  flight.angle = 0.0f;
  if (fighter->puppet) fighter->puppet->pinWeight = flight.pinWeight;
  if (engine::PuppetBehaviour* balance = BalanceOf(*fighter)) balance->SetEnabled(true);
}
