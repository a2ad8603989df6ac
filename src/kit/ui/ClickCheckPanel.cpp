#include "kit/ui/ClickCheckPanel.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "kit/manager/BlockManager.h"
#include "kit/puzzle/BlockRoller.h"

namespace Scripts::KestGameKit::UI::Panel {

namespace {
// How far a press reaches into the scene; the whole board lies well within it.
constexpr float kRayLength = 100.0f;
}  // namespace

void ClickCheckPanel::Reflect(engine::FieldVisitor& v) {
  BasePanel::Reflect(v);
  v.Field("isPress", isPress);
  v.Field("cur_camera", cur_camera);
  v.Field("withDrawBtn", withDrawBtn);
  v.Field("isCanHitRay", isCanHitRay);
  v.Op("SetUndoButtonEnableValue", this, &ClickCheckPanel::SetUndoButtonEnableValue);
  v.Op("SetUndoButtonEnableValueFake", this, &ClickCheckPanel::SetUndoButtonEnableValueFake);
  v.Op("OnBtn__Clicked", this, &ClickCheckPanel::OnBtn__Clicked);
}

void ClickCheckPanel::InitData() { BasePanel::InitData(); }

void ClickCheckPanel::SetSceneParameter(engine::Camera* camera) { cur_camera.Reset(camera); }

void ClickCheckPanel::SetUndoButtonEnableValue(bool value) {
  if (withDrawBtn) withDrawBtn->GameObject().SetActive(value);
}

void ClickCheckPanel::SetUndoButtonEnableValueFake(bool) {}

void ClickCheckPanel::OnBtn__Clicked() {}

void ClickCheckPanel::OnPointerDown(const engine::PointerEventData& event) {
  isPress = true;
  RaycastHitCarsite(engine::Vector3(event.position.x, event.position.y, 0.0f));
}

void ClickCheckPanel::RaycastHitCarsite(const engine::Vector3& mousePos) {
  // Without a camera there is nothing to aim through; the scene sets one before play.
  if (!cur_camera) return;
  const engine::Ray ray = cur_camera->ScreenPointToRay(mousePos);
  if (!isCanHitRay) return;
  // A press rolls the block its ray meets first; anything else under the ray (a car site, an
  // obstacle, the board) takes no roll.
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray, hit, kRayLength)) return;
  engine::SceneObject* object = hit.GameObject();
  auto* block = object ? object->GetComponentInParent<OPhysics::BlockRoller>() : nullptr;
  auto* manager = Manager::BlockManager::Instance();
  if (block && manager) manager->RotateBlock(*block);
}

void ClickCheckPanel::OnPanelTimerTick() {
  if (isPress && engine::Input::PointerReleasedThisFrame()) isPress = false;
}

}  // namespace Scripts::KestGameKit::UI::Panel
