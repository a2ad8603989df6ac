#pragma once

#include "kit/data/PanelName.h"
#include "kit/ui/BasePanel.h"
#include "kit/ui/GoldPanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page after a won level. Every time it is enabled it pays the level reward; its
/// button goes on to the next level.
class VictoryPanel final : public BasePanel<VictoryPanel> {
  ENGINE_COMPONENT(VictoryPanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::Victory;

  /// The page's own gold counter; it shows the gold from before the reward.
  engine::Ref<GoldPanel> goldText;
  int accountGold = 100;

  void Reflect(engine::FieldVisitor& v) override;
  /// The result page is no singleton: it neither becomes the instance nor runs InitData.
  void OnCreate() override {}
  void OnEnable() override;
  void OnNextLevelClicked();
};

}  // namespace Scripts::KestGameKit::UI::Panel
