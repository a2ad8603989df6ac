#pragma once
#include <cstdint>

#include "engine/core/Enum.h"

namespace Scripts::KestGameKit::Data {

/// The kinds of unit that merge into higher levels. A kind's name is the member's name.
enum class CharacterType : int32_t { MeleeSoldier = 0, RangedSoldier = 1, MeleeEnemy = 2, RangedEnemy = 3, Wall = 4, Boss = 5 };
ENGINE_ENUM(CharacterType, MeleeSoldier, RangedSoldier, MeleeEnemy, RangedEnemy, Wall, Boss)

}  // namespace Scripts::KestGameKit::Data
