/*
 * Moves the static application settings off their defaults, then checks that ResetForTests brings
 * them back.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"

namespace engine {
namespace {

TEST(ApplicationTest, ResetForTestsRestoresEveryDefault) {
  Application::SetProductName("Other");
  // Flips the flag because its default depends on NDEBUG, so a fixed value could equal the default
  // and prove nothing.
  Application::SetDevelopmentBuild(!Application::IsDevelopmentBuild());
  Application::SetPaused(true);
  Application::RequestQuit();
  EXPECT_EQ(Application::ProductName(), "Other");
  EXPECT_TRUE(Application::IsPaused());
  EXPECT_TRUE(Application::QuitRequested());

  Application::ResetForTests();

  EXPECT_EQ(Application::ProductName(), "RagdollFling");
#ifdef NDEBUG
  EXPECT_FALSE(Application::IsDevelopmentBuild());
#else
  EXPECT_TRUE(Application::IsDevelopmentBuild());
#endif
  EXPECT_FALSE(Application::IsPaused());
  EXPECT_FALSE(Application::QuitRequested());
}

}  // namespace
}  // namespace engine
