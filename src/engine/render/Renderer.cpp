/*
 * Manages material slots with copy on first ask. materials_ holds what each slot uses, and own_
 * lists those that belong to this renderer, matched by pointer. The setters for shared materials
 * prune own_ after changing the slots, so a copy that is still in a slot stays owned.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

void Renderer::Reflect(FieldVisitor& v) { v.Field("materials", materials_); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty())
    materials_.push_back(std::move(material));
  else
    materials_.front() = std::move(material);
  ForgetUnusedCopies();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  ForgetUnusedCopies();
}

std::shared_ptr<Material> Renderer::GetMaterial() {
  // SetMaterial also records the new material as owned, so OwnAt returns it without cloning it.
  if (materials_.empty()) SetMaterial(std::make_shared<Material>());
  return OwnAt(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
  for (size_t i = 0; i < materials_.size(); ++i) OwnAt(i);
  return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
  SetSharedMaterial(material);
  // Setting the same material twice can list it twice in own_; lookup and pruning both work with
  // duplicates.
  if (material) own_.push_back(std::move(material));
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.clear();
  for (const auto& m : materials_)
    if (m) own_.push_back(m);
}

bool Renderer::OwnsMaterial(size_t index) const {
  if (index >= materials_.size() || !materials_[index]) return false;
  return std::find(own_.begin(), own_.end(), materials_[index]) != own_.end();
}

std::shared_ptr<Material> Renderer::OwnAt(size_t index) {
  auto& slot = materials_[index];
  if (!slot || OwnsMaterial(index)) return slot;
  // Only this slot changes. Two slots that share one material therefore get separate clones when
  // GetMaterials visits them.
  slot = slot->Clone();
  own_.push_back(slot);
  return slot;
}

void Renderer::ForgetUnusedCopies() {
  std::erase_if(own_, [this](const auto& m) { return std::find(materials_.begin(), materials_.end(), m) == materials_.end(); });
}

Bounds Renderer::ToWorld(const Bounds& local) const { return local.Transformed(GetTransform().LocalToWorldMatrix()); }

Bounds Renderer::EmptyBounds() const { return {GetTransform().Position(), Vector3(0.0f)}; }

}  // namespace engine
