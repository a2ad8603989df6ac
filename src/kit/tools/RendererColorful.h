#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {
class Renderer;
}

/// Gives the renderer on its object a colour from a small palette at creation, the entry
/// `colorIndex` or, with -1, one picked at random, and can recolour it later. The colour goes
/// into the `colorKey` property of the renderer's own material.
class RendererColorful final : public engine::Behaviour {
  ENGINE_COMPONENT(RendererColorful)

public:
  std::string colorKey = "_BaseColor";
  /// The palette; clear colours until content fills it.
  std::vector<engine::Color> colors = std::vector<engine::Color>(5, engine::Color::Clear());
  /// The entry used at creation; -1 picks one at random (and keeps the pick here).
  int colorIndex = -1;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  void SetMaterialColor(const engine::Color& color);
  /// Palette entry `index`; an index outside the palette changes nothing.
  void SetMaterialColor(int index);

  engine::Renderer* Rdr() const { return rdr.Get(); }

private:
  engine::Ref<engine::Renderer> rdr;
  int pro_id = -1;
};
