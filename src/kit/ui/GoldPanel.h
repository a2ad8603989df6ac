#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

namespace Scripts::KestGameKit::UI {

/// A label that shows the player's gold through a pattern. Every gold panel registers with
/// the game manager when it is created, and the manager refreshes them all on each change.
class GoldPanel final : public engine::Behaviour {
  ENGINE_COMPONENT(GoldPanel)

public:
  /// The placeholder of the pattern that the count replaces.
  static constexpr std::string_view replaceStr = "#GOLD";

  engine::Ref<engine::TextLabel> bindText;
  std::string parttern = "#GOLD";

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// Shows `parttern` with every placeholder replaced by `count` in decimal.
  void UpdateGoldText(int count);
};

}  // namespace Scripts::KestGameKit::UI
