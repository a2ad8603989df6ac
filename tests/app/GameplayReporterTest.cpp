#include "app/GameplayReporter.h"

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "kit/tools/HealthObject.h"

namespace {

using Scripts::KestGameKit::Tools::HealthObject;

// A bare runtime with the reporter watching it from its start, as a run's report does.
class GameplayReporterTest : public testing::Test {
protected:
  ~GameplayReporterTest() override {
    reporter.reset();
    std::fclose(out);
  }
  void Step() {
    rt.Step();
    reporter->Observe();
  }
  std::string Printed() {
    std::fflush(out);
    std::string text(static_cast<size_t>(std::ftell(out)), '\0');
    std::rewind(out);
    text.resize(std::fread(text.data(), 1, text.size(), out));
    return text;
  }
  static HealthObject& Health(engine::SceneObject& object) {
    auto& health = object.AddComponent<HealthObject>();
    health.hp = health.maxHp = 3;
    return health;
  }

  engine::Runtime rt;
  std::FILE* out = std::tmpfile();
  std::unique_ptr<app::GameplayReporter> reporter;
};

// However a health object comes into the scene, and whenever, its death is reported; one that
// was there before the reporter too.
TEST_F(GameplayReporterTest, HealthObjectsAreWatchedHoweverAndWheneverTheyJoinTheScene) {
  Health(rt.CreateObject("Early"));
  reporter = std::make_unique<app::GameplayReporter>(rt, out);
  Step();
  Health(rt.CreateObject("Made"));  // a new object, frames later
  auto& host = rt.CreateObject("Host");
  Step();
  Health(host);  // a component added to an object already there
  auto& parent = rt.CreateObject("Parent");
  parent.SetActive(false);
  Health(rt.CreateObject("Hidden", &parent));  // below an inactive object
  auto tree = engine::SceneObject::CreateDetached("Tree");
  Health(*tree);
  rt.AddToScene(std::move(tree));  // a tree built outside the scene, then put in
  Step();
  parent.SetActive(true);
  Step();

  for (const char* name : {"Early", "Made", "Host", "Parent/Hidden", "Tree"})
    rt.Find(name)->GetComponent<HealthObject>()->TakeDamage(5);
  EXPECT_EQ(Printed(), "died: Early (damage)\ndied: Made (damage)\ndied: Host (damage)\ndied: Hidden (damage)\n"
                       "died: Tree (damage)\n");
  reporter->PrintSummary();
  EXPECT_NE(Printed().find("arena: 5 died (0 in traps, 0 shot), 5 hits"), std::string::npos) << Printed();
}

TEST_F(GameplayReporterTest, AnObjectDestroyedBeforeTheLookIsNotWatchedAndASceneWithoutHealthPrintsNothing) {
  reporter = std::make_unique<app::GameplayReporter>(rt, out);
  auto& doomed = rt.CreateObject("Doomed");
  Health(doomed);
  rt.Destroy(doomed);
  Step();
  reporter->PrintSummary();
  EXPECT_EQ(Printed(), "") << "no health object was ever watched";
}

}  // namespace
