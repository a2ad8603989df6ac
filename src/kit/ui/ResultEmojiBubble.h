#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "kit/ui/EmojiDisplay.h"

namespace Scripts::KestGameKit::Scene {
class OriginScene;
}

namespace Scripts::KestGameKit::UI {

/// An emoji bubble over one fighter of a level: when the level's battle is settled it shows
/// the fighter's winning or losing emoji and keeps the bubble over the fighter on screen
/// while the emoji shows. Placed in the level, on a UI element of an overlay canvas whose
/// rectangle is the screen.
class ResultEmojiBubble final : public engine::Behaviour {
  ENGINE_COMPONENT(ResultEmojiBubble)

public:
  /// The bubble's emoji display; the one on this object when unset.
  engine::Ref<EmojiDisplay> emoji;
  /// Whose bubble it is: the player's fighter, or the enemy's.
  bool isPlayer = true;
  std::string winEmoji = EmojiDisplay::HAPPY;
  std::string loseEmoji = EmojiDisplay::SICK;
  /// What the bubble stands over; the level's fighter when unset.
  engine::Ref<engine::Transform> target;
  /// World offset from the target to the bubble's anchor.
  engine::Vector3 offset{0.0f, 1.6f, 0.0f};

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnLateUpdate() override;

  /// Shows the emoji for the result (`playerWon` as the level reports it) over the fighter.
  void ShowResult(bool playerWon);

private:
  engine::Transform* Target() const;
  void FollowTarget();

  engine::Ref<Scene::OriginScene> scene;
  bool following = false;
};

}  // namespace Scripts::KestGameKit::UI
