#pragma once
#include <functional>
#include <memory>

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
  virtual bool IsLevelFirstTap() const = 0;
  virtual void SetLevelFirstTap(bool firstTap) = 0;
  /// Adds a gold display that every gold change refreshes.
  virtual void AddGoldText(UI::GoldPanel& display) = 0;

  virtual void GameManagerLoadPanel(Data::PanelName name) = 0;
  virtual void GameMangerGoldUpdate(int value) = 0;
  virtual void GoldUpdateWithoutSave(int value) = 0;
  virtual void LevelStarted() = 0;
  virtual void LevelVictory() = 0;
  virtual void LevelFailed() = 0;
  virtual void NextLevel() = 0;
  virtual void RestartLevel() = 0;

protected:
  ~GameManagerApi() = default;

private:
  static engine::RuntimeStatic<Provider> provider;
};

}  // namespace Scripts::KestGameKit::Manager
