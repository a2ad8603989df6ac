#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Light;
class ParticleSystem;
}  // namespace engine

namespace Scripts::KestGameKit::Utils {

/// Settings of a light flicker.
struct LightShackConfig {
  bool Enabled = false;
  bool isSmoothStart = false;
  /// Low and high light intensity.
  float min = 0.0f;
  float max = 1.0f;
  /// Seconds of one intensity change.
  float duration = 0.1f;
  /// Loop count of the whole flicker (-1 without end), every other loop running backward.
  int repeat = 1;
  void Reflect(engine::FieldVisitor& v);
};

/// Groups the particle systems and lights of one effect so they play, pause and stop
/// together; with `lgtType` `Shack` the lights flicker in turn while the effect runs and fade
/// to dark when it stops.
class CFXRoot final : public engine::Behaviour {
  ENGINE_COMPONENT(CFXRoot)

public:
  enum class LightType { None = 0, Shack = 1, Enhance = 2, Decrease = 3 };

  LightType lgtType = LightType::None;
  LightShackConfig lightShackConfig;

  void Reflect(engine::FieldVisitor& v) override;
  /// Gathers the lights and particle systems of the object and its active children.
  void OnCreate() override;

  /// The flicker, built when there is none; an empty handle unless `lgtType` is `Shack`.
  engine::Sequence LightSequence();

  void PlayParticleSystem();
  void PauseParticleSystem();
  /// Stops the particles and kills the flicker without completing it: the lights fade to 0
  /// and "QX==>Light Complete" is logged.
  void StopParticleSystem();

  const std::vector<engine::Ref<engine::Light>>& Lights() const { return lightList; }
  const std::vector<engine::Ref<engine::ParticleSystem>>& ParticleSystems() const { return psList; }

private:
  void CreateLightSequence();
  void LightsOut();
  template <class Action>
  void ForEachParticleSystem(Action action);

  std::vector<engine::Ref<engine::Light>> lightList;
  std::vector<engine::Ref<engine::ParticleSystem>> psList;
  engine::Sequence lightSeq;
};

ENGINE_ENUM(CFXRoot::LightType, None, Shack, Enhance, Decrease)

}  // namespace Scripts::KestGameKit::Utils
