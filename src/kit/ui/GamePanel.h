#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerEventData.h"
#include "kit/data/PanelName.h"
#include "kit/fight/ViewEquipmentSlot.h"
#include "kit/scene/OriginScene.h"
#include "kit/ui/BasePanel.h"
#include "kit/ui/GamePanelApi.h"
#include "kit/ui/GuideUIType.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The in-level page and the only source of the player's input during a level. It shows the
/// controls of each stage (priced box buttons, titles, page hints, next and fight buttons),
/// reads touches by the level's stage (swipes page the item mat, taps equip, a press, drag
/// and release in the battle aims and launches), and carries the white transition, the guide
/// overlays, the equipment reveal strip and the delayed hand-over of the result.
///
/// Every showing resets it to the blind-box controls of the level that is current then, so
/// the page must have been popped (and so disabled) after the previous level.
class GamePanel final : public BasePanel<GamePanel>, public GamePanelApi {
  ENGINE_COMPONENT(GamePanel)

public:
  using GamePanelEvent = std::function<void()>;
  /// Takes the pointer event as the UI delivered it.
  using GamePanelDelegate = std::function<void(const engine::PointerEventData&)>;

  static constexpr Data::PanelName panelName = Data::PanelName::Game;
  /// Seconds of holding before the long-hold event.
  static constexpr float holdTime = 0.5f;
  static constexpr std::string_view holdTimerKey = "HOLD_TIME";

  /// All shown when the page is shown, all hidden by the guide close.
  std::vector<engine::Ref<engine::SceneObject>> guideUI;
  GuideUIType guideType = GuideUIType::FirstTapHide;
  /// Button i buys box i at the level's `costList[i]`; each has a price label below it.
  std::vector<engine::Ref<engine::Button>> selectBtn;
  engine::Ref<engine::SceneObject> chooseTitleImg;
  engine::Ref<engine::SceneObject> chooseTitleTextProtection;
  engine::Ref<engine::SceneObject> chooseTitleTextWeapon;
  engine::Ref<engine::Button> fightButton;
  engine::Ref<engine::Button> nextButton;
  /// Layers of the item colliders a tap equips.
  engine::LayerMask itemLayer;
  /// Layers of the item mat on which a swipe pages.
  engine::LayerMask slideLayer;
  /// Layers that must lie under the pointer for the aim line to follow it.
  engine::LayerMask detectLayer;
  /// Full-screen white flash with an image and an animation controller.
  engine::Ref<engine::SceneObject> transitionPnl;
  engine::Ref<engine::SceneObject> goldPnl;
  engine::Ref<engine::SceneObject> leftTips;
  engine::Ref<engine::SceneObject> rightTips;
  /// The equipment reveal strip.
  engine::Ref<engine::OpacityGroup> equipmentTipsPnl;
  /// Parent of the reveal slots copied from `nodePrefab`.
  engine::Ref<engine::Transform> nodeRoot;
  /// The first reveal slot, already in the strip.
  engine::Ref<engine::SceneObject> nodePrefab;
  /// Between a pointer-down on the page and the next pointer-up.
  bool isPress = false;
  engine::Ref<Scene::OriginScene> currentScene;
  /// Raised once per press after `holdTime` seconds of holding.
  engine::Event<> OnGamePanelLongHold;
  engine::Event<const engine::PointerEventData&> OnGamePanelPress;
  engine::Event<const engine::PointerEventData&> OnGamePanelRelease;
  /// Seconds for the timed guide hide.
  float guidUITimer = 3.0f;
  /// Until the first press after the page was shown.
  bool isInGameFirstTap = true;
  engine::Ref<engine::Camera> battleCamera;
  std::vector<engine::Ref<Tumblebout::ViewEquipmentSlot>> slots;
  /// Length of the transition animation at speed 1, in seconds.
  float stdTime = 1.5f;
  /// The current press began on the item mat.
  bool isSlide = false;
  /// An aim drag is in progress (battle stage).
  bool isDrag = false;
  /// Squared screen distance (pixels²) a swipe must exceed to page: about 70.7 pixels.
  float slideLen = 5000.0f;
  /// Screen position of the last press in a choose or battle stage.
  engine::Vector2 pressPos{0.0f};
  /// World offset of the aim line's start above the launch body.
  engine::Vector3 offset{0.0f, 0.5f, 0.0f};
  /// Shortest and longest aim line, in world units.
  float minLen = 1.0f;
  float maxLen = 4.0f;
  /// Shows the model of the weapon the player chose, from the weapon stage on. Optional.
  engine::Ref<engine::Transform> weaponView;

  void Reflect(engine::FieldVisitor& v) override;

  /// The cached camera while it exists and is on, else the main camera, which is then cached.
  engine::Camera* BattleCamera();

  void InitData() override;
  void OnShow() override;
  void OnUpdate() override;

  /// Level start state: the current level, the blind-box controls, guides shown again.
  void ResetPanelData();
  void InitStage1Button();
  void InitStage2Button() override;
  void InitStage2DoneButton();
  void InitStage3Button();
  void InitStage3DoneButton();
  void InitStage4Button();
  void SetCurrentScene(Scene::OriginScene* scene) { currentScene.Reset(scene); }

  void OnBtnNextClicked();
  void OnBtnFightClicked();
  void OnBtnVictoryClicked();
  void OnBtnFailureClicked();
  void OnBtn__Clicked() {}
  /// Opens box `i`, charges its price without saving and hides the box controls.
  void OnSelectBlindBoxByIndex(int i);

  /// A white flash lasting `time` seconds that hides itself.
  void WhiteTransition(float time) override;
  void HideTransionPanel() override;
  /// Reports a victory 1 second later when `flag`, else a defeat `animDelay` + 1 seconds later.
  void ShowAccountPanel(bool flag, float animDelay) override;
  /// Shows the reveal strip with one slot per row (icon and stars), fading it in.
  void LoadEquipmentPanelData(const std::vector<Tumblebout::EquipmentDataRow>& datas) override;
  /// Fades the strip out and then hides it.
  void CloseEquipmentPanel() override;
  void MarkEquipmentPanelData(const std::vector<int>& refunds) override;

  void VictoryDelegate();
  void FailureDelegate();
  void GuideUICloseDelegate();

  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;

protected:
  void OnPanelTimerTick() override;

private:
  bool InChooseStage() const;
  bool InBattleStage() const;
  void ShowBoxButtons(bool shown);
  void PriceBoxButton(engine::Button& button, float price, int gold);
  void ShowTips(bool left, bool right);
  void ShowPageTips();
  void ShowGuides(bool shown);
  void FirstTapGuides();
  void PressOnMat(const engine::Vector2& position);
  void ReleaseInChooseStage(const engine::Vector2& position);
  void TapItem(const engine::Vector2& position);
  void ReleaseInBattle(const engine::Vector2& position);
  void UpdateAimLine();
  void ShowTransition();
  void FadeStrip(float alpha, bool hideAfter);
  /// Shows the stand puppet's weapon in `weaponView`, or hides the view when there is none.
  void ShowChosenWeapon(bool shown);

  // The strip's running fade; a new one replaces it, so a late fade-out cannot hide a strip
  // that was just shown again.
  engine::Tween stripFade;
};

}  // namespace Scripts::KestGameKit::UI::Panel
