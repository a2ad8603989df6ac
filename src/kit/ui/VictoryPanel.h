#pragma once
#include <string>
#include <string_view>

#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "kit/data/PanelName.h"
#include "kit/manager/AdvertisementManager.h"
#include "kit/ui/BasePanel.h"
#include "kit/ui/GoldPanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The page after a won level. Every time it is enabled it pays the level reward (the level's
/// own `victoryGold` when it sets one); its button goes on to the next level. Once per won
/// level it offers a rewarded video that pays the reward a second time, saved at once: the
/// video rewards winning, so no way through a lost level pays as much as a won one. While the
/// video counts down, its seconds show on the video button and the page cannot be left.
/// The first time the last level of the cycle is won, the page also shows its "all levels
/// beaten" banner, once for good (remembered in the save), before the levels start over.
class VictoryPanel final : public BasePanel<VictoryPanel> {
  ENGINE_COMPONENT(VictoryPanel)

public:
  static constexpr Data::PanelName panelName = Data::PanelName::Victory;
  /// The reward key the page's video is asked and paid under.
  static constexpr std::string_view rewardKey = Manager::AdvertisementManager::upgrade_gold_key;

  /// The page's own gold counter; it shows the gold from before the reward.
  engine::Ref<GoldPanel> goldText;
  int accountGold = 100;
  /// The reward line ("+100 gold"), set to the amount paid.
  engine::Ref<engine::TextLabel> rewardText;
  engine::Ref<engine::Button> videoButton;
  engine::Ref<engine::TextLabel> videoLabel;
  /// Held back while the video plays.
  engine::Ref<engine::Button> nextButton;
  std::string offerText = "watch a video: x2 gold";
  /// What the offered (or playing) video pays; 0 once paid for this win.
  int rewardGold = 0;
  bool isWatchingVideo = false;
  /// Shown on the first win of the cycle's last level; hidden on every other win.
  engine::Ref<engine::SceneObject> allBeatenBanner;
  /// What the banner takes the place of (the opponent line); shown again on other wins.
  engine::Ref<engine::SceneObject> allBeatenReplaces;
  /// The save key (without the product prefix) that remembers the banner was shown.
  static constexpr std::string_view allBeatenKey = "AllLevelsBeaten";

  void Reflect(engine::FieldVisitor& v) override;
  /// The result page is no singleton: it neither becomes the instance nor runs InitData.
  void OnCreate() override {}
  void OnEnable() override;
  void OnNextLevelClicked();
  /// Asks for the rewarded video; ignored while one plays or once this win's was paid.
  void OnWatchVideoClicked();

private:
  int LevelReward() const;
  void ShowAllBeatenOnce();
  void OnVideoCountDown(const std::string& key, float secondsLeft);
  void OnVideoSolved(const std::string& key);
  void SetVideoButtonShown(bool shown);
};

}  // namespace Scripts::KestGameKit::UI::Panel
