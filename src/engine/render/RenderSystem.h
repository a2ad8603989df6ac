#pragma once
#include <memory>

#include "engine/core/Runtime.h"

namespace engine {

class SceneRenderer;

/// The runtime's render phase: while a renderer is attached, every frame ends by drawing the
/// scene into it at the attached size. Without one (headless runs, tests) the phase costs
/// nothing.
class RenderSystem final : public RuntimeModule {
public:
  explicit RenderSystem(Runtime&) {}

  void Attach(std::shared_ptr<SceneRenderer> renderer, int width, int height);
  void Detach() { renderer_.reset(); }
  /// Changes the frame size (a resized window) without detaching.
  void SetFrameSize(int width, int height);
  const std::shared_ptr<SceneRenderer>& Attached() const { return renderer_; }

  void RenderPhase() override;
  void BeforeTeardown() override { Detach(); }

private:
  std::shared_ptr<SceneRenderer> renderer_;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine
