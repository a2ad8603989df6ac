/*
 * Answers ray casts through the current PhysicsWorld and keeps one shared set of gravity and layer
 * collision settings. Without a world, casts find nothing, yet the settings can still be read and
 * changed. Changes are not pushed to the world: it compares Gravity() and MatrixRevision() with
 * its own copies when it prepares for a step or a query.
 */
#include "engine/physics/Physics.h"

#include <array>

#include "engine/core/Layers.h"
#include "engine/core/StaticState.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};

struct Settings {
  // Row a, bit b: layers a and b touch. Kept symmetric.
  std::array<uint32_t, 32> matrix;
  Vector3 gravity = kDefaultGravity;
  uint64_t revision = 0;

  void Reset() {
    matrix.fill(0xFFFFFFFFu);
    gravity = kDefaultGravity;
    // Counts on instead of returning to 0, so that a world holding an earlier revision notices the
    // matrix was refilled.
    ++revision;
  }
};

Settings& Shared() {
  static Settings settings = [] {
    StaticState::Register([] { Shared().Reset(); });
    Settings s;
    s.Reset();
    return s;
  }();
  return settings;
}

bool IsLayer(int layer) { return layer >= 0 && layer < 32; }

}  // namespace

SceneObject* RaycastHit::GameObject() const {
  Collider* c = collider.Get();
  return c ? &c->GameObject() : nullptr;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  if (!world) return false;
  auto hits = world->Raycast(ray, maxDistance, mask, true);
  if (hits.empty()) return false;
  hit = std::move(hits.front());
  return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask) {
  RaycastHit hit;
  return Raycast(ray, hit, maxDistance, mask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
  PhysicsWorld* world = PhysicsWorld::Current();
  return world ? world->Raycast(ray, maxDistance, mask, false) : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  // A pair already in the wanted state leaves the revision alone, since a new one makes the world
  // rebuild its bodies. Layers outside 0..31 must stop here, before they index or shift.
  if (!IsLayer(a) || !IsLayer(b) || GetIgnoreLayerCollision(a, b) == ignore) return;
  auto& matrix = Shared().matrix;
  if (ignore) {
    // With a = 3 and b = 5, row 3 loses bit 5 and row 5 loses bit 3, so LayersCollide answers
    // alike in either order.
    matrix[size_t(a)] &= ~(1u << b);
    matrix[size_t(b)] &= ~(1u << a);
  } else {
    matrix[size_t(a)] |= 1u << b;
    matrix[size_t(b)] |= 1u << a;
  }
  ++Shared().revision;
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

bool Physics::LayersCollide(int a, int b) {
  if (!IsLayer(a) || !IsLayer(b)) return true;
  return (Shared().matrix[size_t(a)] >> b) & 1u;
}

void Physics::SetLayerNames(std::span<const std::string> names) {
  for (size_t i = 0; i < names.size() && i < size_t(Layers::kCount); ++i)
    if (!names[i].empty()) Layers::SetName(int(i), names[i]);
}

Vector3 Physics::Gravity() { return Shared().gravity; }

void Physics::SetGravity(const Vector3& gravity) { Shared().gravity = gravity; }

uint64_t Physics::MatrixRevision() { return Shared().revision; }

}  // namespace engine
