#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"
#include "engine/render/Shader.h"
#include "engine/ui/Texture.h"

namespace engine {

/// One value a material holds for its shader.
struct MaterialProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  float floatValue = 0.0f;
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
};

/// A shader and the values it draws with. Shared by `std::shared_ptr`: every renderer that
/// holds the same material draws with the same values; a renderer's `GetMaterial()` gives it
/// a copy of its own. A new material starts with its shader's defaults; values of names the
/// shader does not read may be set too (they are kept and ignored by the backend).
class Material {
public:
  /// A material of the default shader.
  Material();
  /// A material of `shader` (the default shader when null).
  explicit Material(std::shared_ptr<const Shader> shader);
  Material(const Material&) = default;
  Material& operator=(const Material&) = default;

  /// A material of the built-in shader of that name, or null when there is none.
  static std::shared_ptr<Material> Create(std::string_view shaderName);
  std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const Shader& GetShader() const { return *shader_; }
  const std::shared_ptr<const Shader>& ShaderHandle() const { return shader_; }
  const std::string& ShaderName() const { return shader_->Name(); }
  /// Keeps every value set so far and adds the new shader's other properties at their defaults.
  void SetShader(std::shared_ptr<const Shader> shader);

  /// The main colour (the shader's main colour property).
  Color GetColor() const { return GetColor(shader_->MainColorProperty()); }
  void SetColor(const Color& color) { SetColor(shader_->MainColorProperty(), color); }
  /// The colour property `name`; clear when the material has none of that name.
  Color GetColor(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  /// The float property `name`; 0 when the material has none of that name.
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  std::shared_ptr<Texture> GetTexture(std::string_view name) const;
  /// A null texture clears the slot.
  void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
  void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

  bool HasProperty(std::string_view name) const { return Find(name) != nullptr; }
  const std::vector<MaterialProperty>& Properties() const { return properties_; }

private:
  const MaterialProperty* Find(std::string_view name) const;
  MaterialProperty& Slot(std::string_view name, ShaderPropertyType type);
  void AddShaderDefaults();

  std::string name_;
  std::shared_ptr<const Shader> shader_;
  std::vector<MaterialProperty> properties_;
};

/// A material in content: { "asset": path } (a shared `MaterialData`) or written out in
/// place as { "shader", "color", "floats": {..}, "colors": {..}, "textures": {..}, "name" },
/// each written-out one a material of its own.
template <>
struct FieldTraits<std::shared_ptr<Material>> : ValueFieldTraits<std::shared_ptr<Material>> {
  static void FromJson(std::shared_ptr<Material>& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const std::shared_ptr<Material>& field);
};

}  // namespace engine
