#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"

namespace Scripts::KestGameKit::OPhysics {

/// One block of the rolling puzzle: a box resting on the ground plane (world y = 0) that tips
/// over one of its bottom edges by a quarter turn in its own direction. A translucent copy, the
/// next-step shadow, stands where the next roll will land. A roll that bumps into another block
/// overlapping that landing spot is played back to its start. Each block counts its net rolls
/// against a target; the block manager keeps the undo stack and the win check.
///
/// Needs a mesh, a renderer and a rigid body on its object, reference points (`refVertices`)
/// of which exactly four lie on the ground in every resting pose, and a block manager that
/// exists before the block's first frame.
class BlockRoller final : public engine::Behaviour {
  ENGINE_COMPONENT(BlockRoller)

public:
  enum class RotateDir : int32_t { Up = 0, Right = 1, Down = 2, Left = 3 };
  friend const engine::EnumTable& EngineEnumTable(RotateDir*) {
    using enum RotateDir;
    static const engine::EnumTable table =
        engine::MakeEnumTable<RotateDir>("RotateDir", "Up, Right, Down, Left", {Up, Right, Down, Left});
    return table;
  }
  using BlockRollerDelegate = engine::Event<>;

  /// The authoring step makes its vertex points but does not keep them in `refVertices`.
  bool isEditorMode = false;
  bool isShowShadow = true;
  /// Seconds of a forward roll.
  float rotation_duration = 0.5f;
  /// Direction of this block's rolls; flipped for the length of an undo roll.
  RotateDir dir = RotateDir::Up;
  /// Points at the midpoints of the block's edges; they move with the block.
  std::vector<engine::Ref<engine::Transform>> refVertices;
  engine::Ref<engine::MeshFilter> meshFilter;
  engine::Ref<engine::MeshRenderer> meshRenderer;
  engine::Ref<engine::MeshRenderer> shadow_meshRenderer;
  engine::Ref<engine::RigidBody> rb;
  /// Ground points of the last query: smallest z, smallest x, largest z, largest x.
  std::array<engine::Vector3, 4> result{};
  /// The vertex points found on the ground by the last query, in found order.
  std::array<engine::Ref<engine::Transform>, 4> record{};
  /// The block's parent at initialisation; it goes back there after every roll.
  engine::Ref<engine::Transform> recordRoot;
  /// World box of the block at initialisation.
  engine::Bounds bounds;
  /// World box of the next-step shadow: where the next roll lands.
  engine::Bounds shadow_bounds;
  std::array<engine::Vector3, 4> drawHelper{};
  engine::Ref<engine::Transform> tempParent;
  engine::Ref<engine::Transform> shadows;
  /// Pivot point and turn of the next roll.
  engine::Vector3 nextPos{0.0f};
  engine::Quaternion nextRotate = engine::IdentityRotation();
  /// Pose of the block when the current roll started.
  engine::Vector3 currentPos{0.0f};
  engine::Quaternion currentRotate = engine::IdentityRotation();
  bool isInit = false;
  /// A roll, forward or undo, is in progress.
  bool isRotate = false;
  BlockRollerDelegate OnHitWhenRotating;
  BlockRollerDelegate OnHitWhenStay;
  /// Raised after a forward roll and after an undo roll have finished.
  BlockRollerDelegate OnRotateFinshed;
  /// Net forward rolls at which the block stands right.
  int targetRotateCount = 0;
  /// Net forward rolls made, never below 0.
  int currentRotateCount = 0;
  bool isRotateRightPosition = false;
  /// Edge midpoints (mesh-local) already given a vertex point; exact keys.
  std::map<std::array<float, 3>, bool> m_Vertices;
  engine::Tween currentTween;
  /// Roll axis and sign of the quarter turn per direction.
  std::array<engine::Vector3, 4> axis{engine::Vector3(1, 0, 0), engine::Vector3(0, 0, 1), engine::Vector3(-1, 0, 0),
                                      engine::Vector3(0, 0, -1)};
  std::array<int, 4> sign{-1, 1, -1, 1};
  /// Blocks already judged as grazed during the current roll, by instance id.
  std::map<int, bool> ignoreDict;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnDestroy() override;
  void OnCollisionBegin(const engine::Collision& collision) override;

  /// The shared pivot; every read first runs the manager's pending finishing steps.
  engine::Transform* TemporaryParent();
  /// The next-step shadow, made on first need.
  engine::Transform* NextStepShadow();

  /// Starts a forward roll; nothing while a roll is in progress or without the manager's pivot.
  void Rotate();
  /// Starts the undo of this block's last forward roll; nothing while a roll is in progress or
  /// without the manager's pivot.
  void BackToLastRotate();
  /// Works out the next pivot and turn and moves the next-step shadow onto the landing spot.
  void CalculateNextRotate();
  /// The four ground points ordered smallest z, smallest x, largest z, largest x.
  std::array<engine::Vector3, 4> GetFaceGroundVertices();
  engine::Transform* CreateShadow();
  void SetShadowActive(bool value);
  /// Authoring: makes a vertex point at the midpoint of every axis-parallel mesh edge.
  void DrawVertices();
  /// Whether the two points differ in at most one coordinate (exact comparison).
  static bool Vector3MatchLine(const engine::Vector3& pos1, const engine::Vector3& pos2);
  /// A new vertex point at the midpoint of p1 and p2, or null when that midpoint has one.
  engine::Transform* CreateMiddelPointInstance(const engine::Vector3& p1, const engine::Vector3& p2, int index);

  /// How much two boxes overlap: the volume they share, the product of the overlap depths
  /// along the axes. 0 when they are apart or only touch (a depth within 1e-4 of zero on any
  /// axis), whatever their size; two boxes that share a full unit volume give 1.
  static float CheckBoundsIntersectValue(const engine::Bounds& bd1, const engine::Bounds& bd2);
  static RotateDir FlipAxis(RotateDir d);

private:
  void Init();
  bool HasPivot() const;
  void StartRotate();
  void TurnAboutGroundPoint(const std::array<engine::Vector3, 4>& ground, float seconds);
  void FinishForwardRoll();
  void FinishUndoRoll();
  void DoneRotate() { DoneRotate(false); }
  void DoneRotate(bool isRewind);
  void BlockedBy(engine::SceneObject& other);
  void FinishRewind();
  void PlayHitAnimation(engine::SceneObject& other);
  void HideShadowForUndo();
  void ShowShadowAfterUndo();
  int DirIndex() const { return static_cast<int>(dir); }

  // Set while an undo roll runs, so a rewind after a block can put the undo back.
  bool undoRolling_ = false;
};

}  // namespace Scripts::KestGameKit::OPhysics
