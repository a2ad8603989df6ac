#pragma once
#include "engine/sdk/SocialSdk.h"

namespace engine {

/// The social service kept on the machine: initialisation finishes at once, inside `Init`,
/// and every call writes one line to the engine log and is counted in memory, where tests and
/// the program read it back. Nothing leaves the process.
class LocalSocialSdk final : public SocialSdk {
public:
  bool IsInitialized() const override { return initialized_; }
  void Init(InitDelegate onInitComplete) override;
  void ActivateApp() override;

  int InitCount() const { return initCount_; }
  int ActivateCount() const { return activateCount_; }

private:
  bool initialized_ = false;
  int initCount_ = 0;
  int activateCount_ = 0;
};

}  // namespace engine
