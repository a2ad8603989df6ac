/*
 * Builds sprites from textures, from content and from two built-in pictures. A content value goes
 * through FromJson: an object is checked and assembled by SpriteFromObject, while a string is
 * looked up as a built-in sprite and then as a texture. The built-in sprites are created on first
 * use and shared afterwards, so changing one changes it for each holder.
 */
#include "engine/ui/Sprite.h"

#include <nlohmann/json.hpp>

#include "engine/core/StaticState.h"

namespace engine {
namespace {

// The keys of a sprite written out in content.
struct SpriteJson {
  std::string name;
  std::shared_ptr<Texture> texture;
  Vector4 rect{0.0f};
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  Vector4 border{0.0f};

  void Reflect(FieldVisitor& v) {
    v.Field("border", border);
    v.Field("name", name);
    v.Field("texture", texture);
    v.Field("rect", rect);
    v.Field("pivot", pivot);
    v.Field("pixelsPerUnit", pixelsPerUnit);
  }
};

std::shared_ptr<Sprite> SpriteFromObject(const nlohmann::json& v, LoadContext& ctx) {
  SpriteJson in;
  ReadFieldsJson(FieldsOf(in), v, ctx);
  // Has to come before the default rectangle below, which reads the texture's size.
  if (!in.texture) ctx.Fail("a sprite needs a \"texture\"");
  if (in.pixelsPerUnit <= 0.0f) ctx.Fail("\"pixelsPerUnit\" must be above 0");
  PixelRect rect{0.0f, 0.0f, static_cast<float>(in.texture->Width()), static_cast<float>(in.texture->Height())};
  // The key's presence decides, not its value: an explicit all-zero rect is kept, while a missing
  // one means the whole texture.
  if (json::Find(v, "rect")) rect = {in.rect.x, in.rect.y, in.rect.z, in.rect.w};
  if (rect.width < 0.0f || rect.height < 0.0f) ctx.Fail("a sprite's rectangle cannot have a negative size");
  if (in.border.x < 0.0f || in.border.y < 0.0f || in.border.z < 0.0f || in.border.w < 0.0f)
    ctx.Fail("a sprite's border cannot be negative");
  auto sprite = Sprite::Create(in.texture, rect, in.pivot, in.pixelsPerUnit);
  sprite->SetBorder(in.border);
  sprite->SetName(in.name.empty() ? in.texture->Name() : in.name);
  return sprite;
}

}  // namespace

// The name is read before the texture is moved from, which holds only because name_ is declared
// ahead of texture_ in the class. A density of zero or below becomes the default, so WorldSize
// divides by a positive number.
Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit)
    : name_(texture ? texture->Name() : std::string()), texture_(std::move(texture)), rect_(rect), pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : kDefaultPixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
  if (!texture) return nullptr;
  // The size has to be read before the next line moves the pointer away.
  PixelRect whole{0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::White() {
  // Reset with the runtime, like the white texture it shows.
  static RuntimeStatic<std::shared_ptr<Sprite>> white;
  if (!white.Get()) white = FromTexture(Texture::White());
  return white.Get();
}

std::shared_ptr<Sprite> Sprite::Plate() {
  static RuntimeStatic<std::shared_ptr<Sprite>> plate;
  if (!plate.Get()) {
    plate = FromTexture(Texture::BuiltIn("Plate"));
    // Replaces the name taken from the texture, so that what ToText writes is a name BuiltIn finds
    // again.
    plate.Get()->SetName("Plate");
    const float border = static_cast<float>(Texture::kPlateBorder);
    plate.Get()->SetBorder(Vector4(border));
  }
  return plate.Get();
}

std::shared_ptr<Sprite> Sprite::BuiltIn(std::string_view name) {
  if (name == "White") return White();
  if (name == "Plate") return Plate();
  return nullptr;
}

Vector2 Sprite::WorldSize() const { return Vector2(rect_.width, rect_.height) / pixelsPerUnit_; }

// Gives the centre and half sizes, flat in z. A 200 × 100 pixel sprite at 100 pixels per unit with
// pivot (0, 0) measures 2 × 1, so its centre is (1, 0.5) and its half sizes are the same.
Bounds Sprite::LocalBounds() const {
  Vector2 size = WorldSize();
  Vector2 centre = (Vector2(0.5f) - pivot_) * size;
  return {Vector3(centre, 0.0f), Vector3(size * 0.5f, 0.0f)};
}

void FieldTraits<std::shared_ptr<Sprite>>::FromJson(std::shared_ptr<Sprite>& field, const nlohmann::json& v,
                                                    LoadContext& ctx) {
  // Cleared first, so a null value leaves the field empty instead of keeping its earlier sprite.
  field.reset();
  if (v.is_null()) return;
  if (v.is_object()) {
    field = SpriteFromObject(v, ctx);
    return;
  }
  std::string name = json::AsString(v, ctx);
  // Built-in names win over a texture of the same name.
  field = Sprite::BuiltIn(name);
  if (!field) field = Sprite::FromTexture(Texture::Named(name));
  if (!field) ctx.Fail("no sprite or texture '" + name + "'");
}

std::string FieldTraits<std::shared_ptr<Sprite>>::ToText(const std::shared_ptr<Sprite>& field) {
  return field ? field->Name() : "null";
}

}  // namespace engine
