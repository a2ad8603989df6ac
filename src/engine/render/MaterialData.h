#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/render/Material.h"

namespace engine {

/// Named values written as one JSON object ({ "_Shininess": 0.2 }), kept in name order.
template <class T>
struct NamedValues {
  std::vector<std::pair<std::string, T>> entries;
};

template <class T>
struct FieldTraits<NamedValues<T>> : ValueFieldTraits<NamedValues<T>> {
  static void FromJson(NamedValues<T>& field, const nlohmann::json& v, LoadContext& ctx) {
    if (!json::IsObject(v)) ctx.Fail("expected an object of names and values");
    field.entries.clear();
    for (const auto& key : json::Keys(v)) {
      JsonPathScope scope(ctx, key);
      T value{};
      FieldTraits<T>::FromJson(value, *json::Find(v, key), ctx);
      field.entries.emplace_back(key, std::move(value));
    }
  }
  static std::string ToText(const NamedValues<T>& field) {
    std::string out;
    for (const auto& [name, value] : field.entries) {
      if (!out.empty()) out += ';';
      out += name + "=" + FieldTraits<T>::ToText(value);
    }
    return out;
  }
};

/// A material kept in its own content file and shared by every renderer that names it:
/// { "type": "MaterialData", "shader": "Standard", "color": "#FF0000", "floats": {..} }.
class MaterialData final : public DataAsset {
  ENGINE_DATA_ASSET(MaterialData)

public:
  std::string name;
  std::string shader = "Standard";
  Color color = Color::White();
  NamedValues<float> floats;
  NamedValues<Color> colors;
  NamedValues<std::shared_ptr<Texture>> textures;

  void Reflect(FieldVisitor& v) override;
  /// Fails the load when the shader is not a built-in one.
  void OnLoaded(LoadContext& ctx) override;

  /// A new material with these values.
  std::shared_ptr<Material> Build() const;
  /// The one material every holder of this asset shares, made on first use.
  std::shared_ptr<Material> Shared();

private:
  std::shared_ptr<Material> shared_;
};

}  // namespace engine
