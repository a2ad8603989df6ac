#include "kit/ui/MainMenuPanel.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI::Panel {

void MainMenuPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("tapToStartButton", tapToStartButton);
  v.Field("canvas", canvas);
  v.Field("animator", animator);
  v.Field("btnStartName", btnStartName);
  v.Field("levelProgress", levelProgress);
  v.Op("OnTapToStartPressed", this, &MainMenuPanel::OnTapToStartPressed);
  v.Op("ShowLevelProgress", this, &MainMenuPanel::ShowLevelProgress);
}

void MainMenuPanel::InitData() {
  BasePanel::InitData();
  if (!tapToStartButton) FindTapToStartButton();
}

// The page is drawn in the frame that makes it, before its own first frame, so the progress
// waits only for the rest of that frame: not at once, because the bar's points set their own
// look when they are created, after the panel. Later showings are the game manager's.
void MainMenuPanel::OnShow() {
  if (!HasStarted() && levelProgress && Manager::GameManagerApi::Current()) Invoke("ShowLevelProgress", 0.0f);
}

void MainMenuPanel::ShowLevelProgress() {
  auto* game = Manager::GameManagerApi::Current();
  if (!levelProgress || !game || game->LevelCount() <= 0) return;
  const int levels = game->LevelCount();
  const int points = std::clamp(levels, SectionProcessBar::MIN_POINT, SectionProcessBar::MAX_POINT);
  const float filled = levels > 1 ? static_cast<float>(game->CurrentLevelIndex()) / static_cast<float>(levels - 1) : 0.0f;
  SectionProcessBar& bar = *levelProgress;
  if (bar.isGenerated && bar.pointCount == points && filled > bar.fillAmount)
    bar.UpdateProcessBar(filled, true);
  else
    bar.ReGenerateProcessBar(points, filled);
}

void MainMenuPanel::FindTapToStartButton() {
  // Active descendants only, in hierarchy order; the last match wins.
  for (engine::Button* button : GameObject().GetComponentsInChildren<engine::Button>()) {
    engine::SceneObject& object = button->GameObject();
    if (object.Name() == btnStartName) tapToStartButton.Reset(&object);
  }
}

void MainMenuPanel::OnTapToStartPressed() {
  auto* game = Manager::GameManagerApi::Current();
  if (!game) return;
  if (game->IsLevelFirstTap()) {
    game->SetLevelFirstTap(false);
    if (auto* anim = My_Animator()) anim->SetBool("isShow", false);
  }
  game->GameManagerLoadPanel(Data::PanelName::Game);
}

engine::OpacityGroup* MainMenuPanel::Canvas() {
  if (!canvas) canvas.Reset(GetComponent<engine::OpacityGroup>());
  return canvas.Get();
}

engine::AnimationController* MainMenuPanel::My_Animator() {
  if (!animator) animator.Reset(GetComponent<engine::AnimationController>());
  return animator.Get();
}

}  // namespace Scripts::KestGameKit::UI::Panel
