/*
 * Holds one renderer with its frame size and draws only when both dimensions are positive, so a
 * window shrunk to nothing skips drawing.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/SceneRenderer.h"

namespace engine {

void RenderSystem::Attach(std::shared_ptr<SceneRenderer> renderer, int width, int height) {
  renderer_ = std::move(renderer);
  SetFrameSize(width, height);
}

void RenderSystem::SetFrameSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void RenderSystem::RenderPhase() {
  if (renderer_ && width_ > 0 && height_ > 0) renderer_->Render(width_, height_);
}

}  // namespace engine
