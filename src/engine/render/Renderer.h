#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

/// What every drawn component shares: its material slots and its world box. A slot holds a
/// shared material until `GetMaterial()`/`GetMaterials()` asks for the renderer's own: the
/// first ask copies the shared one into the slot, so edits through it reach this renderer
/// alone; later asks return that copy. Disabled renderers are not drawn.
class Renderer : public Behaviour {
public:
  void Reflect(FieldVisitor& v) override;

  /// The material of slot 0 as it is, shared or own; null when there is none.
  std::shared_ptr<Material> SharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  /// This renderer's own material of slot 0 (a renderer without one gets a new default material).
  std::shared_ptr<Material> GetMaterial();
  /// Every slot as this renderer's own material.
  std::vector<std::shared_ptr<Material>> GetMaterials();
  /// Puts `material` in slot 0 as this renderer's own: later asks return it uncopied.
  void SetMaterial(std::shared_ptr<Material> material);
  /// Replaces every slot; each becomes this renderer's own.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
  /// Whether slot `index` holds a material this renderer owns.
  bool OwnsMaterial(size_t index) const;

  /// The world axis-aligned box around what this renderer draws.
  virtual engine::Bounds GetBounds() const = 0;

protected:
  /// A box of this object's local space carried into world space.
  engine::Bounds ToWorld(const engine::Bounds& local) const;
  /// A zero-size box at the object's position, for a renderer with nothing to draw.
  engine::Bounds EmptyBounds() const;

private:
  std::shared_ptr<Material> OwnAt(size_t index);
  void ForgetUnusedCopies();

  std::vector<std::shared_ptr<Material>> materials_;
  // The slots' materials that are this renderer's own; not reflected, so a copy of the
  // object starts by sharing them and makes its own on first ask.
  std::vector<std::shared_ptr<Material>> own_;
};

}  // namespace engine
