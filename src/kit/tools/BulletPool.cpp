/*
 * Keeps idle bullets in one queue per type number, the type being the index into `bulletPrefab`.
 * The first pool created becomes the shared instance and fills the queues up front. A bullet
 * leaves its queue in GetBullet and comes back through ReleaseBullet, which the bullet's own hit
 * and distance events call. The type travels in the object's name as a bracketed suffix written at
 * creation, and release reads it back to find the queue.
 */
#include "kit/tools/BulletPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/app/Log.h"
#include "engine/app/Regex.h"
#include "engine/app/Text.h"
#include "engine/core/Runtime.h"
#include "kit/logging/MyLogger.h"
#include "kit/tools/RegularMovingBody.h"
#include "kit/tools/Trap.h"

namespace Scripts::KestGameKit::Tools {
namespace {

using LoggerSTD::MyLogger;

// Everything between the first "[" and the last "]" of a bullet's name: its type number.
const engine::Regex& TypePattern() {
  static const engine::Regex pattern = engine::Regex::Compile(R"((?<=\[)([\s\S]*)(?=\]))");
  return pattern;
}

}  // namespace

engine::RuntimeStatic<bool> BulletPool::_applicationIsQuit;
engine::RuntimeStatic<engine::Ref<BulletPool>> BulletPool::instance;

// Callers must expect null, both before a pool has registered itself and once OnDestroy has raised
// the quit flag.
BulletPool* BulletPool::Instance() { return _applicationIsQuit.Get() ? nullptr : instance.Get().Get(); }

void BulletPool::Reflect(engine::FieldVisitor& v) {
  v.Field("bulletPrefab", bulletPrefab);
  v.Field("bulletRoot", bulletRoot);
  // Every pooled bullet is made up front.
  v.Field("poolLen", poolLen, engine::FieldRange{0, 1000});
  v.Field("playerLayer", playerLayer);
  v.Field("enemyLayer", enemyLayer);
  v.Field("made", made);
  v.Op("CreateBulletInstance", this, &BulletPool::CreateBulletInstance);
}

// A second pool neither fills nor replaces the first.
void BulletPool::OnCreate() {
  if (instance.Get()) return;
  instance = engine::Ref<BulletPool>(this);
  InitBulletPool();
  GameObject().SetKeptAcrossLoads(true);
}

void BulletPool::OnDestroy() { _applicationIsQuit = true; }

void BulletPool::InitBulletPool() {
  for (int type = 0; type < static_cast<int>(bulletPrefab.size()); ++type) {
    // Indexing creates the queue even when `poolLen` is 0, so GetBullet still knows the type and
    // makes its bullets on demand.
    auto& queue = poolDict[type];
    for (int i = 0; i < poolLen; ++i)
      if (engine::SceneObject* bullet = CreateBulletInstance(type)) queue.emplace_back(bullet);
  }
}

engine::SceneObject* BulletPool::CreateBulletInstance(int type) {
  // The range is tested before the index is used; an empty prefab slot counts as unknown too.
  const bool known = type >= 0 && type < static_cast<int>(bulletPrefab.size()) && bulletPrefab[static_cast<size_t>(type)];
  if (!known) {
    MyLogger::LogError(fmt::format("{0} 缺少对应的弹药配置，检查BulletPool的 BulletPrefab", type));
    return nullptr;
  }
  engine::SceneObject* parent = bulletRoot ? &bulletRoot->GameObject() : &GameObject();
  engine::SceneObject& bullet = engine::Instantiate(*bulletPrefab[static_cast<size_t>(type)], parent);
  // ReleaseBullet depends on this suffix: type 3 appends "[3]". A prefab name should hold no
  // square brackets itself, since "A[x][3]" would yield "x][3" instead of the number.
  bullet.SetName(bullet.Name() + fmt::format("[{0}]", type));
  ++made;

  engine::Ref<BulletPool> self(this);
  engine::Ref<engine::SceneObject> handle(&bullet);
  // The handler holds references rather than raw pointers and checks both, because the pool or the
  // bullet may be gone when the event fires.
  auto release = [self, handle] {
    if (self && handle) self->ReleaseBullet(*handle);
  };
  if (auto* trap = bullet.GetComponent<Trap>()) trap->OnCollisionOrTrigger.Subscribe(release);
  if (auto* flight = bullet.GetComponent<RegularMovingBody>()) flight->OnAttachMaxDistance.Subscribe(release);
  bullet.SetActive(false);
  return &bullet;
}

// Hands out the bullet that has been idle longest, still inactive, so the caller has to activate
// it. An empty queue grows by one new bullet.
engine::SceneObject* BulletPool::GetBullet(int type, bool isPlayer) {
  auto found = poolDict.find(type);
  if (found == poolDict.end()) {
    MyLogger::LogError(fmt::format("{0} 缺少对应的弹药配置，检查BulletPool的 BulletPrefab", type));
    return nullptr;
  }
  auto& queue = found->second;
  // Bullets destroyed from outside the pool are not handed out.
  std::erase_if(queue, [](const auto& b) { return !b; });
  if (queue.empty()) {
    engine::SceneObject* fresh = CreateBulletInstance(type);
    if (!fresh) return nullptr;
    queue.emplace_back(fresh);
  }
  engine::SceneObject* bullet = queue.front().Get();
  queue.pop_front();
  // A mask names layers while an object sits on one: the lowest layer of the side's mask,
  // which is the layer itself for the usual one-layer masks. An empty mask leaves the layer.
  const int layer = LowestLayer(isPlayer ? playerLayer : enemyLayer);
  if (layer >= 0) bullet->SetLayer(layer);
  return bullet;
}

void BulletPool::ReleaseBullet(engine::SceneObject& bullet) {
  auto match = TypePattern().Search(bullet.Name());
  std::optional<int> type = match ? engine::text::ParseInt(match->Text()) : std::nullopt;
  if (!type) {
    engine::Log::Error("BulletPool: '" + bullet.Name() + "' has no bullet type in brackets; it is not taken back");
    bullet.SetActive(false);
    return;
  }
  auto& queue = poolDict[*type];
  // Both events can fire for the same bullet; a second release finds it already queued and stops,
  // otherwise it could be handed out twice.
  if (std::any_of(queue.begin(), queue.end(), [&](const auto& b) { return b.Get() == &bullet; })) return;

  bullet.SetActive(false);
  if (auto* trap = bullet.GetComponent<Trap>()) trap->ResetTrapParameter();
  if (auto* flight = bullet.GetComponent<RegularMovingBody>()) flight->ResetMovingParameter();
  queue.emplace_back(&bullet);
}

// Null means the type has no queue, while an empty queue means all its bullets are out. Entries
// may refer to destroyed bullets, which only GetBullet removes.
const std::deque<engine::Ref<engine::SceneObject>>* BulletPool::IdleBullets(int type) const {
  auto found = poolDict.find(type);
  return found == poolDict.end() ? nullptr : &found->second;
}

// A mask of layers 8 and 10 gives 8; an empty mask gives -1.
int BulletPool::LowestLayer(const engine::LayerMask& mask) {
  for (int layer = 0; layer < 32; ++layer)
    if (mask.Contains(layer)) return layer;
  return -1;
}

}  // namespace Scripts::KestGameKit::Tools
