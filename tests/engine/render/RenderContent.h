/*
 * Fixture that points the content root at the test data around each test and spawns copies of
 * templates into its runtime.
 */
#pragma once
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Runtime.h"

namespace rendertest {

// A runtime reading content from this folder's data/.
class RenderContent : public testing::Test {
protected:
  void SetUp() override { engine::Resources::SetContentRoot(std::filesystem::path(__FILE__).parent_path() / "data"); }
  void TearDown() override { engine::Resources::SetContentRoot({}); }

  engine::SceneObject& Spawn(const char* templatePath) {
    const engine::SceneObject* original = engine::Resources::LoadTemplate(templatePath);
    EXPECT_NE(original, nullptr) << templatePath;
    return engine::Instantiate(*original);
  }

  // Built with the fixture, so it exists before SetUp and outlives TearDown.
  engine::Runtime rt;
};

}  // namespace rendertest
