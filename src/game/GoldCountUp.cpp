/*
 * Turns a finished gold payout into a timed display. Enabling fixes the old and new totals; each
 * update then advances the clock, moves the coins in flight, raises the shown number along an
 * eased curve and launches the coins that have fallen due. Launching and flying share one list of
 * live coins.
 */
#include "game/GoldCountUp.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Image.h"
#include "kit/manager/GameManagerApi.h"
#include "kit/ui/VictoryPanel.h"

namespace {

constexpr float kCoinSize = 72.0f;
// How high above the straight way a coin's arc rises, in pixels.
constexpr float kArc = 160.0f;

engine::Vector2 Centre(const engine::RectTransform& rect) {
  const engine::Rect r = rect.ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

}  // namespace

void GoldCountUp::Reflect(engine::FieldVisitor& v) {
  v.Field("counter", counter);
  v.Field("coinsFrom", coinsFrom);
  v.Field("coinsTo", coinsTo);
  v.Field("delay", delay);
  v.Field("countSeconds", countSeconds);
  v.Field("flightSeconds", flightSeconds);
  v.Field("coins", coins);
  v.Field("shown", shown);
  v.Field("coinsFlown", coinsFlown);
}

// The old total is worked back from the paid one: gold 150 with a reward of 50 counts from 100.
// With no page to name a reward both ends are equal, so nothing counts and no coin launches.
void GoldCountUp::OnEnable() {
  auto* game = Scripts::KestGameKit::Manager::GameManagerApi::Current();
  auto* page = GetComponent<Scripts::KestGameKit::UI::Panel::VictoryPanel>();
  to_ = game ? game->Gold() : 0;
  from_ = page ? std::max(0, to_ - page->accountGold) : to_;
  shown = from_;
  coinsFlown = 0;
  time_ = 0.0f;
  if (counter) counter->UpdateGoldText(shown);
}

void GoldCountUp::OnUpdate() {
  const float dt = engine::Time::UnscaledDeltaTime();
  time_ += dt;
  // Comes before the early return so that coins still in the air can land after the count is done.
  FlyCoins(dt);
  if (shown == to_) return;
  const float t = std::clamp((time_ - delay) / std::max(countSeconds, 1e-3f), 0.0f, 1.0f);
  // Fast at first, then slowing: at t 0.5 this is 0.75, so 100 to 150 shows 138 and 6 of 8 coins
  // are due.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);
  shown = from_ + static_cast<int>(std::lround(static_cast<float>(to_ - from_) * eased));
  if (counter) counter->UpdateGoldText(shown);
  // One coin for each equal share of the count that has gone by, the last at the end.
  const int due = to_ == from_ ? coins : static_cast<int>(std::floor(eased * static_cast<float>(coins) + 1e-4f));
  while (coinsFlown < std::min(due, coins)) LaunchCoin();
}

void GoldCountUp::LaunchCoin() {
  ++coinsFlown;
  engine::Audio::Play("coin");
  if (!coinsFrom || !coinsTo) return;
  engine::SceneObject& coin = engine::Runtime::Require().CreateObject("FlyingCoin", &GameObject());
  auto& rect = coin.AddComponent<engine::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect.SetSizeDelta({kCoinSize, kCoinSize});
  rect.SetAnchoredPosition(Centre(*coinsFrom));
  auto& image = coin.AddComponent<engine::Image>();
  image.SetSprite(engine::Sprite::Plate());
  image.SetColor({1.0f, 0.784f, 0.239f, 1.0f});
  image.SetRaycastTarget(false);
  flying_.push_back({engine::Ref<engine::SceneObject>(&coin), 0.0f});
}

void GoldCountUp::FlyCoins(float dt) {
  if (!coinsFrom || !coinsTo) return;
  const engine::Vector2 a = Centre(*coinsFrom);
  const engine::Vector2 b = Centre(*coinsTo);
  for (Coin& c : flying_) {
    if (!c.object) continue;
    c.age += dt;
    const float t = std::min(1.0f, c.age / std::max(flightSeconds, 1e-3f));
    // Speeds up towards the counter while the arc peaks midway: at t 0.5 a coin is a quarter of
    // the way over and 160 pixels above the line.
    const engine::Vector2 at = a + (b - a) * (t * t) + engine::Vector2(0.0f, kArc * 4.0f * t * (1.0f - t));
    if (auto* rect = c.object->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(at);
    if (t >= 1.0f) engine::Destroy(*c.object);
  }
  // Entries go only after the loop, as erasing within it would break its iteration.
  std::erase_if(flying_, [this](const Coin& c) { return !c.object || c.age >= flightSeconds; });
}
