#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"

namespace {

using engine::ConeTwistJoint;
using engine::ConeTwistJointDef;
using engine::RigidBody;
using engine::RigidBodyDef;
using engine::SceneObject;
using engine::Vector3;

constexpr int kSteps = 1000;

// Builds a standing ragdoll of eleven bodies, nested as a character's bones are, each joined
// to its parent by a cone-twist joint whose drive holds the standing pose. Nothing balances
// it, so with a free pelvis it topples and ends lying on the ground, its drives still pulling;
// with a kinematic pelvis (a fighter before the battle) it stands.
class RagdollBuilder {
public:
  RagdollBuilder(engine::Runtime& rt, float x, bool holdPelvis) : rt_(rt), x_(x), holdPelvis_(holdPelvis) {}

  void Build() {
    SceneObject& pelvis = Part("Pelvis", nullptr, {0.0f, 1.0f}, 10.0f);
    pelvis.GetComponent<RigidBody>()->SetKinematic(holdPelvis_);
    pelvis.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 0.2f, 0.2f}});
    SceneObject& spine = Part("Spine", &pelvis, {0.0f, 1.275f}, 10.0f);
    spine.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 0.35f, 0.18f}});
    Join(spine, pelvis, 1.1f);
    SceneObject& head = Part("Head", &spine, {0.0f, 1.6f}, 4.0f);
    head.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.12f});
    Join(head, spine, 1.45f);
    for (float side : {-1.0f, 1.0f}) {
      SceneObject& upperArm = Limb("UpperArm", spine, {0.22f * side, 1.3f}, 0.05f, 0.3f, 2.0f);
      Join(upperArm, spine, 1.45f);
      SceneObject& lowerArm = Limb("LowerArm", upperArm, {0.22f * side, 1.0f}, 0.045f, 0.28f, 1.5f);
      Join(lowerArm, upperArm, 1.14f);
      SceneObject& upperLeg = Limb("UpperLeg", pelvis, {0.1f * side, 0.675f}, 0.08f, 0.45f, 7.0f);
      Join(upperLeg, pelvis, 0.9f);
      SceneObject& lowerLeg = Limb("LowerLeg", upperLeg, {0.1f * side, 0.225f}, 0.07f, 0.45f, 4.0f);
      Join(lowerLeg, upperLeg, 0.45f);
    }
  }

private:
  SceneObject& Part(const std::string& name, SceneObject* parent, engine::Vector2 at, float mass) {
    SceneObject& o = rt_.CreateObject(name, parent);
    o.GetTransform().SetPosition({x_ + at.x, at.y, 0.0f});
    o.AddComponent<RigidBody>(RigidBodyDef{.mass = mass});
    return o;
  }

  SceneObject& Limb(const std::string& name, SceneObject& parent, engine::Vector2 at, float radius, float length,
                    float mass) {
    SceneObject& o = Part(name, &parent, at, mass);
    o.AddComponent<engine::CapsuleCollider>(engine::CapsuleColliderDef{.radius = radius, .height = length});
    o.GetComponent<RigidBody>()->SetContinuousCollision(true);
    return o;
  }

  // Joins `part` to `parent` at the world height `y` on the part's own vertical line.
  void Join(SceneObject& part, SceneObject& parent, float y) {
    Vector3 anchor = part.GetTransform().InverseTransformPoint({part.GetTransform().Position().x, y, 0.0f});
    auto& joint = part.AddComponent<ConeTwistJoint>(ConeTwistJointDef{.connectedBody = parent.GetComponent<RigidBody>(),
                                                                       .anchor = anchor,
                                                                       .twistAxis = engine::vec3::up,
                                                                       .swingAxis = engine::vec3::right,
                                                                       .swingLimit = 40.0f,
                                                                       .swingLimit2 = 40.0f,
                                                                       .twistLimit = 20.0f});
    joint.SetUseMotor(true);
    joint.SetMotorStrength(300.0f);
  }

  engine::Runtime& rt_;
  float x_;
  bool holdPelvis_;
};

void Ground(engine::Runtime& rt) {
  SceneObject& ground = rt.CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {40.0f, 1.0f, 40.0f}});
}

// Two ragdolls standing on the ground, stepped through 1,000 fixed steps of 0.02 s (frames of
// exactly one step each); the scene is built fresh, untimed, for every run. Argument: 1 holds
// the pelvises (kinematic), 0 leaves them free.
void BM_TwoRagdollsThousandSteps(benchmark::State& state) {
  engine::Log::SetEcho(false);
  bool holdPelvis = state.range(0) != 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = std::make_unique<engine::Runtime>();
    Ground(*rt);
    RagdollBuilder(*rt, -1.5f, holdPelvis).Build();
    RagdollBuilder(*rt, 1.5f, holdPelvis).Build();
    state.ResumeTiming();
    for (int i = 0; i < kSteps; ++i) rt->Step(engine::Time::kFixedDeltaTime);
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kSteps);
  state.counters["us_per_step"] = benchmark::Counter(double(state.iterations() * kSteps),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TwoRagdollsThousandSteps)->ArgName("heldPelvis")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


// ---------------------------------------------------------------- our layer against bare Bullet

// One ragdoll as data, so that the engine scene and the bare-Bullet scene are built from the
// same parts: eleven bodies, each joined to its parent by a driven cone-twist joint at the
// world height `jointY` on the part's own vertical line.
struct PartDef {
  int parent;  // index of the part it hangs from; -1 for the pelvis
  float x, y, mass;
  enum class Shape { Box, Sphere, Capsule } shape;
  Vector3 size;  // box: full size; sphere: x is the radius; capsule: x radius, y height
  float jointY;
};

std::vector<PartDef> RagdollParts() {
  using S = PartDef::Shape;
  std::vector<PartDef> parts = {
      {-1, 0.0f, 1.0f, 10.0f, S::Box, {0.3f, 0.2f, 0.2f}, 0.0f},
      {0, 0.0f, 1.275f, 10.0f, S::Box, {0.3f, 0.35f, 0.18f}, 1.1f},
      {1, 0.0f, 1.6f, 4.0f, S::Sphere, {0.12f, 0.0f, 0.0f}, 1.45f},
  };
  for (float side : {-1.0f, 1.0f}) {
    const int upperArm = static_cast<int>(parts.size());
    parts.push_back({1, 0.22f * side, 1.3f, 2.0f, S::Capsule, {0.05f, 0.3f, 0.0f}, 1.45f});
    parts.push_back({upperArm, 0.22f * side, 1.0f, 1.5f, S::Capsule, {0.045f, 0.28f, 0.0f}, 1.14f});
    const int upperLeg = static_cast<int>(parts.size());
    parts.push_back({0, 0.1f * side, 0.675f, 7.0f, S::Capsule, {0.08f, 0.45f, 0.0f}, 0.9f});
    parts.push_back({upperLeg, 0.1f * side, 0.225f, 4.0f, S::Capsule, {0.07f, 0.45f, 0.0f}, 0.45f});
  }
  return parts;
}

constexpr float kSwing = 40.0f, kTwist = 20.0f, kMotor = 300.0f;
constexpr float kGroundHalf = 40.0f;
constexpr int kRaceSteps = 250;  // five seconds: the ragdolls topple, land and settle

Vector3 Spot(int i, int count) {
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  // Far enough apart that a ragdoll falls clear of its neighbours whichever way it goes.
  return {3.0f * static_cast<float>(i % side), 0.0f, 3.0f * static_cast<float>(i / side)};
}

void BuildEngineRagdoll(engine::Runtime& rt, const Vector3& at) {
  const std::vector<PartDef> parts = RagdollParts();
  std::vector<SceneObject*> made;
  for (const PartDef& part : parts) {
    SceneObject* parent = part.parent < 0 ? nullptr : made[static_cast<size_t>(part.parent)];
    SceneObject& o = rt.CreateObject("Part", parent);
    o.GetTransform().SetPosition(at + Vector3(part.x, part.y, 0.0f));
    auto& body = o.AddComponent<RigidBody>(RigidBodyDef{.mass = part.mass});
    switch (part.shape) {
      case PartDef::Shape::Box: o.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = part.size}); break;
      case PartDef::Shape::Sphere:
        o.AddComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = part.size.x});
        break;
      case PartDef::Shape::Capsule:
        o.AddComponent<engine::CapsuleCollider>(
            engine::CapsuleColliderDef{.radius = part.size.x, .height = part.size.y});
        body.SetContinuousCollision(true);
        break;
    }
    made.push_back(&o);
    if (!parent) continue;
    Vector3 anchor = o.GetTransform().InverseTransformPoint(at + Vector3(part.x, part.jointY, 0.0f));
    auto& joint = o.AddComponent<ConeTwistJoint>(ConeTwistJointDef{.connectedBody = parent->GetComponent<RigidBody>(),
                                                                    .anchor = anchor,
                                                                    .twistAxis = engine::vec3::up,
                                                                    .swingAxis = engine::vec3::right,
                                                                    .swingLimit = kSwing,
                                                                    .swingLimit2 = kSwing,
                                                                    .twistLimit = kTwist});
    joint.SetUseMotor(true);
    joint.SetMotorStrength(kMotor);
  }
}

std::unique_ptr<engine::Runtime> EngineScene(int ragdolls) {
  auto rt = std::make_unique<engine::Runtime>();
  SceneObject& ground = rt->CreateObject("Ground");
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2 * kGroundHalf, 1.0f, 2 * kGroundHalf}});
  for (int i = 0; i < ragdolls; ++i) BuildEngineRagdoll(*rt, Spot(i, ragdolls));
  return rt;
}

// The same ragdolls straight on Bullet, set up as the engine sets up its bodies and joints:
// shapes, masses and inertia, damping, sleeping thresholds, sweeps for the limbs, a static
// ground object, joint frames from the rest pose, limits and drives.
struct BareRagdolls {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btConeTwistConstraint>> joints;
  btCollisionObject ground;

  explicit BareRagdolls(int ragdolls) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(kGroundHalf, 0.5f, kGroundHalf)));
    ground.setCollisionShape(shapes.back().get());
    ground.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    ground.setActivationState(DISABLE_DEACTIVATION);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.0f, -0.5f, 0.0f)));
    world.addCollisionObject(&ground, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    for (int i = 0; i < ragdolls; ++i) Add(Spot(i, ragdolls));
  }
  ~BareRagdolls() {
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
  }

  void Add(const Vector3& at) {
    const std::vector<PartDef> parts = RagdollParts();
    const size_t first = bodies.size();
    for (const PartDef& part : parts) {
      btCollisionShape* shape = Shape(part);
      btVector3 inertia;
      shape->calculateLocalInertia(part.mass, inertia);
      bodies.push_back(std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(part.mass, nullptr, shape, inertia)));
      btRigidBody& body = *bodies.back();
      const btTransform pose(btQuaternion::getIdentity(), engine::bullet::ToBt(at + Vector3(part.x, part.y, 0.0f)));
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.setDamping(0.0f, 0.05f);
      body.setSleepingThresholds(0.1f, 0.1f);
      if (part.shape == PartDef::Shape::Capsule) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 half = (hi - lo) * 0.5f;
        const float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
      }
      world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
      if (part.parent < 0) continue;
      btRigidBody& parent = *bodies[first + static_cast<size_t>(part.parent)];
      // The joint frame: x up (twist), y to the right (swing), at the anchor.
      const btMatrix3x3 axes(0, 1, 0, 1, 0, 0, 0, 0, -1);
      const btTransform frame(axes, engine::bullet::ToBt(at + Vector3(part.x, part.jointY, 0.0f)));
      auto joint = std::make_unique<btConeTwistConstraint>(body, parent, pose.inverse() * frame,
                                                           parent.getWorldTransform().inverse() * frame);
      joint->setLimit(kSwing * engine::kDegToRad, kSwing * engine::kDegToRad, kTwist * engine::kDegToRad);
      joint->enableMotor(true);
      joint->setMaxMotorImpulse(kMotor * engine::Time::kFixedDeltaTime);
      joint->setMotorTargetInConstraintSpace(btQuaternion::getIdentity());
      world.addConstraint(joint.get(), true);
      joints.push_back(std::move(joint));
    }
  }

  btCollisionShape* Shape(const PartDef& part) {
    switch (part.shape) {
      case PartDef::Shape::Box: shapes.push_back(std::make_unique<btBoxShape>(engine::bullet::ToBt(part.size * 0.5f))); break;
      case PartDef::Shape::Sphere: shapes.push_back(std::make_unique<btSphereShape>(part.size.x)); break;
      case PartDef::Shape::Capsule:
        shapes.push_back(std::make_unique<btCapsuleShape>(part.size.x, part.size.y - 2.0f * part.size.x));
        break;
    }
    return shapes.back().get();
  }
};

void ReportSteps(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kRaceSteps);
  state.counters["us_per_step"] = benchmark::Counter(double(state.iterations() * kRaceSteps),
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                     benchmark::Counter::kIs1000);
}

// 1 to 32 free ragdolls on the ground, five seconds of fixed steps, the scene built untimed for
// every run: through the engine (frames of exactly one fixed step, with nothing else in the
// scene), and the same on bare Bullet. Both take their first step untimed: the engine makes
// its Bullet bodies and joints in it, which the bare scene does while it is built.
void BM_RagdollsThroughEngine(benchmark::State& state) {
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    state.PauseTiming();
    auto rt = EngineScene(static_cast<int>(state.range(0)));
    rt->Step(engine::Time::kFixedDeltaTime);
    state.ResumeTiming();
    for (int i = 0; i < kRaceSteps; ++i) rt->Step(engine::Time::kFixedDeltaTime);
    state.PauseTiming();
    rt.reset();
    state.ResumeTiming();
  }
  ReportSteps(state);
}
BENCHMARK(BM_RagdollsThroughEngine)->ArgName("ragdolls")->Arg(1)->Arg(2)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

void BM_RagdollsOnBareBullet(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<BareRagdolls>(static_cast<int>(state.range(0)));
    scene->world.stepSimulation(engine::Time::kFixedDeltaTime, 0);
    state.ResumeTiming();
    for (int i = 0; i < kRaceSteps; ++i) scene->world.stepSimulation(engine::Time::kFixedDeltaTime, 0);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  ReportSteps(state);
}
BENCHMARK(BM_RagdollsOnBareBullet)->ArgName("ragdolls")->Arg(1)->Arg(2)->Arg(8)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
