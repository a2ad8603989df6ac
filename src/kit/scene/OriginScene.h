#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "kit/fight/AutoMeleeAttack.h"
#include "kit/fight/EquipmentAnimation.h"
#include "kit/fight/EquipmentData.h"
#include "kit/fight/EquipmentPuppet.h"
#include "kit/fight/ItemSlotData.h"
#include "kit/fight/RagdollPuppet.h"
#include "kit/scene/BaseScene.h"

namespace Scripts::KestGameKit::Scene {

/// The level. It walks through the four stages: the player buys and opens one of three blind
/// boxes, pages through the owned protection items and equips one on the stand puppet, does
/// the same for a weapon, and fights. The game page turns the player's input into calls of
/// this class; the level reports the result through the game manager.
class OriginScene final : public BaseScene {
  ENGINE_COMPONENT(OriginScene)

public:
  using LevelEventHandler = std::function<void()>;
  using Slots = std::array<engine::Ref<engine::Transform>, 2>;

  /// Every level registers under this one key.
  static constexpr const char* sceneKey = "originScene";
  static constexpr char divideChar = ';';

  /// Camera of stages 0 to 2; switched off when the battle begins.
  engine::Ref<engine::Camera> sceneCamera;
  /// Camera pose of the item stages.
  engine::Ref<engine::Transform> stage2Target;
  /// The three blind boxes, left to right; dealt anew at entry.
  std::vector<engine::Ref<engine::Transform>> boxes;
  engine::Ref<engine::Transform> leftOutPos;
  engine::Ref<engine::Transform> rightOutPos;
  /// Gold cost of box i.
  std::vector<float> costList;
  /// Contents of pack i: item keys joined by ";".
  std::vector<std::string> itemStrList;
  /// Item pack roots; pack i goes into box i at entry.
  std::vector<engine::Ref<engine::Transform>> itemList;
  /// Child j of reference i is where child j of pack i flies to.
  std::vector<engine::Ref<engine::Transform>> itemLocalRefList;
  engine::Ref<engine::ParticleSystem> openBoxEfk;
  Slots curSlots;
  Slots nextSlots;
  Slots prevSlots;
  engine::Ref<Tumblebout::EquipmentPuppet> puppet;
  /// The equip effect template, pooled.
  engine::Ref<engine::SceneObject> equipEfk;
  std::shared_ptr<Tumblebout::EquipmentData> dataset;
  engine::Ref<Tumblebout::EquipmentAnimation> equipmentAnim;
  /// Body of the player's ragdoll that the launch pushes.
  engine::Ref<engine::RigidBody> forceTarget;
  engine::Ref<engine::LineRenderer> aimLine;
  std::array<engine::Ref<Tumblebout::AutoMeleeAttack>, 2> attaker;
  engine::Ref<Tumblebout::RagdollPuppet> playerRagdoll;
  engine::Ref<Tumblebout::RagdollPuppet> enemyRagdoll;
  /// Kinematic until the battle begins.
  engine::Ref<engine::RigidBody> playerRigid;
  engine::Ref<engine::RigidBody> enemyRigid;
  Slots curItems;
  Slots nextItems;
  Slots prevItems;
  std::array<engine::Ref<engine::Collider>, 2> curSlotColliders;
  std::array<engine::Ref<Tumblebout::ItemSlotData>, 2> curSlotData;
  /// Index of the current page's first key; moves in steps of 2.
  int arrPointer = 0;
  /// Owned keys, in order of acquisition, without repeats across both lists.
  std::vector<std::string> protectionKeys;
  std::vector<std::string> weaponKeys;
  LevelEventHandler OnLevelPassed;
  LevelEventHandler OnLevelFailed;
  LevelEventHandler OnLevelPaused;
  LevelEventHandler OnLevelStarted;
  /// Raised once per level when the first fighter goes down, after the survivor is held and
  /// the result hand-over is asked for: true when the player's fighter won.
  engine::Event<bool> OnBattleSettled;
  /// Local position of a pack inside its box.
  engine::Vector3 packOffset{0.0f, 0.5f, 0.0f};
  int stage = 0;
  /// The gold that winning this level pays; 0 leaves the victory page's own amount. Levels
  /// later in the curve pay more, as their boxes cost more.
  int victoryGold = 0;
  float outDuration = 1.0f;
  float rotateBoxDuration = 0.25f;
  float boxItemTransitionDuration = 1.0f;
  float blindBoxStay = 2.0f;
  /// What a box pays back for an item the player already owns: this share of the item's part
  /// of the box's price (the price over the items in the box), at least 1 gold. A repeat is
  /// worth something, but less than an item bought new.
  float repeatRefundShare = 0.5f;
  /// A NEW badge per current slot, shown while the slot holds an item this level's box gave.
  std::vector<engine::Ref<engine::SceneObject>> newMarks;
  /// The keys this level's box added to the owned lists, in its order.
  std::vector<std::string> newKeys;
  bool isAccount = false;
  float slideDuration = 0.5f;
  engine::Sequence slideSeq;
  float minForce = 20000.0f;
  float maxForce = 100000.0f;

  void Reflect(engine::FieldVisitor& v) override;

  std::string SceneKey() const override { return sceneKey; }
  int Stage() const { return stage; }
  /// Whether the chosen box is being shown (from the pick until its items are taken in).
  bool IsShowingBox() const;
  /// A tap during the box show: the rest of it plays at `kHurriedSpeed` times its pace, the
  /// same steps sooner. The pace comes back when the show ends or the level is left.
  void HurryBoxShow();
  static constexpr float kHurriedSpeed = 4.0f;

  /// Sets the level up: deals the packs into the shuffled boxes, loads the owned keys and
  /// listens for the saved keys of a later run.
  void OnEnterScene() override;
  /// A quit level no longer hears about saved keys.
  void OnQuitScene() override;

  void ChangeSceneStage(int stageIndex);
  /// White flash, then the camera jumps to the item stages and the protection stage begins.
  void MoveCameraToStage2();
  /// Pushes the player's ragdoll along `dir` (screen pixels) with 100 per pixel of `len`,
  /// clamped to [minForce, maxForce], and arms its limbs.
  void ShotPlayer(engine::Vector3 dir, float len);
  /// The force ShotPlayer applies for a drag of `dir` and `len`: what a preview of the launch
  /// must use to show where it goes. Zero for a drag with no direction.
  engine::Vector3 LaunchForce(engine::Vector3 dir, float len) const;
  /// "Start", "Success" and "Fail" raise the level's started, passed and failed signals.
  void EmiiterSignalWithString(const std::string& value);
  void SceneStart() {}
  void SceneSuccess() {}
  void SceneFail() {}
  /// The pool's create function of the equip effect: a copy of `equipEfk` under `root`.
  engine::SceneObject& InstantiateEquipmentEffect(engine::Transform* root);
  /// Waits `delay` seconds of game time, then gives the effect back to the pool.
  engine::Routine ReleaseEffect(engine::Ref<engine::SceneObject> efk, float delay);

  /// The local positions of the three boxes in list order.
  std::array<engine::Vector3, 3> GetBoxLocation() const;
  /// Opens box `index` (0..2, in `boxes` order) in one long sequence, adds its new keys to
  /// the owned ones, saves them and moves on to the protection stage.
  void SelectBlindBox(int index);
  /// True on the first page of an item stage whose list holds more than one page.
  bool IsHaveLeftPage() const;
  /// True past the first page.
  bool IsHaveRightPage() const;
  /// Slides to the next or the previous page of the stage's items.
  void SlideMatStage(bool isNext);
  /// Equips the tapped slot's item on the stand puppet with a flight from the slot.
  void EquipedItems(Tumblebout::ItemSlotData& data);

private:
  void EndHurry();
  engine::Sequence boxShow_;
  bool hurried_ = false;
  void WireLevelSignals();
  void DealBoxes();
  void LoadEquipment();
  void OnDataUpdate(int) { LoadEquipment(); }
  /// Adds the keys of a saved string that have a row; a key without one is logged and skipped.
  void AppendSavedKeys(const std::string& saved, Tumblebout::ItemSlotType slot, std::vector<std::string>& keys);
  /// The row of `key`, or null (logged with `where`) when the data has none.
  const Tumblebout::EquipmentDataRow* RowOf(const std::string& key, const char* where) const;

  void BuildBoxSequence(int index);
  void TakeInBoxItems(const std::vector<std::string>& items);
  /// Shows the box's items on the reveal strip, each marked new or paid back as a repeat,
  /// and pays the repeats' gold.
  void RevealBoxItems(const std::vector<std::string>& items, float price);

  const std::vector<std::string>& PageKeys() const;
  void InitPointerAndItemTab();
  /// Makes the models of page `first` under `slots`; a slot past the end of the list stays empty.
  void BuildPageObjects(const Slots& slots, int first, Slots& into);
  void SetSlotData(int first);
  static void DropObjects(Slots& items);
  void SetColliders(bool enabled);
  void ReparentToLevel(const Slots& items);
  void StartSlide(bool isNext);

  void PrepareBattle();
  void StartBattle();
  void ShowLifeBars();
  void OnPlayerDown();
  void OnEnemyDown();
  void HoldWinner(Tumblebout::RagdollPuppet& winner);
  void OnEquipmentLanded(const Tumblebout::EquipmentDataRow& row);
};

}  // namespace Scripts::KestGameKit::Scene
