#pragma once
#include <functional>

namespace engine {

/// The social service the game reports app activations to. Called on the main thread only.
class SocialSdk {
public:
  using InitDelegate = std::function<void()>;

  virtual ~SocialSdk() = default;
  /// True once initialisation has finished.
  virtual bool IsInitialized() const = 0;
  /// Starts initialisation; `onInitComplete` (which may be empty) is called when the service
  /// is ready, on the service's own terms: at once, later on the main thread, or never.
  virtual void Init(InitDelegate onInitComplete) = 0;
  /// Records that the app was activated (started or brought back from the background).
  virtual void ActivateApp() = 0;
};

}  // namespace engine
