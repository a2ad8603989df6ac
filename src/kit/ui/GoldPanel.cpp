#include "kit/ui/GoldPanel.h"

#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI {

void GoldPanel::Reflect(engine::FieldVisitor& v) {
  v.Field("bindText", bindText);
  v.Field("parttern", parttern);
  v.Op("UpdateGoldText", this, &GoldPanel::UpdateGoldText);
}

// A gold panel made while no game manager runs (a template checked on its own) shows its
// pattern unchanged until someone updates it.
void GoldPanel::OnCreate() {
  auto* game = Manager::GameManagerApi::Current();
  if (!game) return;
  game->AddGoldText(*this);
  UpdateGoldText(game->Gold());
}

void GoldPanel::UpdateGoldText(int count) {
  if (!bindText) return;
  const std::string number = std::to_string(count);
  std::string text;
  size_t from = 0;
  for (size_t at = parttern.find(replaceStr); at != std::string::npos; at = parttern.find(replaceStr, from)) {
    text.append(parttern, from, at - from);
    text += number;
    from = at + replaceStr.size();
  }
  text.append(parttern, from);
  bindText->SetText(std::move(text));
}

}  // namespace Scripts::KestGameKit::UI
