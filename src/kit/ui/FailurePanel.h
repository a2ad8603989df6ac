#pragma once

#include "kit/data/PanelName.h"
#include "kit/ui/BasePanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page after a lost level; its button plays the level again.
class FailurePanel final : public BasePanel<FailurePanel> {
  ENGINE_COMPONENT(FailurePanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::Failure;

  void Reflect(engine::FieldVisitor& v) override;
  /// The result page is no singleton and has nothing to do when it is shown.
  void OnCreate() override {}
  void OnEnable() override {}
  void OnRetryClicked();
};

}  // namespace Scripts::KestGameKit::UI::Panel
