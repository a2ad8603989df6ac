#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
}

namespace Scripts::KestGameKit::Tools {

/// Puts the animation controller of its object's hierarchy into a start state, or fires a
/// start trigger, whenever the object is enabled.
class AnimatorTool final : public engine::Behaviour {
  ENGINE_COMPONENT(AnimatorTool)

public:
  std::string startTrigger;
  /// Played when set; it takes precedence over `startTrigger`.
  std::string startState;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

  /// The first controller on the object or its children, found once; null when there is none.
  engine::AnimationController* MyAnim();
  void StartActiveQueue();

private:
  engine::Ref<engine::AnimationController> animator;
};

}  // namespace Scripts::KestGameKit::Tools
