#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "kit/scene/OriginScene.h"

namespace Scripts::KestGameKit::UI::Panel {
class GamePanel;
}

/// While an item flies from its slot onto the stand puppet, the puppet ducks, leans or steps
/// out of the copy's way and is back in place, upright, as it lands, so a copy never crosses the puppet's
/// body: not on its way over to the far hand, nor over the head down to the chest or the feet.
/// The flight is the equipment's own (its arc, its start and its end); only the puppet's pose
/// is this one's, planned when a flight starts from where that flight will pass on the screen.
/// It watches the current level, and leaves the puppet as it found it between flights.
class PuppetMakesWay final : public engine::Behaviour {
  ENGINE_COMPONENT(PuppetMakesWay)

public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  /// The furthest lean (degrees), the lowest duck (the body's height kept) and the furthest
  /// step aside (world units), and how far each goes in a frame of the flight at the most.
  float mostLean = 25.0f;
  float lowestDuck = 0.7f;
  float furthestStep = 0.8f;
  float leanPerStep = 5.0f;
  float duckPerStep = 0.1f;
  float sidePerStep = 0.1f;
  /// Screen pixels kept between the copy and the body.
  float clearance = 10.0f;
  /// The share of a flight after which the copy is landing: from there the puppet comes back
  /// upright to take it. A copy that has reached the part it lands on is being put on, and may
  /// touch the rest of the body before that.
  float landingFrom = 0.8f;
  /// Screen pixels round the landing point within which a part of the body is the one that
  /// takes the item (the hand's arm, the chest, the head, the legs).
  float landingRoom = 30.0f;

  // State, readable by scripts.
  float lean = 0.0f;  // degrees, now
  float duck = 1.0f;  // the body's height kept, now
  float side = 0.0f;  // world units aside, now
  // The running flight's plan: its furthest lean, lowest duck and furthest step.
  float fullestLean = 0.0f;
  float lowestPlannedDuck = 1.0f;
  float furthestPlannedStep = 0.0f;
  int flightsWatched = 0;

private:
  struct Pose {
    float lean = 0.0f;
    float duck = 1.0f;
    float side = 0.0f;
  };
  struct Part {
    engine::Vector3 corners[8];  // the part's box, the puppet upright
  };

  Scripts::KestGameKit::Scene::OriginScene* CurrentLevel() const;
  void Watch(Scripts::KestGameKit::Scene::OriginScene* level);
  void ListenToTaps();
  void StandUpright();
  void Apply(const Pose& pose);
  Pose PoseAt(float t) const;
  void Plan(const Scripts::KestGameKit::Scene::OriginScene& level);
  void MeasureCopy(const Scripts::KestGameKit::Scene::OriginScene& level, const engine::SceneObject& copy);
  void MeasureBody(const Scripts::KestGameKit::Scene::OriginScene& level);

  engine::Ref<Scripts::KestGameKit::Scene::OriginScene> watched_;
  engine::Ref<Scripts::KestGameKit::UI::Panel::GamePanel> panel_;
  engine::EventToken tapToken_{};
  engine::Vector3 home_{0.0f};
  engine::Quaternion upright_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 height_{1.0f};
  engine::Vector3 axis_{0.0f, 0.0f, 1.0f};    // leans turn about the camera's line of sight
  engine::Vector3 across_{1.0f, 0.0f, 0.0f};  // steps go along the ground, across the view
  int flightSeen_ = 0;
  // The pose a tap put back home this frame, which a flight it starts sets out from.
  Pose undone_{};
  // The plan: a pose for each sample of the flight up to its landing.
  std::vector<Pose> plan_;
  // What the plan measures against: the body's parts in the way, and the copy's box: where it
  // sits from the copy's position, its size in the copy's own axes, its turn at the start and
  // how much it grows by the landing.
  std::vector<Part> parts_;
  std::vector<Part> takers_;
  engine::Vector3 copyOffset_{0.0f};
  engine::Vector3 copyLocalExtents_{0.0f};
  engine::Quaternion copyStartTurn_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 copyGrowth_{1.0f};
};
