/*
 * Compares the collider pairs touching after one step with those of the step before. Collect
 * merges Bullet's contact points into one Touch per pair, drops the pairs that do not qualify,
 * sorts the rest and turns the differences into records, one for each side. Deliver then calls the
 * behaviours, apart from collecting because callbacks may destroy or disable what is being
 * reported. Ordering each pair by instance id is what lets the lookup, the sort and the comparison
 * recognise it from step to step.
 */
#include "engine/physics/internal/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/PhysicsState.h"

namespace engine::bullet {
namespace {

// Puts a in the high 32 bits and b in the low ones: (1, 2) becomes 4294967298. Going through
// uint32_t keeps a negative b from spreading its sign over a.
uint64_t KeyOf(int a, int b) { return (uint64_t(uint32_t(a)) << 32) | uint32_t(b); }

// An empty reference, as a static collider has, counts as not dynamic.
bool IsDynamic(const Ref<RigidBody>& body) {
  RigidBody* b = body.Get();
  return b && !b->IsKinematic();
}

bool AnyHears(const SceneObject& object) {
  for (const auto& component : object.Components())
    if (auto* b = dynamic_cast<const Behaviour*>(component.get()); b && b->HearsContacts()) return true;
  return false;
}

// Whether a touch of this collider would reach a behaviour that takes contact hooks: those
// on its object and on its body's object (as Dispatch finds them).
bool Heard(ColliderState& state) {
  // The answer is reused until the component epoch moves on, which spares a walk over the
  // components for every contact point.
  const uint64_t epoch = Behaviour::ComponentEpoch();
  if (state.heardAt == epoch) return state.hears;
  state.heardAt = epoch;
  const Collider* c = state.self.Get();
  const RigidBody* body = state.body.Get();
  // The body's object is searched only when it is not the collider's own, which has been searched
  // already.
  state.hears = c && (AnyHears(c->GameObject()) || (body && &body->GameObject() != &c->GameObject() &&
                                                    AnyHears(body->GameObject())));
  return state.hears;
}

void AddReceivers(SceneObject& object, std::vector<Ref<Behaviour>>& out) {
  for (const auto& component : object.Components())
    if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && !b->IsBeingDestroyed()) out.emplace_back(b);
}

}  // namespace

void ContactTracker::Collect(btDispatcher& dispatcher) {
  current_.clear();
  index_.clear();
  int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    for (int j = 0; j < manifold.getNumContacts(); ++j) {
      const btManifoldPoint& point = manifold.getContactPoint(j);
      // Bullet also keeps points whose surfaces are still slightly apart: a distance of 0.01 is
      // left out, while 0 and -0.02 count as touching.
      if (point.getDistance() <= 0.0f) AddContact(manifold, point);
    }
  }
  // Erasing and sorting make the positions in index_ stale, so no contact may be added from here
  // on.
  KeepReportable();
  std::sort(current_.begin(), current_.end(), Before);
  RecordChanges();
  previous_ = std::move(current_);
  // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
  current_.clear();
}

// The trigger flag is part of the order, so a pair whose flag changes counts as another touch: a
// lasting contact that turns into a trigger yields a TriggerEnter.
bool ContactTracker::Before(const Touch& x, const Touch& y) {
  return std::tie(x.a, x.b, x.trigger) < std::tie(y.a, y.b, y.trigger);
}

void ContactTracker::AddContact(const btPersistentManifold& manifold, const btManifoldPoint& point) {
  ColliderState* s0 = ColliderAt(*manifold.getBody0(), point.m_index0);
  ColliderState* s1 = ColliderAt(*manifold.getBody1(), point.m_index1);
  if (!s0 || !s1 || s0 == s1) return;
  // A touch nobody would hear is not tracked: it costs the records, and their references,
  // of every step it lasts.
  if (!Heard(*s0) && !Heard(*s1)) return;
  Collider* c0 = s0->self.Get();
  Collider* c1 = s1->self.Get();
  if (!c0 || !c1) return;
  Touch& touch = TouchFor(*manifold.getBody0(), *c0, *manifold.getBody1(), *c1);
  // Bullet's normal points from body 1 toward body 0.
  Vector3 normal = FromBt(point.m_normalWorldOnB);
  // Stored normals point toward a, so this one is turned when a is on body 1.
  if (c0->GetInstanceID() != touch.a) normal = -normal;
  Vector3 middle = FromBt((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
  touch.contacts.push_back(ContactPoint{middle, normal, point.getDistance()});
}

// Finds or adds the pair's Touch, whichever way round Bullet lists it: ids 9 and 4 give a = 4 and
// b = 9 either way. The returned reference lasts only until another pair is added, since that can
// move the vector's elements.
ContactTracker::Touch& ContactTracker::TouchFor(const btCollisionObject& object0, Collider& c0,
                                                const btCollisionObject& object1, Collider& c1) {
  bool swap = c0.GetInstanceID() > c1.GetInstanceID();
  const btCollisionObject& objectA = swap ? object1 : object0;
  const btCollisionObject& objectB = swap ? object0 : object1;
  Collider& a = swap ? c1 : c0;
  Collider& b = swap ? c0 : c1;
  // The size is the position the new touch will take, so the push_back below must follow.
  auto [it, added] = index_.try_emplace(KeyOf(a.GetInstanceID(), b.GetInstanceID()), current_.size());
  if (!added) return current_[it->second];

  Touch touch;
  touch.a = a.GetInstanceID();
  touch.b = b.GetInstanceID();
  touch.trigger = a.IsTrigger() || b.IsTrigger();
  touch.colliderA = Ref<Collider>(a);
  touch.colliderB = Ref<Collider>(b);
  if (BodyState* body = BodyAt(objectA)) {
    touch.bodyA = body->self;
    // The solver has already changed the current velocity, so the one from before the step gives
    // the speed of impact. A side without a body stays at zero.
    touch.velocityA = FromBt(body->velocityBeforeStep);
  }
  if (BodyState* body = BodyAt(objectB)) {
    touch.bodyB = body->self;
    touch.velocityB = FromBt(body->velocityBeforeStep);
  }
  current_.push_back(std::move(touch));
  return current_.back();
}

// A kinematic body in a static trigger is kept, but one against a static wall is dropped. Should
// it turn dynamic while touching, the pair counts as new and begins then.
void ContactTracker::KeepReportable() {
  // Triggers need a body on one side (kinematic counts); contacts need a dynamic one.
  std::erase_if(current_, [](const Touch& t) {
    return t.trigger ? (!t.bodyA && !t.bodyB) : (!IsDynamic(t.bodyA) && !IsDynamic(t.bodyB));
  });
}

void ContactTracker::RecordChanges() {
  records_.clear();
  // Both lists are sorted: walk them side by side.
  size_t i = 0, j = 0;
  // With (1, 2) before and (1, 2), (1, 5) now, the first pair advances both lists silently and the
  // second is recorded as begun.
  while (i < previous_.size() || j < current_.size()) {
    if (j == current_.size() || (i < previous_.size() && Before(previous_[i], current_[j]))) {
      // Contacts that end are passed over without a record.
      if (previous_[i].trigger) RecordPair(Event::TriggerExit, previous_[i]);
      ++i;
    } else if (i == previous_.size() || Before(current_[j], previous_[i])) {
      RecordPair(current_[j].trigger ? Event::TriggerEnter : Event::CollisionBegin, current_[j]);
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
}

void ContactTracker::RecordPair(Event event, const Touch& touch) {
  bool contact = event == Event::CollisionBegin;
  records_.push_back(Record{event, touch.colliderA, touch.bodyA, touch.colliderB,
                            contact ? std::optional<Collision>(SeenFrom(touch, true)) : std::nullopt});
  records_.push_back(Record{event, touch.colliderB, touch.bodyB, touch.colliderA,
                            contact ? std::optional<Collision>(SeenFrom(touch, false)) : std::nullopt});
}

// Gives the touch from one side, with normals pointing toward that side and the other's velocity
// relative to it. If A moves at 3 along x toward a resting B, A sees -3 and B sees 3.
Collision ContactTracker::SeenFrom(const Touch& touch, bool fromA) {
  const Ref<Collider>& other = fromA ? touch.colliderB : touch.colliderA;
  std::vector<ContactPoint> contacts = touch.contacts;
  if (!fromA)
    for (auto& c : contacts) c.normal = -c.normal;
  Ref<SceneObject> otherObject;
  if (Collider* c = other.Get()) otherObject.Reset(&c->GameObject());
  Vector3 relative = fromA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
  return Collision(other, otherObject, fromA ? touch.bodyB : touch.bodyA, std::move(contacts), relative);
}

void ContactTracker::Deliver() {
  // Moved out first, so that the loop does not depend on records_ while callbacks run.
  auto records = std::move(records_);
  records_.clear();
  for (const Record& record : records) Dispatch(record);
}

void ContactTracker::Dispatch(const Record& record) {
  Collider* self = record.self.Get();
  Collider* other = record.other.Get();
  if (!self || !other || !self->IsActiveAndEnabled() || !other->IsActiveAndEnabled()) return;
  // Receivers are gathered as references before the first call, since a callback may change the
  // component lists being walked.
  std::vector<Ref<Behaviour>> receivers;
  AddReceivers(self->GameObject(), receivers);
  if (RigidBody* body = record.selfBody.Get(); body && &body->GameObject() != &self->GameObject())
    AddReceivers(body->GameObject(), receivers);
  for (const auto& receiver : receivers) {
    Behaviour* b = receiver.Get();
    // A callback before this one may have destroyed or switched off either side.
    other = record.other.Get();
    if (!other) return;
    // One receiver that is gone or off does not keep the others from being called.
    if (!b || !b->IsActiveAndEnabled()) continue;
    switch (record.event) {
      case Event::CollisionBegin:
        // RecordPair fills in the collision for exactly this event, so it is set here.
        b->OnCollisionBegin(*record.collision);
        break;
      case Event::TriggerEnter:
        b->OnTriggerEnter(*other);
        break;
      case Event::TriggerExit:
        b->OnTriggerExit(*other);
        break;
    }
  }
}

// Only the remembered touches go. Records already made remain, and Dispatch skips them if the
// collider is no longer active.
void ContactTracker::Forget(int colliderId) {
  std::erase_if(previous_, [colliderId](const Touch& t) { return t.a == colliderId || t.b == colliderId; });
}

}  // namespace engine::bullet
