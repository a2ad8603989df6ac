/*
 * Keeps the application's settings in one function-local static that the accessors all reach
 * through State(), so the member defaults are in place before the first read or write, even one
 * made from another file's static initialiser.
 */
#include "engine/app/Application.h"

#include <utility>

namespace engine {
namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentByDefault = false;
#else
constexpr bool kDevelopmentByDefault = true;
#endif

struct ApplicationState {
  std::string productName = "RagdollFling";
  bool development = kDevelopmentByDefault;
  bool quitRequested = false;
  bool paused = false;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

// Refers to the stored string itself, so a later SetProductName or ResetForTests changes what the
// caller sees; copy it to keep the old name.
const std::string& Application::ProductName() { return State().productName; }
void Application::SetProductName(std::string name) { State().productName = std::move(name); }

bool Application::IsDevelopmentBuild() { return State().development; }
void Application::SetDevelopmentBuild(bool development) { State().development = development; }

void Application::RequestQuit() { State().quitRequested = true; }
bool Application::QuitRequested() { return State().quitRequested; }

bool Application::IsPaused() { return State().paused; }
void Application::SetPaused(bool paused) { State().paused = paused; }

void Application::ResetForTests() { State() = ApplicationState{}; }

}  // namespace engine
