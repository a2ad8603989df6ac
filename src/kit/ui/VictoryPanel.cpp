/*
 * Pays the level reward when the page is enabled, then runs the offer to pay it again for a video.
 * The click subscribes to the advertisement manager and asks for the video; the count-down events
 * update the button's label, and the settled event pays and ends the offer. `isWatchingVideo` and
 * `rewardGold` carry the offer's state between these calls and guard against a second payment.
 */
#include "kit/ui/VictoryPanel.h"
#include "engine/audio/Audio.h"

#include "engine/app/Text.h"
#include "kit/data/MyPlayerPref.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"

namespace Scripts::KestGameKit::UI::Panel {

using LoggerSTD::MyLogger;
using Manager::AdvertisementManager;

void VictoryPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("goldText", goldText);
  v.Field("accountGold", accountGold, Manager::kGoldRange);
  v.Field("rewardText", rewardText);
  v.Field("videoButton", videoButton);
  v.Field("videoLabel", videoLabel);
  v.Field("nextButton", nextButton);
  v.Field("offerText", offerText);
  v.Field("rewardGold", rewardGold, Manager::kGoldRange);
  v.Field("isWatchingVideo", isWatchingVideo);
  v.Field("allBeatenBanner", allBeatenBanner);
  v.Field("allBeatenReplaces", allBeatenReplaces);
  v.Op("OnNextLevelClicked", this, &VictoryPanel::OnNextLevelClicked);
  v.Op("OnWatchVideoClicked", this, &VictoryPanel::OnWatchVideoClicked);
}

// A level with `victoryGold` 250 pays 250; one with 0, or a scene root that is no OriginScene,
// falls back to `accountGold`.
int VictoryPanel::LevelReward() const {
  auto* scenes = Manager::SceneManager::Instance();
  auto* level = scenes ? dynamic_cast<Scene::OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
  return level && level->victoryGold > 0 ? level->victoryGold : accountGold;
}

void VictoryPanel::OnEnable() {
  auto* game = Manager::GameManagerApi::Current();
  if (!game) return;
  engine::Audio::Play("victory");
  accountGold = LevelReward();
  // Read before the payment, or the counter would be given a total that already includes the
  // reward.
  const int before = game->Gold();
  game->GameMangerGoldUpdate(accountGold);
  MyLogger::Log(engine::text::Format("RecordGold ==>{0}", before));
  if (goldText) goldText->UpdateGoldText(before);
  if (rewardText) rewardText->SetText(engine::text::Format("<color=#FFC83D>+{0}</color> gold", accountGold));
  ShowAllBeatenOnce();
  // A video still playing from an earlier showing keeps its count-down and pays when it ends.
  if (isWatchingVideo) return;
  // Stays below the return above, which keeps the amount a running video still has to pay from
  // being overwritten.
  rewardGold = accountGold;
  if (videoLabel) videoLabel->SetText(offerText);
  SetVideoButtonShown(rewardGold > 0);
}

void VictoryPanel::ShowAllBeatenOnce() {
  // Leaves before the save key is written, so a page without a banner does not use up its one
  // showing.
  if (!allBeatenBanner) return;
  auto* game = Manager::GameManagerApi::Current();
  using Data::MyPlayerPref;
  // With 10 levels the last index is 9. The count is checked first because with no levels the
  // comparison would be against -1.
  const bool last = game && game->LevelCount() > 0 && game->CurrentLevelIndex() == game->LevelCount() - 1;
  const bool first = last && !MyPlayerPref::IsHaveKey(allBeatenKey);
  // Both objects are set on each win, not just the first, so a banner left on by an earlier
  // showing is hidden again.
  allBeatenBanner->SetActive(first);
  if (allBeatenReplaces) allBeatenReplaces->SetActive(!first);
  if (!first) return;
  MyPlayerPref::SetInt(allBeatenKey, 1);
  MyLogger::Log("All levels beaten");
}

void VictoryPanel::OnNextLevelClicked() {
  if (auto* game = Manager::GameManagerApi::Current()) game->NextLevel();
}

void VictoryPanel::OnWatchVideoClicked() {
  if (isWatchingVideo || rewardGold <= 0) return;
  // Set before the request, because both handlers ignore events while it is false and a video
  // settled inside the request would go unpaid.
  isWatchingVideo = true;
  if (nextButton) nextButton->SetInteractable(false);
  if (videoButton) videoButton->SetInteractable(false);
  // Subscribed before asking: a video of no length is settled inside the request.
  AdvertisementManager* ads = AdvertisementManager::Instance();
  ads->OnRewardedVideoCountDown.Subscribe(this, &VictoryPanel::OnVideoCountDown);
  ads->OnRewardedVideoSolved.Subscribe(this, &VictoryPanel::OnVideoSolved);
  ads->ShowRewardedVideo(std::string(rewardKey));
}

void VictoryPanel::OnVideoCountDown(const std::string& key, float secondsLeft) {
  // The manager's events carry the key of their video, so those asked for under another key are
  // skipped.
  if (key != rewardKey || !isWatchingVideo) return;
  if (videoLabel) videoLabel->SetText(engine::text::ToText(secondsLeft));
}

void VictoryPanel::OnVideoSolved(const std::string& key) {
  if (key != rewardKey || !isWatchingVideo) return;
  AdvertisementManager* ads = AdvertisementManager::Instance();
  ads->OnRewardedVideoCountDown.Unsubscribe(this, &VictoryPanel::OnVideoCountDown);
  ads->OnRewardedVideoSolved.Unsubscribe(this, &VictoryPanel::OnVideoSolved);
  isWatchingVideo = false;
  // Copied, then cleared before paying, so a further click finds nothing on offer. For a reward of
  // 100 the video adds 100 and the line below shows +200, the win and the video together.
  const int paid = rewardGold;
  rewardGold = 0;
  if (nextButton) nextButton->SetInteractable(true);
  SetVideoButtonShown(false);
  if (auto* game = Manager::GameManagerApi::Current()) game->GameMangerGoldUpdate(paid);
  if (rewardText) rewardText->SetText(engine::text::Format("<color=#FFC83D>+{0}</color> gold", 2 * paid));
  MyLogger::Log(engine::text::Format("Rewarded video doubled the reward: +{0} gold", paid));
}

void VictoryPanel::SetVideoButtonShown(bool shown) {
  if (!videoButton) return;
  // Done even when hiding, to undo the lock set by the click; otherwise the next win would show a
  // button that cannot be pressed.
  videoButton->SetInteractable(true);
  videoButton->GameObject().SetActive(shown);
}

}  // namespace Scripts::KestGameKit::UI::Panel
