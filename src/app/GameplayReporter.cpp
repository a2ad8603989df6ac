/*
 * Counts deaths, hits and shots by subscribing to events of health objects and traps, and prints a
 * line per death and a closing tally. New components are queued as they arrive and subscribed to
 * in Observe, which also ends the span in which a contact can explain a death. Within a frame, a
 * trap's contact event sets the cause that a later death event reads. The summary is worked out
 * from the towers and the bullet pool as they stand when it is asked for.
 */
#include "app/GameplayReporter.h"

#include "kit/tools/BulletPool.h"
#include "kit/tools/HealthObject.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/ShotTower.h"
#include "kit/tools/Trap.h"

namespace app {
namespace {

using Scripts::KestGameKit::Tools::BulletPool;
using Scripts::KestGameKit::Tools::HealthObject;
using Scripts::KestGameKit::Tools::RegularMovingBody;
using Scripts::KestGameKit::Tools::RegularMovingType;
using Scripts::KestGameKit::Tools::ShotTower;
using Scripts::KestGameKit::Tools::Trap;

// Bullets carry a Trap too, so the flight type is what tells a shot from a fixed trap.
bool IsBullet(const Trap& trap) {
  auto* flight = trap.GetComponent<RegularMovingBody>();
  return flight && flight->type == RegularMovingType::Bullet;
}

template <class F>
void WalkTree(engine::SceneObject& object, F&& visit) {
  visit(object);
  for (const auto& child : object.Children()) WalkTree(*child, visit);
}

}  // namespace

GameplayReporter::GameplayReporter(engine::Runtime& runtime, std::FILE* out) : runtime_(runtime), out_(out) {
  watch_ = runtime_.WatchArrivals([this](engine::Component& c) { arrived_.emplace_back(c); });
  // What is in the scene already is looked at like a new arrival.
  for (const auto& root : runtime_.Roots())
    WalkTree(*root, [this](engine::SceneObject& object) {
      for (const auto& c : object.Components()) arrived_.emplace_back(*c);
    });
}

GameplayReporter::~GameplayReporter() { runtime_.StopWatchingArrivals(watch_); }

void GameplayReporter::Observe() {
  // Cleared ahead of the early return, or a contact from this frame would be blamed for a death in
  // a later one.
  lastContact_.clear();
  if (arrived_.empty()) return;
  // Taken out before the loop, so the queue is empty for whatever arrives next; the clear is
  // needed because a moved-from vector has no promised content.
  const auto arrived = std::move(arrived_);
  arrived_.clear();
  for (const auto& ref : arrived) {
    engine::Component* c = ref.Get();
    if (!c || c->IsBeingDestroyed() || c->GameObject().IsBeingDestroyed()) continue;
    if (auto* health = dynamic_cast<HealthObject*>(c)) Watch(*health);
    if (auto* trap = dynamic_cast<Trap*>(c)) Watch(*trap);
  }
}

void GameplayReporter::Watch(HealthObject& health) {
  // An id already in the set is skipped, since a second subscription would count each hit and
  // death twice.
  if (!watched_.insert(health.GetInstanceID()).second) return;
  sawHealth_ = true;
  std::weak_ptr<int> alive = alive_;
  health.OnTakeDamage.Subscribe([this, alive](HealthObject&, int) {
    if (!alive.expired()) ++hits_;
  });
  health.OnDead.Subscribe([this, alive](HealthObject& h) {
    if (!alive.expired()) ReportDead(h);
  });
}

void GameplayReporter::Watch(Trap& trap) {
  if (!watched_.insert(trap.GetInstanceID()).second) return;
  // The text is fixed at subscription, and ReportDead sorts deaths by it: "a bullet" and the "trap
  // " prefix must match there. Plain "damage" adds to neither count.
  std::string what = IsBullet(trap) ? "a bullet" : "trap " + trap.Name();
  std::weak_ptr<int> alive = alive_;
  trap.OnCollisionOrTrigger.Subscribe([this, alive, what] {
    if (!alive.expired()) lastContact_ = what;
  });
}

void GameplayReporter::ReportDead(HealthObject& health) {
  ++deaths_;
  std::string cause = lastContact_.empty() ? "damage" : lastContact_;
  if (cause == "a bullet")
    ++shotDeaths_;
  else if (cause.starts_with("trap "))
    ++trapDeaths_;
  const std::string line = "died: " + health.Name() + " (" + cause + ")";
  Print(line);
  if (listener_) listener_(line);
}

void GameplayReporter::PrintSummary() {
  if (!sawHealth_) return;
  int fired = 0;
  for (const auto& root : runtime_.Roots())
    WalkTree(*root, [&fired](engine::SceneObject& object) {
      if (auto* tower = object.GetComponent<ShotTower>()) fired += tower->ShotCount();
    });
  int idle = 0;
  int made = 0;
  if (BulletPool* pool = BulletPool::Instance()) {
    made = pool->MadeCount();
    for (int type = 0; type < static_cast<int>(pool->bulletPrefab.size()); ++type)
      if (const auto* queue = pool->IdleBullets(type)) idle += static_cast<int>(queue->size());
  }
  // With 10 bullets made and 7 idle, 3 are flying; if 25 were fired, 22 have come back, reused
  // bullets counting once per shot.
  const int flying = made - idle;
  Print("arena: " + std::to_string(deaths_) + " died (" + std::to_string(trapDeaths_) + " in traps, " +
        std::to_string(shotDeaths_) + " shot), " + std::to_string(hits_) + " hits, " + std::to_string(fired) +
        " bullets fired, " + std::to_string(fired - flying) + " back in the pool, " + std::to_string(flying) +
        " still flying");
}

void GameplayReporter::Print(const std::string& line) {
  std::fprintf(out_, "%s\n", line.c_str());
  std::fflush(out_);
}

}  // namespace app
