#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class ShaderPropertyType { Float, Color, Texture };

/// One property a shader reads, with the value a new material starts from.
struct ShaderProperty {
  std::string name;
  ShaderPropertyType type = ShaderPropertyType::Float;
  float defaultFloat = 0.0f;
  Color defaultColor = Color::White();
};

/// A shader as the data model knows it: a name, the properties it reads and which colour
/// property is the main colour. The renderer backend maps each name to its own program.
/// Shaders are built in and immutable; every material of one shader shares it.
class Shader {
public:
  Shader(std::string name, std::string mainColor, bool transparent, std::vector<ShaderProperty> properties);

  /// The built-in shader of that name, or null when there is none.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  /// The shader materials get when none is named ("Standard": lit solid colour).
  static std::shared_ptr<const Shader> Default();
  /// A number for a property name, the same for every shader and material for the rest of
  /// the process: names are numbered 0, 1, ... in the order they are first asked for.
  static int PropertyToID(std::string_view name);

  const std::string& Name() const { return name_; }
  /// The colour property that tints the whole surface ("_Color" on most shaders).
  const std::string& MainColorProperty() const { return mainColor_; }
  /// Whether the backend blends this shader's output by alpha.
  bool IsTransparent() const { return transparent_; }
  const std::vector<ShaderProperty>& Properties() const { return properties_; }
  const ShaderProperty* FindProperty(std::string_view name) const;

private:
  std::string name_;
  std::string mainColor_;
  bool transparent_;
  std::vector<ShaderProperty> properties_;
};

}  // namespace engine
