#pragma once

#include "engine/core/Enum.h"

namespace Scripts::KestGameKit::Tumblebout {

/// Which of the two kinds of equipment an item is; `None` marks a row that is neither.
enum class ItemSlotType : int {
  None = 0,
  Protection = 1,
  Weapon = 2,
};
ENGINE_ENUM(ItemSlotType, None, Protection, Weapon)

}  // namespace Scripts::KestGameKit::Tumblebout
