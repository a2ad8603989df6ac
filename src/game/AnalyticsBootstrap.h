#pragma once

#include "engine/core/Behaviour.h"
#include "engine/sdk/SocialSdk.h"

/// Starts the analytics and social services when the app starts, sends the "start" design
/// event on its first frame, and reports an app activation at start and each time the app
/// comes back from the background. Placed once in the boot scene, which outlives every
/// level, so a launch sends exactly one "start". It keeps no state: whether the social
/// service is ready is asked of the service each time.
class AnalyticsBootstrap final : public engine::Behaviour {
  ENGINE_COMPONENT(AnalyticsBootstrap)

public:
  AnalyticsBootstrap();

  void OnCreate() override;
  void OnFirstFrame() override;
  /// Nothing on pause; on resume, activation again (or another try at initialising).
  void OnAppPause(bool pauseStatus) override;

private:
  void ActivateOrInitSocial(const engine::SocialSdk::InitDelegate& onInitComplete);

  // Made once and handed to the social service on every try; they touch nothing of this
  // component, so the service may call them whenever it likes.
  engine::SocialSdk::InitDelegate onStartInitComplete_;
  engine::SocialSdk::InitDelegate onResumeInitComplete_;
};
