#pragma once
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "app/GameHost.h"
#include "engine/math/Math.h"

namespace Scripts::KestGameKit::Scene {
class OriginScene;
}
namespace Scripts::KestGameKit::UI::Panel {
class GamePanel;
}

namespace app {

class InputRecorder;

/// How the bot flings in a fight. The rest of a level (box, items, result page) is played
/// the same way whatever the policy, so runs of different policies differ only in the fight.
enum class FlingPolicy {
  Bot,     ///< aims at the enemy with a drag long enough to reach it
  Idle,    ///< never flings: the fight is left to the enemy and the melee attackers
  Random,  ///< flings in a random upward direction with a random length
};

/// "bot", "idle" or "random"; nothing for any other text.
std::optional<FlingPolicy> ParseFlingPolicy(std::string_view text);

/// The built-in player: it plays levels through the game's own screens with the pointer
/// alone, as a person would. It taps to start, buys the dearest box it can afford, pages
/// through the owned protection items and weapons and equips the one with the most stars,
/// flings its fighter at the enemy (again after every landing), and presses next or retry.
/// It reads the screen (which buttons are shown, what the slots hold, where the fighters
/// stand) but changes the game only by pointer events, at most one a frame, so a recording
/// of them replays the run frame for frame.
class AutoplayBot {
public:
  /// Longest a level may take before the bot gives up on it.
  static constexpr double kLevelTimeoutSeconds = 240.0;

  AutoplayBot(GameHost& host, std::FILE* out, InputRecorder* recorder = nullptr,
              FlingPolicy policy = FlingPolicy::Bot, uint32_t seed = 0);

  /// Plays `levels` levels on a booted host, printing a line per stage, a summary per level
  /// and one for the run. 0 when every level ended; 1, said, when the bot was stuck.
  int Play(int levels);

  /// The drag the bot would make now to fling the player's fighter at the enemy, from and
  /// to, in the game's screen pixels; nothing while no fight is on the screen. A driver of
  /// its own (the browser test's touches) can aim as the bot does.
  static std::optional<std::pair<engine::Vector2, engine::Vector2>> AimedDrag(GameHost& host);

private:
  using OriginScene = Scripts::KestGameKit::Scene::OriginScene;
  using GamePanel = Scripts::KestGameKit::UI::Panel::GamePanel;

  struct Stuck {
    std::string waitingFor;
  };

  bool PlayLevel(int number);
  bool StartLevel(int number);
  bool BuyBox(int number);
  bool ChooseItem(int number, int stage, const char* kind);
  bool Fight(int number, std::string& result);
  bool PressResultButton(const std::string& result);
  /// Where a fling's press goes for the fighter `object`, or nothing when it is out of sight.
  static std::optional<engine::Vector2> PressPointOf(GameHost& host, engine::SceneObject& object);
  /// The drag of the next fling from the fighter's screen point, by the policy.
  engine::Vector2 NextFling(const engine::Vector3& fighter, const engine::Vector3& enemy);
  void WaitForFightEnd();
  void PrintSaved();

  // Input: each event is one frame, as a script's press, move and release are.
  void Inject(const char* verb, engine::Vector2 position);
  void Click(engine::Vector2 position);
  void Drag(engine::Vector2 from, engine::Vector2 to, float seconds);
  bool ClickObject(const std::string& path);

  // Waiting in game time; false (with the reason kept) past the level's deadline.
  void Wait(double seconds);
  bool WaitUntil(const std::function<bool()>& ready, const std::string& what);

  GamePanel* Panel() const;
  OriginScene* Level() const;
  bool Active(const std::string& path) const;
  int Gold() const;
  int ItemsOwned() const;
  double Now() const;

  GameHost& host_;
  std::FILE* out_;
  InputRecorder* recorder_;
  FlingPolicy policy_;
  // The random policy's own stream: the game's random numbers stay those of a bot run.
  std::mt19937 flingRandom_;
  double deadline_ = 0.0;
  std::string stuckOn_;
};

}  // namespace app
