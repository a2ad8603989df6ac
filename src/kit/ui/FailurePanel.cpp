/*
 * Plays the defeat sound at each enabling, before the base class calls OnShow, and hands a retry
 * click to the current game manager, if there is one.
 */
#include "kit/ui/FailurePanel.h"
#include "engine/audio/Audio.h"

#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI::Panel {

void FailurePanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Op("OnRetryClicked", this, &FailurePanel::OnRetryClicked);
}

void FailurePanel::OnEnable() {
  engine::Audio::Play("defeat");
  BasePanel::OnEnable();
}

void FailurePanel::OnRetryClicked() {
  if (auto* game = Manager::GameManagerApi::Current()) game->RestartLevel();
}

}  // namespace Scripts::KestGameKit::UI::Panel
