#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "kit/manager/BlockManager.h"
#include "kit/puzzle/BlockRoller.h"
#include "kit/ui/ClickCheckPanel.h"

namespace puzzletest {

using Scripts::KestGameKit::Manager::BlockManager;
using Scripts::KestGameKit::OPhysics::BlockRoller;
using Scripts::KestGameKit::UI::Panel::ClickCheckPanel;
using RotateDir = BlockRoller::RotateDir;
using engine::Vector3;

/// A puzzle made in code: a block manager with its pivot and shadow material, the click panel
/// with its undo button, and blocks built the way the editor builds them (their reference
/// points made by the authoring step) under one parent.
class PuzzleFixture : public testing::Test {
protected:
  PuzzleFixture() {
    manager.temporaryParent = &pivot;
    manager.shadowMat = engine::Material::Create("Transparent");
    panel.withDrawBtn = &undoObject.AddComponent<engine::Button>();
    panel.isCanHitRay = true;
  }

  /// A box of `size` (unit cube by default) standing on the ground with its centre over (x, z);
  /// its collider is `colliderScale` of the box.
  BlockRoller& Block(const std::string& name, float x, float z, RotateDir dir, int target = 1,
                     Vector3 size = Vector3(1.0f), float colliderScale = 0.96f) {
    auto& object = rt.CreateObject(name, &board);
    object.SetTag("RollerBlock");
    object.GetTransform().SetPosition(Vector3(x, size.y / 2, z));
    auto mesh = std::make_shared<engine::Mesh>(*engine::Mesh::Box());
    std::vector<Vector3> vertices = mesh->Vertices();
    for (auto& v : vertices) v *= size;
    mesh->SetVertices(vertices);
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>();
    // Smaller than the block by default, as in the shipped levels: only a roll into an occupied
    // spot touches.
    object.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size * colliderScale});
    object.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.isKinematic = true, .useGravity = false});
    auto& block = object.AddComponent<BlockRoller>();
    block.dir = dir;
    block.targetRotateCount = target;
    block.DrawVertices();
    return block;
  }

  /// Steps until no block rolls (at most five seconds).
  void Settle() {
    rt.Step();
    for (int i = 0; i < 300 && AnyRolling(); ++i) rt.Step();
    ASSERT_FALSE(AnyRolling()) << "a roll did not end";
  }
  bool AnyRolling() const {
    for (auto* block : board.GetComponentsInChildren<BlockRoller>(true))
      if (block->isRotate) return true;
    for (auto* block : pivot.GetComponentsInChildren<BlockRoller>(true))
      if (block->isRotate) return true;
    return false;
  }

  engine::Runtime rt;
  engine::SceneObject& managerObject = rt.CreateObject("Manager");
  BlockManager& manager = managerObject.AddComponent<BlockManager>();
  engine::SceneObject& pivot = rt.CreateObject("Pivot");
  engine::SceneObject& panelObject = rt.CreateObject("ClickCheckPanel");
  ClickCheckPanel& panel = panelObject.AddComponent<ClickCheckPanel>();
  engine::SceneObject& undoObject = rt.CreateObject("Undo", &panelObject);
  engine::SceneObject& board = rt.CreateObject("Board");
};

/// Whether two rotations turn the same way, within a hundredth of a degree.
inline bool SameTurn(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Angle(a, b) < 0.01f; }

}  // namespace puzzletest
