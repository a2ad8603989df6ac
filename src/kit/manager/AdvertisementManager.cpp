/*
 * Queues each request's arguments and settles requests oldest first, on an outside report or at
 * the end of a simulated count-down that reschedules itself step by step. Both paths meet in
 * SolveRewardedVideoCallBack, which drops the front entry and raises the solved event. The queue
 * holds no keys, so reports pair with entries by order alone.
 */
#include "kit/manager/AdvertisementManager.h"

#include <cmath>

#include "engine/app/Text.h"
#include "engine/core/Runtime.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Manager {

using LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<AdvertisementManager>> AdvertisementManager::_instance;

AdvertisementManager* AdvertisementManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<AdvertisementManager>(new AdvertisementManager());
  return _instance.Get().get();
}

void AdvertisementManager::ShowRewardedVideo(const std::string& key) { ShowRewardedVideo(key, std::nullopt); }

void AdvertisementManager::ShowRewardedVideo(const std::string& key, std::optional<std::vector<std::string>> args) {
  // Queued before the simulation starts, because a delay of 0 settles inside this very call and
  // needs the entry there.
  argStack.push_back(std::move(args));
  if (isDebugAdv) SimulatedRewardedVideo(key);
}

void AdvertisementManager::SimulatedRewardedVideo(const std::string& key) {
  // Written as "not above 0" so that a NaN length settles at once too.
  if (!(defaultAdvDelay > 0.0f)) {
    SolveRewardedVideoCallBack(key);
    return;
  }
  TaskCounter(defaultAdvDelay, key);
}

void AdvertisementManager::RewardedVideoCallBack(const std::string& key) { SolveRewardedVideoCallBack(key); }

void AdvertisementManager::SolveRewardedVideoCallBack(const std::string& key) {
  // A report without a request (an outside caller's mistake) must neither crash nor pay.
  if (argStack.empty()) {
    MyLogger::LogWarning(engine::text::Format("No rewarded video is pending; the report for {0} is ignored", key));
    return;
  }
  // Popped before the event is raised, so a listener that asks for another video finds this entry
  // already gone.
  argStack.pop_front();
  if (key == test_key) MyLogger::Log("Pass Advertisement Testing");
  if (OnRewardedVideoSolved.HasListeners()) OnRewardedVideoSolved.Raise(key);
}

void AdvertisementManager::TaskCounter(float time, const std::string& key) {
  // Whole milliseconds, kept as a double so that no length overflows a count.
  const float milliseconds = time * 1000.0f;
  // A time giving 1.5 ms becomes 2. NaN becomes 0, since it would fail the `<= 0.0` test in
  // CountDownStep and count down forever.
  CountDownStep(std::isnan(milliseconds) ? 0.0 : std::ceil(static_cast<double>(milliseconds)), key);
}

void AdvertisementManager::CountDownStep(double remainingMilliseconds, const std::string& key) {
  if (remainingMilliseconds <= 0.0) {
    SolveRewardedVideoCallBack(key);
    return;
  }
  const float secondsLeft = static_cast<float>(remainingMilliseconds / 1000.0);
  MyLogger::Log(engine::text::Format("TestAdvertisement Simulator {0}", secondsLeft));
  if (OnRewardedVideoCountDown.HasListeners()) OnRewardedVideoCountDown.Raise(key, secondsLeft);

  // 2500 ms reports 2.5, 1.5 and 0.5 seconds left, waiting 1000, 1000 and 500 ms before settling.
  const double wait = remainingMilliseconds < 1000.0 ? remainingMilliseconds : 1000.0;
  const double next = remainingMilliseconds - wait;
  std::weak_ptr<int> alive = life_;
  engine::Runtime::Require().Timers().Schedule(wait / 1000.0, [this, alive, next, key] {
    if (!alive.expired()) CountDownStep(next, key);
  });
}

}  // namespace Scripts::KestGameKit::Manager
