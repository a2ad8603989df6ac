#pragma once

namespace Scripts::KestGameKit::Scene {

/// The stage numbers a level walks through, in play order.
class SceneStage {
public:
  SceneStage() = delete;

  static constexpr int BlindBoxStage = 0;
  static constexpr int ChooseProtectionStage = 1;
  static constexpr int ChooseWeaponStage = 2;
  static constexpr int BattleStage = 3;
};

}  // namespace Scripts::KestGameKit::Scene
