// Puppets standing on the ground and following a walking clip at 50 Hz: one fixed step of 1,
// 8 and 32 of them through the engine (target: 32 under 1.0 ms on one core, within 5% of bare
// Bullet), and the same scene built straight on Bullet from the same template, clip and pin
// drive as the reference. Heap allocations per warm step are counted by replacing the global
// operator new of this program (Bullet's own pools do not go through it).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/app/Log.h"
#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/internal/PinDrive.h"
#include "game/GameTypes.h"
#include "support/AllocationCounter.h"

namespace {

using namespace engine;
using bullet::ToBt;

constexpr char kTemplate[] = "templates/puppets/Puppet";
constexpr int kWarmSteps = 50;
constexpr float kSpacing = 2.0f;
constexpr float kDegToRad = 0.01745329252f;

// Lays puppets out row by row on the smallest square grid that holds them. For 8 the side is
// ceil(2.83) = 3, so puppet 7 stands in column 1 of row 2, at x = 2, z = 4.
Vector3 Spot(int i, int count) {
  int side = static_cast<int>(std::ceil(std::sqrt(float(count))));
  return {kSpacing * float(i % side), 0.0f, kSpacing * float(i / side)};
}

void Report(benchmark::State& state, long long allocs, long long steps) {
  // With no steps the average is reported as zero instead of dividing by zero.
  state.counters["allocs/step"] = steps ? double(allocs) / double(steps) : 0.0;
  // The step count is divided by the run's time and then inverted, giving the time of one step:
  // 1,000 steps in 0.5 s come out as 0.0005 s.
  state.counters["us/step"] = benchmark::Counter(double(steps), benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                 benchmark::Counter::kIs1000);
}

// The timed steps of both cases, in a function of their own so that an instruction count
// can be limited to them (valgrind --tool=callgrind --toggle-collect='*TimedSteps*').
template <class Step>
[[gnu::noinline]] void TimedSteps(benchmark::State& state, Step&& step) {
  // Read after the scene is built and warmed up, so the difference taken below covers the timed
  // loop alone.
  long long before = benchsupport::Allocations();
  long long steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
  }
  Report(state, benchsupport::Allocations() - before, steps);
}

// ---------------------------------------------------------------- through the engine

void BM_PuppetStep(benchmark::State& state) {
  Log::SetEcho(false);
  game::RegisterAllTypes();
  const int count = static_cast<int>(state.range(0));
  auto rt = std::make_unique<Runtime>();
  SceneObject& ground = rt->CreateObject("Ground");
  // The box is 1 thick and centred half a unit down, which puts its top at y = 0. The bare scene's
  // ground has the same size and place, given there as half extents.
  ground.GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
  ground.AddComponent<BoxCollider>(BoxColliderDef{.size = {200.0f, 1.0f, 200.0f}});
  const SceneObject& original = Resources::RequireTemplate(kTemplate);
  for (int i = 0; i < count; ++i) {
    SceneObject& copy = Instantiate(original, Spot(i, count), IdentityRotation());
    copy.GetComponent<Puppet>()->character->SetBool("isWalking", true);
  }
  // 50 steps at 50 Hz are one second of walking, so buffers that grow during the first steps do so
  // before allocations are counted.
  rt->StepFrames(kWarmSteps, Time::kFixedDeltaTime);
  TimedSteps(state, [&rt] { rt->Step(Time::kFixedDeltaTime); });
  rt.reset();
}
BENCHMARK(BM_PuppetStep)->ArgName("puppets")->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- bare Bullet

// The template's muscles as plain Bullet bodies and constraints, with the same shapes, masses,
// damping, sleeping, sweeps, joint frames and limits as the engine gives them.
struct BarePuppet {
  // One muscle of a puppet. `body` is borrowed from BareScene::bodies, and `parent` is an index
  // into `links`, -1 for a link with no joint.
  struct Link {
    btRigidBody* body = nullptr;
    int parent = -1;
    // `rest` is the pose in the template, without the puppet's place in the grid; `fromParent` is
    // that pose seen from the parent's rest pose.
    btTransform rest, fromParent;
    // The joint's anchor in the parent's rest frame: the point a child turns about in Step.
    btVector3 pivot{0, 0, 0};
    // The animated pose for the current step and the one before it; their difference gives the pin
    // its velocities.
    btTransform target, previous;
    const BoneTrack* track = nullptr;
  };
  std::vector<Link> links;
};

struct BareScene {
  // The world keeps pointers to the four objects before it, so they must be declared first: they
  // are then built before it and destroyed after it.
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::unique_ptr<btCollisionObject> ground;
  std::vector<BarePuppet> puppets;
  // Borrowed, and must be set before AddPuppet, which looks up the bone tracks in it.
  const AnimationClip* clip = nullptr;
  double time = 0.0;

  BareScene() { world.setGravity(btVector3(0, -9.81f, 0)); }
  ~BareScene() {
    // The world does not own what was added to it and outlives these vectors, so everything is
    // taken out here. Joints go first because they refer to the bodies.
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    if (ground) world.removeCollisionObject(ground.get());
  }

  void AddGround() {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(100.0f, 0.5f, 100.0f)));
    ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(shapes.back().get());
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(ground.get());
  }

  // Makes the Bullet shape for the object's collider, which must be a box, sphere or capsule.
  // `shapes` owns the result. Bullet takes half extents for a box and, for a capsule, the length
  // between the cap centres: height 0.3 with radius 0.05 becomes 0.2.
  btCollisionShape* ShapeOf(const SceneObject& o) {
    if (auto* box = o.GetComponent<BoxCollider>())
      shapes.push_back(std::make_unique<btBoxShape>(ToBt(box->Size() * 0.5f)));
    else if (auto* sphere = o.GetComponent<SphereCollider>())
      shapes.push_back(std::make_unique<btSphereShape>(sphere->Radius()));
    else if (auto* capsule = o.GetComponent<CapsuleCollider>())
      shapes.push_back(std::make_unique<btCapsuleShape>(capsule->Radius(), capsule->Height() - 2 * capsule->Radius()));
    return shapes.back().get();
  }

  // Reads the template without instantiating it and adds one link per muscle, so link and muscle
  // indices agree. A muscle's parent must come earlier in the list: the joint needs its body here,
  // and Step needs its target.
  void AddPuppet(const SceneObject& original, const Vector3& at) {
    const Puppet& p = *original.GetComponent<Puppet>();
    BarePuppet doll;
    btTransform root(btQuaternion::getIdentity(), ToBt(at));
    for (size_t i = 0; i < p.muscles.size(); ++i) {
      const RigidBody& rb = *p.muscles[i].body;
      const SceneObject& o = rb.GameObject();
      BarePuppet::Link link;
      link.rest = bullet::PoseOf(o.GetTransform());
      btTransform pose = root * link.rest;
      btCollisionShape* shape = ShapeOf(o);
      btVector3 inertia;
      shape->calculateLocalInertia(rb.Mass(), inertia);
      bodies.push_back(std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(rb.Mass(), nullptr, shape, inertia)));
      btRigidBody& body = *bodies.back();
      body.setWorldTransform(pose);
      body.setDamping(rb.Drag(), rb.AngularDrag());
      body.setSleepingThresholds(0.1f, 0.1f);
      // Turns on Bullet's sweep for fast bodies, sized from the shape's thinnest half extent. At
      // 0.05, a move of more than 0.025 in a step is swept with a sphere of radius 0.04, which
      // fits inside the shape.
      if (rb.ContinuousCollision()) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        float smallest = std::min({half.x(), half.y(), half.z()});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
      }
      // Keeps Bullet from putting the body to sleep, so a timed step simulates the whole puppet
      // however little it moves.
      body.forceActivationState(DISABLE_DEACTIVATION);
      world.addRigidBody(&body);
      link.body = &body;
      // Step copies `target` to `previous` before replacing it, so the first pin velocity is
      // measured from this starting pose.
      link.target = link.previous = pose;
      link.track = clip->FindTrack(p.muscles[i].bone);
      if (auto* joint = o.GetComponent<Joint>()) {
        // The parent is the earlier muscle whose body the joint is connected to.
        for (size_t k = 0; k < i; ++k)
          if (p.muscles[k].body.Get() == joint->ConnectedBody()) link.parent = int(k);
        BarePuppet::Link& parent = doll.links[size_t(link.parent)];
        Quaternion axes = IdentityRotation();
        std::unique_ptr<btTypedConstraint> c;
        btTransform frameWorld;
        if (auto* cone = dynamic_cast<const ConeTwistJoint*>(joint)) {
          // Bullet twists a cone-twist joint about its frame's x axis. The swing axis loses its
          // part along x to become y, so the frame stays square: twist (0, 1, 0) and swing (1, 1,
          // 0) give y = (1, 0, 0) and z = (0, 0, -1).
          Vector3 x = SafeNormalize(cone->TwistAxis());
          Vector3 y = SafeNormalize(cone->SwingAxis() - x * glm::dot(x, cone->SwingAxis()));
          axes = glm::normalize(glm::quat_cast(glm::mat3(x, y, glm::cross(x, y))));
        } else if (auto* hinge = dynamic_cast<const HingeJoint*>(joint)) {
          // Bullet turns a hinge about its frame's z axis; x can be any direction square to it.
          // Crossing with up fails when the axis is itself near vertical, so right is used then:
          // axis (0, 0, 1) gives x = (1, 0, 0), and axis (0, 1, 0) gives x = (0, 0, 1).
          Vector3 z = SafeNormalize(hinge->Axis());
          Vector3 x = SafeNormalize(glm::cross(std::abs(z.y) < 0.9f ? vec3::up : vec3::right, z));
          axes = glm::normalize(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
        }
        frameWorld = pose * btTransform(ToBt(axes), ToBt(joint->Anchor()));
        // The same world frame is expressed in both bodies, so the joint reads zero in the rest
        // pose and its limits count from there. This relies on the parent not having moved since
        // it was added.
        btTransform inA = pose.inverse() * frameWorld;
        btTransform inB = parent.body->getWorldTransform().inverse() * frameWorld;
        if (auto* cone = dynamic_cast<const ConeTwistJoint*>(joint)) {
          auto ct = std::make_unique<btConeTwistConstraint>(body, *parent.body, inA, inB);
          // Bullet's first span limits the swing about the frame's z axis and its second the swing
          // about y, which is the swing axis here, hence SwingLimit2 before SwingLimit.
          ct->setLimit(cone->SwingLimit2() * kDegToRad, cone->SwingLimit() * kDegToRad, cone->TwistLimit() * kDegToRad);
          c = std::move(ct);
        } else {
          auto* hinge = static_cast<const HingeJoint*>(joint);
          auto h = std::make_unique<btHingeConstraint>(body, *parent.body, inA, inB);
          h->setLimit(hinge->LowerLimit() * kDegToRad, hinge->UpperLimit() * kDegToRad);
          c = std::move(h);
        }
        // `true` turns off collision between the two joined bodies, whose shapes may overlap at
        // the joint.
        world.addConstraint(c.get(), true);
        joints.push_back(std::move(c));
        link.fromParent = parent.rest.inverse() * link.rest;
        link.pivot = parent.rest.inverse() * (link.rest * ToBt(joint->Anchor()));
      }
      doll.links.push_back(link);
    }
    puppets.push_back(std::move(doll));
    // Pushed together with the puppet, since Step uses one index for both lists.
    puppetRoots.push_back(root);
  }

  // A bone with no track or no sampled rotation gets the identity, which leaves it in its rest
  // pose relative to its parent.
  btQuaternion Bone(const BoneTrack* track, float t) const {
    if (!track) return btQuaternion::getIdentity();
    auto q = clip->SampleBone(track->bone, t);
    return q ? ToBt(*q) : btQuaternion::getIdentity();
  }

  // One fixed step: poses the targets from the clip, pins the bodies towards them, then lets
  // Bullet solve. The pins must come before the simulation so that they act in this same step.
  void Step() {
    constexpr float dt = Time::kFixedDeltaTime;
    const bullet::PinGains gains;
    // Equal and opposite to the gravity set in the constructor.
    const btVector3 holdUp(0, 9.81f, 0);
    float t = static_cast<float>(clip->ClipTime(time));
    for (size_t d = 0; d < puppets.size(); ++d) {
      auto& links = puppets[d].links;
      for (auto& link : links) {
        btQuaternion turn = Bone(link.track, t);
        // A link without a parent turns in place at its rest pose. A child turns about its joint:
        // the offset pivot - turn * pivot keeps that point still. With pivot (0, 0.1, 0) and a
        // quarter turn about z, the offset is (0.1, 0.1, 0), and the pivot maps back to itself.
        // The parent's target is already this step's, as parents come first.
        btTransform target = link.parent < 0
                                 ? puppetRoots[d] * link.rest * btTransform(turn)
                                 : links[size_t(link.parent)].target *
                                       btTransform(turn, link.pivot - quatRotate(turn, link.pivot)) * link.fromParent;
        link.previous = link.target;
        link.target = target;
        bullet::PinTarget pin;
        pin.position = target.getOrigin();
        pin.rotation = target.getRotation();
        // The distance between two targets over one step: 0.01 in 0.02 s is a velocity of 0.5.
        pin.velocity = (target.getOrigin() - link.previous.getOrigin()) / dt;
        pin.angularVelocity = bullet::RotationVector(link.previous.getRotation(), target.getRotation()) / dt;
        bullet::ApplyPin(*link.body, pin, 1.0f, holdUp, gains, dt);
      }
    }
    // With zero substeps allowed, Bullet advances by exactly dt in one step instead of saving up
    // time for fixed substeps of its own.
    world.stepSimulation(dt, 0);
    time += dt;
  }

  std::vector<btTransform> puppetRoots;
};

void BM_BareBulletPuppetStep(benchmark::State& state) {
  Log::SetEcho(false);
  game::RegisterAllTypes();
  const int count = static_cast<int>(state.range(0));
  auto controller = Resources::LoadAsset<AnimationControllerData>("anim/PuppetWalk");
  auto scene = std::make_unique<BareScene>();
  // Points into the controller's data, so `controller` is declared before `scene` and outlives it.
  scene->clip = &controller->states[size_t(controller->FindState("Walk"))].clip;
  scene->AddGround();
  const SceneObject& original = Resources::RequireTemplate(kTemplate);
  for (int i = 0; i < count; ++i) scene->AddPuppet(original, Spot(i, count));
  // The same warm-up as the engine case, so both are timed from the same point in the walk.
  for (int i = 0; i < kWarmSteps; ++i) scene->Step();
  TimedSteps(state, [&scene] { scene->Step(); });
}
BENCHMARK(BM_BareBulletPuppetStep)->ArgName("puppets")->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
