#include "kit/ui/ResultEmojiBubble.h"

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "kit/scene/OriginScene.h"

namespace Scripts::KestGameKit::UI {

void ResultEmojiBubble::Reflect(engine::FieldVisitor& v) {
  v.Field("emoji", emoji);
  v.Field("isPlayer", isPlayer);
  v.Field("winEmoji", winEmoji);
  v.Field("loseEmoji", loseEmoji);
  v.Field("target", target);
  v.Field("offset", offset);
  v.Op("ShowResult", this, &ResultEmojiBubble::ShowResult);
}

void ResultEmojiBubble::OnCreate() {
  if (!emoji) emoji.Reset(GetComponent<EmojiDisplay>());
  scene.Reset(GetComponentInParent<Scene::OriginScene>());
  // Ends with this bubble: the level is destroyed as a whole.
  if (scene) scene->OnBattleSettled.Subscribe(this, &ResultEmojiBubble::ShowResult);
}

void ResultEmojiBubble::ShowResult(bool playerWon) {
  if (!emoji) return;
  emoji->SetEmoji(std::string_view(playerWon == isPlayer ? winEmoji : loseEmoji));
  emoji->Play();
  following = true;
  FollowTarget();
}

void ResultEmojiBubble::OnLateUpdate() {
  if (!following) return;
  // The bubble stops following once its emoji has faded out and been hidden.
  const bool showing = emoji && emoji->emojiSlot &&
                       (emoji->CurrentSequence().IsActive() || emoji->emojiSlot->GameObject().ActiveInHierarchy());
  if (!showing) {
    following = false;
    return;
  }
  FollowTarget();
}

engine::Transform* ResultEmojiBubble::Target() const {
  if (target) return target.Get();
  if (!scene) return nullptr;
  auto* fighter = isPlayer ? scene->playerRagdoll.Get() : scene->enemyRagdoll.Get();
  return fighter ? &fighter->GetTransform() : nullptr;
}

void ResultEmojiBubble::FollowTarget() {
  engine::Transform* over = Target();
  // The battle is watched through the main camera; the level's own camera only before it.
  engine::Camera* camera = engine::Camera::Main();
  if (!camera && scene && scene->sceneCamera && scene->sceneCamera->IsActiveAndEnabled()) camera = scene->sceneCamera.Get();
  auto* rect = GetComponent<engine::RectTransform>();
  if (!over || !camera || !rect) return;
  const engine::Vector3 screen = camera->WorldToScreenPoint(over->Position() + offset);
  // Behind the camera there is no place on screen: the bubble stays where it was.
  if (screen.z <= 0.0f) return;
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetAnchoredPosition({screen.x, screen.y});
}

}  // namespace Scripts::KestGameKit::UI
