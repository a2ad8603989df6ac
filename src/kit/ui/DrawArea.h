#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"

/// A UI area the player draws on: from a press on the area until the pointer leaves it, each
/// frame adds the world point under the pointer to a line (releasing inside the area does not
/// stop drawing). The line only grows. Also converts positions between UI and world space.
class DrawArea final : public engine::Behaviour {
  ENGINE_COMPONENT(DrawArea)

public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override;
  void OnUpdate() override;
  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnPointerExit(const engine::PointerEventData& e) override;

  /// The world point the main camera sees the UI object at, at the area's depth.
  engine::Vector3 GetUIToWordPos(const engine::SceneObject& uiObj) const;
  /// The world object's screen point relative to the screen centre, moved to the UI object's
  /// rectangle edge when its pivot is on an edge (0 or 1); z is 0.
  engine::Vector3 GetWorldToUIPos(const engine::SceneObject& worldObj, const engine::SceneObject& uiObj) const;

  bool IsDragging() const { return _isDragging; }
  engine::LineRenderer* Liner() const { return liner.Get(); }

private:
  engine::Vector3 GetUIToScreenPos(const engine::Transform& t) const;
  bool IsTouchInUI(const engine::Vector3& p) const;
  void DrawCheck();

  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::Transform> _map;
  engine::Ref<engine::LineRenderer> liner;
  float _mapWidth = 1.0f;
  float _mapHight = 1.0f;
  bool _isDragging = false;
};
