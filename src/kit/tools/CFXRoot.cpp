/*
 * Drives an effect's particle systems and its light flicker with the same three commands. OnCreate
 * gathers the parts; each command handles the particle systems first, then asks LightSequence for
 * the flicker, which is built on demand. When the flicker is killed or runs out of loops,
 * LightsOut fades the lights and clears the handle, so the next command builds a new one.
 */
#include "kit/tools/CFXRoot.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/ComponentTweens.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Utils {

void LightShackConfig::Reflect(engine::FieldVisitor& v) {
  v.Field("Enabled", Enabled);
  v.Field("isSmoothStart", isSmoothStart);
  v.Field("min", min);
  v.Field("max", max);
  v.Field("duration", duration);
  v.Field("repeat", repeat);
}

void CFXRoot::Reflect(engine::FieldVisitor& v) {
  v.Field("lgtType", lgtType);
  v.Field("lightShackConfig", lightShackConfig);
  v.Field("lightList", lightList);
  v.Field("psList", psList);
  v.Op("PlayParticleSystem", this, &CFXRoot::PlayParticleSystem);
  v.Op("PauseParticleSystem", this, &CFXRoot::PauseParticleSystem);
  v.Op("StopParticleSystem", this, &CFXRoot::StopParticleSystem);
}

void CFXRoot::OnCreate() {
  // Emptied first so that parts already in the lists are not entered twice.
  lightList.clear();
  psList.clear();
  for (auto* light : GameObject().GetComponentsInChildren<engine::Light>()) lightList.emplace_back(light);
  for (auto* ps : GameObject().GetComponentsInChildren<engine::ParticleSystem>()) psList.emplace_back(ps);
}

engine::Sequence CFXRoot::LightSequence() {
  if (!lightSeq.IsActive()) CreateLightSequence();
  return lightSeq;
}

// The lights take turns: each rises to `max` and falls to `min` before the next one starts.
// Enhance and Decrease have no flicker of their own: such an effect plays its particles only.
void CFXRoot::CreateLightSequence() {
  // Cleared before the type check, so a type other than Shack leaves an empty handle, which the
  // callers test before use.
  lightSeq = engine::Sequence();
  if (lgtType != LightType::Shack) return;
  const LightShackConfig& config = lightShackConfig;
  engine::Sequence sequence = engine::tween::NewSequence();
  sequence.SetTarget(*this);
  for (const auto& light : lightList) {
    if (!light) continue;
    // Appended steps run end to end, so the length of a loop grows with the number of lights: two
    // lights at a duration of 0.1 make four steps, 0.4 seconds in all.
    sequence.Append(engine::tween::IntensityTo(*light, config.max, config.duration));
    sequence.Append(engine::tween::IntensityTo(*light, config.min, config.duration));
  }
  sequence.SetLoops(config.repeat, engine::LoopType::Yoyo);
  // Also runs when the loops run out, since a finished flicker is disposed the same way.
  sequence.OnKill([this] { LightsOut(); });
  lightSeq = sequence;
}

void CFXRoot::LightsOut() {
  LoggerSTD::MyLogger::Log("QX==>Light Complete");
  // These fades are separate tweens outside lightSeq, so clearing the handle below does not affect
  // them.
  for (const auto& light : lightList)
    if (light) engine::tween::IntensityTo(*light, 0.0f, lightShackConfig.duration);
  lightSeq = engine::Sequence();
}

template <class Action>
void CFXRoot::ForEachParticleSystem(Action action) {
  for (const auto& ps : psList)
    if (ps) action(*ps);
}

void CFXRoot::PlayParticleSystem() {
  ForEachParticleSystem([](engine::ParticleSystem& ps) { ps.Play(); });
  if (engine::Sequence flicker = LightSequence()) flicker.Play();
}

void CFXRoot::PauseParticleSystem() {
  ForEachParticleSystem([](engine::ParticleSystem& ps) { ps.Pause(); });
  if (engine::Sequence flicker = LightSequence()) flicker.Pause();
}

void CFXRoot::StopParticleSystem() {
  ForEachParticleSystem([](engine::ParticleSystem& ps) { ps.Stop(); });
  // The kill triggers the OnKill callback, and that is what darkens the lights. LightSequence
  // builds a flicker here too if none is active.
  if (engine::Sequence flicker = LightSequence()) flicker.Kill(false);
}

}  // namespace Scripts::KestGameKit::Utils
