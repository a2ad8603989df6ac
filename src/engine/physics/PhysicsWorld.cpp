#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/app/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/ContactTracker.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/PhysicsState.h"
#include "engine/physics/internal/RayCollector.h"
#include "engine/physics/internal/ShapeBuilder.h"

namespace engine {

using namespace bullet;

namespace {

// Our own pair filter decides who meets whom; Bullet's group test is left open.
constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
constexpr float kMinimumMass = 1e-7f;
// Resting bodies fall asleep below these speeds (units and radians per second).
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.1f;

bool Near(const btTransform& a, const btTransform& b) {
  constexpr float kTolerance = 1e-5f;
  return (a.getOrigin() - b.getOrigin()).length2() < kTolerance * kTolerance &&
         std::abs(std::abs(a.getRotation().dot(b.getRotation())) - 1.0f) < kTolerance;
}

bool Near(const Vector3& a, const Vector3& b) { return glm::all(glm::lessThan(glm::abs(a - b), Vector3(1e-6f))); }

Vector3 AbsoluteScale(const Collider& c) { return glm::abs(c.GetTransform().LossyScale()); }

// Where a collider's shape sits in the world: its object's rotation, around its centre.
btTransform ShapePose(const Collider& c) {
  const Transform& t = c.GetTransform();
  return ToBt(t.TransformPoint(c.Shape().center), t.Rotation());
}

float SmallestHalfExtent(const btCollisionShape& shape) {
  if (shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() == 0) return 0.0f;
  btVector3 lo, hi;
  shape.getAabb(btTransform::getIdentity(), lo, hi);
  btVector3 half = (hi - lo) * 0.5f;
  return std::min({half.x(), half.y(), half.z()});
}

// Continuous collision: once a step moves the body further than a quarter of its thinnest
// width, a sphere inside it is swept along the move and the body stops where the sphere hits.
void SetSweep(btRigidBody& body, float halfExtent) {
  body.setCcdMotionThreshold(halfExtent * 0.5f);
  body.setCcdSweptSphereRadius(halfExtent * 0.8f);
}

// The world pose of the parent the last body was written below. The parts of a ragdoll share
// one parent, so writing them back walks up to it once rather than once per part. Bodies are
// written parents first: every write after the pose was taken is at the depth of its child or
// deeper, never at the parent or above it, so the pose stays right while the parent does.
struct ParentPose {
  const Transform* parent = nullptr;
  Vector3 position{0.0f};
  Quaternion undo = IdentityRotation();  // the inverse of its rotation
  bool unscaled = false;
};

// Writes a world pose to a transform. Below parents without scale (ragdoll parts under their
// rig, the common case) the local pose follows from the parent's position and rotation alone,
// which spares a matrix inverse per body per step.
void PlaceAt(Transform& t, const Vector3& position, const Quaternion& rotation, ParentPose& cache) {
  Transform* parent = t.Parent();
  if (!parent) {
    t.SetPositionAndRotation(position, rotation);
    return;
  }
  if (cache.parent != parent) {
    Vector3 parentPosition, parentScale;
    Quaternion parentRotation;
    parent->WorldPose(parentPosition, parentRotation, parentScale);
    cache.parent = parent;
    cache.position = parentPosition;
    cache.undo = glm::inverse(parentRotation);
    cache.unscaled = Near(parentScale, vec3::one);
  }
  if (!cache.unscaled) {
    t.SetPositionAndRotation(position, rotation);
    return;
  }
  t.SetLocalPosition(cache.undo * (position - cache.position));
  t.SetLocalRotation(cache.undo * rotation);
}

int DepthOf(const SceneObject& object) {
  int depth = 0;
  for (const SceneObject* o = object.Parent(); o; o = o->Parent()) ++depth;
  return depth;
}

template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T& item) {
  std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.Get() == &item; });
}

}  // namespace

struct PhysicsWorld::Impl {
  explicit Impl(PhysicsWorld& owner) : self(owner) {
    world.getPairCache()->setOverlapFilterCallback(&filter);
    world.setGravity(ToBt(gravity));
    InstallPartFilter();
  }
  ~Impl() { RemovePartFilter(); }

  // ---- registration ----
  void AddBody(RigidBody& rb);
  void RemoveBody(RigidBody& rb);
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddJoint(Joint& j);
  void RemoveJoint(Joint& j);
  void ReleaseAll();

  // ---- before a step or a query: bring the simulation up to date with the scene ----
  void Prepare();
  void FollowSettings();
  void AssignColliders();
  void RefreshColliders();
  void RefreshCollider(ColliderState& st);
  void SurveyBodies();
  void RebuildLanes();
  void RefreshBodies();
  void RefreshJoints();

  // ---- colliders ----
  RigidBody* BodyFor(const Collider& c) const;
  void Reassign(Collider& c);
  void Attach(Collider& c);
  void AddLone(Collider& c);
  void Detach(Collider& c);

  // ---- bodies ----
  void RebuildBody(RigidBody& rb);
  btTransform PlaceParts(RigidBody& rb, const btTransform& objectPose, btVector3& inertia);
  void Configure(RigidBody& rb, const btVector3& inertia);
  void ApplyGravity(RigidBody& rb);
  void PushPose(RigidBody& rb);
  void ClearCompound(BodyState& st);
  void Refilter();

  // ---- joints ----
  void BuildJoint(Joint& j, RigidBody& a, RigidBody* b);
  void TakeFrames(Joint& j, RigidBody& a, RigidBody* b);
  void ReleaseConstraint(Joint& j);
  void ReleaseJointsOf(const RigidBody& rb);

  // ---- the step ----
  void Step();
  void WriteBack();
  void UpdateBoundsForQuery();

  // Bullet's default pools hold 4,096 contact manifolds and pair algorithms, several megabytes
  // written through when the world is made, which is most of a start's page faults; a battle
  // keeps a few hundred, and past the pool Bullet takes them from the heap.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  PhysicsWorld& self;
  // Declared before the world that uses them, so that they outlive it.
  PairFilter filter;
  btDefaultCollisionConfiguration configuration{SmallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  ContactTracker contacts;

  // Enabled components, in the order they were enabled (bodies: parents first).
  std::vector<Ref<RigidBody>> bodies;
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Joint>> joints;
  // The states of `bodies`, `colliders` and `joints` in the same order, for the passes of
  // every step: a component leaves the world (and these) before it is destroyed, so no handle
  // needs checking there.
  std::vector<BodyState*> bodyLane;
  std::vector<ColliderState*> colliderLane;
  std::vector<JointState*> jointLane;
  bool lanesDirty = true;
  bool structureDirty = false;
  // A body came or went since the joints last looked for theirs.
  bool bodiesChanged = true;
  // A body was rebuilt (and its frame may have moved) since the joints last looked.
  bool bodiesRebuilt = true;
  // Bullet leaves the bounding boxes of the start of the last step; queries want them now.
  bool boundsStale = false;
  uint64_t matrixRevision = Physics::MatrixRevision();
  Vector3 gravity = Physics::Gravity();
};

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::AddBody(RigidBody& rb) {
  auto st = std::make_unique<BodyState>();
  st->world = &self;
  st->self.Reset(&rb);
  st->owner = &rb;
  st->transform = &rb.GetTransform();
  st->id = rb.GetInstanceID();
  st->compound = std::make_unique<btCompoundShape>();
  st->body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, st->compound.get()));
  st->body->setUserIndex(static_cast<int>(ObjectKind::Body));
  st->body->setUserPointer(st.get());
  st->body->setLinearVelocity(ToBt(rb.initialVelocity_));
  st->body->setAngularVelocity(ToBt(rb.initialAngularVelocity_));
  rb.state_ = std::move(st);
  bodies.emplace_back(&rb);
  structureDirty = true;
  bodiesChanged = true;
  lanesDirty = true;
}

void PhysicsWorld::Impl::RemoveBody(RigidBody& rb) {
  BodyState* st = rb.state_.get();
  if (!st) return;
  ReleaseJointsOf(rb);
  for (auto& ref : colliders)
    if (Collider* c = ref.Get(); c && c->state_ && c->state_->bodyState == st) Detach(*c);
  if (st->inWorld) world.removeRigidBody(st->body.get());
  rb.initialVelocity_ = rb.initialAngularVelocity_ = vec3::zero;
  rb.state_.reset();
  EraseRef(bodies, rb);
  structureDirty = true;
  bodiesChanged = true;
  lanesDirty = true;
}

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  auto st = std::make_unique<ColliderState>();
  st->world = &self;
  st->self.Reset(&c);
  st->owner = &c;
  c.state_ = std::move(st);
  colliders.emplace_back(&c);
  structureDirty = true;
  lanesDirty = true;
}

void PhysicsWorld::Impl::RemoveCollider(Collider& c) {
  if (!c.state_) return;
  Detach(c);
  contacts.Forget(c.GetInstanceID());
  c.state_.reset();
  EraseRef(colliders, c);
  lanesDirty = true;
}

void PhysicsWorld::Impl::AddJoint(Joint& j) {
  j.state_ = std::make_unique<JointState>();
  j.state_->world = &self;
  j.state_->owner = &j;
  joints.emplace_back(&j);
  lanesDirty = true;
}

void PhysicsWorld::Impl::RemoveJoint(Joint& j) {
  if (!j.state_) return;
  ReleaseConstraint(j);
  j.state_.reset();
  EraseRef(joints, j);
  lanesDirty = true;
}

void PhysicsWorld::Impl::ReleaseAll() {
  // Over copies: each removal takes its entry out of the list.
  for (auto& r : std::vector(joints))
    if (Joint* j = r.Get()) RemoveJoint(*j);
  for (auto& r : std::vector(colliders))
    if (Collider* c = r.Get()) RemoveCollider(*c);
  for (auto& r : std::vector(bodies))
    if (RigidBody* b = r.Get()) RemoveBody(*b);
}

// ---------------------------------------------------------------- preparing

void PhysicsWorld::Impl::Prepare() {
  FollowSettings();
  if (structureDirty) AssignColliders();
  SurveyBodies();
  RefreshColliders();
  RefreshBodies();
  RefreshJoints();
}

void PhysicsWorld::Impl::FollowSettings() {
  if (Physics::Gravity() != gravity) {
    gravity = Physics::Gravity();
    world.setGravity(ToBt(gravity));
    for (auto& r : bodies)
      if (RigidBody* rb = r.Get()) ApplyGravity(*rb);
  }
  if (Physics::MatrixRevision() != matrixRevision) {
    matrixRevision = Physics::MatrixRevision();
    Refilter();
  }
}

void PhysicsWorld::Impl::AssignColliders() {
  structureDirty = false;
  for (size_t i = 0; i < colliders.size(); ++i) {
    Collider* c = colliders[i].Get();
    if (c && (!c->state_->assigned || BodyFor(*c) != c->state_->body.Get())) Reassign(*c);
  }
}

void PhysicsWorld::Impl::RefreshColliders() {
  // Over the list as it stands: nothing here adds or removes a collider.
  for (ColliderState* st : colliderLane) RefreshCollider(*st);
}

void PhysicsWorld::Impl::RefreshCollider(ColliderState& st) {
  Collider& c = *st.owner;
  if (c.shapeDirty_ || !st.assigned) return Reassign(c);
  // Nothing moves transforms while the world prepares: a part on its body's object has the
  // version the survey of the bodies just read.
  uint64_t version = st.onBodyObject ? st.bodyState->versionNow : c.GetTransform().Version();
  if (version == st.syncedVersion && c.GameObject().Layer() == st.layer) return;
  // Moved, re-parented, scaled or put on another layer.
  if (c.GameObject().Layer() != st.layer || BodyFor(c) != st.body.Get() || !Near(AbsoluteScale(c), st.scale))
    return Reassign(c);
  st.syncedVersion = version;
  if (st.lone) {
    st.lone->setWorldTransform(ShapePose(c));
    world.updateSingleAabb(st.lone.get());
  } else if (RigidBody* rb = st.body.Get()) {
    btTransform local = PoseOf(rb->GetTransform()).inverse() * ShapePose(c);
    if (!Near(local, st.localPose)) st.bodyState->needsRebuild = true;
  }
}

// One walk over the bodies: where each stands in the hierarchy and its transform's version.
void PhysicsWorld::Impl::SurveyBodies() {
  if (lanesDirty) RebuildLanes();
  bool sorted = true;
  int previous = 0;
  for (BodyState* st : bodyLane) {
    st->depth = DepthOf(st->owner->GameObject());
    st->versionNow = st->transform->Version();
    sorted = sorted && st->depth >= previous;
    previous = st->depth;
  }
  if (sorted) return;
  // Parents first, so that writing a child's pose back comes after its parent moved it.
  std::stable_sort(bodies.begin(), bodies.end(), [](const Ref<RigidBody>& a, const Ref<RigidBody>& b) {
    return a && b && a->state_->depth < b->state_->depth;
  });
  RebuildLanes();
}

void PhysicsWorld::Impl::RebuildLanes() {
  bodyLane.clear();
  for (auto& r : bodies)
    if (RigidBody* rb = r.Get()) bodyLane.push_back(rb->state_.get());
  colliderLane.clear();
  for (auto& r : colliders)
    if (Collider* c = r.Get()) colliderLane.push_back(c->state_.get());
  jointLane.clear();
  for (auto& r : joints)
    if (Joint* j = r.Get()) jointLane.push_back(j->state_.get());
  lanesDirty = false;
}

void PhysicsWorld::Impl::RefreshBodies() {
  for (BodyState* st : bodyLane) {
    if (st->needsRebuild)
      RebuildBody(*st->owner);
    else if (st->versionNow != st->syncedVersion)
      PushPose(*st->owner);
  }
}

void PhysicsWorld::Impl::RefreshJoints() {
  const uint64_t epoch = Behaviour::ComponentEpoch();
  // While no body came, went or was rebuilt, a built joint's bodies are alive, simulated and
  // framed as when it was built: only its own settings and its connected body need a look.
  const bool bodiesSettled = !bodiesChanged && !bodiesRebuilt;
  for (JointState* state : jointLane) {
    JointState& st = *state;
    Joint* j = st.owner;
    if (bodiesSettled && st.constraint && st.bodyCheckedAt == epoch && !j->rebuild_ && !j->framesChanged_) {
      RigidBody* b = j->connectedBody_.Get();
      if (b == st.b.Get() && (b || !st.toBody)) {
        if (j->settingsChanged_) {
          j->ApplySettings(*st.constraint);
          j->settingsChanged_ = false;
        }
        continue;
      }
    }
    // The joint's own body is looked up again only when bodies came or went, or a component
    // came, went or was marked for destruction anywhere.
    RigidBody* a = st.constraint && !bodiesChanged && st.bodyCheckedAt == epoch ? st.a.Get() : nullptr;
    if (!a) a = j->GetComponent<RigidBody>();
    st.bodyCheckedAt = epoch;
    RigidBody* b = j->connectedBody_.Get();
    bool lostBody = !b && st.toBody && !j->framesChanged_;
    bool usable = a && a->state_ && !lostBody && (!b || (b->state_ && b != a));
    if (!usable) {
      ReleaseConstraint(*j);
      if (!a && !st.reportedMissingBody)
        Log::Error(std::string(j->TypeName()) + " on '" + j->Name() + "' needs a RigidBody on its own object");
      st.reportedMissingBody = !a;
      continue;
    }
    bool stale = !st.constraint || j->rebuild_ || j->framesChanged_ || st.a.Get() != a || st.b.Get() != b ||
                 st.generationA != a->state_->generation || (b && st.generationB != b->state_->generation);
    if (stale) BuildJoint(*j, *a, b);
    if (stale || j->settingsChanged_) {
      j->ApplySettings(*st.constraint);
      j->settingsChanged_ = false;
    }
  }
  bodiesChanged = false;
  bodiesRebuilt = false;
}

// ---------------------------------------------------------------- colliders

RigidBody* PhysicsWorld::Impl::BodyFor(const Collider& c) const {
  RigidBody* rb = c.AttachedRigidBody();
  return rb && rb->state_ ? rb : nullptr;
}

void PhysicsWorld::Impl::Reassign(Collider& c) {
  Detach(c);
  BuiltShape built = BuildShape(c.Shape(), AbsoluteScale(c));
  c.state_->shape = std::move(built.shape);
  c.state_->volume = built.volume;
  c.state_->scale = AbsoluteScale(c);
  c.shapeDirty_ = false;
  Attach(c);
}

void PhysicsWorld::Impl::Attach(Collider& c) {
  ColliderState& st = *c.state_;
  // A plane is endless: it can only ever be static.
  RigidBody* rb = c.Shape().kind == ColliderShape::Kind::Plane ? nullptr : BodyFor(c);
  st.body.Reset(rb);
  st.bodyState = rb ? rb->state_.get() : nullptr;
  st.bodyId = rb ? rb->GetInstanceID() : 0;
  st.onBodyObject = rb && !c.IsTrigger() && &rb->GameObject() == &c.GameObject();
  st.layer = c.GameObject().Layer();
  st.heardAt = UINT64_MAX;  // its body, and so who hears it, may have changed
  st.shape->setUserIndex(st.layer);
  st.syncedVersion = c.GetTransform().Version();
  st.assigned = true;
  if (rb && !c.IsTrigger()) {
    st.bodyState->slots.push_back(&st);
    st.bodyState->needsRebuild = true;
  } else {
    AddLone(c);
  }
}

void PhysicsWorld::Impl::AddLone(Collider& c) {
  ColliderState& st = *c.state_;
  st.lone = std::make_unique<btCollisionObject>();
  st.lone->setCollisionShape(st.shape.get());
  st.lone->setUserIndex(static_cast<int>(ObjectKind::LoneCollider));
  st.lone->setUserPointer(&st);
  int flags = st.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  st.lone->setCollisionFlags(flags);
  // Always awake, so that sleeping bodies keep their touches with it.
  st.lone->setActivationState(DISABLE_DEACTIVATION);
  st.lone->setWorldTransform(ShapePose(c));
  world.addCollisionObject(st.lone.get(), kAllGroups, kAllGroups);
}

void PhysicsWorld::Impl::Detach(Collider& c) {
  ColliderState& st = *c.state_;
  if (st.lone) {
    world.removeCollisionObject(st.lone.get());
    st.lone.reset();
  } else if (BodyState* body = st.bodyState) {
    std::erase(body->slots, &st);
    // The body is rebuilt from the remaining slots before the next step or query; until
    // then it holds no shape of this collider's.
    ClearCompound(*body);
    body->body->setCollisionShape(body->compound.get());
    body->needsRebuild = true;
  }
  st.body.Reset();
  st.bodyState = nullptr;
  st.bodyId = 0;
  st.onBodyObject = false;
  st.assigned = false;
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::Impl::RebuildBody(RigidBody& rb) {
  BodyState& st = *rb.state_;
  if (st.inWorld) world.removeRigidBody(st.body.get());
  st.inWorld = false;
  btTransform objectPose = PoseOf(rb.GetTransform());
  btVector3 inertia;
  st.principal = PlaceParts(rb, objectPose, inertia);
  st.offset = !st.principal.getOrigin().isZero() || !(st.principal.getBasis() == btMatrix3x3::getIdentity());
  ++st.generation;
  bodiesRebuilt = true;
  Configure(rb, inertia);
  btTransform pose = objectPose * st.principal;
  st.body->setWorldTransform(pose);
  st.body->setInterpolationWorldTransform(pose);
  world.addRigidBody(st.body.get(), kAllGroups, kAllGroups);
  st.inWorld = true;
  ApplyGravity(rb);
  if (!rb.def_.isKinematic) st.body->activate(true);
  st.syncedVersion = rb.GetTransform().Version();
  st.needsRebuild = false;
}

// Lays the colliders into the compound around the body's centre of mass, their masses in
// proportion to their volumes, and answers the centre-of-mass frame in the object's frame.
btTransform PhysicsWorld::Impl::PlaceParts(RigidBody& rb, const btTransform& objectPose, btVector3& inertia) {
  BodyState& st = *rb.state_;
  ClearCompound(st);
  st.body->setCollisionShape(st.compound.get());
  float mass = std::max(rb.def_.mass, kMinimumMass);
  if (st.slots.empty()) {
    // No shape to take a spread from: a solid ball of radius 0.5.
    inertia = btVector3(1, 1, 1) * (0.1f * mass);
    return btTransform::getIdentity();
  }
  float volume = 0.0f;
  for (ColliderState* slot : st.slots) {
    slot->localPose = objectPose.inverse() * ShapePose(*slot->self);
    st.compound->addChildShape(slot->localPose, slot->shape.get());
    volume += slot->volume;
  }
  std::vector<btScalar> masses;
  for (ColliderState* slot : st.slots)
    masses.push_back(volume > 0.0f ? mass * slot->volume / volume : mass / float(st.slots.size()));
  btTransform principal;
  st.compound->calculatePrincipalAxisTransform(masses.data(), principal, inertia);
  btTransform toPrincipal = principal.inverse();
  for (int i = 0; i < st.compound->getNumChildShapes(); ++i)
    st.compound->updateChildTransform(i, toPrincipal * st.slots[size_t(i)]->localPose, false);
  st.compound->recalculateLocalAabb();
  // A lone convex part centred on the centre of mass is the body's shape itself: Bullet
  // sweeps only convex shapes for continuous collision, and one shape is cheaper than a compound.
  if (st.slots.size() == 1 && Near(st.compound->getChildTransform(0), btTransform::getIdentity()))
    st.body->setCollisionShape(st.slots.front()->shape.get());
  return principal;
}

void PhysicsWorld::Impl::Configure(RigidBody& rb, const btVector3& inertia) {
  const RigidBodyDef& def = rb.def_;
  btRigidBody& body = *rb.state_->body;
  rb.state_->kinematic = def.isKinematic;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (def.isKinematic) {
    body.setMassProps(0.0f, btVector3(0, 0, 0));
    body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    body.setMassProps(std::max(def.mass, kMinimumMass), inertia);
    body.setCollisionFlags(flags);
    body.forceActivationState(ACTIVE_TAG);
  }
  body.updateInertiaTensor();
  body.setDamping(std::clamp(def.drag, 0.0f, 1.0f), std::clamp(def.angularDrag, 0.0f, 1.0f));
  body.setAngularFactor(def.freezeRotation ? 0.0f : 1.0f);
  body.setSleepingThresholds(kSleepLinear, kSleepAngular);
  SetSweep(body, def.continuousCollision ? SmallestHalfExtent(*body.getCollisionShape()) : 0.0f);
}

void PhysicsWorld::Impl::ApplyGravity(RigidBody& rb) {
  btRigidBody& body = *rb.state_->body;
  if (rb.def_.useGravity) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(ToBt(gravity));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
}

// A script moved the body's transform: a kinematic body sweeps there (Bullet works out its
// velocity from the move), a dynamic one is put there and keeps its velocity.
void PhysicsWorld::Impl::PushPose(RigidBody& rb) {
  BodyState& st = *rb.state_;
  btTransform pose = PoseOf(rb.GetTransform()) * st.principal;
  st.body->setWorldTransform(pose);
  if (!rb.def_.isKinematic) {
    st.body->setInterpolationWorldTransform(pose);
    st.body->activate(true);
  }
  world.updateSingleAabb(st.body.get());
  st.syncedVersion = rb.GetTransform().Version();
}

void PhysicsWorld::Impl::ClearCompound(BodyState& st) {
  while (st.compound->getNumChildShapes() > 0) st.compound->removeChildShapeByIndex(st.compound->getNumChildShapes() - 1);
}

// The collision matrix changed: objects leave and rejoin the world so that every pair is
// judged again (Bullet keeps pairs, and their contacts, until their boxes part).
void PhysicsWorld::Impl::Refilter() {
  for (auto& r : colliders)
    if (Collider* c = r.Get(); c && c->state_->lone) {
      world.removeCollisionObject(c->state_->lone.get());
      world.addCollisionObject(c->state_->lone.get(), kAllGroups, kAllGroups);
    }
  for (auto& r : bodies)
    if (RigidBody* rb = r.Get()) rb->state_->needsRebuild = true;
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::Impl::BuildJoint(Joint& j, RigidBody& a, RigidBody* b) {
  ReleaseConstraint(j);
  JointState& st = *j.state_;
  if (!st.framesKnown || j.framesChanged_ || st.a.Get() != &a || st.b.Get() != b) TakeFrames(j, a, b);
  j.framesChanged_ = false;
  j.rebuild_ = false;
  st.a.Reset(&a);
  st.b.Reset(b);
  st.toBody = b != nullptr;
  st.generationA = a.state_->generation;
  st.generationB = b ? b->state_->generation : 0;
  btTransform frameA = a.state_->principal.inverse() * st.frameInA;
  btTransform frameB = b ? b->state_->principal.inverse() * st.frameInB : st.frameInB;
  btRigidBody& bodyB = b ? *b->state_->body : btTypedConstraint::getFixedBody();
  st.constraint = j.MakeConstraint(*a.state_->body, bodyB, frameA, frameB);
  world.addConstraint(st.constraint.get(), !j.enableCollision_);
}

// The rest pose: the joint frame at the anchor, as the two objects stand now.
void PhysicsWorld::Impl::TakeFrames(Joint& j, RigidBody& a, RigidBody* b) {
  JointState& st = *j.state_;
  const Transform& ta = a.GetTransform();
  btTransform frame = ToBt(ta.TransformPoint(j.anchor_), ta.Rotation() * j.FrameRotation());
  st.frameInA = PoseOf(ta).inverse() * frame;
  st.frameInB = b ? PoseOf(b->GetTransform()).inverse() * frame : frame;
  st.framesKnown = true;
}

void PhysicsWorld::Impl::ReleaseConstraint(Joint& j) {
  JointState& st = *j.state_;
  if (!st.constraint) return;
  world.removeConstraint(st.constraint.get());
  st.constraint.reset();
}

void PhysicsWorld::Impl::ReleaseJointsOf(const RigidBody& rb) {
  for (auto& r : joints)
    if (Joint* j = r.Get(); j && (j->state_->a.Get() == &rb || j->state_->b.Get() == &rb)) ReleaseConstraint(*j);
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::Impl::Step() {
  Prepare();
  for (BodyState* st : bodyLane) st->velocityBeforeStep = st->body->getLinearVelocity();
  world.stepSimulation(Time::kFixedDeltaTime, 0);
  WriteBack();
  boundsStale = true;
  contacts.Collect(dispatcher);
  contacts.Deliver();
}

void PhysicsWorld::Impl::WriteBack() {
  // Parents first; a resting body below a moved parent is put back where the simulation has it.
  // Every ancestor of a body is final when the body's turn comes, so its version is too.
  ParentPose parentPose;
  for (BodyState* st : bodyLane) {
    if (st->kinematic) continue;
    Transform& t = *st->transform;
    if (!st->body->isActive() && t.Version() == st->syncedVersion) continue;
    // Most bodies have their centre of mass at the object's origin: no frame to take off.
    const btTransform& simulated = st->body->getWorldTransform();
    btTransform pose = st->offset ? simulated * st->principal.inverse() : simulated;
    PlaceAt(t, FromBt(pose.getOrigin()), FromBt(pose.getRotation()), parentPose);
    st->syncedVersion = t.Version();
  }
  // Parts of a body moved with it; only a move of their own counts from here on. A dynamic
  // body's transform is final once its turn above is over (later turns are below or beside
  // it), so a part on the body's own object takes the version the body took.
  for (ColliderState* st : colliderLane) {
    if (!st->bodyState || st->lone) continue;
    const BodyState& body = *st->bodyState;
    st->syncedVersion = st->onBodyObject && !body.kinematic ? body.syncedVersion : st->owner->GetTransform().Version();
  }
}

void PhysicsWorld::Impl::UpdateBoundsForQuery() {
  if (!boundsStale) return;
  world.updateAabbs();
  boundsStale = false;
}

// ---------------------------------------------------------------- the module

PhysicsWorld::PhysicsWorld(Runtime&) : impl_(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() { impl_->ReleaseAll(); }

PhysicsWorld* PhysicsWorld::Current() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindModule<PhysicsWorld>() : nullptr;
}

PhysicsWorld& PhysicsWorld::Require() { return Runtime::Require().Module<PhysicsWorld>(); }

void PhysicsWorld::FixedStepPhase() { impl_->Step(); }

void PhysicsWorld::AddBody(RigidBody& body) { impl_->AddBody(body); }
void PhysicsWorld::RemoveBody(RigidBody& body) { impl_->RemoveBody(body); }
void PhysicsWorld::AddCollider(Collider& collider) { impl_->AddCollider(collider); }
void PhysicsWorld::RemoveCollider(Collider& collider) { impl_->RemoveCollider(collider); }
void PhysicsWorld::AddJoint(Joint& joint) { impl_->AddJoint(joint); }
void PhysicsWorld::RemoveJoint(Joint& joint) { impl_->RemoveJoint(joint); }
void PhysicsWorld::Prepare() { impl_->Prepare(); }

std::vector<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, bool nearestOnly) {
  impl_->Prepare();
  impl_->UpdateBoundsForQuery();
  float reach = std::min(maxDistance, Physics::kMaxRayDistance);
  if (!(reach > 0.0f) || ray.direction == vec3::zero) return {};
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.GetPoint(reach));
  RayCollector collector(mask, nearestOnly);
  impl_->world.rayTest(from, to, collector);

  std::vector<RaycastHit> hits;
  for (const auto& h : collector.hits) {
    Collider* c = h.collider->self.Get();
    if (!c) continue;
    RaycastHit hit;
    hit.distance = h.fraction * reach;
    hit.point = ray.GetPoint(hit.distance);
    hit.normal = SafeNormalize(FromBt(h.normal));
    hit.collider.Reset(c);
    hit.rigidBody = h.collider->body;
    hits.push_back(std::move(hit));
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  if (nearestOnly && hits.size() > 1) hits.resize(1);
  return hits;
}

}  // namespace engine
