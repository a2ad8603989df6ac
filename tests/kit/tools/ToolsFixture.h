#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "kit/tools/HealthObject.h"

namespace toolstest {

using Scripts::KestGameKit::Tools::HealthObject;
using Scripts::KestGameKit::Tools::HealthStatu;

/// A runtime for the gameplay components, in a development build so the kit logger writes.
class ToolsFixture : public testing::Test {
protected:
  ToolsFixture() {
    engine::Application::SetDevelopmentBuild(true);
    engine::Log::ClearCaptured();
  }

  /// An object tagged `tag` with a box collider, a kinematic body (so triggers see it) and
  /// health `hp` of `hp`; its health is set up at once rather than on its first frame.
  HealthObject& Walker(const std::string& name, int hp = 10, const std::string& tag = "Player") {
    engine::SceneObject& o = rt.CreateObject(name);
    o.SetTag(tag);
    o.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.isKinematic = true, .useGravity = false});
    o.AddComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = engine::Vector3(0.8f)});
    auto& health = o.AddComponent<HealthObject>();
    health.SetHealthStatu(hp, hp);
    return health;
  }
  static engine::Collider& ColliderOf(HealthObject& h) { return *h.GetComponent<engine::Collider>(); }

  /// Writes every event of `h` into `journal` as "Event:amount".
  void Watch(HealthObject& h) {
    h.OnAssaulted.Subscribe([this](HealthObject&) { journal.push_back("Assaulted"); });
    h.OnTakeDamage.Subscribe([this](HealthObject&, int d) { journal.push_back("TakeDamage:" + std::to_string(d)); });
    h.OnDead.Subscribe([this](HealthObject&) { journal.push_back("Dead"); });
    h.OnHeal.Subscribe([this](HealthObject&, int a) { journal.push_back("Heal:" + std::to_string(a)); });
    h.OnHealFull.Subscribe([this](HealthObject&) { journal.push_back("HealFull"); });
  }

  engine::Runtime rt;
  std::vector<std::string> journal;
};

}  // namespace toolstest
