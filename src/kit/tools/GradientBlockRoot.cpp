#include "kit/tools/GradientBlockRoot.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace Scripts::KestGameKit::Tools {
namespace {

// Walks `count` items with a position that starts at 0 and grows by 1/(count - 1) after
// each, then gives the last item the colour at exactly 1 again: the summed steps may fall
// short of 1, and a single item takes the end colour rather than the start colour.
template <class SetColor>
void WalkGradient(const engine::Gradient& gradient, size_t count, SetColor set) {
  if (count == 0) return;
  const float step = count > 1 ? 1.0f / static_cast<float>(count - 1) : 0.0f;
  float t = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    set(i, gradient.Evaluate(t));
    t += step;
  }
  set(count - 1, gradient.Evaluate(1.0f));
}

}  // namespace

void GradientBlockRoot::Reflect(engine::FieldVisitor& v) {
  v.Field("blockList", blockList);
  v.Field("attchedList", attchedList);
  v.Field("m_gradient", m_gradient);
  v.Op("GradientBlockInit", this, &GradientBlockRoot::GradientBlockInit);
}

void GradientBlockRoot::OnCreate() { GradientBlockInit(); }

void GradientBlockRoot::GradientBlockInit() {
  WalkGradient(m_gradient, blockList.size(),
               [this](size_t i, const engine::Color& c) { SetWallBlockColor(blockList[i].Get(), c); });
  WalkGradient(m_gradient, attchedList.size(),
               [this](size_t i, const engine::Color& c) { SetAttachedBlock(static_cast<int>(i), c); });
}

void GradientBlockRoot::SetWallBlockColor(engine::MeshRenderer* block, const engine::Color& color) {
  if (block) block->GetMaterial()->SetColor(color);
}

void GradientBlockRoot::SetAttachedBlock(int index, const engine::Color& color) {
  if (index > static_cast<int>(attchedList.size()) - 1) return;
  engine::Transform* label = attchedList[static_cast<size_t>(index)].Get();
  if (!label) return;
  auto sprites = label->GameObject().GetComponentsInChildren<engine::SpriteRenderer>();
  auto texts = label->GameObject().GetComponentsInChildren<engine::WorldText>();
  // Each text has its sprite; a label short of sprites tints the ones it has rather than
  // reading past them.
  for (size_t k = 0; k < texts.size(); ++k) {
    if (k < sprites.size()) sprites[k]->SetColor(color);
    texts[k]->SetText(fmt::format("x{0}", index + 1));
  }
}

}  // namespace Scripts::KestGameKit::Tools
