#pragma once
#include <memory>
#include <string>

#include "engine/ui/Texture.h"

namespace engine {

/// A texture a camera draws into. Copying one makes a new target of the same size and
/// depth (how a model camera rig gets its own picture from one configured texture).
class RenderTexture : public Texture {
public:
  RenderTexture() = default;
  RenderTexture(int width, int height, int depthBits = 24);

  /// A new target like this one, shared by `std::shared_ptr`.
  std::shared_ptr<RenderTexture> Clone() const { return std::make_shared<RenderTexture>(*this); }

  int DepthBits() const { return depthBits_; }
  void SetDepthBits(int bits) { depthBits_ = bits; }

  void Reflect(FieldVisitor& v);

private:
  int depthBits_ = 24;
};

/// A render texture in content: { "name", "width", "height", "depth" }.
template <>
struct FieldTraits<std::shared_ptr<RenderTexture>> : ValueFieldTraits<std::shared_ptr<RenderTexture>> {
  static void FromJson(std::shared_ptr<RenderTexture>& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const std::shared_ptr<RenderTexture>& field);
};

}  // namespace engine
