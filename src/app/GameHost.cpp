#include "app/GameHost.h"

#include "app/ArenaWalker.h"
#include "app/SceneLoop.h"
#include "app/ContentCheckCache.h"
#include "app/Scenes.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/app/Random.h"
#include "engine/content/Resources.h"
#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/RectTransform.h"
#include "game/GameTypes.h"

namespace app {
namespace {

// Wall-clock time that follows the frames' unscaled time, so timers run the same in every run.
class FrameWallClock final : public engine::WallClock {
public:
  double Now() const override { return engine::Time::RealTimeSinceStart(); }
};

// Every content file is checked before anything is built, so a broken file stops the start
// rather than a level later; a folder that passed and has not changed since is not read again.
std::vector<std::string> CheckContent() {
  const ContentCheckCache cache(ContentCheckCache::DefaultFile());
  const auto fingerprint = ContentCheckCache::Fingerprint(engine::Resources::ContentRoot());
  if (fingerprint && cache.Holds(*fingerprint)) return {};
  // Demo scenes are checked when they are chosen: a broken one costs only itself.
  auto problems = engine::Resources::ValidateAll([](std::string_view path) { return IsDemoScenePath(path); });
  if (problems.empty() && fingerprint) cache.Remember(*fingerprint);
  return problems;
}

}  // namespace

void RegisterAppTypes() {
  static const bool once = [] {
    engine::TypeRegistry::Instance().RegisterComponent<ArenaWalker>();
    engine::TypeRegistry::Instance().RegisterComponent<SceneLoop>();
    return true;
  }();
  (void)once;
}

bool ApplyProjectSettings(std::string& error) {
  auto text = engine::Resources::LoadText("project");
  // A missing project file is accepted and leaves the settings as they are.
  if (!text) return true;
  try {
    auto j = nlohmann::json::parse(*text);
    if (j.contains("productName")) engine::Application::SetProductName(j.at("productName").get<std::string>());
    if (j.contains("layers")) {
      for (auto it = j.at("layers").begin(); it != j.at("layers").end(); ++it) {
        // A key that does not start with a number makes stoi throw, which ends in the catch below
        // as a project.json error.
        int layer = std::stoi(it.key());
        if (layer < 0 || layer >= engine::Layers::kCount) throw std::runtime_error("layer " + it.key() + " is not 0 to 31");
        engine::Layers::SetName(layer, it.value().get<std::string>());
      }
    }
    // Pairs of named layers that never touch: a fighter's main body passes through the
    // ragdolls, its own and the opponent's, so only the muscles trade blows.
    if (j.contains("ignoreLayerCollisions")) {
      // Must come after the layer names are set, because each pair is looked up by name and an
      // unknown name is an error.
      for (const auto& pair : j.at("ignoreLayerCollisions")) {
        if (!pair.is_array() || pair.size() != 2) throw std::runtime_error("ignoreLayerCollisions: expected pairs of layer names");
        const int a = engine::Layers::NameToLayer(pair[0].get<std::string>());
        const int b = engine::Layers::NameToLayer(pair[1].get<std::string>());
        if (a < 0 || b < 0) throw std::runtime_error("ignoreLayerCollisions: no layer named " + pair.dump());
        engine::Physics::IgnoreLayerCollision(a, b);
      }
    }
  } catch (const std::exception& e) {
    // Settings applied before the exception stay applied; only the rest are skipped.
    error = "project.json: " + std::string(e.what());
    return false;
  }
  return true;
}

GameHost::GameHost(const HostOptions& options)
    : maxFrames_(options.maxFrames), scene_(options.scene), profile_(options.profile) {
  game::RegisterAllTypes();
  RegisterAppTypes();
  runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeDef{.wallClock = std::make_shared<FrameWallClock>()});
  if (options.dev) engine::Application::SetDevelopmentBuild(true);
  runtime_->SetProfiling(profile_);
  engine::Random::InitState(options.seed);
  engine::Prefs::Open(options.save);
}

// Quit needs the runtime, so it runs first. The explicit reset then destroys the runtime while the
// observer and the other members still exist.
GameHost::~GameHost() {
  Quit();
  runtime_.reset();
}

void GameHost::Seed(uint32_t seed) { engine::Random::InitState(seed); }

bool GameHost::HasBootScene() { return engine::Resources::LoadText("boot").has_value(); }

bool GameHost::Boot(std::string& error) {
  if (!ApplyProjectSettings(error)) return false;
  auto problems = CheckContent();
  if (!problems.empty()) {
    error = "content is broken:";
    for (const auto& p : problems) error += "\n  " + p;
    return false;
  }
  if (!LoadChosenScene(error)) return false;
  booted_ = true;
  StepOne();
  return true;
}

bool GameHost::LoadChosenScene(std::string& error) {
  std::string path;
  if (!scene_.empty()) {
    auto scene = FindBootableScene(scene_, error);
    if (!scene) return false;
    path = scene->contentPath;
  } else if (HasBootScene()) {
    path = "boot";
  } else {
    error = "the content folder " + engine::Resources::ContentRoot().string() + " has no game (boot.json is missing)";
    return false;
  }
  try {
    engine::Resources::LoadScene(path, *runtime_);
  } catch (const engine::ContentError& e) {
    error = e.what();
    return false;
  }
  loop_.Reset();
  for (const auto& root : runtime_->Roots())
    if (auto* loop = root->GetComponentInChildren<SceneLoop>()) loop_.Reset(loop);
  return true;
}

bool GameHost::Restart(std::string& error) {
  std::vector<engine::SceneObject*> roots;
  for (const auto& root : runtime_->Roots()) roots.push_back(root.get());
  for (auto* root : roots) runtime_->DestroyNow(*root);
  // Read again from the files: a restart is how a changed file reaches the running game.
  engine::Resources::Clear();
  ++restarts_;
  if (!ApplyProjectSettings(error) || !LoadChosenScene(error)) return false;
  StepOne();
  return true;
}

void GameHost::AfterFrame() {
  Observe();
  if (!loop_ || !loop_->Due()) return;
  std::string error;
  if (!Restart(error)) engine::Log::Error("the scene's loop could not build it again: " + error);
}

void GameHost::StepOne() {
  if (FrameLimitReached()) return;
  ++framesStepped_;
  runtime_->Step();
  AfterFrame();
}

void GameHost::StepFrames(int frames) {
  for (int i = 0; i < frames && !FrameLimitReached(); ++i) StepOne();
}

void GameHost::StepFrame(float dt) {
  // Counted like whole frames, so a window's --max-frames closes it too.
  if (FrameLimitReached()) return;
  ++framesStepped_;
  runtime_->Step(dt);
  AfterFrame();
}

void GameHost::StepSeconds(double seconds) {
  // The small slack absorbs rounding: sixty frames of 1/60 s may add up to slightly less than 1,
  // and without it a request for one second could run a 61st frame.
  const double target = engine::Time::RealTimeSinceStart() + seconds - 1e-9;
  while (engine::Time::RealTimeSinceStart() < target && !FrameLimitReached()) StepOne();
}

void GameHost::Quit() {
  if (quit_) return;
  // Set before the work starts, so a second call, such as the destructor's after an explicit Quit,
  // returns at once. The store is flushed after the runtime's quit so that values written by its
  // hooks are included.
  quit_ = true;
  runtime_->Quit();
  engine::Prefs::Flush();
  if (profile_) std::fputs(runtime_->Profile().Report().c_str(), stdout);
}

std::optional<engine::Vector2> GameHost::ScreenCentreOf(engine::SceneObject& object) const {
  auto* rect = object.GetComponent<engine::RectTransform>();
  if (!rect) return std::nullopt;
  return rect->ScreenRect().Center();
}

// Also nothing when there is no main camera. Only depth is checked, so a point beyond the screen's
// edges is still returned.
std::optional<engine::Vector2> GameHost::ScreenPointOf(engine::SceneObject& object) const {
  engine::Camera* camera = engine::Camera::Main();
  if (!camera) return std::nullopt;
  engine::Vector3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
  // Behind the camera there is no screen point.
  if (p.z <= 0.0f) return std::nullopt;
  return engine::Vector2(p.x, p.y);
}

}  // namespace app
