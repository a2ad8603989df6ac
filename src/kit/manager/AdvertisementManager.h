#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/StaticState.h"

namespace Scripts::KestGameKit::Manager {

/// The kit's one entry point for rewarded videos: a caller asks for a video under a reward
/// key, and the manager later settles the reward for that key. In debug mode (the default)
/// the video is simulated by a wall-clock count-down that neither the time scale nor a pause
/// slows, after which the manager settles the request itself; otherwise requests wait for
/// `RewardedVideoCallBack` from outside. Main thread only: count-downs resume in later frames
/// of the runtime's wall-clock timer queue.
class AdvertisementManager {
public:
  static constexpr std::string_view test_key = "Test";
  static constexpr std::string_view skip_level_key = "Skip_Level";
  static constexpr std::string_view mat_process_key = "Material_Progression";
  static constexpr std::string_view upgrade_power_key = "Upgrade_Ultimate";
  static constexpr std::string_view upgrade_gold_key = "Upgrade_Coin";
  static constexpr std::string_view unlock_mat_key = "Unlock_Material";
  static constexpr std::string_view offline_key = "Welcome_Back";
  static constexpr std::string_view claim_mat_key = "Claim_Material";
  static constexpr std::string_view reward_skill_key = "Reward_Ability";
  static constexpr std::string_view bonus_level_key = "Bonus_Level";

  /// Made on first use; lives until the runtime is torn down, and with it every count-down.
  static AdvertisementManager* Instance();

  /// Simulate videos instead of waiting for an outside report.
  bool isDebugAdv = true;
  /// Length of a simulated video in seconds.
  float defaultAdvDelay = 5.0f;
  /// The argument arrays of pending requests, oldest first; a request without arguments
  /// holds nothing.
  std::deque<std::optional<std::vector<std::string>>> argStack;

  /// Raised on every step of a simulated count-down with the request's key and the seconds
  /// left (5, 4, ... 1 for the default length), the first step inside the request's call.
  engine::Event<const std::string&, float> OnRewardedVideoCountDown;
  /// Raised when a pending request is settled, after its entry has left `argStack`. This is
  /// where game code pays the reward of its key; it may ask for another video from here.
  engine::Event<const std::string&> OnRewardedVideoSolved;

  void ShowRewardedVideo(const std::string& key);
  /// Queues the request; in debug mode also starts its simulated video.
  void ShowRewardedVideo(const std::string& key, std::optional<std::vector<std::string>> args);
  /// Settles at once when `defaultAdvDelay` is 0 or less, else counts it down.
  void SimulatedRewardedVideo(const std::string& key);
  /// An outside report that a video for `key` was watched.
  void RewardedVideoCallBack(const std::string& key);
  /// Settles the oldest pending request under `key`: its entry leaves `argStack`, the test
  /// key logs "Pass Advertisement Testing", and OnRewardedVideoSolved is raised. With no
  /// request pending, nothing is settled and a warning is logged.
  void SolveRewardedVideoCallBack(const std::string& key);
  /// Counts `time` seconds down, rounded up to whole milliseconds, logging the seconds left
  /// once a second and then settling `key`. Returns at once; the rest runs in later frames.
  void TaskCounter(float time, const std::string& key);

private:
  AdvertisementManager() = default;
  void CountDownStep(double remainingMilliseconds, const std::string& key);

  static engine::RuntimeStatic<std::unique_ptr<AdvertisementManager>> _instance;

  // Count-downs hold it weakly, so one that outlives its manager does nothing.
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace Scripts::KestGameKit::Manager
