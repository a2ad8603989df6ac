#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "kit/data/PanelName.h"
#include "kit/manager/AdvertisementManager.h"
#include "kit/ui/BasePanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page after a lost level; its button plays the level again. When the lost attempt
/// bought a box, the page also offers a rewarded video that pays the box's price once more,
/// saved at once, on top of the price that the retry gives back. While the video counts
/// down, its seconds show on the video button and the page cannot be left.
class FailurePanel final : public BasePanel<FailurePanel> {
  ENGINE_COMPONENT(FailurePanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::Failure;
  /// The reward key the page's video is asked and paid under.
  static constexpr std::string_view rewardKey = Manager::AdvertisementManager::upgrade_gold_key;

  /// Shown while a video can be watched; hidden when there is nothing to keep or once paid.
  engine::Ref<engine::Button> videoButton;
  /// The video button's label: the offer, then the seconds left.
  engine::Ref<engine::TextLabel> videoLabel;
  /// Held back while the video plays.
  engine::Ref<engine::Button> retryButton;
  std::string offerText = "watch to keep your box's gold";
  /// What the offered (or playing) video pays: the price of the box bought in the lost attempt.
  int rewardGold = 0;
  /// True from the video button's click until the video's reward is paid.
  bool isWatchingVideo = false;

  void Reflect(engine::FieldVisitor& v) override;
  /// The result page is no singleton.
  void OnCreate() override {}
  /// Offers the video for this defeat, unless one is still playing.
  void OnEnable() override;
  void OnRetryClicked();
  /// Asks for the rewarded video; ignored while one plays or when there is nothing to pay.
  void OnWatchVideoClicked();

private:
  void OfferVideo();
  void OnVideoCountDown(const std::string& key, float secondsLeft);
  void OnVideoSolved(const std::string& key);
  void SetVideoButtonShown(bool shown);
};

}  // namespace Scripts::KestGameKit::UI::Panel
