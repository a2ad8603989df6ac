#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflect.h"
#include "engine/core/StaticState.h"
#include "kit/data/PanelName.h"

namespace Scripts::KestGameKit::UI {
class GoldPanel;
}
namespace Scripts::KestGameKit::Data {
class GameConfig;
}

namespace Scripts::KestGameKit::Manager {

class PanelManager;

/// The gold a price or reward in content may be: never negative (a negative price would pay
/// for each box), and far from the ends of a whole number so sums and negations stay exact.
inline constexpr engine::FieldRange kGoldRange{0, 1000000};

/// What the kit's panels ask of the game's manager. The game's `GameManager` implements it
/// and installs itself as the provider, so the kit reaches the manager without depending on
/// the game.
class GameManagerApi {
public:
  using Provider = std::function<GameManagerApi*()>;

  /// The game's manager; null when none is registered or it is gone.
  static GameManagerApi* Current();
  /// Sets where Current() asks (cleared with the runtime).
  static void SetProvider(Provider provider);

  virtual PanelManager* PanelMgr() = 0;
  /// The game's configuration asset; null when the manager has none.
  virtual std::shared_ptr<Data::GameConfig> Config() const = 0;
  virtual int Gold() const = 0;
  /// The negated amount of the last gold change that was not saved (the price of a box
  /// bought in the level being played), which a restart gives back; 0 when there is none.
  virtual int TemplateGold() const { return 0; }
  /// The zero-based index of the level being played, and how many levels the cycle has
  /// (0 when the host plays no cycle of levels).
  virtual int CurrentLevelIndex() const { return 0; }
  virtual int LevelCount() const { return 0; }
  virtual bool IsLevelFirstTap() const = 0;
  virtual void SetLevelFirstTap(bool firstTap) = 0;
  /// Adds a gold display that every gold change refreshes.
  virtual void AddGoldText(UI::GoldPanel& display) = 0;

  virtual void GameManagerLoadPanel(Data::PanelName name) = 0;
  virtual void GameMangerGoldUpdate(int value) = 0;
  virtual void GoldUpdateWithoutSave(int value) = 0;
  /// Adds `value` to the gold and to the saved gold at once, leaving the last unsaved spending
  /// (a box bought in this level) unsaved, so a restart still gives it back.
  virtual void GoldRefund(int value) { GameMangerGoldUpdate(value); }
  virtual void LevelStarted() = 0;
  virtual void LevelVictory() = 0;
  virtual void LevelFailed() = 0;
  virtual void NextLevel() = 0;
  virtual void RestartLevel() = 0;

  /// The owned item keys as last read from the save or saved, joined by ";".
  virtual const std::string& ProtectionStr() const = 0;
  virtual const std::string& WeaponStr() const = 0;
  /// Saves both lists of owned item keys.
  virtual void GameManagerSaveEquipment(const std::vector<std::string>& weapons,
                                        const std::vector<std::string>& protections) = 0;
  /// Raised at the start-up of a later run, once the saved equipment has been read.
  virtual engine::Event<int>& DataUpdateEvent() = 0;

protected:
  ~GameManagerApi() = default;

private:
  static engine::RuntimeStatic<Provider> provider;
};

}  // namespace Scripts::KestGameKit::Manager
