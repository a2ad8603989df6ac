/*
 * Exposes a render texture's depth beside the base texture's fields, and converts shared render
 * texture fields from JSON and to display text.
 */
#include "engine/render/RenderTexture.h"

#include <nlohmann/json.hpp>

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits)
    : Texture("RenderTexture", width, height), depthBits_(depthBits) {}

void RenderTexture::Reflect(FieldVisitor& v) {
  Texture::Reflect(v);
  v.Field("depth", depthBits_, FieldRange{0, 32});
}

void FieldTraits<std::shared_ptr<RenderTexture>>::FromJson(std::shared_ptr<RenderTexture>& field,
                                                           const nlohmann::json& v, LoadContext& ctx) {
  // Cleared first, so a JSON null leaves the field empty.
  field.reset();
  if (v.is_null()) return;
  if (!v.is_object()) ctx.Fail("expected { \"width\": w, \"height\": h }");
  // Starting at 0 by 0 lets the size check below catch a width or height the JSON leaves out.
  auto made = std::make_shared<RenderTexture>(0, 0);
  ReadFieldsJson(FieldsOf(*made), v, ctx);
  if (made->Width() <= 0 || made->Height() <= 0) ctx.Fail("a render texture needs a width and a height above 0");
  field = std::move(made);
}

// Gives the name and size, ending in "256x128" for example, or "null" for an empty field.
std::string FieldTraits<std::shared_ptr<RenderTexture>>::ToText(const std::shared_ptr<RenderTexture>& field) {
  return field ? field->Name() + " " + std::to_string(field->Width()) + "x" + std::to_string(field->Height())
               : "null";
}

}  // namespace engine
