#pragma once
#include <cstdint>

#include "engine/core/Enum.h"

namespace Scripts::KestGameKit::UI::Panel {

/// How the game page's guide overlays go away.
enum class GuideUIType : int32_t {
  /// A fixed time after the page is shown.
  CountTime = 0,
  /// A fixed time after the first press.
  CountTimeAfterFirstTap = 1,
  /// At once on the first press, cancelling a pending timed hide.
  CountTimeInterruptByTap = 2,
  /// At once on the first press.
  FirstTapHide = 3,
  /// Never by the page.
  None = 4,
};
ENGINE_ENUM(GuideUIType, CountTime, CountTimeAfterFirstTap, CountTimeInterruptByTap, FirstTapHide, None)

}  // namespace Scripts::KestGameKit::UI::Panel
