#include "kit/ui/VictoryPanel.h"
#include "engine/audio/Audio.h"

#include "engine/app/Text.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI::Panel {

using LoggerSTD::MyLogger;

void VictoryPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("goldText", goldText);
  v.Field("accountGold", accountGold);
  v.Op("OnNextLevelClicked", this, &VictoryPanel::OnNextLevelClicked);
}

void VictoryPanel::OnEnable() {
  auto* game = Manager::GameManagerApi::Current();
  if (!game) return;
  engine::Audio::Play("victory");
  const int before = game->Gold();
  game->GameMangerGoldUpdate(accountGold);
  MyLogger::Log(engine::text::Format("RecordGold ==>{0}", before));
  if (goldText) goldText->UpdateGoldText(before);
}

void VictoryPanel::OnNextLevelClicked() {
  if (auto* game = Manager::GameManagerApi::Current()) game->NextLevel();
}

}  // namespace Scripts::KestGameKit::UI::Panel
