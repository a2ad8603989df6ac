#include "app/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "app/InputRecorder.h"
#include "app/ObjectPath.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Screen.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "kit/data/MyPlayerPref.h"
#include "kit/scene/OriginScene.h"
#include "kit/scene/SceneStage.h"
#include "kit/ui/GamePanel.h"

namespace app {
namespace {

using Scripts::KestGameKit::Scene::SceneStage;
using Scripts::KestGameKit::Tumblebout::ItemSlotData;

// These paths must match the object names in the scene. If an object is renamed, its path matches
// nothing, Active() stays false, and the bot waits until the level's time is up.
constexpr const char* kMenuButton = "UIRoot/MainMenuPanel(Clone)/TapToStart";
constexpr const char* kGamePanel = "UIRoot/GamePanel(Clone)";
constexpr const char* kTransition = "UIRoot/GamePanel(Clone)/Transition";
constexpr const char* kNextButton = "UIRoot/GamePanel(Clone)/NextButton";
constexpr const char* kFightButton = "UIRoot/GamePanel(Clone)/FightButton";
constexpr const char* kVictoryNext = "UIRoot/VictoryPanel(Clone)/NextButton";
constexpr const char* kFailureRetry = "UIRoot/FailurePanel(Clone)/RetryButton";

// A person's pace: a moment to look between gestures, and a swipe or a fling that takes time.
constexpr double kGlance = 0.3;
// A result page is read before its button is pressed: its title, the reward and the gold.
constexpr double kReadResultPage = 1.0;
constexpr double kEquipFlight = 1.5;
constexpr float kSwipeSeconds = 0.3f;
constexpr float kFlingSeconds = 0.4f;
// The item mat's row on the screen and the length of a swipe across it.
constexpr float kSwipeFromX = 300.0f, kSwipeToX = 700.0f;
// A landing: the fighter's body slower than this for a while, or a flight this long.
constexpr float kRestingSpeed = 0.6f;
constexpr double kRestingFor = 0.4;
constexpr double kLongestFlight = 5.0;
// A fling rises steeply (this angle in radians) and lands about kReachPerPixel world units
// further per pixel of drag beyond kReachAtZero: measured on the arena, where a fling's force
// grows with the drag's length. A lob comes down on the enemy with the tumbling body's limbs
// and weapon sweeping ahead of it; a flat fling mostly bumps it with the body, and a fling
// nearly straight up turns too little before it comes down (measured with scripts/balance:
// about 70 degrees wins in the fewest flings).
constexpr float kFlingAngle = 1.2f;
constexpr float kReachAtZero = 1.06f;
constexpr float kReachPerPixel = 0.0096f;
constexpr float kOvershoot = 0.3f;
constexpr float kShortestFling = 200.0f, kLongestFling = 1000.0f;

// Counts the non-empty pieces between semicolons. "a;;b;" gives 2: `inKey` rises at a and at b,
// and the empty pieces add nothing.
int CountKeys(const std::string& joined) {
  int count = 0;
  bool inKey = false;
  for (char c : joined) {
    if (c == ';') inKey = false;
    else if (!inKey) inKey = true, ++count;
  }
  return count;
}

// Keeps a point at least one pixel inside the screen. std::clamp needs its low bound not above the
// high one, so the screen must be at least 2 pixels each way.
engine::Vector2 OnScreen(engine::Vector2 p) {
  const float w = static_cast<float>(engine::Screen::Width()), h = static_cast<float>(engine::Screen::Height());
  return {std::clamp(p.x, 1.0f, w - 1.0f), std::clamp(p.y, 1.0f, h - 1.0f)};
}

// The drag that flings a fighter at `from` onto one at `to`: toward it, rising, and long
// enough to reach a little past it. A drag on the screen pushes along the same direction in
// the fighters' plane.
engine::Vector2 FlingToward(const engine::Vector3& from, const engine::Vector3& to) {
  const float distance = std::abs(to.x - from.x);
  const float side = to.x >= from.x ? 1.0f : -1.0f;
  // For fighters 3.6 units apart this is (3.6 + 0.3 - 1.06) / 0.0096, about 296 pixels. At 1 unit
  // the formula gives 25 and is raised to 200; at 12 units it gives about 1171 and is cut to 1000.
  const float length = std::clamp((distance + kOvershoot - kReachAtZero) / kReachPerPixel, kShortestFling, kLongestFling);
  return engine::Vector2(side * std::cos(kFlingAngle), std::sin(kFlingAngle)) * length;
}

}  // namespace

std::optional<FlingPolicy> ParseFlingPolicy(std::string_view text) {
  if (text == "bot") return FlingPolicy::Bot;
  if (text == "idle") return FlingPolicy::Idle;
  if (text == "random") return FlingPolicy::Random;
  return std::nullopt;
}

AutoplayBot::AutoplayBot(GameHost& host, std::FILE* out, InputRecorder* recorder, FlingPolicy policy, uint32_t seed)
    : host_(host), out_(out), recorder_(recorder), policy_(policy), flingRandom_(seed) {}

double AutoplayBot::Now() const { return engine::Time::RealTimeSinceStart(); }

// Exactly one object must match. None or several give null, so callers treat an ambiguous page
// like a missing one.
AutoplayBot::GamePanel* AutoplayBot::Panel() const {
  auto found = MatchPath(host_.Runtime(), kGamePanel);
  return found.size() == 1 ? found[0]->GetComponent<GamePanel>() : nullptr;
}

AutoplayBot::OriginScene* AutoplayBot::Level() const {
  GamePanel* panel = Panel();
  return panel && panel->currentScene ? panel->currentScene.Get() : nullptr;
}

bool AutoplayBot::Active(const std::string& path) const {
  auto found = MatchPath(host_.Runtime(), path);
  return found.size() == 1 && found[0]->ActiveInHierarchy();
}

int AutoplayBot::Gold() const {
  auto* manager = ::GameManager::Instance();
  return manager ? manager->gold : 0;
}

int AutoplayBot::ItemsOwned() const {
  auto* manager = ::GameManager::Instance();
  return manager ? CountKeys(manager->protectionStr) + CountKeys(manager->weaponStr) : 0;
}

// ---------------------------------------------------------------- input

void AutoplayBot::Inject(const char* verb, engine::Vector2 position) {
  // Recorded before the frame is stepped, so the event is stored with the frame count at which it
  // was injected.
  if (recorder_) recorder_->Pointer(verb, position, host_.FramesStepped());
  // Made a string_view so that == compares the characters; on two char pointers it would compare
  // addresses.
  const std::string_view v = verb;
  if (v == "press") engine::Input::InjectPress(position);
  if (v == "move") engine::Input::InjectMove(position);
  if (v == "release") engine::Input::InjectRelease(position);
  // Each event gets a frame of its own, so the game sees a press and its release in different
  // frames. A click therefore costs two frames.
  host_.StepFrames(1);
}

void AutoplayBot::Click(engine::Vector2 position) {
  Inject("press", position);
  Inject("release", position);
}

void AutoplayBot::Drag(engine::Vector2 from, engine::Vector2 to, float seconds) {
  // One move per frame, and at least one however short the drag. If a frame lasted 1/60 s, 0.3 s
  // would give 18 moves, plus a frame each for the press and the release.
  const int steps = std::max(1, static_cast<int>(std::round(seconds / engine::Runtime::kDefaultFrameDelta)));
  Inject("press", from);
  // Counting from 1 to `steps` makes the last move land on `to`, so the release does not jump.
  for (int i = 1; i <= steps; ++i) Inject("move", from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  Inject("release", to);
}

bool AutoplayBot::ClickObject(const std::string& path) {
  auto found = MatchPath(host_.Runtime(), path);
  if (found.size() != 1) return false;
  auto point = host_.ScreenCentreOf(*found[0]);
  if (!point) return false;
  Click(*point);
  return true;
}

void AutoplayBot::Wait(double seconds) { host_.StepSeconds(seconds); }

bool AutoplayBot::WaitUntil(const std::function<bool()>& ready, const std::string& what) {
  // The condition is tested before the limits, so one that already holds succeeds without stepping
  // a frame, even past the deadline.
  while (!ready()) {
    if (Now() >= deadline_ || host_.FrameLimitReached()) {
      stuckOn_ = what;
      return false;
    }
    host_.StepFrames(1);
  }
  return true;
}

// ---------------------------------------------------------------- a level

int AutoplayBot::Play(int levels) {
  const int goldAtStart = Gold();
  int won = 0;
  for (int n = 1; n <= levels; ++n) {
    const double started = Now();
    const int goldBefore = Gold();
    auto* manager = ::GameManager::Instance();
    // Read before the level is played, because finishing it may change the manager's index.
    const int levelIndex = manager ? manager->curLevel : 0;
    // One deadline covers all the steps of a level, so a slow step leaves less time for the later
    // ones.
    deadline_ = started + kLevelTimeoutSeconds;
    std::string result;
    // The order matters: || stops at the first step that fails, and Fight must fill `result`
    // before PressResultButton reads it.
    if (!StartLevel(n) || !BuyBox(n) || !ChooseItem(n, SceneStage::ChooseProtectionStage, "protection") ||
        !ChooseItem(n, SceneStage::ChooseWeaponStage, "weapon") || !Fight(n, result) || !PressResultButton(result)) {
      // Cut short by --max-frames the level is not stuck; say which limit stopped it.
      if (host_.FrameLimitReached())
        std::fprintf(out_, "autoplay: level %d stopped at the run's limit of %lld frames (see --max-frames) after %.1f s of game time, waiting for %s\n",
                     n, host_.MaxFrames(), Now() - started, stuckOn_.c_str());
      else
        std::fprintf(out_, "autoplay: level %d is stuck after %.1f s of game time, waiting for %s; giving up\n", n,
                     Now() - started, stuckOn_.c_str());
      PrintSaved();
      return 1;
    }
    // A lost level still counts as played and the run goes on. Only a step that could not be
    // completed makes Play return 1.
    won += result == "victory" ? 1 : 0;
    std::fprintf(out_, "autoplay: level %d (level index %d) %s: gold %d -> %d, %d items owned, %.1f s of game time\n", n,
                 levelIndex, result.c_str(), goldBefore, Gold(), ItemsOwned(), Now() - started);
  }
  auto* manager = ::GameManager::Instance();
  std::fprintf(out_, "autoplay: played %d level(s): %d won, %d lost; gold %d -> %d; now at level index %d\n", levels, won,
               levels - won, goldAtStart, Gold(), manager ? manager->curLevel : 0);
  PrintSaved();
  return 0;
}

// What `ragfling save show` will list: gold spent on a level still being played is only
// saved when the level ends.
void AutoplayBot::PrintSaved() {
  auto& store = engine::Prefs::Current();
  using Scripts::KestGameKit::Data::MyPlayerPref;
  std::fprintf(out_, "autoplay: saved: gold %d, level index %d\n", store.GetInt(MyPlayerPref::FormatKey("CurrentGold")),
               store.GetInt(MyPlayerPref::FormatKey("CurrentLevel")));
  std::fflush(out_);
}

bool AutoplayBot::StartLevel(int number) {
  // The menu shows at a level's start; a retried level may go straight to its boxes.
  auto atBoxes = [this] {
    OriginScene* level = Level();
    // The stage alone is not enough: while the transition is still showing, the page is not yet
    // ready for input.
    return Active(kGamePanel) && level && level->Stage() == SceneStage::BlindBoxStage && !Active(kTransition);
  };
  if (!WaitUntil([&] { return Active(kMenuButton) || atBoxes(); }, "the main menu")) return false;
  if (Active(kMenuButton)) {
    Wait(kGlance);
    if (!ClickObject(kMenuButton)) return false;
    std::fprintf(out_, "autoplay: level %d: tapped to start\n", number);
  }
  return WaitUntil(atBoxes, "the blind boxes");
}

bool AutoplayBot::BuyBox(int number) {
  Wait(kGlance);
  GamePanel* panel = Panel();
  OriginScene* level = Level();
  // Waiting on a condition that is never true keeps the game running until a limit is reached and
  // leaves this text in `stuckOn_`. The same idiom is used below wherever a level cannot go on.
  if (!panel || !level) return WaitUntil([] { return false; }, "the game page");
  // The dearest box the gold pays for: its button is the one shown as interactable.
  int best = -1;
  // Buttons and costs are matched by index, so the loop stops at the end of the shorter list.
  for (size_t i = 0; i < panel->selectBtn.size() && i < level->costList.size(); ++i) {
    engine::Button* button = panel->selectBtn[i].Get();
    if (!button || !button->GameObject().ActiveInHierarchy() || !button->IsInteractable()) continue;
    // The comparison is strict, so of two boxes at the same price the first is kept.
    if (best < 0 || level->costList[i] > level->costList[static_cast<size_t>(best)]) best = static_cast<int>(i);
  }
  if (best < 0) {
    std::fprintf(out_, "autoplay: level %d: no box is affordable with %d gold\n", number, Gold());
    return WaitUntil([] { return false; }, "an affordable box");
  }
  auto point = host_.ScreenCentreOf(panel->selectBtn[static_cast<size_t>(best)]->GameObject());
  if (!point) return false;
  // The price is taken before the click, which steps two frames and may change the level's data.
  // Gold() in the message is read after them.
  const int price = static_cast<int>(level->costList[static_cast<size_t>(best)]);
  Click(*point);
  std::fprintf(out_, "autoplay: level %d: box: bought box %d for %d gold (%d left)\n", number, best, price, Gold());
  return WaitUntil(
      [this] {
        OriginScene* l = Level();
        return l && l->Stage() == SceneStage::ChooseProtectionStage && !Active(kTransition);
      },
      "the box to open");
}

bool AutoplayBot::ChooseItem(int number, int stage, const char* kind) {
  if (!WaitUntil([&] { OriginScene* l = Level(); return l && l->Stage() == stage && !Active(kTransition); },
                 std::string("the ") + kind + " stage"))
    return false;
  Wait(kGlance);
  OriginScene* level = Level();
  if (!level) return false;
  auto slotRow = [&](int slot) -> const ItemSlotData* {
    ItemSlotData* data = level->curSlotData[static_cast<size_t>(slot)].Get();
    return data && !data->IsEmpty() && data->GameObject().ActiveInHierarchy() ? data : nullptr;
  };
  auto swipe = [&](bool next) {
    float y = static_cast<float>(engine::Screen::Height()) * 0.4f;
    if (auto* slot = level->curSlots[0].Get())
      if (auto p = host_.ScreenPointOf(slot->GameObject())) y = p->y;
    const engine::Vector2 left{kSwipeFromX, y}, right{kSwipeToX, y};
    Drag(next ? left : right, next ? right : left, kSwipeSeconds);
    Wait(level->slideDuration + kGlance);
  };
  // Look at every page once, keeping the slot with the most stars; the pages run newest first,
  // so among equals the one seen last is the item owned longest, the same choice whatever the
  // box added.
  int bestPage = -1, bestSlot = -1, bestStars = -1, pages = 0;
  std::string bestKey;
  for (;;) {
    ++pages;
    for (int slot = 0; slot < 2; ++slot)
      if (const ItemSlotData* data = slotRow(slot); data && data->equipment.star >= bestStars) {
        bestStars = data->equipment.star;
        bestPage = level->arrPointer;
        bestSlot = slot;
        bestKey = data->equipment.itemKey;
      }
    const int before = level->arrPointer;
    if (!level->IsHaveLeftPage()) break;
    swipe(true);
    if (level->arrPointer == before) break;
  }
  if (bestSlot < 0) {
    std::fprintf(out_, "autoplay: level %d: %s: no item to equip\n", number, kind);
    return WaitUntil([] { return false; }, std::string("a ") + kind + " item");
  }
  while (level->arrPointer > bestPage) {
    const int before = level->arrPointer;
    swipe(false);
    if (level->arrPointer == before) break;
  }
  auto* slot = level->curSlots[static_cast<size_t>(bestSlot)].Get();
  auto point = slot ? host_.ScreenPointOf(slot->GameObject()) : std::nullopt;
  if (!point) return WaitUntil([] { return false; }, std::string("the ") + kind + " slot to be in view");
  Click(*point);
  const char* button = stage == SceneStage::ChooseProtectionStage ? kNextButton : kFightButton;
  if (!WaitUntil([&] { return Active(button); }, std::string("the ") + kind + " to be equipped")) return false;
  Wait(kEquipFlight);
  std::fprintf(out_, "autoplay: level %d: %s: equipped %s (%d stars) after looking at %d page(s)\n", number, kind,
               bestKey.c_str(), bestStars, pages);
  return ClickObject(button);
}

bool AutoplayBot::Fight(int number, std::string& result) {
  auto released = [this] {
    OriginScene* l = Level();
    return l && l->Stage() == SceneStage::BattleStage && !Active(kTransition) && l->playerRigid &&
           !l->playerRigid->IsKinematic();
  };
  if (!WaitUntil(released, "the fight to begin")) return false;
  auto over = [this] { return Active(kVictoryNext) || Active(kFailureRetry); };
  int launches = 0;
  while (!over()) {
    OriginScene* level = Level();
    if (!level || Now() >= deadline_ || host_.FrameLimitReached()) {
      stuckOn_ = "the fight to end (" + std::to_string(launches) + " launches)";
      return false;
    }
    auto* body = level->forceTarget.Get();
    auto* enemy = level->enemyRigid.Get();
    auto from = body ? PressPointOf(host_, body->GameObject()) : std::nullopt;
    if (!from || !enemy) {
      host_.StepFrames(1);
      continue;
    }
    if (policy_ == FlingPolicy::Idle) {
      WaitForFightEnd();
      continue;
    }
    Drag(OnScreen(*from), OnScreen(*from + NextFling(body->GetTransform().Position(), enemy->GetTransform().Position())), kFlingSeconds);
    ++launches;
    // Until it lands: resting for a moment, or a flight too long to wait out.
    const double launched = Now();
    double restingSince = -1.0;
    while (!over() && Now() < deadline_ && !host_.FrameLimitReached() && Now() - launched < kLongestFlight) {
      host_.StepFrames(1);
      const bool resting = body && glm::length(body->Velocity()) < kRestingSpeed;
      if (!resting) restingSince = -1.0;
      else if (restingSince < 0.0) restingSince = Now();
      if (restingSince >= 0.0 && Now() - restingSince >= kRestingFor && Now() - launched > 2 * kRestingFor) break;
    }
  }
  result = Active(kVictoryNext) ? "victory" : "failure";
  std::fprintf(out_, "autoplay: level %d: fight: %s after %d launch(es)\n", number, result.c_str(), launches);
  return true;
}

// The battle camera widens and shifts to keep whole bodies on screen, but the bot presses on
// the fighter as the aim rig frames it (the framing the levels were tuned with): a launch
// depends on the drag alone, yet the release less the press rounds by where the press lies, so
// pressing where the tuned fights pressed keeps every fling, and each seeded fight, as it was.
std::optional<engine::Vector2> AutoplayBot::PressPointOf(GameHost& host, engine::SceneObject& object) {
  engine::Camera* camera = engine::Camera::Main();
  engine::SceneObject* rig = host.Runtime().Find("AimRig");
  if (!camera || !rig) return host.ScreenPointOf(object);
  engine::Transform& view = camera->GetTransform();
  const engine::Vector3 shownAt = view.Position();
  const engine::Quaternion shownTurn = view.Rotation();
  view.SetPositionAndRotation(rig->GetTransform().Position(), rig->GetTransform().Rotation());
  const engine::Vector3 p = camera->WorldToScreenPoint(object.GetTransform().Position());
  view.SetPositionAndRotation(shownAt, shownTurn);
  if (p.z <= 0.0f) return std::nullopt;
  return engine::Vector2(p.x, p.y);
}

engine::Vector2 AutoplayBot::NextFling(const engine::Vector3& fighter, const engine::Vector3& enemy) {
  if (policy_ == FlingPolicy::Bot) return FlingToward(fighter, enemy);
  // Any upward direction and any length a thumb gives, short taps to full drags.
  std::uniform_real_distribution<float> angle(0.0f, 3.14159265f), length(0.0f, kLongestFling);
  const float a = angle(flingRandom_);
  return engine::Vector2(std::cos(a), std::sin(a)) * length(flingRandom_);
}

void AutoplayBot::WaitForFightEnd() {
  while (!Active(kVictoryNext) && !Active(kFailureRetry) && Now() < deadline_ && !host_.FrameLimitReached())
    host_.StepFrames(1);
}

bool AutoplayBot::PressResultButton(const std::string& result) {
  Wait(kReadResultPage);
  const char* button = result == "victory" ? kVictoryNext : kFailureRetry;
  // ClickObject gives no reason when it fails, so this wait supplies one for the message.
  if (!ClickObject(button)) return WaitUntil([] { return false; }, "the result page's button");
  // Waits for the button to go, so that the next level does not start while the old result page is
  // still up.
  return WaitUntil([&] { return !Active(button); }, "the result page to close");
}

std::optional<std::pair<engine::Vector2, engine::Vector2>> AutoplayBot::AimedDrag(GameHost& host) {
  auto panels = MatchPath(host.Runtime(), kGamePanel);
  auto* panel = panels.size() == 1 ? panels[0]->GetComponent<GamePanel>() : nullptr;
  OriginScene* level = panel && panel->currentScene ? panel->currentScene.Get() : nullptr;
  if (!level || level->Stage() != SceneStage::BattleStage) return std::nullopt;
  auto* body = level->forceTarget.Get();
  auto* enemy = level->enemyRigid.Get();
  auto from = body ? PressPointOf(host, body->GameObject()) : std::nullopt;
  if (!from || !enemy) return std::nullopt;
  const engine::Vector2 fling = FlingToward(body->GetTransform().Position(), enemy->GetTransform().Position());
  return std::make_pair(OnScreen(*from), OnScreen(*from + fling));
}

}  // namespace app
