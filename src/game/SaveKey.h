#pragma once
#include <string_view>

/// The key parts under which the game keeps its progress; each value is its own name. The
/// stored key adds the product-name prefix (see MyPlayerPref::FormatKey).
class SaveKey {
public:
  SaveKey() = delete;

  /// Present once the first run has started (int 1).
  static constexpr std::string_view IsFirstLoad = "IsFirstLoad";
  static constexpr std::string_view CurrentGold = "CurrentGold";
  /// Zero-based index of the current level.
  static constexpr std::string_view CurrentLevel = "CurrentLevel";
  /// Owned protection-item keys joined by ";".
  static constexpr std::string_view CurrentProtection = "CurrentProtection";
  /// Owned weapon keys joined by ";".
  static constexpr std::string_view CurrentWeapon = "CurrentWeapon";
};
