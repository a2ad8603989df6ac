/*
 * Links a walker's health, its bar on the screen and its fall. The first frame subscribes to the
 * death event, late updates move the bar, and the event starts two tweens that lay the walker
 * down.
 */
#include "app/ArenaWalker.h"

#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "kit/tools/RegularMovingBody.h"

namespace app {

using Scripts::KestGameKit::Tools::HealthObject;
using Scripts::KestGameKit::Tools::RegularMovingBody;

namespace {

// How the fallen lie: face up, along their way.
constexpr float kToppleSeconds = 0.4f;
const engine::Vector3 kLyingEuler{-90.0f, 0.0f, 0.0f};
constexpr float kLyingHeight = 0.35f;

}  // namespace

void ArenaWalker::Reflect(engine::FieldVisitor& v) {
  v.Field("bar", bar);
  v.Field("barOffset", barOffset);
}

void ArenaWalker::OnFirstFrame() {
  auto* health = GetComponent<HealthObject>();
  // Without health there is no death to hear of; without a bar the death is still reported.
  if (!health) return;
  if (bar) bar->BindInit(*health);
  health->OnDead.Subscribe(this, &ArenaWalker::ReportDead);
}

void ArenaWalker::OnLateUpdate() {
  if (!bar) return;
  auto* rect = bar->GetComponent<engine::RectTransform>();
  engine::Camera* camera = engine::Camera::Main();
  if (!rect || !camera) return;
  const engine::Vector3 p = camera->WorldToScreenPoint(GetTransform().Position() + barOffset);
  // Behind the camera there is nowhere to put it.
  if (p.z <= 0.0f) return;
  const engine::Vector2 size = rect->Size();
  // PlaceAt takes a corner, so half the size is taken off: centre 500 and width 120 give 440.
  rect->PlaceAt({p.x - size.x / 2.0f, p.y - size.y / 2.0f, size.x, size.y});
}

void ArenaWalker::OnDisable() {
  if (bar && bar->GameObject().ActiveSelf()) bar->HideBlockHPBar();
}

void ArenaWalker::ReportDead(HealthObject&) {
  // The flight is ended before the position is read, so it does not pull against the tweens.
  if (auto* flight = GetComponent<RegularMovingBody>()) flight->ResetMovingParameter();
  engine::Transform& t = GetTransform();
  engine::tween::RotateTo(t, kLyingEuler, kToppleSeconds);
  engine::Vector3 ground = t.Position();
  ground.y = kLyingHeight;
  engine::tween::MoveTo(t, ground, kToppleSeconds);
}

}  // namespace app
