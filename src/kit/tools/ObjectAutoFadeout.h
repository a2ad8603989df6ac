#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Material;
}

namespace Scripts::KestGameKit::Utils {

/// Carried by effect templates that clean up after themselves: at creation it starts a
/// sequence that waits `Fade_Out_Delay`, fades every material under its object to clear over
/// `Fade_Out_Time`, and then destroys the object.
class ObjectAutoFadeout final : public engine::Behaviour {
  ENGINE_COMPONENT(ObjectAutoFadeout)

public:
  float Fade_Out_Delay = 2.0f;
  float Fade_Out_Time = 0.5f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// The materials being faded: the own material of every renderer found at creation.
  const std::vector<std::shared_ptr<engine::Material>>& Materials() const { return matList; }

private:
  std::vector<std::shared_ptr<engine::Material>> matList;
  engine::Sequence fade;
};

}  // namespace Scripts::KestGameKit::Utils
