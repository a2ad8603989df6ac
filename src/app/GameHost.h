#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace app {

class SceneLoop;

struct HostOptions {
  /// Ten minutes of game time at the default frame rate: far more than any scripted check
  /// needs, and a stop for a script that would otherwise run for hours.
  static constexpr long long kDefaultMaxFrames = 36000;

  std::filesystem::path save;
  bool dev = false;
  uint32_t seed = 0;
  /// The most frames the host steps in its life; stepping stops there (`FrameLimitReached`).
  long long maxFrames = kDefaultMaxFrames;
  /// The bootable scene to start (see Scenes.h); empty boots the game.
  std::string scene{};
  /// Times the phases of every frame and prints their shares at quit.
  bool profile = false;
};

/// The game process without a window: the runtime, the save store, the project settings
/// and the boot scene. Headless runs keep wall-clock time in step with the frames, so a
/// run does the same thing every time.
class GameHost {
public:
  explicit GameHost(const HostOptions& options);
  ~GameHost();
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  engine::Runtime& Runtime() { return *runtime_; }
  void Seed(uint32_t seed);
  /// Chooses the scene the boot builds instead of the one the options named.
  void SetScene(std::string scene) { scene_ = std::move(scene); }
  /// The bootable scene's name the host builds; empty for the game.
  const std::string& Scene() const { return scene_; }
  /// Applies the project settings, checks every content file, builds the chosen scene (the
  /// game's boot scene unless another was chosen) and runs its first frame. False, with
  /// `error` set, when the content is broken or no bootable scene has the chosen name.
  bool Boot(std::string& error);
  bool Booted() const { return booted_; }
  /// Whether the boot scene exists yet (the game's content may not have landed).
  static bool HasBootScene();
  /// Builds the chosen scene afresh between frames: every object of the running scene is
  /// destroyed at once, the content is read again from its files, and the new scene runs its
  /// first frame. False, with `error` set, when the scene no longer loads (the scene is then
  /// empty: check the content first to keep a good one running).
  bool Restart(std::string& error);
  /// Restarts done so far (by a scene's loop or on request).
  int Restarts() const { return restarts_; }
  /// Runs the app-quit hooks and flushes the store; once.
  void Quit();

  /// Called after every frame the host steps, the boot's first frame included.
  void SetFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }
  /// Lets the observer look at a change made between frames (a script's call).
  void Observe() {
    if (observer_) observer_();
  }
  /// Steps `frames` frames, fewer when the frame limit is reached first.
  void StepFrames(int frames);
  /// One frame of `dt` seconds, as the window's wall clock measured it; none once the frame
  /// limit is reached.
  void StepFrame(float dt);
  /// Steps whole frames until at least `seconds` of unscaled time have passed, or the frame
  /// limit is reached.
  void StepSeconds(double seconds);
  /// True once the host has stepped as many frames as its options allow; it steps no more.
  bool FrameLimitReached() const { return framesStepped_ >= maxFrames_; }
  long long MaxFrames() const { return maxFrames_; }
  /// Frames stepped so far, the boot's first frame included.
  long long FramesStepped() const { return framesStepped_; }

  /// Where a UI object's centre is on the screen, or nothing when it has no rectangle.
  std::optional<engine::Vector2> ScreenCentreOf(engine::SceneObject& object) const;
  /// Where a scene object is on the screen through the current camera, or nothing.
  std::optional<engine::Vector2> ScreenPointOf(engine::SceneObject& object) const;

private:
  void StepOne();
  void AfterFrame();
  bool LoadChosenScene(std::string& error);

  std::unique_ptr<engine::Runtime> runtime_;
  std::function<void()> observer_;
  long long maxFrames_;
  long long framesStepped_ = 0;
  std::string scene_;
  bool booted_ = false;
  bool quit_ = false;
  bool profile_ = false;
  int restarts_ = 0;
  engine::Ref<SceneLoop> loop_;
};

/// Registers the app's own components (the demo scenes' glue) next to the game's; once.
void RegisterAppTypes();

/// Reads content/project.json: the product name and the layer names.
bool ApplyProjectSettings(std::string& error);

}  // namespace app
