#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "kit/tools/BlockHPBar.h"
#include "kit/tools/HealthObject.h"

namespace app {

/// The demo arena's walker: binds its block health bar to its health object on the first
/// frame and keeps the bar over its head on the screen; when it dies it stops and topples
/// over, and when it walks off the arena (its flight ends) the bar goes with it.
class ArenaWalker final : public engine::Behaviour {
  ENGINE_COMPONENT(ArenaWalker)

public:
  /// A bar on a screen canvas; it is placed every frame above the walker.
  engine::Ref<Scripts::KestGameKit::Tools::BlockHPBar> bar;
  /// Where over the walker's position the bar's centre goes, in world units.
  engine::Vector3 barOffset{0.0f, 1.6f, 0.0f};

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnLateUpdate() override;
  void OnDisable() override;

private:
  void ReportDead(Scripts::KestGameKit::Tools::HealthObject& obj);
};

}  // namespace app
