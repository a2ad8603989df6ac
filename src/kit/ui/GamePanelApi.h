#pragma once
#include <functional>
#include <vector>

#include "engine/core/StaticState.h"
#include "kit/fight/EquipmentDataRow.h"

namespace Scripts::KestGameKit::UI::Panel {

/// What the level scene asks of the in-level game page. The page implements it and installs
/// itself as the provider; while no page is there the level runs its stages without one.
class GamePanelApi {
public:
  using Provider = std::function<GamePanelApi*()>;

  /// The game page; null when none is registered or it is gone.
  static GamePanelApi* Current();
  /// Sets where Current() asks (cleared with the runtime).
  static void SetProvider(Provider provider);

  /// A white flash lasting `time` seconds that hides itself.
  virtual void WhiteTransition(float time) = 0;
  /// Shows the controls of the protection stage.
  virtual void InitStage2Button() = 0;
  virtual void HideTransionPanel() = 0;
  /// Reports a victory 1 second later when `flag`, else a defeat `animDelay` + 1 seconds later.
  virtual void ShowAccountPanel(bool flag, float animDelay) = 0;
  /// Shows the equipment reveal strip with one entry per row.
  virtual void LoadEquipmentPanelData(const std::vector<Tumblebout::EquipmentDataRow>& datas) = 0;
  virtual void CloseEquipmentPanel() = 0;
  /// Marks the entries of the strip just shown: 0 for an item new to the player, else the
  /// gold a repeat paid back.
  virtual void MarkEquipmentPanelData(const std::vector<int>& refunds) { (void)refunds; }

protected:
  ~GamePanelApi() = default;

private:
  static engine::RuntimeStatic<Provider> provider;
};

}  // namespace Scripts::KestGameKit::UI::Panel
