/*
 * Turns JSON text into templates and live objects for the fight tests, which derive from FightTest
 * and step its runtime.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/app/Application.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Runtime.h"

namespace fighttest {

/// A runtime and templates loaded from JSON text, kept for the test's life.
class FightTest : public testing::Test {
protected:
  FightTest() { engine::Application::SetDevelopmentBuild(true); }

  engine::SceneObject& Template(const std::string& json) {
    templates.push_back(engine::ContentLoader("fixture").LoadTemplate(nlohmann::json::parse(json)));
    // Stays valid as the list grows, because the vector moves the pointers and not the objects.
    return *templates.back();
  }
  engine::SceneObject& Spawn(const std::string& json) { return engine::Instantiate(Template(json)); }

  // Declared before the templates, so it is destroyed after them.
  engine::Runtime rt;
  std::vector<std::unique_ptr<engine::SceneObject>> templates;
};

}  // namespace fighttest
