#include "engine/render/Shader.h"

namespace engine {
namespace {

ShaderProperty FloatProperty(std::string name, float value) {
  return {std::move(name), ShaderPropertyType::Float, value, Color::White()};
}
ShaderProperty ColorProperty(std::string name, Color value = Color::White()) {
  return {std::move(name), ShaderPropertyType::Color, 0.0f, value};
}
ShaderProperty TextureProperty(std::string name) { return {std::move(name), ShaderPropertyType::Texture, 0.0f, {}}; }

std::vector<std::shared_ptr<const Shader>> MakeBuiltIns() {
  auto simple = [](std::string name, bool transparent) {
    return std::make_shared<const Shader>(std::move(name), "_Color", transparent,
                                          std::vector{ColorProperty("_Color"), TextureProperty("_MainTex")});
  };
  return {
      std::make_shared<const Shader>(
          "Standard", "_Color", false,
          std::vector{ColorProperty("_Color"), TextureProperty("_MainTex"), FloatProperty("_Shininess", 0.5f)}),
      simple("Unlit", false),
      simple("Transparent", true),
      simple("Sprite", true),
      simple("UI", true),
      simple("Line", true),
      simple("Particle", true),
      // The effect models' cel shader: its main colour is "_BaseColor", "_RenderingMode" 2 with
      // "_ZWrite" 0 draws it transparently, and the matcap switches add a lit sheen.
      std::make_shared<const Shader>(
          "Toon", "_BaseColor", true,
          std::vector{ColorProperty("_BaseColor"), TextureProperty("_MainTex"), FloatProperty("_RenderingMode", 0.0f),
                      FloatProperty("_ZWrite", 1.0f), FloatProperty("_UseMatCap", 0.0f),
                      FloatProperty("_MatCapType", 0.0f), TextureProperty("_MatCapTex")}),
  };
}

// Shaders are type knowledge, like the type registry: made once and never changed.
const std::vector<std::shared_ptr<const Shader>>& BuiltIns() {
  static const std::vector<std::shared_ptr<const Shader>> shaders = MakeBuiltIns();
  return shaders;
}

}  // namespace

Shader::Shader(std::string name, std::string mainColor, bool transparent, std::vector<ShaderProperty> properties)
    : name_(std::move(name)), mainColor_(std::move(mainColor)), transparent_(transparent),
      properties_(std::move(properties)) {}

std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
  for (const auto& shader : BuiltIns())
    if (shader->Name() == name) return shader;
  return nullptr;
}

std::shared_ptr<const Shader> Shader::Default() { return BuiltIns().front(); }

// Like the shaders, the numbering is type knowledge, not runtime state: it outlives runtimes.
int Shader::PropertyToID(std::string_view name) {
  static std::vector<std::string> names;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  names.emplace_back(name);
  return static_cast<int>(names.size() - 1);
}

const ShaderProperty* Shader::FindProperty(std::string_view name) const {
  for (const auto& p : properties_)
    if (p.name == name) return &p;
  return nullptr;
}

}  // namespace engine
