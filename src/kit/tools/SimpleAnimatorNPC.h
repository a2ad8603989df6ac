#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AnimationController;
}

namespace Scripts::KestGameKit::Utils {

/// Starts a numbered special action on a background character's animation controller on its
/// first frame, through the controller's "Blend", "ActionTrigger" and "Action" parameters.
class SimpleAnimatorNPC final : public engine::Behaviour {
  ENGINE_COMPONENT(SimpleAnimatorNPC)

public:
  int originAction = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;

private:
  void SetSpecialAction(int id);

  engine::Ref<engine::AnimationController> animator;
};

}  // namespace Scripts::KestGameKit::Utils
