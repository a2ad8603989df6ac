/*
 * Turns material settings read from content into a Material, either a fresh one per Build or one
 * kept and handed out by Shared.
 */
#include "engine/render/MaterialData.h"

namespace engine {

void MaterialData::Reflect(FieldVisitor& v) {
  v.Field("name", name);
  v.Field("shader", shader);
  v.Field("color", color);
  v.Field("floats", floats);
  v.Field("colors", colors);
  v.Field("textures", textures);
}

void MaterialData::OnLoaded(LoadContext& ctx) {
  if (Shader::Find(shader)) return;
  JsonPathScope scope(ctx, "shader");
  ctx.Fail("no shader named '" + shader + "'");
}

std::shared_ptr<Material> MaterialData::Build() const {
  auto material = std::make_shared<Material>(Shader::Find(shader));
  material->SetName(name.empty() ? AssetPath() : name);
  // Set before the named colours, so an entry in `colors` for the main colour property wins over
  // `color`.
  material->SetColor(color);
  for (const auto& [key, value] : floats.entries) material->SetFloat(key, value);
  for (const auto& [key, value] : colors.entries) material->SetColor(key, value);
  for (const auto& [key, value] : textures.entries) material->SetTexture(key, value);
  return material;
}

std::shared_ptr<Material> MaterialData::Shared() {
  // Built once: later changes to these fields do not reach the shared material.
  if (!shared_) shared_ = Build();
  return shared_;
}

}  // namespace engine
