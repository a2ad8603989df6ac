#pragma once
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "kit/tools/MaterialAnimation.h"

namespace Scripts::KestGameKit::Tools {

enum class HealthStatu { Normal = 0, Dead = 1 };
ENGINE_ENUM(HealthStatu, Normal, Dead)

/// Integer health for anything traps and towers can hurt: kept between 0 and `maxHp`, with
/// a hurt flash on the listed renderers and events for damage, healing, full health and
/// death. Handlers run inside the operation that raises them, in subscription order; a
/// handler that unsubscribes itself affects only later raises.
class HealthObject final : public engine::Behaviour {
  ENGINE_COMPONENT(HealthObject)

public:
  using HealthDamageEvent = std::function<void(HealthObject& obj, int amount)>;
  using HealthChangeEvent = std::function<void(HealthObject& obj)>;

  int hp = 1;
  int maxHp = 1;
  HealthStatu healthStatu = HealthStatu::Normal;
  /// Renderers that flash when the object is hurt.
  std::vector<engine::Ref<engine::Renderer>> rdrList;

  /// After every accepted damage, with the damage as passed in.
  engine::Event<HealthObject&, int> OnTakeDamage;
  /// After every accepted heal, with the amount as passed in.
  engine::Event<HealthObject&, int> OnHeal;
  /// When damage brings `hp` to 0.
  engine::Event<HealthObject&> OnDead;
  /// Offered to subscribers; nothing here raises it, since a trap kill is reported like any
  /// other death through `OnDead`.
  engine::Event<> OnTrapDead;
  /// When a heal brings `hp` to exactly `maxHp`.
  engine::Event<HealthObject&> OnHealFull;
  /// After every accepted damage, before `OnTakeDamage`.
  engine::Event<HealthObject&> OnAssaulted;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnDestroy() override;

  /// (Re)initialises health, unclamped, and collects the flash of every listed renderer
  /// (adding a material animation where a renderer has none). The flashes are appended on
  /// every call, so after a second call each hurt plays them twice in a row.
  void SetHealthStatu(int hp, int maxHp);
  /// Ignored at 0 health. Lowers `hp` (a negative damage raises it) within 0..`maxHp`,
  /// raises `OnAssaulted` and `OnTakeDamage`, flashes, and reports the death at 0.
  void TakeDamage(int damage);
  /// Deals the remaining health as damage, so every event of a deadly hit is raised.
  void Seckill();
  /// Ignored at 0 or full health; healing never revives.
  void HealHealth(int heal);

  bool IsDead() const { return healthStatu == HealthStatu::Dead; }
  const std::vector<engine::Ref<MaterialAnimation>>& Flashes() const { return animList; }

private:
  void PlayHurtAnimation();

  std::vector<engine::Ref<MaterialAnimation>> animList;
};

}  // namespace Scripts::KestGameKit::Tools
