/*
 * Carries one level from the box pick to the settled fight. Entering shuffles the boxes and loads
 * the owned keys; picking a box runs one long tween sequence, whose completion stores the new
 * keys, saves them and moves the camera to the item pages. Those pages show two keys at a time,
 * taken from the list that `stage` selects, starting at `arrPointer`. The battle stage then
 * dresses the player's fighter from the stand puppet and releases both bodies, and the first death
 * settles the result. Delayed callbacks hold a Ref to the level and test it before use.
 */
#include "kit/scene/OriginScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/app/Random.h"
#include "engine/app/Text.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "kit/fight/BlindBox.h"
#include "kit/fight/EquipmentSolution.h"
#include "kit/logging/MyLogger.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/manager/PrefabsPoolManager.h"
#include "kit/scene/SceneStage.h"
#include "kit/ui/GamePanelApi.h"
#include "kit/ui/LifeBar.h"

namespace Scripts::KestGameKit::Scene {

using engine::Ref;
using engine::SceneObject;
using engine::Sequence;
using engine::Transform;
using engine::Vector3;
using LoggerSTD::MyLogger;
using Manager::GameManagerApi;
using Manager::PrefabsPoolManager;
using Tumblebout::EquipmentDataRow;
using Tumblebout::ItemSlotType;
using UI::Panel::GamePanelApi;

namespace {

// The left, centre, right arrangement and the three branches of BuildBoxSequence are written for
// exactly this number, so it can't be raised alone.
constexpr size_t kBoxCount = 3;

// The copy is made from the template alone, so a create function registered by a level that
// has since been destroyed keeps serving the levels after it.
SceneObject& CopyEffect(const Ref<SceneObject>& effect, Transform* root) {
  SceneObject* parent = root ? &root->GameObject() : nullptr;
  // The function returns a reference, so a missing template still has to yield an object; an empty
  // one stands in and its name shows the cause.
  if (!effect) return SceneObject::Create("EquipEffect(missing)", parent);
  return engine::Instantiate(*effect, parent);
}

bool Owns(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

// The name strings are separate from the members, so renaming a member leaves the name the visitor
// sees unchanged until its string is edited too.
void OriginScene::Reflect(engine::FieldVisitor& v) {
  BaseScene::Reflect(v);
  v.Field("sceneCamera", sceneCamera);
  v.Field("stage2Target", stage2Target);
  v.Field("boxes", boxes);
  v.Field("leftOutPos", leftOutPos);
  v.Field("rightOutPos", rightOutPos);
  v.Field("costList", costList, Manager::kGoldRange);
  v.Field("itemStrList", itemStrList);
  v.Field("itemList", itemList);
  v.Field("itemLocalRefList", itemLocalRefList);
  v.Field("openBoxEfk", openBoxEfk);
  v.Field("curSlots", curSlots);
  v.Field("nextSlots", nextSlots);
  v.Field("prevSlots", prevSlots);
  v.Field("puppet", puppet);
  v.Field("equipEfk", equipEfk);
  v.Field("dataset", dataset);
  v.Field("equipmentAnim", equipmentAnim);
  v.Field("forceTarget", forceTarget);
  v.Field("aimLine", aimLine);
  v.Field("attaker", attaker);
  v.Field("playerRagdoll", playerRagdoll);
  v.Field("enemyRagdoll", enemyRagdoll);
  v.Field("playerRigid", playerRigid);
  v.Field("enemyRigid", enemyRigid);
  v.Field("curItems", curItems);
  v.Field("nextItems", nextItems);
  v.Field("prevItems", prevItems);
  v.Field("curSlotColliders", curSlotColliders);
  v.Field("curSlotData", curSlotData);
  v.Field("arrPointer", arrPointer);
  v.Field("protectionKeys", protectionKeys);
  v.Field("weaponKeys", weaponKeys);
  v.Field("packOffset", packOffset);
  v.Field("stage", stage);
  v.Field("victoryGold", victoryGold, Manager::kGoldRange);
  v.Field("outDuration", outDuration);
  v.Field("rotateBoxDuration", rotateBoxDuration);
  v.Field("boxItemTransitionDuration", boxItemTransitionDuration);
  v.Field("blindBoxStay", blindBoxStay);
  v.Field("repeatRefundShare", repeatRefundShare);
  v.Field("newMarks", newMarks);
  v.Field("newKeys", newKeys);
  v.Field("isAccount", isAccount);
  v.Field("slideDuration", slideDuration);
  v.Field("minForce", minForce);
  v.Field("maxForce", maxForce);
  v.Op("ChangeSceneStage", this, &OriginScene::ChangeSceneStage);
  v.Op("MoveCameraToStage2", this, &OriginScene::MoveCameraToStage2);
  v.Op("EmiiterSignalWithString", this, &OriginScene::EmiiterSignalWithString);
  v.Op("SceneStart", this, &OriginScene::SceneStart);
  v.Op("SceneSuccess", this, &OriginScene::SceneSuccess);
  v.Op("SceneFail", this, &OriginScene::SceneFail);
  v.Op("SelectBlindBox", this, &OriginScene::SelectBlindBox);
  v.Op("SlideMatStage", this, &OriginScene::SlideMatStage);
}

// ---- entry and exit ----

void OriginScene::OnEnterScene() {
  BaseScene::OnEnterScene();
  Ref<SceneObject> effect = equipEfk;
  PrefabsPoolManager::Instance()->RegisterPrefab(
      effect, [effect](Transform* root) -> SceneObject& { return CopyEffect(effect, root); }, 10);
  WireLevelSignals();
  stage = SceneStage::BlindBoxStage;
  DealBoxes();
  // The components are looked up once here because every page turn uses them again. A missing slot
  // or component leaves a null Ref, which the loops over these arrays skip.
  for (size_t k = 0; k < curSlots.size(); ++k) {
    curSlotColliders[k] = Ref<engine::Collider>(curSlots[k] ? curSlots[k]->GetComponent<engine::Collider>() : nullptr);
    curSlotData[k] =
        Ref<Tumblebout::ItemSlotData>(curSlots[k] ? curSlots[k]->GetComponent<Tumblebout::ItemSlotData>() : nullptr);
  }
  LoadEquipment();
  // A data update runs LoadEquipment again. That only appends keys not yet in the list, so a
  // repeated load leaves the order of the owned items alone.
  if (GameManagerApi* game = GameManagerApi::Current()) game->DataUpdateEvent().Subscribe(this, &OriginScene::OnDataUpdate);
}

void OriginScene::OnQuitScene() {
  // The time scale belongs to the whole game, so a level left in the middle of a hurried box show
  // would otherwise hand its fast clock to whatever runs next.
  EndHurry();
  if (GameManagerApi* game = GameManagerApi::Current())
    game->DataUpdateEvent().Unsubscribe(this, &OriginScene::OnDataUpdate);
  BaseScene::OnQuitScene();
}

// The signals ask for the manager when they are raised, so they reach whichever manager runs.
void OriginScene::WireLevelSignals() {
  OnLevelPassed = [] {
    if (GameManagerApi* game = GameManagerApi::Current()) game->LevelVictory();
  };
  OnLevelFailed = [] {
    if (GameManagerApi* game = GameManagerApi::Current()) game->LevelFailed();
  };
  OnLevelStarted = [] {
    if (GameManagerApi* game = GameManagerApi::Current()) game->LevelStarted();
  };
}

std::array<Vector3, 3> OriginScene::GetBoxLocation() const {
  std::array<Vector3, 3> positions{};
  for (size_t i = 0; i < positions.size() && i < boxes.size(); ++i)
    if (boxes[i]) positions[i] = boxes[i]->LocalPosition();
  return positions;
}

// Shuffles by drawing boxes without replacement. From A, B, C the draws 2, 0, 0 take C, then A,
// then B, so `boxes` becomes C, A, B and pack 0 lies in C on the left. Entry i of `boxes` thus
// still belongs to entry i of `itemList`, `itemStrList`, `itemLocalRefList` and `costList`, which
// SelectBlindBox relies on.
void OriginScene::DealBoxes() {
  // Checked before anything is moved, so a level with wrong counts keeps its boxes and packs as
  // they were placed.
  if (boxes.size() != kBoxCount || itemList.size() < kBoxCount) {
    MyLogger::LogError("OriginScene==>" + GameObject().Name() + " needs 3 boxes and 3 packs, has " +
                       std::to_string(boxes.size()) + " and " + std::to_string(itemList.size()));
    return;
  }
  // Read while `boxes` is still in its old order: these are the places to fill, and the drawn
  // boxes are put into them at the end.
  const auto positions = GetBoxLocation();
  std::vector<Ref<Transform>> undealt = boxes;
  std::vector<Ref<Transform>> dealt;
  for (size_t i = 0; i < kBoxCount; ++i) {
    const int r = engine::Random::Range(0, static_cast<int>(undealt.size()));
    Ref<Transform> box = undealt[static_cast<size_t>(r)];
    undealt.erase(undealt.begin() + r);
    dealt.push_back(box);
    if (Transform* pack = itemList[i].Get(); pack && box) {
      pack->SetParent(box.Get(), true);
      // Set after the parenting, because the offset is measured from the box that now holds the
      // pack.
      pack->SetLocalPosition(packOffset);
      pack->GameObject().SetActive(true);
    }
  }
  boxes = dealt;
  // The drawn order becomes left, centre, right, with the centre box at the local origin.
  for (size_t i = 0; i < kBoxCount; ++i)
    if (boxes[i]) boxes[i]->SetLocalPosition(i == 1 ? Vector3(0.0f) : positions[i]);
}

// ---- owned keys ----

const EquipmentDataRow* OriginScene::RowOf(const std::string& key, const char* where) const {
  // Without a dataset every key counts as unknown, so callers need only the one null test.
  const EquipmentDataRow* row = dataset ? dataset->Find(key) : nullptr;
  if (!row) MyLogger::LogError("OriginScene==>no equipment row for the item key '" + key + "' " + where + "; skipped");
  return row;
}

// A save from an older game, or an edited one, may name items that no longer exist, name one
// twice or list it with the other slot's items; those are left out, so the next save does not
// write them back, and the rest of the save still counts.
static_assert(OriginScene::divideChar == Tumblebout::EquipmentData::kSavedKeySeparator);

// Works through the keys in saved order and appends the good ones. Reading "helm;sword;helm" for
// the protection slot, with sword a weapon, adds helm once and logs a warning for each of the
// other two.
void OriginScene::AppendSavedKeys(const std::string& saved, ItemSlotType slot, std::vector<std::string>& keys) {
  if (saved.empty()) return;
  for (const std::string& key : engine::text::Split(saved, divideChar)) {
    const EquipmentDataRow* row = RowOf(key, "in the saved equipment");
    if (!row) continue;
    if (row->slotType != slot) {
      MyLogger::LogWarning("OriginScene==>the saved " + engine::EnumToText(slot) + " items list '" + key + "', a " +
                           engine::EnumToText(row->slotType) + " item; dropped");
    } else if (Owns(keys, key)) {
      MyLogger::LogWarning("OriginScene==>the saved equipment names '" + key + "' twice; dropped the second");
    } else {
      keys.push_back(key);
    }
  }
}

// Only ever adds to the owned lists; a key that has gone from the saved strings stays owned until
// the level ends. Without a game manager the lists stay as they are.
void OriginScene::LoadEquipment() {
  GameManagerApi* game = GameManagerApi::Current();
  if (!game) return;
  AppendSavedKeys(game->ProtectionStr(), ItemSlotType::Protection, protectionKeys);
  AppendSavedKeys(game->WeaponStr(), ItemSlotType::Weapon, weaponKeys);
}

// ---- stages ----

void OriginScene::MoveCameraToStage2() {
  if (GamePanelApi* panel = GamePanelApi::Current()) panel->WhiteTransition(0.75f);
  Ref<OriginScene> self(this);
  Sequence::Create()
      .AppendInterval(0.3f)
      .AppendCallback([self] {
        // A missing camera or target skips only the jump; the completion below still starts the
        // protection stage.
        if (!self || !self->sceneCamera || !self->stage2Target) return;
        Transform& camera = self->sceneCamera->GetTransform();
        camera.SetPosition(self->stage2Target->Position());
        camera.SetRotation(self->stage2Target->Rotation());
      })
      .AppendInterval(0.45f)
      .SetTarget(*this)
      .OnComplete([self] {
        if (!self) return;
        // Set before the panel sets up its buttons, since IsHaveLeftPage answers false in any
        // stage but the two item stages.
        self->stage = SceneStage::ChooseProtectionStage;
        if (GamePanelApi* panel = GamePanelApi::Current()) panel->InitStage2Button();
      });
}

void OriginScene::ChangeSceneStage(int stageIndex) {
  // Stored first because InitPointerAndItemTab picks its key list through PageKeys, which reads
  // `stage`.
  stage = stageIndex;
  if (stageIndex == SceneStage::ChooseWeaponStage) {
    // The pointer still stands on the protection page last looked at, which may lie past the end
    // of the weapon list.
    arrPointer = 0;
    InitPointerAndItemTab();
  } else if (stageIndex == SceneStage::BattleStage) {
    // The fighter is dressed after 0.75 seconds and let go after 1.5, so the equipment is on
    // before physics takes over the bodies.
    Ref<OriginScene> self(this);
    Sequence::Create()
        .AppendInterval(0.75f)
        .AppendCallback([self] {
          if (self) self->PrepareBattle();
        })
        .AppendInterval(0.75f)
        .SetTarget(*this)
        .OnComplete([self] {
          if (self) self->StartBattle();
        });
  }
}

// ---- battle ----

void OriginScene::PrepareBattle() {
  if (sceneCamera) sceneCamera->GameObject().SetActive(false);
  auto* solution = playerRagdoll ? playerRagdoll->GetComponent<Tumblebout::EquipmentSolution>() : nullptr;
  // What was equipped is read back from the stand puppet; the level itself keeps no record of the
  // choice.
  const EquipmentDataRow* weapon = puppet ? puppet->WeaponData() : nullptr;
  const EquipmentDataRow* protection = puppet ? puppet->ProtectionData() : nullptr;
  // The fight button follows any tap on a slot, an empty one too, so the battle can begin
  // before both kinds were placed; the fighter then fights undressed rather than not at all.
  if (!solution || !weapon || !protection) {
    MyLogger::LogError("OriginScene==>the player's fighter starts without its equipment");
    return;
  }
  solution->SetEquipment(*weapon, *protection);
}

// Sets up life, attack and the death callbacks before the attackers begin checking, so that a
// first deadly hit finds its handler in place.
void OriginScene::StartBattle() {
  if (enemyRigid) enemyRigid->SetKinematic(false);
  if (playerRigid) playerRigid->SetKinematic(false);
  Ref<OriginScene> self(this);
  if (playerRagdoll) {
    if (puppet && puppet->hpBar) {
      // Both parts of the bar count: a currentValue of 100 with a curDValue of 30 gives 130. It
      // becomes the original and the current life alike, so the fighter starts with a full bar.
      const float hp = puppet->hpBar->currentValue + puppet->hpBar->curDValue;
      playerRagdoll->originLife = hp;
      playerRagdoll->curHP = hp;
    }
    if (puppet && puppet->atkBar) playerRagdoll->curAtk = puppet->atkBar->curDValue + puppet->atkBar->currentValue;
    playerRagdoll->OnPuppetDead = [self] {
      if (self) self->OnPlayerDown();
    };
  }
  if (enemyRagdoll) {
    enemyRagdoll->OnPuppetDead = [self] {
      if (self) self->OnEnemyDown();
    };
    enemyRagdoll->TryOpenAutoRagdoolJump();
  }
  if (GamePanelApi* panel = GamePanelApi::Current()) panel->HideTransionPanel();
  for (const auto& attacker : attaker)
    if (attacker) attacker->isChecking = true;
  ShowLifeBars();
}

// The fighters' life bars are the fight's: a level keeps them hidden on its menu, boxes and
// item pages and shows them once the fighters are let go.
void OriginScene::ShowLifeBars() {
  // A null fighter or one without a bar is passed over, so one incomplete fighter doesn't keep the
  // other's bar hidden.
  for (Tumblebout::RagdollPuppet* fighter : {playerRagdoll.Get(), enemyRagdoll.Get()})
    if (fighter && fighter->lifeBar) fighter->lifeBar->ShowLifeBar();
}

// Only the direction of `dir` matters, the strength comes from `len`. With the default limits a
// `len` of 150 gives 15000 and is raised to 20000, 500 gives 50000, and 1200 gives 120000 and is
// cut to 100000. std::clamp requires that minForce is not above maxForce.
Vector3 OriginScene::LaunchForce(Vector3 dir, float len) const {
  // Normalizing a zero vector would divide by zero and pass invalid numbers to the physics body.
  if (glm::dot(dir, dir) <= 0.0f) return Vector3(0.0f);
  return glm::normalize(dir) * std::clamp(len * 100.0f, minForce, maxForce);
}

// A drag without direction adds no force, yet it still plays the sound and activates the limbs.
void OriginScene::ShotPlayer(Vector3 dir, float len) {
  if (forceTarget && glm::dot(dir, dir) > 0.0f) forceTarget->AddForce(LaunchForce(dir, len));
  engine::Audio::Play("fling");
  MyLogger::Log(engine::text::Format("AddForce==>{0},Force==>{1}", dir, len));
  if (playerRagdoll) playerRagdoll->ActiveAllLimb();
}

// Shared by both outcomes, so the survivor takes no further part in the fight whichever side it is
// on. A fighter without autoAttack is only made invincible.
void OriginScene::HoldWinner(Tumblebout::RagdollPuppet& winner) {
  winner.SetKeepInvincible();
  if (winner.autoAttack) {
    winner.autoAttack->ConstraintStopAttack();
    winner.autoAttack->PlayVictoryAnimation();
  }
}

void OriginScene::OnPlayerDown() {
  // The first death decides the level. If both fighters go down, the later call ends here, so
  // there is one account panel and one settled event. The flag is set before any other call, so a
  // death reported from inside those calls is ignored as well.
  if (isAccount) return;
  isAccount = true;
  if (enemyRagdoll) {
    HoldWinner(*enemyRagdoll);
    enemyRagdoll->VictoryOrDead();
  }
  if (GamePanelApi* panel = GamePanelApi::Current()) panel->ShowAccountPanel(false, 1.0f);
  if (OnBattleSettled.HasListeners()) OnBattleSettled.Raise(false);
}

// Mirror of OnPlayerDown, behind the same `isAccount` gate, reporting a win for the player.
void OriginScene::OnEnemyDown() {
  if (isAccount) return;
  isAccount = true;
  if (playerRagdoll) HoldWinner(*playerRagdoll);
  if (GamePanelApi* panel = GamePanelApi::Current()) panel->ShowAccountPanel(true, 1.0f);
  if (OnBattleSettled.HasListeners()) OnBattleSettled.Raise(true);
}

// The match is exact and case-sensitive, and other strings do nothing. Each handler is tested
// first because calling an empty std::function throws.
void OriginScene::EmiiterSignalWithString(const std::string& value) {
  if (value == "Start" && OnLevelStarted) OnLevelStarted();
  if (value == "Success" && OnLevelPassed) OnLevelPassed();
  if (value == "Fail" && OnLevelFailed) OnLevelFailed();
}

// ---- effects ----

SceneObject& OriginScene::InstantiateEquipmentEffect(Transform* root) { return CopyEffect(equipEfk, root); }

// `efk` is taken by value because the body resumes after the caller has returned; a reference
// parameter could dangle by then.
engine::Routine OriginScene::ReleaseEffect(Ref<SceneObject> efk, float delay) {
  co_await engine::WaitSeconds(delay);
  PrefabsPoolManager::Instance()->ReleaseSceneObject(efk, true);
}

// ---- the blind box ----

void OriginScene::SelectBlindBox(int index) {
  // Each list that is indexed by box is checked before anything moves. `costList` is left out on
  // purpose of the later fallback: a box without a price counts as costing 0. The negative test
  // comes first, as the casts would turn -1 into a huge index.
  if (index < 0 || static_cast<size_t>(index) >= boxes.size() || boxes.size() != kBoxCount ||
      static_cast<size_t>(index) >= itemList.size() || static_cast<size_t>(index) >= itemStrList.size() ||
      static_cast<size_t>(index) >= itemLocalRefList.size()) {
    MyLogger::LogError("OriginScene==>there is no blind box " + std::to_string(index) + " to open");
    return;
  }
  // All three boxes must exist, not just the chosen one, because the sequence also slides the
  // other two away.
  const bool allBoxes = std::all_of(boxes.begin(), boxes.end(), [](const Ref<Transform>& b) { return bool(b); });
  auto* box = allBoxes ? boxes[static_cast<size_t>(index)]->GetComponent<Tumblebout::BlindBox>() : nullptr;
  if (!box || !itemList[static_cast<size_t>(index)]) {
    MyLogger::LogError("OriginScene==>blind box " + std::to_string(index) + " has no box or no pack");
    return;
  }
  // Filled before the sequence is built, whose later callbacks read the box's `insideItems`.
  box->SetBlindBoxContent(*itemList[static_cast<size_t>(index)], itemStrList[static_cast<size_t>(index)]);
  BuildBoxSequence(index);
}

// Relies on SelectBlindBox having checked the index, the three boxes and the pack, and
// dereferences them directly. With the default durations the steps take 1 + 1 + 1 + 0.25 + 1 + 1 +
// 2 = 7.25 seconds, or about 1.8 when hurried from the start.
void OriginScene::BuildBoxSequence(int index) {
  const size_t chosenAt = static_cast<size_t>(index);
  Transform& chosen = *boxes[chosenAt];
  Transform& pack = *itemList[chosenAt];
  Transform* layout = itemLocalRefList[chosenAt].Get();
  // World positions are read now, while box 1 still stands in the middle. That is also why the
  // branch for index 1 has only two moves. A missing exit point falls back to the centre.
  const Vector3 centre = boxes[1]->Position();
  const Vector3 left = leftOutPos ? leftOutPos->Position() : centre;
  const Vector3 right = rightOutPos ? rightOutPos->Position() : centre;
  Ref<OriginScene> self(this);
  Ref<Tumblebout::BlindBox> box(chosen.GameObject().GetComponent<Tumblebout::BlindBox>());
  Transform* camera = sceneCamera ? &sceneCamera->GetTransform() : nullptr;
  // Captures the raw `this`, which is fine as it is called only while building; the callbacks that
  // run later capture `self` instead.
  auto move = [this](size_t i, const Vector3& to) { return engine::tween::MoveTo(*boxes[i], to, outDuration); };

  Sequence seq = Sequence::Create().SetTarget(*this);
  // 1. Clear the stage: the others slide out, the chosen box comes to the centre.
  if (index == 0)
    seq.Append(move(1, right)).Join(move(2, right)).Join(move(0, centre));
  else if (index == 1)
    seq.Append(move(2, right)).Join(move(0, left));
  else
    seq.Append(move(1, left)).Join(move(0, left)).Join(move(2, centre));
  // 2. Lift the box into view, rattling.
  seq.AppendCallback([] { engine::Audio::Play("box_shake"); });
  seq.Append(engine::tween::LocalMoveTo(chosen, {0.0f, 6.0f, 0.0f}, outDuration));
  if (camera) seq.Join(engine::tween::LocalMoveTo(*camera, {0.0f, 4.0f, -0.25f}, outDuration));
  // 3-5. Open it, wait, turn it over.
  seq.AppendCallback([self, box] {
    if (box) box->OpenBlindBox();
    if (self && self->openBoxEfk) self->openBoxEfk->Play();
  });
  seq.AppendInterval(1.0f);
  seq.Append(engine::tween::RotateTo(chosen, Vector3(-90.0f, 0.0f, 0.0f), rotateBoxDuration));
  // 6. The pack leaves the box, keeping where it is.
  Ref<Transform> packRef(&pack);
  Ref<Transform> chosenRef(&chosen);
  // Has to happen between the opening and the empty box's exit: a pack still parented to the box
  // would be carried off with it.
  seq.AppendCallback([packRef, chosenRef] {
    if (packRef && chosenRef) packRef->SetParent(chosenRef->Parent(), true);
  });
  // 7. The items come out and spread to their layout; the camera backs off to watch.
  seq.Append(engine::tween::ScaleTo(pack, Vector3(1.0f), boxItemTransitionDuration));
  // By now the pack hangs under the box's own parent, so this local target is measured from there
  // and not from the turned box.
  seq.Join(engine::tween::LocalMoveTo(pack, {0.0f, 2.0f, 0.0f}, boxItemTransitionDuration));
  if (camera) {
    seq.Join(engine::tween::LocalMoveTo(*camera, {0.0f, 5.35f, -2.0f}, boxItemTransitionDuration));
    seq.Join(engine::tween::RotateTo(*camera, Vector3(-45.0f, 180.0f, 0.0f), boxItemTransitionDuration));
  }
  // Pairs items and spots by child index and stops at the shorter side: with four items and three
  // spots the fourth gets no tween of its own. A null layout skips the spreading altogether.
  for (size_t j = 0; layout && j < pack.ChildCount() && j < layout->ChildCount(); ++j) {
    Transform& item = *pack.Child(j);
    const Transform& spot = *layout->Child(j);
    seq.Join(engine::tween::LocalMoveTo(item, spot.LocalPosition(), boxItemTransitionDuration));
    seq.Join(engine::tween::RotateTo(item, spot.Rotation(), boxItemTransitionDuration));
  }
  // 8. The empty box leaves to the right, turning over.
  seq.Append(engine::tween::MoveTo(chosen, right, outDuration));
  seq.Join(engine::tween::RotateTo(chosen, Vector3(-90.0f, 0.0f, -180.0f), 2.0f * rotateBoxDuration));
  // 9-10. Show what the box held.
  const float price = chosenAt < costList.size() ? costList[chosenAt] : 0.0f;
  // The price is copied in at build time, whereas the items are read from the box when the
  // callback runs.
  seq.AppendCallback([self, box, price] {
    if (!self || !box) return;
    engine::Audio::Play("reveal");
    self->RevealBoxItems(box->insideItems, price);
  });
  seq.AppendInterval(blindBoxStay);
  // 11. Keep the new items and move on to the protection stage.
  seq.OnComplete([self, box] {
    // Comes before the items are taken in, so the camera transition that follows runs at normal
    // pace.
    if (self) self->EndHurry();
    if (self && box) self->TakeInBoxItems(box->insideItems);
  });
  // Kept so that IsShowingBox can ask whether the show is still running.
  boxShow_ = seq;
}

bool OriginScene::IsShowingBox() const { return engine::Tween(boxShow_).IsPlaying(); }

// The whole game's clock runs faster rather than the show's tweens alone: the box's flaps,
// its effect and the waits between steps are all on it, and nothing else moves meanwhile.
void OriginScene::HurryBoxShow() {
  // A second tap changes nothing, and a tap outside the show leaves the clock alone.
  if (hurried_ || !IsShowingBox()) return;
  hurried_ = true;
  engine::Time::SetTimeScale(kHurriedSpeed);
}

void OriginScene::EndHurry() {
  if (!hurried_) return;
  hurried_ = false;
  // Resets the clock only if it still has the speed set by the hurry; a scale that something else
  // has set in the meantime is left in place.
  if (engine::Time::TimeScale() == kHurriedSpeed) engine::Time::SetTimeScale(1.0f);
}

// Must run before TakeInBoxItems, which adds the keys to the owned lists; afterwards every item
// would look like a repeat. Keys without a row are logged and don't count towards the split.
void OriginScene::RevealBoxItems(const std::vector<std::string>& items, float price) {
  std::vector<EquipmentDataRow> rows;
  for (const std::string& key : items)
    if (const EquipmentDataRow* row = RowOf(key, "in the blind box")) rows.push_back(*row);
  std::vector<int> refunds;
  int paid = 0;
  // A price of 300 over three known items makes a share of 100 each, and with the default
  // repeatRefundShare an owned one pays back 50. A negative price counts as 0, and then a repeat
  // still pays the minimum of 1.
  const float share = rows.empty() ? 0.0f : std::max(0.0f, price) / static_cast<float>(rows.size());
  for (const auto& row : rows) {
    const bool owned = Owns(weaponKeys, row.itemKey) || Owns(protectionKeys, row.itemKey);
    const int refund = owned ? std::max(1, static_cast<int>(std::lround(share * repeatRefundShare))) : 0;
    // Goes in for new items too, as 0, so that entry i of `refunds` always belongs to row i.
    refunds.push_back(refund);
    paid += refund;
  }
  if (GamePanelApi* panel = GamePanelApi::Current()) {
    panel->LoadEquipmentPanelData(rows);
    panel->MarkEquipmentPanelData(refunds);
  }
  // Paid as one sum, and also when there is no panel to show it.
  if (paid > 0)
    if (GameManagerApi* game = GameManagerApi::Current()) game->GoldRefund(paid);
}

// The new keys have to be in the lists before the pages are built and the lists saved, and
// `newKeys` before the badges are set.
void OriginScene::TakeInBoxItems(const std::vector<std::string>& items) {
  if (GamePanelApi* panel = GamePanelApi::Current()) panel->CloseEquipmentPanel();
  for (const std::string& key : items) {
    // Unknown keys were reported when the box was shown.
    const EquipmentDataRow* row = dataset ? dataset->Find(key) : nullptr;
    // A key that the box names twice is caught here too, since its first pass has already put it
    // into a list.
    if (!row || Owns(weaponKeys, key) || Owns(protectionKeys, key)) continue;
    if (row->slotType == ItemSlotType::Protection) protectionKeys.push_back(key);
    if (row->slotType == ItemSlotType::Weapon) weaponKeys.push_back(key);
    if (row->slotType == ItemSlotType::Protection || row->slotType == ItemSlotType::Weapon) newKeys.push_back(key);
  }
  arrPointer = 0;
  // `stage` is not yet the protection stage here, but PageKeys returns the protection keys in any
  // stage other than the weapon one, so the right page is ready before the camera arrives.
  InitPointerAndItemTab();
  if (GameManagerApi* game = GameManagerApi::Current()) game->GameManagerSaveEquipment(weaponKeys, protectionKeys);
  MoveCameraToStage2();
}

// ---- item pages ----

const std::vector<std::string>& OriginScene::PageKeys() const {
  return stage == SceneStage::ChooseWeaponStage ? weaponKeys : protectionKeys;
}

// Also clears the entries, because SlideMatStage takes a pair of null entries to mean that the
// page hasn't been built.
void OriginScene::DropObjects(Slots& items) {
  for (auto& item : items) {
    if (item) {
      // Hides the model at once, whenever the destruction itself takes effect.
      item->GameObject().SetActive(false);
      engine::Destroy(item->GameObject());
    }
    item = nullptr;
  }
}

// Overwrites `into` without destroying what it held, so the caller must first drop those objects
// or hand them on. With five keys and `first` 4, slot 0 gets key 4 and slot 1 stays null.
void OriginScene::BuildPageObjects(const Slots& slots, int first, Slots& into) {
  const auto& keys = PageKeys();
  for (size_t k = 0; k < slots.size(); ++k) {
    into[k] = nullptr;
    const size_t at = static_cast<size_t>(first) + k;
    // A negative `first` needs its own test: cast to size_t, -1 plus a `k` of 1 wraps round to 0
    // and would show the first key.
    if (first < 0 || at >= keys.size() || !slots[k]) continue;
    const EquipmentDataRow* row = dataset ? dataset->Find(keys[at]) : nullptr;
    if (!row || !row->stageModel) continue;
    SceneObject& model = engine::Instantiate(*row->stageModel, &slots[k]->GameObject());
    model.GetTransform().SetLocalPosition(Vector3(0.0f));
    into[k] = Ref<Transform>(&model.GetTransform());
  }
}

// A page past the end of the list shows an empty slot (an empty row), which a tap reports.
void OriginScene::SetSlotData(int first) {
  const auto& keys = PageKeys();
  for (size_t k = 0; k < curSlotData.size(); ++k) {
    if (!curSlotData[k]) continue;
    const size_t at = static_cast<size_t>(first) + k;
    const EquipmentDataRow* row = at < keys.size() && dataset ? dataset->Find(keys[at]) : nullptr;
    // The slot gets its own copy of the row, and an empty row clears whatever the previous page
    // left there.
    curSlotData[k]->equipment = row ? *row : EquipmentDataRow{};
    if (k < newMarks.size() && newMarks[k]) newMarks[k]->SetActive(row && Owns(newKeys, row->itemKey));
  }
}

// The page before the first has no objects: pages left over from the other stage go too.
void OriginScene::InitPointerAndItemTab() {
  DropObjects(curItems);
  DropObjects(nextItems);
  DropObjects(prevItems);
  BuildPageObjects(curSlots, arrPointer, curItems);
  SetSlotData(arrPointer);
  if (PageKeys().size() > static_cast<size_t>(arrPointer) + 2) BuildPageObjects(nextSlots, arrPointer + 2, nextItems);
}

// Holds on each page that has one after it: with five keys it is true at pointer 0 and 2 and false
// at 4.
bool OriginScene::IsHaveLeftPage() const {
  if (stage != SceneStage::ChooseProtectionStage && stage != SceneStage::ChooseWeaponStage) return false;
  // A page follows the current one; on the first page this is "more than two keys".
  return static_cast<int>(PageKeys().size()) > arrPointer + 2;
}

bool OriginScene::IsHaveRightPage() const { return arrPointer != 0; }

// Switched off during a slide, when the slots still carry the old page's data and a tap would pick
// an item that is moving away.
void OriginScene::SetColliders(bool enabled) {
  for (const auto& collider : curSlotColliders)
    if (collider) collider->SetEnabled(enabled);
}

// Models are built as children of a slot; under the level they keep their world position and no
// longer depend on the slot they came from.
void OriginScene::ReparentToLevel(const Slots& items) {
  for (const auto& item : items)
    if (item) item->SetParent(&GetTransform(), true);
}

// Every page has objects: the one sliding in is built now if it was not built ahead, the one
// two pages away is dropped, and the page beyond the new one is built ahead.
void OriginScene::SlideMatStage(bool isNext) {
  const int count = static_cast<int>(PageKeys().size());
  if (isNext) {
    MyLogger::Log("Slide To next Page");
    // Leaves before the colliders are switched off; only the end of a slide switches them on
    // again, and none would start.
    if (arrPointer >= count - 2) return;
    SetColliders(false);
    if (!nextItems[0] && !nextItems[1]) BuildPageObjects(nextSlots, arrPointer + 2, nextItems);
    ReparentToLevel(nextItems);
    ReparentToLevel(curItems);
    // The old page must go before the next line overwrites its references, or its models would
    // stay in the scene with nothing left to remove them.
    DropObjects(prevItems);
    prevItems = curItems;
    curItems = nextItems;
    // The models now belong to `curItems`. Leaving them here as well would let a later drop of
    // `nextItems` destroy the page on show.
    nextItems = {};
    arrPointer += 2;
    if (count > arrPointer + 2) BuildPageObjects(nextSlots, arrPointer + 2, nextItems);
  } else {
    MyLogger::Log("Slide To prev Page");
    if (arrPointer < 1) return;
    SetColliders(false);
    if (!prevItems[0] && !prevItems[1]) BuildPageObjects(prevSlots, arrPointer - 2, prevItems);
    ReparentToLevel(prevItems);
    ReparentToLevel(curItems);
    DropObjects(nextItems);
    nextItems = curItems;
    curItems = prevItems;
    prevItems = {};
    arrPointer -= 2;
    // Only a pointer of 2 or more has a page before it; the first page leaves `prevItems` empty.
    if (arrPointer >= 2) BuildPageObjects(prevSlots, arrPointer - 2, prevItems);
  }
  StartSlide(isNext);
}

void OriginScene::StartSlide(bool isNext) {
  // Stops a slide still under way, so two sequences don't pull the same models to different
  // places.
  slideSeq.Kill();
  Sequence seq = Sequence::Create().SetTarget(*this);
  // Everything is joined, so both pages travel together; an empty entry or a missing slot is
  // skipped.
  auto slide = [&](const Slots& items, const Slots& to) {
    for (size_t k = 0; k < items.size(); ++k)
      if (items[k] && to[k]) seq.Join(engine::tween::MoveTo(*items[k], to[k]->Position(), slideDuration));
  };
  slide(curItems, curSlots);
  // The arrays have already been swapped, so after a step forward the page that is leaving is
  // found in `prevItems`.
  slide(isNext ? prevItems : nextItems, isNext ? prevSlots : nextSlots);
  Ref<OriginScene> self(this);
  seq.OnComplete([self] {
    if (!self) return;
    // Uses the pointer as it stands on arrival, and fills the slots before the colliders come
    // back, so a tap gets the item it sees.
    self->SetSlotData(self->arrPointer);
    self->SetColliders(true);
  });
  slideSeq = seq;
}

void OriginScene::EquipedItems(Tumblebout::ItemSlotData& data) {
  MyLogger::Log("Equiped Items ===>" + data.GameObject().Name());
  if (data.IsEmpty()) {
    MyLogger::Log("空的装备槽位");
    return;
  }
  // The slot may show another item before the flight lands; the flight keeps its own row.
  const EquipmentDataRow row = data.equipment;
  // The puppet takes the row before the flight starts and returns the place to fly to; a null
  // target ends the attempt with neither flight nor effect.
  Transform* target = puppet ? puppet->SetEquipment(row) : nullptr;
  if (!target) return;
  Ref<OriginScene> self(this);
  auto landed = [self, row] {
    if (self) self->OnEquipmentLanded(row);
  };
  // Without an animation or a model there is nothing to fly, so the landing step runs straight
  // away and the item still shows on the puppet.
  if (!equipmentAnim || !row.stageModel) {
    landed();
    return;
  }
  equipmentAnim->PlayerEquipmentAnimation(*row.stageModel, data.GetTransform(), *target, landed,
                                          static_cast<int>(row.slotType));
}

void OriginScene::OnEquipmentLanded(const EquipmentDataRow& row) {
  // The puppet may have been destroyed during the flight.
  if (!puppet) return;
  engine::Audio::Play("equip");
  puppet->ShowTempraryEquipment();
  const Vector3 at = puppet->GetAttachedRoot(row.attachedLimb)->Position() + Vector3(0.0f, 0.0f, 0.2f);
  // Placed before it wakes, so its burst starts on the limb rather than where it was idle.
  Ref<SceneObject> effect = PrefabsPoolManager::Instance()->GetPrefab(equipEfk, at, nullptr);
  if (!effect) return;
  // The effect goes back to the pool after one second of game time, so it can be used for the next
  // item.
  StartRoutine(ReleaseEffect(effect, 1.0f));
}

}  // namespace Scripts::KestGameKit::Scene
