#include "kit/ui/FailurePanel.h"
#include "engine/audio/Audio.h"

#include "engine/app/Text.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"

namespace Scripts::KestGameKit::UI::Panel {

using LoggerSTD::MyLogger;
using Manager::AdvertisementManager;

void FailurePanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("videoButton", videoButton);
  v.Field("videoLabel", videoLabel);
  v.Field("retryButton", retryButton);
  v.Field("offerText", offerText);
  v.Field("rewardGold", rewardGold);
  v.Field("isWatchingVideo", isWatchingVideo);
  v.Op("OnRetryClicked", this, &FailurePanel::OnRetryClicked);
  v.Op("OnWatchVideoClicked", this, &FailurePanel::OnWatchVideoClicked);
}

void FailurePanel::OnEnable() {
  engine::Audio::Play("defeat");
  // A video still playing from an earlier showing keeps its count-down and pays when it ends.
  if (!isWatchingVideo) OfferVideo();
}

void FailurePanel::OnRetryClicked() {
  if (auto* game = Manager::GameManagerApi::Current()) game->RestartLevel();
}

void FailurePanel::OfferVideo() {
  auto* game = Manager::GameManagerApi::Current();
  rewardGold = game ? game->TemplateGold() : 0;
  if (videoLabel) videoLabel->SetText(offerText);
  SetVideoButtonShown(rewardGold > 0);
}

void FailurePanel::OnWatchVideoClicked() {
  if (isWatchingVideo || rewardGold <= 0) return;
  isWatchingVideo = true;
  if (retryButton) retryButton->SetInteractable(false);
  if (videoButton) videoButton->SetInteractable(false);
  // Subscribed before asking: a video of no length is settled inside the request.
  AdvertisementManager* ads = AdvertisementManager::Instance();
  ads->OnRewardedVideoCountDown.Subscribe(this, &FailurePanel::OnVideoCountDown);
  ads->OnRewardedVideoSolved.Subscribe(this, &FailurePanel::OnVideoSolved);
  ads->ShowRewardedVideo(std::string(rewardKey));
}

void FailurePanel::OnVideoCountDown(const std::string& key, float secondsLeft) {
  if (key != rewardKey || !isWatchingVideo) return;
  if (videoLabel) videoLabel->SetText(engine::text::ToText(secondsLeft));
}

void FailurePanel::OnVideoSolved(const std::string& key) {
  if (key != rewardKey || !isWatchingVideo) return;
  AdvertisementManager* ads = AdvertisementManager::Instance();
  ads->OnRewardedVideoCountDown.Unsubscribe(this, &FailurePanel::OnVideoCountDown);
  ads->OnRewardedVideoSolved.Unsubscribe(this, &FailurePanel::OnVideoSolved);
  isWatchingVideo = false;
  const int paid = rewardGold;
  rewardGold = 0;
  if (retryButton) retryButton->SetInteractable(true);
  SetVideoButtonShown(false);
  if (auto* game = Manager::GameManagerApi::Current()) game->GameMangerGoldUpdate(paid);
  MyLogger::Log(engine::text::Format("Rewarded video kept {0} gold", paid));
}

void FailurePanel::SetVideoButtonShown(bool shown) {
  if (!videoButton) return;
  videoButton->SetInteractable(true);
  videoButton->GameObject().SetActive(shown);
}

}  // namespace Scripts::KestGameKit::UI::Panel
