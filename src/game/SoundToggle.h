#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/TextLabel.h"

/// The menu's sound button: each press turns the game's sound off or on again, says which on
/// its label, and keeps the choice in the save, so a player who silenced the game once is not
/// surprised by it at the next start. It only ever mutes on its own at start: a game started
/// muted (`--mute`) stays muted until the button is pressed.
class SoundToggle final : public engine::Behaviour {
  ENGINE_COMPONENT(SoundToggle)

public:
  /// The save's key part; 1 while the player wants no sound.
  static constexpr std::string_view kSoundOffKey = "SoundOff";

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;

  /// Sound off when on, on when off; saved at once.
  void Toggle();

  engine::Ref<engine::TextLabel> label;
  std::string onText = "SOUND ON";
  std::string offText = "SOUND OFF";

private:
  void ShowState();
};
