#pragma once

#include <string>

namespace engine {

/// Process-wide application state: product name, development-build flag, pause and quit.
class Application {
public:
  /// "RagdollFling" unless set (content/project.json carries the setting).
  static const std::string& ProductName();
  static void SetProductName(std::string name);

  /// Development builds let the kit logger write. Default: true in builds without NDEBUG.
  static bool IsDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);

  /// Quitting is a request the frame loop honours at the end of the frame.
  static void RequestQuit();
  static bool QuitRequested();

  static bool IsPaused();
  static void SetPaused(bool paused);

  /// Returns every setting to its default.
  static void ResetForTests();
};

}  // namespace engine
