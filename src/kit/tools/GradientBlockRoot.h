#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Scripts::KestGameKit::Tools {

/// Colours a row of wall blocks along a gradient, the first block taking its start colour
/// and the last its end colour, and tints a row of labels the same way, writing the running
/// multiplier x1, x2, ... on them. Acts at creation.
class GradientBlockRoot final : public engine::Behaviour {
  ENGINE_COMPONENT(GradientBlockRoot)

public:
  /// The wall blocks, in order.
  std::vector<engine::Ref<engine::MeshRenderer>> blockList;
  /// The labels, in order; each holds sprite renderers and world texts among its children,
  /// at least as many sprites as texts.
  std::vector<engine::Ref<engine::Transform>> attchedList;
  engine::Gradient m_gradient;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// Colours the blocks and the labels.
  void GradientBlockInit();

private:
  void SetWallBlockColor(engine::MeshRenderer* block, const engine::Color& color);
  void SetAttachedBlock(int index, const engine::Color& color);
};

}  // namespace Scripts::KestGameKit::Tools
