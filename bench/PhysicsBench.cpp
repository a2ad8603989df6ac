#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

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

}  // namespace

BENCHMARK_MAIN();
