#pragma once

#include "kit/data/PanelName.h"
#include "kit/ui/BasePanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page after a lost level; its button plays the level again (the retry gives back the
/// box's price). It pays nothing of its own: a loss must never pay more than a win, so the
/// rewarded video lives on the victory page.
class FailurePanel final : public BasePanel<FailurePanel> {
  ENGINE_COMPONENT(FailurePanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::Failure;

  void Reflect(engine::FieldVisitor& v) override;
  /// The result page is no singleton.
  void OnCreate() override {}
  /// Sounds the defeat as the page opens.
  void OnEnable() override;
  void OnRetryClicked();
};

}  // namespace Scripts::KestGameKit::UI::Panel
