/*
 * Drives the level page from buying a box through choosing protection and a weapon to the battle
 * and its result. ResetPanelData fetches the current scene, and the later steps read prices,
 * stage, cameras and puppet from it. Button clicks and item taps change the scene and then switch
 * on the widget set for the next step. Pointer events are sorted by the scene's stage: swipes and
 * taps while choosing, aiming and shooting in battle, with pressPos linking a press to its
 * release. Guides, the white flash and the result run as delayed calls by name, which a reset of
 * the page partly cancels.
 */
#include "kit/ui/GamePanel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/tween/ComponentTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"
#include "kit/fight/AimDotLine.h"
#include "kit/fight/ItemSlotData.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/SceneStage.h"
#include "kit/ui/UIModelFactory.h"

namespace Scripts::KestGameKit::UI::Panel {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using LoggerSTD::MyLogger;
using Manager::GameManagerApi;
using Scene::SceneStage;

namespace {

// How far the taps and swipes of the item stages look into the scene, and the aim line.
constexpr float kItemRayDistance = 100.0f;
constexpr float kAimRayDistance = 50.0f;
// World units of aim line per pixel of drag.
constexpr float kAimLengthPerPixel = 0.005f;
constexpr float kVictoryDelay = 1.0f;
constexpr float kStripFadeSeconds = 0.5f;

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// The price as the label shows and the gold is charged: truncated toward zero. Content keeps
// prices within the gold range; one set in code below zero is free (a price never pays), and
// one beyond a whole number reads as the largest float below 2^31, whose negation is exact.
int WholePrice(float price) {
  // NaN has to go first: clamp would hand it through, and converting NaN to int is undefined.
  // Infinity needs no test of its own, as the clamp brings it down to the limit.
  if (std::isnan(price)) return 0;
  // The largest int turns into 2147483648 as a float, one more than an int can hold; the next
  // float toward zero is 2147483520, which fits.
  const float limit = std::nextafter(static_cast<float>(std::numeric_limits<int>::max()), 0.0f);
  return static_cast<int>(std::clamp(std::trunc(price), 0.0f, limit));
}

// The hit collider's object, when a ray from `camera` through `screen` meets one on `mask`.
SceneObject* HitUnder(engine::Camera* camera, const Vector2& screen, float distance, engine::LayerMask mask) {
  if (!camera) return nullptr;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit, distance, mask)) return nullptr;
  return hit.GameObject();
}

// The drag in pixels from press to pointer, flat in z: from (100, 200) to (160, 280) it is (60,
// 80, 0), of length 100.
Vector3 ScreenDelta(const Vector2& from, const Vector2& to) { return {to.x - from.x, to.y - from.y, 0.0f}; }

}  // namespace

void GamePanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("guideUI", guideUI);
  v.Field("guideType", guideType);
  v.Field("selectBtn", selectBtn);
  v.Field("chooseTitleImg", chooseTitleImg);
  v.Field("chooseTitleTextProtection", chooseTitleTextProtection);
  v.Field("chooseTitleTextWeapon", chooseTitleTextWeapon);
  v.Field("fightButton", fightButton);
  v.Field("nextButton", nextButton);
  v.Field("itemLayer", itemLayer);
  v.Field("slideLayer", slideLayer);
  v.Field("detectLayer", detectLayer);
  v.Field("transitionPnl", transitionPnl);
  v.Field("goldPnl", goldPnl);
  v.Field("leftTips", leftTips);
  v.Field("rightTips", rightTips);
  v.Field("equipmentTipsPnl", equipmentTipsPnl);
  v.Field("nodeRoot", nodeRoot);
  v.Field("nodePrefab", nodePrefab);
  v.Field("isPress", isPress);
  v.Field("currentScene", currentScene);
  v.Field("guidUITimer", guidUITimer);
  v.Field("isInGameFirstTap", isInGameFirstTap);
  v.Field("battleCamera", battleCamera);
  v.Field("slots", slots);
  v.Field("stdTime", stdTime);
  v.Field("isSlide", isSlide);
  v.Field("isDrag", isDrag);
  v.Field("slideLen", slideLen);
  v.Field("pressPos", pressPos);
  v.Field("offset", offset);
  v.Field("minLen", minLen);
  v.Field("maxLen", maxLen);
  v.Field("weaponView", weaponView);
  v.Op("ResetPanelData", this, &GamePanel::ResetPanelData);
  v.Op("InitStage1Button", this, &GamePanel::InitStage1Button);
  v.Op("InitStage2Button", this, &GamePanel::InitStage2Button);
  v.Op("InitStage2DoneButton", this, &GamePanel::InitStage2DoneButton);
  v.Op("InitStage3Button", this, &GamePanel::InitStage3Button);
  v.Op("InitStage3DoneButton", this, &GamePanel::InitStage3DoneButton);
  v.Op("InitStage4Button", this, &GamePanel::InitStage4Button);
  v.Op("OnBtnNextClicked", this, &GamePanel::OnBtnNextClicked);
  v.Op("OnBtnFightClicked", this, &GamePanel::OnBtnFightClicked);
  v.Op("OnBtnVictoryClicked", this, &GamePanel::OnBtnVictoryClicked);
  v.Op("OnBtnFailureClicked", this, &GamePanel::OnBtnFailureClicked);
  v.Op("OnBtn__Clicked", this, &GamePanel::OnBtn__Clicked);
  v.Op("OnSelectBlindBoxByIndex", this, &GamePanel::OnSelectBlindBoxByIndex);
  v.Op("WhiteTransition", this, &GamePanel::WhiteTransition);
  v.Op("HideTransionPanel", this, &GamePanel::HideTransionPanel);
  v.Op("ShowAccountPanel", this, &GamePanel::ShowAccountPanel);
  v.Op("CloseEquipmentPanel", this, &GamePanel::CloseEquipmentPanel);
  v.Op("VictoryDelegate", this, &GamePanel::VictoryDelegate);
  v.Op("FailureDelegate", this, &GamePanel::FailureDelegate);
  v.Op("GuideUICloseDelegate", this, &GamePanel::GuideUICloseDelegate);
}

// A cached camera that has been switched off is looked up again: a press early in the battle
// stage, before the level turns its item camera off, must not keep aiming through that one.
engine::Camera* GamePanel::BattleCamera() {
  if (!battleCamera || !battleCamera->IsActiveAndEnabled()) battleCamera.Reset(engine::Camera::Main());
  return battleCamera.Get();
}

// ---- showing ----

void GamePanel::InitData() {
  BasePanel::InitData();
  // The level reaches the page through its seam for as long as this page is the instance.
  GamePanelApi::SetProvider([]() -> GamePanelApi* { return GamePanel::Instance(); });
  // The click handlers are subscribed here, in the one-time set-up, and not in OnShow, which runs
  // at each enabling and would add another handler every time. They hold this reference and test
  // it before use.
  Ref<GamePanel> self(this);
  for (size_t i = 0; i < selectBtn.size(); ++i) {
    if (!selectBtn[i]) continue;
    // The position in the list is the box index, so an empty entry is skipped but still counts;
    // otherwise later buttons would buy a box at the wrong price.
    const int index = static_cast<int>(i);
    selectBtn[i]->Clicked().Subscribe([self, index] {
      if (self) self->OnSelectBlindBoxByIndex(index);
    });
  }
}

void GamePanel::OnShow() {
  BasePanel::OnShow();
  ResetPanelData();
  // Must follow ResetPanelData, which cancels any pending call of this name and would take this
  // one with it.
  if (guideType == GuideUIType::CountTime) Invoke("GuideUICloseDelegate", guidUITimer);
}

void GamePanel::ResetPanelData() {
  // Comes before InitStage1Button, which takes the prices from this scene. The cast gives null
  // when the current root is no OriginScene, and the page then offers its boxes as unaffordable.
  // The scene manager itself must exist.
  currentScene.Reset(dynamic_cast<Scene::OriginScene*>(Manager::SceneManager::Instance()->CurrentSceneRoot()));
  InitStage1Button();
  // A result or guide call still waiting from an earlier showing would otherwise go off in the new
  // level.
  CancelInvoke("FailureDelegate");
  CancelInvoke("VictoryDelegate");
  CancelInvoke("GuideUICloseDelegate");
  isInGameFirstTap = true;
  ShowGuides(true);
  Show(goldPnl, true);
  ShowTips(false, false);
}

// ---- stage widget sets ----

void GamePanel::ShowBoxButtons(bool shown) {
  for (const auto& button : selectBtn)
    if (button) button->GameObject().SetActive(shown);
}

void GamePanel::ShowTips(bool left, bool right) {
  Show(leftTips, left);
  Show(rightTips, right);
}

void GamePanel::ShowPageTips() {
  if (currentScene)
    ShowTips(currentScene->IsHaveLeftPage(), currentScene->IsHaveRightPage());
  else
    ShowTips(false, false);
}

void GamePanel::InitStage1Button() {
  ShowBoxButtons(true);
  ShowChosenWeapon(false);
  const GameManagerApi* game = GameManagerApi::Current();
  // Without a game manager the gold counts as 0, so only a box priced at 0 or less can be chosen.
  const int gold = game ? game->Gold() : 0;
  for (size_t i = 0; i < selectBtn.size(); ++i) {
    if (!selectBtn[i]) continue;
    // A level with fewer prices than buttons offers the extra buttons as unaffordable.
    const bool priced = currentScene && i < currentScene->costList.size();
    // No amount of gold reaches infinity, so an extra button comes out disabled with "-" as its
    // label. With two prices and three buttons, that is the third.
    PriceBoxButton(*selectBtn[i], priced ? currentScene->costList[i] : std::numeric_limits<float>::infinity(), gold);
  }
  Show(chooseTitleImg, false);
  Show(chooseTitleTextProtection, false);
  Show(chooseTitleTextWeapon, false);
  if (nextButton) nextButton->GameObject().SetActive(false);
  if (fightButton) fightButton->GameObject().SetActive(false);
  Show(goldPnl, true);
  ShowTips(false, false);
}

// The price shown is truncated, but the gold must cover the price itself: 99.9 needs 100.
void GamePanel::PriceBoxButton(engine::Button& button, float price, int gold) {
  const bool affordable = price <= static_cast<float>(gold);
  if (auto* label = button.GameObject().GetComponentInChildren<engine::TextLabel>(true)) {
    // Infinity and NaN both end up as "-"; neither compares as at most the gold, so the button is
    // disabled too.
    label->SetText(std::isfinite(price) ? std::to_string(WholePrice(price)) : "-");
    label->SetColor(affordable ? engine::Color::White() : engine::Color::Red());
  }
  // Both outcomes are written out in full because the same button is priced again at each reset:
  // one refused earlier must get its look and its clicks back once the gold suffices.
  button.SetInteractable(affordable);
  button.SetTransition(affordable ? engine::ButtonTransition::ColorTint : engine::ButtonTransition::SpriteSwap);
  // A price out of reach looks out of reach: its plate greyed and faded, not only refused.
  if (auto* plate = button.GetComponent<engine::Image>())
    plate->SetTintColor(affordable ? engine::Color::White() : engine::Color{0.45f, 0.45f, 0.45f, 0.75f});
}

void GamePanel::InitStage2Button() {
  ShowBoxButtons(false);
  Show(chooseTitleImg, true);
  Show(chooseTitleTextProtection, true);
  Show(chooseTitleTextWeapon, false);
  if (nextButton) nextButton->GameObject().SetActive(false);
  if (fightButton) fightButton->GameObject().SetActive(false);
  // The gold stays hidden through the weapon choice as well, since the sets that follow don't
  // touch it; InitStage1Button brings it back.
  Show(goldPnl, false);
  ShowPageTips();
}

// Adds the next button once protection has been picked. The gold panel and the page tips are left
// as they stand, so the player can still page and pick another item.
void GamePanel::InitStage2DoneButton() {
  ShowBoxButtons(false);
  Show(chooseTitleImg, true);
  Show(chooseTitleTextProtection, true);
  Show(chooseTitleTextWeapon, false);
  if (nextButton) nextButton->GameObject().SetActive(true);
  if (fightButton) fightButton->GameObject().SetActive(false);
}

void GamePanel::InitStage3Button() {
  ShowBoxButtons(false);
  Show(chooseTitleImg, true);
  Show(chooseTitleTextProtection, false);
  Show(chooseTitleTextWeapon, true);
  if (nextButton) nextButton->GameObject().SetActive(false);
  if (fightButton) fightButton->GameObject().SetActive(false);
  ShowPageTips();
}

// The weapon counterpart of InitStage2DoneButton: the fight button appears, and the view of the
// chosen weapon is rebuilt at each pick.
void GamePanel::InitStage3DoneButton() {
  ShowBoxButtons(false);
  Show(chooseTitleImg, true);
  Show(chooseTitleTextProtection, false);
  Show(chooseTitleTextWeapon, true);
  if (nextButton) nextButton->GameObject().SetActive(false);
  if (fightButton) fightButton->GameObject().SetActive(true);
  ShowChosenWeapon(true);
}

// Clears the choosing widgets, both after a box is bought and when the battle starts. The gold
// panel is not touched, so after a purchase it remains visible.
void GamePanel::InitStage4Button() {
  ShowBoxButtons(false);
  Show(chooseTitleImg, false);
  Show(chooseTitleTextProtection, false);
  Show(chooseTitleTextWeapon, false);
  if (nextButton) nextButton->GameObject().SetActive(false);
  if (fightButton) fightButton->GameObject().SetActive(false);
  ShowTips(false, false);
  ShowChosenWeapon(true);
}

// Each showing makes a fresh image; the model's camera rig is made once and kept.
void GamePanel::ShowChosenWeapon(bool shown) {
  if (!weaponView) return;
  SceneObject& view = weaponView->GameObject();
  for (const auto& child : view.Children())
    if (child->GetComponent<engine::RawImage>()) engine::Destroy(*child);
  // Stays null when the view is to be hidden or when scene, puppet or weapon is absent. The view
  // is then switched off, after the old images have been removed.
  const Tumblebout::EquipmentDataRow* weapon =
      shown && currentScene && currentScene->puppet ? currentScene->puppet->WeaponData() : nullptr;
  const bool hasModel = weapon && weapon->stageModel;
  view.SetActive(hasModel);
  if (hasModel) UIModelFactory::Instance()->CreateModelImage(*weapon->stageModel, *weaponView);
}

// ---- buttons ----

void GamePanel::OnSelectBlindBoxByIndex(int i) {
  // Buttons beyond the price list have no box to buy. Whether the gold suffices was settled by
  // PriceBoxButton, which makes a button interactable only then; this test covers the index alone.
  if (!currentScene || i < 0 || static_cast<size_t>(i) >= currentScene->costList.size()) {
    MyLogger::LogError("GamePanel==>no blind box " + std::to_string(i) + " to buy in the current level");
    return;
  }
  currentScene->SelectBlindBox(i);
  if (GameManagerApi* game = GameManagerApi::Current())
    game->GoldUpdateWithoutSave(-WholePrice(currentScene->costList[static_cast<size_t>(i)]));
  // Takes the box buttons away, so a second box cannot be clicked while this one is being shown.
  InitStage4Button();
}

void GamePanel::OnBtnNextClicked() {
  // The stage changes before the widgets, because InitStage3Button asks the scene which pages
  // exist and needs the answer for the weapon stage.
  if (currentScene) currentScene->ChangeSceneStage(SceneStage::ChooseWeaponStage);
  InitStage3Button();
}

void GamePanel::OnBtnFightClicked() {
  InitStage4Button();
  if (currentScene) currentScene->ChangeSceneStage(SceneStage::BattleStage);
  ShowTransition();
}

void GamePanel::OnBtnVictoryClicked() { VictoryDelegate(); }

void GamePanel::OnBtnFailureClicked() { FailureDelegate(); }

// ---- transition ----

// The flash plays from its start every time it is shown, however the last one ended.
void GamePanel::ShowTransition() {
  if (!transitionPnl) return;
  transitionPnl->SetActive(true);
  auto* anim = transitionPnl->GetComponent<engine::AnimationController>();
  if (anim && anim->Controller()) anim->Play(anim->Controller()->defaultState);
}

void GamePanel::WhiteTransition(float time) {
  if (!transitionPnl) return;
  // A flash of no length has nothing to show (and no speed to play it at).
  if (!(time > 0.0f)) {
    // The negated comparison brings NaN here along with zero and negative times.
    HideTransionPanel();
    return;
  }
  // Scales the animation to last `time` seconds, with stdTime as its length at normal speed: a
  // stdTime of 1 and a time of 0.5 give speed 2, so it ends as the hiding call comes due.
  if (auto* anim = transitionPnl->GetComponent<engine::AnimationController>()) anim->SetSpeed(stdTime / time);
  if (auto* image = transitionPnl->GetComponent<engine::Image>()) image->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
  ShowTransition();
  Invoke("HideTransionPanel", time);
}

void GamePanel::HideTransionPanel() {
  if (!transitionPnl) return;
  transitionPnl->SetActive(false);
  // The speed goes back to normal because the fight button shows the same flash through
  // ShowTransition, which sets no speed itself.
  if (auto* anim = transitionPnl->GetComponent<engine::AnimationController>()) anim->SetSpeed(1.0f);
}

// ---- result ----

void GamePanel::ShowAccountPanel(bool flag, float animDelay) {
  // A win ignores `animDelay` and follows after the fixed delay, while a loss waits for the
  // animation and one second more: 2.5 gives 3.5. Either call can still be cancelled by
  // ResetPanelData.
  if (flag)
    Invoke("VictoryDelegate", kVictoryDelay);
  else
    Invoke("FailureDelegate", animDelay + 1.0f);
}

void GamePanel::VictoryDelegate() {
  if (GameManagerApi* game = GameManagerApi::Current()) game->LevelVictory();
}

void GamePanel::FailureDelegate() {
  if (GameManagerApi* game = GameManagerApi::Current()) game->LevelFailed();
}

// ---- equipment reveal strip ----

void GamePanel::LoadEquipmentPanelData(const std::vector<Tumblebout::EquipmentDataRow>& datas) {
  // The template object doubles as the first slot and is adopted once, while the list is empty.
  // Slots are kept from one showing to the next, so copies are made only for what is lacking: with
  // 3 slots, 5 items need 2 more.
  if (slots.empty() && nodePrefab)
    if (auto* first = nodePrefab->GetComponent<Tumblebout::ViewEquipmentSlot>()) slots.emplace_back(first);
  // Copies go on the strip only while the first slot is there to copy.
  while (slots.size() < datas.size() && nodePrefab && nodeRoot) {
    SceneObject& copy = engine::Instantiate(*nodePrefab, &nodeRoot->GameObject());
    auto* slot = copy.GetComponent<Tumblebout::ViewEquipmentSlot>();
    // Without this exit the list would not grow and the loop would go on instantiating forever.
    if (!slot) break;
    slots.emplace_back(slot);
  }
  for (size_t j = 0; j < slots.size(); ++j) {
    if (!slots[j]) continue;
    // Slots beyond the data are hidden, not destroyed: 2 items on 5 slots leave the last 3
    // switched off for later use.
    slots[j]->GameObject().SetActive(j < datas.size());
    if (j < datas.size()) slots[j]->SetEquipment(datas[j].icon, datas[j].star);
  }
  if (!equipmentTipsPnl) return;
  // Set before the object is switched on, so the strip starts out invisible and fades in from 0
  // even if it was showing already.
  equipmentTipsPnl->SetAlpha(0.0f);
  equipmentTipsPnl->GameObject().SetActive(true);
  FadeStrip(1.0f, false);
}

// Works on the slots LoadEquipmentPanelData has filled, so it belongs after that call. A refund of
// 0 sets the mark flag: {0, 30} gives (true, 0) for the first slot and (false, 30) for the second.
// Slots without a refund entry keep their mark.
void GamePanel::MarkEquipmentPanelData(const std::vector<int>& refunds) {
  for (size_t j = 0; j < slots.size() && j < refunds.size(); ++j)
    if (slots[j]) slots[j]->SetMark(refunds[j] == 0, refunds[j]);
}

void GamePanel::CloseEquipmentPanel() {
  if (equipmentTipsPnl) FadeStrip(0.0f, true);
}

void GamePanel::FadeStrip(float alpha, bool hideAfter) {
  // A closing fade still under way has to be dropped first, or its completion would hide a strip
  // that has just been opened again. Both callers have checked that equipmentTipsPnl is set.
  stripFade.Kill();
  stripFade = engine::tween::FadeTo(*equipmentTipsPnl, alpha, kStripFadeSeconds);
  if (!hideAfter) return;
  Ref<engine::OpacityGroup> strip = equipmentTipsPnl;
  stripFade.OnComplete([strip] {
    if (strip) strip->GameObject().SetActive(false);
  });
}

// ---- guides ----

void GamePanel::ShowGuides(bool shown) {
  for (const auto& guide : guideUI) Show(guide, shown);
}

void GamePanel::GuideUICloseDelegate() {
  ShowGuides(false);
  // When a tap closes the guides early, the timed call is still pending and would hide them a
  // second time.
  CancelInvoke("GuideUICloseDelegate");
}

void GamePanel::FirstTapGuides() {
  switch (guideType) {
    case GuideUIType::CountTimeAfterFirstTap:
      // Here the tap only starts the clock. With CountTime the clock has been running since
      // OnShow, so that case below ignores the tap.
      Invoke("GuideUICloseDelegate", guidUITimer);
      break;
    case GuideUIType::CountTimeInterruptByTap:
      CancelInvoke("GuideUICloseDelegate");
      GuideUICloseDelegate();
      break;
    case GuideUIType::FirstTapHide:
      GuideUICloseDelegate();
      break;
    case GuideUIType::CountTime:
    case GuideUIType::None:
      break;
  }
}

// ---- input ----

bool GamePanel::InChooseStage() const {
  // A true answer also vouches for currentScene, which PressOnMat and ReleaseInChooseStage use
  // without a test of their own. InBattleStage does the same for ReleaseInBattle.
  if (!currentScene) return false;
  const int stage = currentScene->Stage();
  return stage == SceneStage::ChooseProtectionStage || stage == SceneStage::ChooseWeaponStage;
}

bool GamePanel::InBattleStage() const { return currentScene && currentScene->Stage() == SceneStage::BattleStage; }

void GamePanel::OnPointerDown(const engine::PointerEventData& e) {
  isPress = true;
  // Starts the hold time at 0 for each press and switches counting on again after an earlier long
  // hold has switched it off.
  RegisterTimer(holdTimerKey);
  if (OnGamePanelPress.HasListeners()) OnGamePanelPress.Raise(e);
  isCounting = true;
  if (currentScene && currentScene->IsShowingBox()) currentScene->HurryBoxShow();
  if (isInGameFirstTap) {
    // Stays down until ResetPanelData raises it, so the guides react to one tap per reset.
    isInGameFirstTap = false;
    FirstTapGuides();
  }
  if (InChooseStage()) PressOnMat(e.position);
  if (InBattleStage()) {
    // The drag is measured from this point, both for the aim line, which OnUpdate redraws while
    // isDrag is up, and for the shot at release.
    pressPos = e.position;
    isDrag = true;
    if (currentScene->aimLine) currentScene->aimLine->GameObject().SetActive(true);
  }
}

void GamePanel::PressOnMat(const Vector2& position) {
  pressPos = position;
  // Only a press that starts on the slide layer can become a swipe; whether it does is decided at
  // release.
  if (HitUnder(currentScene->sceneCamera.Get(), position, kItemRayDistance, slideLayer)) isSlide = true;
}

void GamePanel::OnPanelTimerTick() {
  BasePanel::OnPanelTimerTick();
  // The base tick has already added this frame's time. Lowering isCounting makes the long hold
  // fire once per press, and it also halts the panel's other timers. After release the timer is
  // gone and GetTimer answers -1.
  if (GetTimer(holdTimerKey) >= holdTime && isCounting) {
    if (OnGamePanelLongHold.HasListeners()) OnGamePanelLongHold.Raise();
    isCounting = false;
  }
}

void GamePanel::OnUpdate() {
  // The base update calls the virtual OnPanelTimerTick and so reaches the override above.
  BasePanel::OnUpdate();
  if (isDrag) UpdateAimLine();
}

void GamePanel::UpdateAimLine() {
  if (!currentScene || !currentScene->aimLine || !currentScene->forceTarget) return;
  const Vector2 pointer = engine::Input::PointerPosition();
  // The hit serves only as a gate: with the pointer off the detect layer, the line stays as last
  // drawn.
  if (!HitUnder(BattleCamera(), pointer, kAimRayDistance, detectLayer)) return;
  auto* line = currentScene->aimLine->GetComponent<Lobline::AimDotLine>();
  if (!line) return;
  const Vector3 v = ScreenDelta(pressPos, pointer);
  const float m = glm::length(v);
  const Vector3 o = currentScene->forceTarget->GetTransform().Position();
  // A drag of (60, 80) is 100 pixels long and gives 0.5 world units along (0.6, 0.8), provided 0.5
  // lies between minLen and maxLen. The clamp needs minLen to be no greater than maxLen.
  const float length = std::clamp(m * kAimLengthPerPixel, minLen, maxLen);
  // A pointer back on the press point has no direction: the line shrinks to its start.
  const Vector3 direction = m > 0.0f ? v / m : Vector3(0.0f);
  line->UpdateLineRender(o + offset, o + direction * length);
}

void GamePanel::OnPointerUp(const engine::PointerEventData& e) {
  isPress = false;
  RemoveTimer(holdTimerKey);
  if (OnGamePanelRelease.HasListeners()) OnGamePanelRelease.Raise(e);
  if (InChooseStage()) ReleaseInChooseStage(e.position);
  if (InBattleStage()) ReleaseInBattle(e.position);
}

void GamePanel::ReleaseInChooseStage(const Vector2& position) {
  const Vector3 moved = ScreenDelta(pressPos, position);
  // The squared distance is compared, so slideLen is in squared pixels: 2500 stands for 50 pixels.
  // A shorter move, or one that began off the slide layer, counts as a tap at the release point.
  if (isSlide && glm::dot(moved, moved) > slideLen) {
    // A purely vertical swipe counts as one to the right.
    currentScene->SlideMatStage(moved.x >= 0.0f);
    // Asked again after the slide, since the new page may have no neighbour on one side.
    ShowTips(currentScene->IsHaveLeftPage(), currentScene->IsHaveRightPage());
  } else {
    TapItem(position);
  }
  // Cleared on both paths, so the next press has to meet the slide layer itself.
  isSlide = false;
}

void GamePanel::TapItem(const Vector2& position) {
  SceneObject* hit = HitUnder(currentScene->sceneCamera.Get(), position, kItemRayDistance, itemLayer);
  auto* data = hit ? hit->GetComponent<Tumblebout::ItemSlotData>() : nullptr;
  if (!data) return;
  // Read before the item is put on, so the widget set matches the stage the tap was made in,
  // whatever EquipedItems does to the stage.
  const int stage = currentScene->Stage();
  currentScene->EquipedItems(*data);
  if (stage == SceneStage::ChooseProtectionStage) InitStage2DoneButton();
  if (stage == SceneStage::ChooseWeaponStage) InitStage3DoneButton();
}

void GamePanel::ReleaseInBattle(const Vector2& position) {
  isDrag = false;
  if (currentScene->aimLine) currentScene->aimLine->GameObject().SetActive(false);
  const Vector3 dir = ScreenDelta(pressPos, position);
  // The shot gets the raw drag in pixels and its length, without the scaling and limits of the aim
  // line: (60, 80) is passed with 100.
  currentScene->ShotPlayer(dir, glm::length(dir));
}

}  // namespace Scripts::KestGameKit::UI::Panel
