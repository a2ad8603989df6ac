#pragma once
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/ui/OpacityGroup.h"
#include "kit/data/PanelName.h"
#include "kit/ui/BasePanel.h"
#include "kit/ui/SectionProcessBar.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page at the bottom of the panel stack. Its tap-to-start button hides the menu content
/// through the animation parameter "isShow" on the first tap of a level and asks the game
/// manager for the game panel on every tap.
class MainMenuPanel final : public BasePanel<MainMenuPanel> {
  ENGINE_COMPONENT(MainMenuPanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::MainMenu;

  /// Found by `btnStartName` among the active descendants when the editor leaves it unset.
  engine::Ref<engine::SceneObject> tapToStartButton;
  std::string btnStartName = "TapToStart";
  /// The player's place in the cycle of levels: one point per level, the current one
  /// highlighted. Optional.
  engine::Ref<UI::SectionProcessBar> levelProgress;

  void Reflect(engine::FieldVisitor& v) override;
  void InitData() override;
  void OnShow() override;
  void OnTapToStartPressed();
  /// Shows the game manager's current level on `levelProgress`: at once when the number of
  /// levels is new, else animated forward (a level won) or set back (the cycle wrapped).
  void ShowLevelProgress();

  /// The opacity group of the panel's own object.
  engine::OpacityGroup* Canvas();
  /// The animation controller of the panel's own object.
  engine::AnimationController* My_Animator();

private:
  void FindTapToStartButton();

  engine::Ref<engine::OpacityGroup> canvas;
  engine::Ref<engine::AnimationController> animator;
};

}  // namespace Scripts::KestGameKit::UI::Panel
