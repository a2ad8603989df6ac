/*
 * Keeps a material's values as a flat list of named, typed properties and reads materials from
 * JSON. Setters go through Slot, which finds or adds a property; getters go through Find and check
 * the type, so a name held as another type reads as if it were absent. Constructors and SetShader
 * fill in whatever the shader declares and the list lacks. Names are looked up one by one, in list
 * order.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

#include "engine/render/MaterialData.h"

namespace engine {

Material::Material() : Material(Shader::Default()) {}

Material::Material(std::shared_ptr<const Shader> shader) : shader_(shader ? std::move(shader) : Shader::Default()) {
  AddShaderDefaults();
}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
  auto shader = Shader::Find(shaderName);
  return shader ? std::make_shared<Material>(std::move(shader)) : nullptr;
}

void Material::SetShader(std::shared_ptr<const Shader> shader) {
  // The shader is never left null, which GetShader, ShaderName and AddShaderDefaults rely on when
  // they dereference it.
  shader_ = shader ? std::move(shader) : Shader::Default();
  AddShaderDefaults();
}

void Material::AddShaderDefaults() {
  for (const auto& p : shader_->Properties()) {
    // A name already present keeps its value and its type, even if the new shader declares it with
    // another type.
    if (HasProperty(p.name)) continue;
    properties_.push_back({p.name, p.type, p.defaultFloat, p.defaultColor, nullptr});
  }
}

const MaterialProperty* Material::Find(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

// Setting a name with another type retypes it: after SetFloat, then SetColor on one name, GetFloat
// gives 0. The returned reference holds only until the next property is added, as the vector may
// move.
MaterialProperty& Material::Slot(std::string_view name, ShaderPropertyType type) {
  for (auto& p : properties_) {
    if (p.name != name) continue;
    p.type = type;
    return p;
  }
  MaterialProperty added;
  added.name = std::string(name);
  added.type = type;
  return properties_.emplace_back(std::move(added));
}

Color Material::GetColor(std::string_view name) const {
  const MaterialProperty* p = Find(name);
  return p && p->type == ShaderPropertyType::Color ? p->color : Color::Clear();
}

void Material::SetColor(std::string_view name, const Color& color) { Slot(name, ShaderPropertyType::Color).color = color; }

float Material::GetFloat(std::string_view name) const {
  const MaterialProperty* p = Find(name);
  return p && p->type == ShaderPropertyType::Float ? p->floatValue : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
  Slot(name, ShaderPropertyType::Float).floatValue = value;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
  const MaterialProperty* p = Find(name);
  return p && p->type == ShaderPropertyType::Texture ? p->texture : nullptr;
}

void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
  Slot(name, ShaderPropertyType::Texture).texture = std::move(texture);
}

void FieldTraits<std::shared_ptr<Material>>::FromJson(std::shared_ptr<Material>& field, const nlohmann::json& v,
                                                      LoadContext& ctx) {
  // Cleared first, so a failed load does not leave the previous material in place.
  field.reset();
  if (v.is_null()) return;
  if (!v.is_object()) ctx.Fail("expected null, { \"asset\": path } or { \"shader\": name, ... }");
  if (json::Find(v, "asset")) {
    if (json::Size(v) != 1) ctx.Fail("a material asset reference holds only \"asset\"; edit the asset itself");
    auto asset = ReadDataAssetJson(v, ctx);
    auto data = std::dynamic_pointer_cast<MaterialData>(asset);
    if (!data) ctx.Fail("the asset '" + asset->AssetPath() + "' is a " + std::string(asset->TypeName()));
    // Each reference to one asset gets the same material, so a change made through one holder
    // shows in all.
    field = data->Shared();
    return;
  }
  MaterialData inPlace;
  ReadFieldsJson(FieldsOf(inPlace), v, ctx);
  // Must run before Build: an unknown shader name would otherwise reach the constructor as null
  // and quietly become the default shader.
  inPlace.OnLoaded(ctx);
  field = inPlace.Build();
}

std::string FieldTraits<std::shared_ptr<Material>>::ToText(const std::shared_ptr<Material>& field) {
  if (!field) return "null";
  return field->Name().empty() ? field->ShaderName() : field->Name();
}

}  // namespace engine
