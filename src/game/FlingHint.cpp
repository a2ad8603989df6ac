/*
 * Runs the fling hint as a small state machine stepped once a frame in OnLateUpdate. While a
 * battle is on, it watches the panel's drag flag: letting go saves the lesson as learned, and
 * until then a clock runs towards Show, which builds the hint, and Animate, which places the
 * finger from the time elapsed. Leaving the battle resets the clock, so the next one can show the
 * hint afresh.
 */
#include "game/FlingHint.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "kit/data/MyPlayerPref.h"
#include "kit/manager/SceneManager.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/SceneStage.h"
#include "kit/ui/GamePanel.h"

using engine::Vector2;
using Scripts::KestGameKit::Data::MyPlayerPref;
using Scripts::KestGameKit::Scene::OriginScene;

namespace {

constexpr float kFingerSize = 110.0f;

// Null covers every reason not to hint: no level, another stage, no player ragdoll or a dead one.
// Callers may therefore use playerRagdoll of a non-null result unchecked.
OriginScene* BattleLevel() {
  auto* scenes = Scripts::KestGameKit::Manager::SceneManager::Instance();
  auto* level = scenes ? dynamic_cast<OriginScene*>(scenes->CurrentSceneRoot()) : nullptr;
  const bool fighting = level && level->Stage() == Scripts::KestGameKit::Scene::SceneStage::BattleStage &&
                        level->playerRagdoll && !level->playerRagdoll->IsDead();
  return fighting ? level : nullptr;
}

engine::SceneObject& UiElement(const char* name, engine::SceneObject& parent, const Vector2& size) {
  engine::SceneObject& object = engine::Runtime::Require().CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetSizeDelta(size);
  return object;
}

}  // namespace

void FlingHint::Reflect(engine::FieldVisitor& v) {
  v.Field("canvas", canvas);
  v.Field("text", text);
  v.Field("delay", delay);
  v.Field("dragSeconds", dragSeconds);
  v.Field("dragX", dragX);
  v.Field("dragY", dragY);
  v.Field("showing", showing);
  v.Field("learned", learned);
}

void FlingHint::OnCreate() {
  // A canvas already set is kept. If none is found either, Show builds nothing.
  if (!canvas)
    if (engine::SceneObject* ui = engine::Runtime::Require().Find("UIRoot"))
      canvas.Reset(ui->GetComponent<engine::Canvas>());
}

void FlingHint::OnLateUpdate() {
  OriginScene* level = BattleLevel();
  auto* panel = Scripts::KestGameKit::UI::Panel::GamePanel::Instance();
  const bool dragging = level && panel && panel->isDrag;
  // A release in the battle is a fling: learned for good.
  if (wasDragging_ && !dragging && level && !learned) {
    learned = true;
    MyPlayerPref::SetInt(kLearnedKey, 1);
  }
  // Updated after the release test but before the early return: a battle that ends in mid-drag
  // clears it, so the next battle does not take that drag for a release.
  wasDragging_ = dragging;
  if (!level) {
    shownThisBattle_ = false;
    time_ = 0.0f;
    Hide();
    return;
  }
  // The save is read only until learned turns true.
  learned = learned || MyPlayerPref::GetInt(kLearnedKey) == 1;
  if (learned || dragging) {
    Hide();
    return;
  }
  // Unscaled, so a slowed time scale does not hold up the hint.
  time_ += engine::Time::UnscaledDeltaTime();
  if (!shownThisBattle_ && time_ >= delay) Show();
  if (showing) Animate(time_ - delay);
}

void FlingHint::Show() {
  // Set before the canvas check, so a missing canvas is not tried again each frame.
  shownThisBattle_ = true;
  if (!canvas) return;
  // A layer over the whole screen, so its children are placed in screen pixels.
  engine::SceneObject& hint = UiElement("FlingHint", canvas->GameObject(), {0.0f, 0.0f});
  hint.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  engine::SceneObject& finger = UiElement("Finger", hint, {kFingerSize, kFingerSize});
  auto& tip = finger.AddComponent<engine::Image>();
  tip.SetSprite(engine::Sprite::Plate());
  tip.SetColor({1.0f, 1.0f, 1.0f, 0.9f});
  tip.SetRaycastTarget(false);
  engine::SceneObject& caption = UiElement("Caption", hint, {900.0f, 120.0f});
  caption.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  caption.GetComponent<engine::RectTransform>()->SetAnchoredPosition({0.0f, 360.0f});
  auto& label = caption.AddComponent<engine::TextLabel>();
  label.SetText(text);
  label.SetFontSize(72);
  label.SetColor(engine::Color::White());
  label.SetAlignment(engine::Alignment::MiddleCenter);
  label.SetRaycastTarget(false);
  hint_.Reset(&hint);
  showing = true;
}

void FlingHint::Hide() {
  // Called on many frames with no hint up, hence the check.
  if (hint_) engine::Destroy(*hint_);
  hint_.Reset(nullptr);
  showing = false;
}

// One drag: the finger presses on the fighter, pulls along the way of the fling, lifts and
// fades. It stays gone; the caption stays until the player flings.
void FlingHint::Animate(float seconds) {
  OriginScene* level = BattleLevel();
  auto* camera = engine::Camera::Main();
  if (!hint_ || !level || !camera) return;
  engine::SceneObject* finger = hint_->Find("Finger");
  if (!finger) return;
  // Worked out anew each frame, so the drag's start follows the fighter.
  const engine::Vector3 on = camera->WorldToScreenPoint(level->playerRagdoll->GetTransform().Position() +
                                                        engine::Vector3(0.0f, 1.0f, 0.0f));
  // The floor keeps a dragSeconds of zero from dividing by zero.
  const float t = std::clamp(seconds / std::max(dragSeconds, 1e-3f), 0.0f, 1.0f);
  // With 1.4 seconds, the finger presses until 0.28 and pulls until 1.12.
  const float pull = t < 0.2f ? 0.0f : std::min(1.0f, (t - 0.2f) / 0.6f);
  // Smoothstep: a pull of 0.25 gives about 0.16, or 47 of 300 pixels.
  const float eased = pull * pull * (3.0f - 2.0f * pull);
  finger->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {on.x + dragX * eased, on.y + dragY * eased});
  // Pressed: a little smaller while it drags.
  finger->GetTransform().SetLocalScale(engine::Vector3(t < 0.2f ? 1.0f - t : 0.8f));
  // The fade starts at exactly 0.9, so nothing jumps, and reaches 0 at t = 1.
  if (auto* tip = finger->GetComponent<engine::Image>()) tip->SetAlpha(t < 0.85f ? 0.9f : 0.9f * (1.0f - t) / 0.15f);
}
