#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

/// Teaches the fling in a player's first battle: a finger drags once from the player's fighter
/// the way a fling goes, with a line of text. Once the player has flung (saved), no battle
/// shows it again; a battle left without a fling shows it again next time.
class FlingHint final : public engine::Behaviour {
  ENGINE_COMPONENT(FlingHint)

public:
  /// The save's key part; 1 once the player has flung.
  static constexpr std::string_view kLearnedKey = "FlingLearned";

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnLateUpdate() override;

  engine::Ref<engine::Canvas> canvas;
  std::string text = "DRAG TO FLING";
  /// Seconds into the battle before the finger comes, and the length of its one drag.
  float delay = 0.6f;
  float dragSeconds = 1.4f;
  /// How far (pixels) and which way the finger drags: up and ahead, as a fling at the enemy.
  float dragX = 300.0f;
  float dragY = 300.0f;

  // Readable by scripts.
  bool showing = false;
  bool learned = false;

private:
  void Show();
  void Hide();
  void Animate(float seconds);

  engine::Ref<engine::SceneObject> hint_;
  bool wasDragging_ = false;
  bool shownThisBattle_ = false;
  float time_ = 0.0f;
};
