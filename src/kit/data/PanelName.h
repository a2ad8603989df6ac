#pragma once
#include <cstdint>

#include "engine/core/Enum.h"

namespace Scripts::KestGameKit::Data {

/// The full-screen UI pages of the game. Callers name a panel through its class's
/// `panelName`, never by number.
enum class PanelName : int32_t {
  Default = -1,
  MainMenu = 0,
  Failure = 1,
  Victory = 2,
  ClickedCheck = 3,
  Game = 4,
};
ENGINE_ENUM(PanelName, Default, MainMenu, Failure, Victory, ClickedCheck, Game)

}  // namespace Scripts::KestGameKit::Data
