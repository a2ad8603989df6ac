/*
 * Grows a line while the drag flag is up: a press on the area raises it, the pointer leaving
 * lowers it, and each update in between appends one point to the line renderer. The first frame
 * must have run before that, since it looks up the line renderer, the transform, the camera and
 * the rectangle size. Drawing and the world conversions fetch the main camera afresh on each call,
 * while the private screen helpers use the one kept at start.
 */
#include "kit/ui/DrawArea.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Screen.h"
#include "engine/ui/RectTransform.h"

void DrawArea::Reflect(engine::FieldVisitor& v) {
  v.Field("cam", cam);
  v.Field("_map", _map);
  v.Field("liner", liner);
  v.Field("_mapWidth", _mapWidth);
  v.Field("_mapHight", _mapHight);
  v.Field("_isDragging", _isDragging);
}

void DrawArea::OnFirstFrame() {
  _map.Reset(&GetTransform());
  cam.Reset(engine::Camera::Main());
  liner.Reset(GetComponentInChildren<engine::LineRenderer>());
  // The size is read once, here; without a rectangle both sides keep their default of 1.
  if (auto* rect = GetComponent<engine::RectTransform>()) {
    _mapWidth = rect->Width();
    _mapHight = rect->Height();
  }
}

void DrawArea::OnUpdate() {
  if (_isDragging) DrawCheck();
}

void DrawArea::OnPointerDown(const engine::PointerEventData&) { _isDragging = true; }

void DrawArea::OnPointerExit(const engine::PointerEventData&) { _isDragging = false; }

void DrawArea::DrawCheck() {
  engine::Camera* main = engine::Camera::Main();
  if (!main || !liner) return;
  engine::Vector3 point{0.0f};
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(main->ScreenPointToRay(engine::Input::PointerPosition()), hit)) {
    // A little toward the camera, so the line is drawn in front of what it lies on.
    point = hit.point;
    point.z -= 0.01f;
  }
  // The old count is the index of the new last point: with 3 points the line grows to 4 and index
  // 3 is written.
  const int count = liner->PositionCount();
  liner->SetPositionCount(count + 1);
  liner->SetPosition(count, point);
}

engine::Vector3 DrawArea::GetUIToScreenPos(const engine::Transform& t) const {
  if (!cam) return engine::Vector3(0.0f);
  engine::Vector3 screen = cam->WorldToScreenPoint(t.LocalPosition());
  screen.z = 0.0f;
  return screen;
}

bool DrawArea::IsTouchInUI(const engine::Vector3& p) const {
  if (!_map) return false;
  const engine::Vector3 c = GetUIToScreenPos(*_map);
  return c.x - _mapWidth / 2 < p.x && p.x < c.x + _mapWidth / 2 && c.y - _mapHight / 2 < p.y &&
         p.y < c.y + _mapHight / 2;
}

engine::Vector3 DrawArea::GetUIToWordPos(const engine::SceneObject& uiObj) const {
  engine::Camera* main = engine::Camera::Main();
  if (!main) return engine::Vector3(0.0f);
  const engine::Vector3 screen = main->WorldToScreenPoint(uiObj.GetTransform().Position());
  // The distance between camera and area along z serves as the depth to unproject at: camera z -10
  // and area z 0 give 10.
  const float depth = std::fabs(main->GetTransform().Position().z - GetTransform().Position().z);
  return main->ScreenToWorldPoint({screen.x, screen.y, depth});
}

engine::Vector3 DrawArea::GetWorldToUIPos(const engine::SceneObject& worldObj, const engine::SceneObject& uiObj) const {
  engine::Camera* main = engine::Camera::Main();
  if (!main) return engine::Vector3(0.0f);
  const engine::Vector3 screen = main->WorldToScreenPoint(worldObj.GetTransform().Position());
  float x = screen.x - static_cast<float>(engine::Screen::Width() / 2);
  float y = screen.y - static_cast<float>(engine::Screen::Height() / 2);
  if (const auto* rect = uiObj.GetComponent<engine::RectTransform>()) {
    const engine::Vector2 pivot = rect->Pivot();
    const engine::Vector2 size = rect->Size();
    // The pivot is compared exactly, so 0.5 or 0.9 shifts nothing. On a screen 1080 wide, screen x
    // 700 becomes 160, and a rectangle 100 wide with pivot 1 moves it to 210.
    if (pivot.x == 1.0f) x += size.x / 2;
    if (pivot.x == 0.0f) x -= size.x / 2;
    if (pivot.y == 1.0f) y += size.y / 2;
    if (pivot.y == 0.0f) y -= size.y / 2;
  }
  return {x, y, 0.0f};
}
