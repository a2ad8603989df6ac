/*
 * Checks that a walking arena character carries its health bar along and loses it on dying or on
 * leaving the arena. The fixture builds the scene in a runtime of its own, and the tests advance
 * simulated time with StepSeconds, then read the positions and active flags that result.
 */
#include "app/ArenaWalker.h"

#include <gtest/gtest.h>

#include "app/GameHost.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kit/tools/RegularMovingBody.h"

using app::ArenaWalker;
using Scripts::KestGameKit::Tools::BlockHPBar;
using Scripts::KestGameKit::Tools::HealthObject;
using Scripts::KestGameKit::Tools::RegularMovingBody;
using Scripts::KestGameKit::Tools::RegularMovingType;

namespace {

// A camera, a screen canvas with one bar, and a walker in view whose flight is its walk.
class ArenaWalkerTest : public testing::Test {
protected:
  ArenaWalkerTest() {
    engine::SceneObject& cam = rt.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = &cam.AddComponent<engine::Camera>();

    engine::SceneObject& ui = rt.CreateObject("UI");
    ui.AddComponent<engine::RectTransform>();
    ui.AddComponent<engine::Canvas>();
    engine::SceneObject& barObject = rt.CreateObject("Bar", &ui);
    auto& rect = barObject.AddComponent<engine::RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetSizeDelta({200.0f, 50.0f});
    barObject.AddComponent<engine::OpacityGroup>();
    bar = &barObject.AddComponent<BlockHPBar>();

    engine::SceneObject& w = rt.CreateObject("Walker");
    // Inactive while its components are added and filled in, so the walker first becomes active
    // with its speed, range and bar already set.
    w.SetActive(false);
    health = &w.AddComponent<HealthObject>();
    health->hp = health->maxHp = 5;
    flight = &w.AddComponent<RegularMovingBody>();
    flight->type = RegularMovingType::Bullet;
    flight->dir = {1.0f, 0.0f, 0.0f};
    flight->bulletSpeed = 1.0f;
    // At speed 1 this range is used up after about three seconds: the one-second steps stay inside
    // it, the 3.5 second step goes past it.
    flight->maxDistance = 3.0f;
    walker = &w.AddComponent<ArenaWalker>();
    walker->bar = bar;
    walker->barOffset = {0.0f, 1.0f, 0.0f};
    w.SetActive(true);
  }

  engine::Runtime rt;
  engine::Camera* camera = nullptr;
  BlockHPBar* bar = nullptr;
  HealthObject* health = nullptr;
  RegularMovingBody* flight = nullptr;
  ArenaWalker* walker = nullptr;
};

TEST_F(ArenaWalkerTest, TheBarRidesOverTheWalkerAndFollowsItsHealth) {
  rt.StepSeconds(1.0);
  const engine::Vector3 head = camera->WorldToScreenPoint(walker->GetTransform().Position() + walker->barOffset);
  const engine::Vector2 centre = bar->GetComponent<engine::RectTransform>()->ScreenRect().Center();
  EXPECT_NEAR(centre.x, head.x, 0.5f);
  EXPECT_NEAR(centre.y, head.y, 0.5f);
  EXPECT_GT(walker->GetTransform().Position().x, 0.5f) << "it walks";

  // Takes all 5 hit points at once. The position is read before time moves on, so the exact
  // comparison below fails on even one more step of walking.
  health->TakeDamage(5);
  const float x = walker->GetTransform().Position().x;
  rt.StepSeconds(1.0);
  EXPECT_EQ(walker->GetTransform().Position().x, x) << "the dead stop where they fell";
  EXPECT_FALSE(bar->GameObject().ActiveSelf()) << "and their bar fades out";
}

TEST_F(ArenaWalkerTest, WalkingOffTheArenaTakesTheBarAway) {
  rt.StepSeconds(3.5);
  EXPECT_FALSE(walker->GameObject().ActiveSelf());
  // The walker is already inactive here, so the bar has to finish disappearing without it.
  rt.StepSeconds(0.6);
  EXPECT_FALSE(bar->GameObject().ActiveSelf());
}

}  // namespace
