/*
 * Makes textures and hands them out by name, holds their optional pixels, and reads them from
 * JSON. Named asks BuiltIn, which draws small pictures in code, and then FromContent, which looks
 * for a file and takes its size without decoding it. Both look in one map first and store what
 * they make there, so later calls for a name return the same object. Pixel memory is allocated by
 * the first write or fill, and each such change raises the revision.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

using TextureMap = std::map<std::string, std::shared_ptr<Texture>, std::less<>>;

// Built-in and content textures are shared by every holder for the life of one runtime;
// teardown drops them, so no test sees pixels another test painted.
TextureMap& Shared() {
  static RuntimeStatic<TextureMap> textures;
  return textures.Get();
}

std::shared_ptr<Texture> MakeSolid(std::string name, const Color& color) {
  auto texture = std::make_shared<Texture>(std::move(name), 1, 1);
  texture->Fill(color);
  return texture;
}

// White inside a rounded rectangle with soft edges, a little darker along the bottom so a
// plate reads as a chunky button; clear outside.
std::shared_ptr<Texture> MakePlate() {
  constexpr int size = Texture::kPlateSize;
  constexpr float radius = 34.0f, lip = 9.0f;
  auto texture = std::make_shared<Texture>("Plate", size, size);
  texture->Fill(Color::Clear());
  const float half = size * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Distance outside the rounded rectangle, measured from the pixel's centre.
      float qx = std::abs(x + 0.5f - half) - (half - radius);
      // Positive qx and qy measure how far the pixel lies past the inner square where the corner
      // arcs have their centres; the sum below is negative inside the plate.
      float qy = std::abs(y + 0.5f - half) - (half - radius);
      float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
      // The half offset centres a one-pixel ramp on the outline: pixel (9, 10) has qx 24.5 and qy
      // 23.5, so outside is about -0.05 and alpha about 0.55.
      float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
      // Rows count from the bottom, so rows 0 to 8 take the darker shade.
      float shade = y + 0.5f < lip ? 0.78f : 1.0f;
      texture->SetPixel(x, y, {shade, shade, shade, alpha});
    }
  }
  return texture;
}

std::shared_ptr<Texture> MakeBuiltIn(std::string_view name) {
  if (name == "Plate") return MakePlate();
  if (name == "White") return MakeSolid("White", Color::White());
  if (name == "Black") return MakeSolid("Black", Color::Black());
  if (name == "Clear") return MakeSolid("Clear", Color::Clear());
  if (name == "Grey") return MakeSolid("Grey", {0.5f, 0.5f, 0.5f, 1.0f});
  return nullptr;
}

// Needs at + 3 to stay below 24; the bytes 0, 0, 1, 0 give 256.
uint32_t BigEndian(const std::array<unsigned char, 24>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

// A PNG starts with its signature and the IHDR chunk, whose first fields are the width and
// height; reading them spares decoding an image the data model only needs the size of.
void ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
  static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::array<unsigned char, 24> head{};
  std::ifstream in(file, std::ios::binary);
  // A file shorter than 24 bytes or without the signature leaves width and height as the caller
  // set them.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return;
  if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return;
  // Offset 16 skips the 8-byte signature and the chunk's 4-byte length and 4-byte type.
  width = static_cast<int>(BigEndian(head, 16));
  height = static_cast<int>(BigEndian(head, 20));
}

std::shared_ptr<Texture> LoadContentImage(std::string_view path) {
  const auto& root = Resources::ContentRoot();
  // With both files present, "<path>.png" wins over the bare path.
  for (const char* ext : {".png", ""}) {
    std::filesystem::path file = root / (std::string(path) + ext);
    // The error_code overload makes a failed lookup count as no file instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    int width = 0, height = 0;
    ReadPngSize(file, width, height);
    return std::make_shared<Texture>(std::string(path), width, height);
  }
  return nullptr;
}

}  // namespace

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)), width_(std::max(width, 0)), height_(std::max(height, 0)) {}

std::shared_ptr<Texture> Texture::BuiltIn(std::string_view name) {
  auto& shared = Shared();
  if (auto it = shared.find(name); it != shared.end()) return it->second;
  auto made = MakeBuiltIn(name);
  // Null is not stored, so an unknown name falls through to MakeBuiltIn again on each call.
  if (made) shared.emplace(std::string(name), made);
  return made;
}

std::shared_ptr<Texture> Texture::FromContent(std::string_view path) {
  auto& shared = Shared();
  if (auto it = shared.find(path); it != shared.end()) return it->second;
  // A missing file is not remembered either, so one that appears later is found.
  auto loaded = LoadContentImage(path);
  if (loaded) shared.emplace(std::string(path), loaded);
  return loaded;
}

std::shared_ptr<Texture> Texture::Named(std::string_view nameOrPath) {
  if (auto builtIn = BuiltIn(nameOrPath)) return builtIn;
  return FromContent(nameOrPath);
}

void Texture::SetSize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // The old pixels were laid out by the old width, so their indices would no longer fit.
  pixels_.clear();
  ++revision_;
}

Color Texture::GetPixel(int x, int y) const {
  if (pixels_.empty() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // Widened before multiplying, so the index cannot overflow int; at width 96, (2, 1) is element
  // 98.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Texture::SetPixel(int x, int y, const Color& color) {
  // Checked before allocating, so an ignored write neither makes pixels nor raises the revision.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (pixels_.empty()) pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color::Clear());
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
  ++revision_;
}

void Texture::Fill(const Color& color) {
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), color);
  ++revision_;
}

void Texture::Reflect(FieldVisitor& v) {
  v.Field("name", name_);
  // Pixels are kept and drawn at full size: past 4096 a side a texture costs gigabytes.
  v.Field("width", width_, FieldRange{0, 4096});
  v.Field("height", height_, FieldRange{0, 4096});
}

void FieldTraits<std::shared_ptr<Texture>>::FromJson(std::shared_ptr<Texture>& field, const nlohmann::json& v,
                                                     LoadContext& ctx) {
  // Cleared first, so JSON null or an unknown name leaves the field null.
  field.reset();
  if (v.is_null()) return;
  if (v.is_string()) {
    field = Texture::Named(v.get<std::string>());
    if (!field) ctx.Fail("no texture '" + v.get<std::string>() + "' (neither built in nor a content image)");
    return;
  }
  if (!v.is_object()) ctx.Fail("expected a texture name or { \"width\": w, \"height\": h }");
  // Each object in content gets its own texture, which does not enter the shared map.
  auto made = std::make_shared<Texture>();
  ReadFieldsJson(FieldsOf(*made), v, ctx);
  if (made->Width() < 0 || made->Height() < 0) ctx.Fail("a texture's size cannot be negative");
  field = std::move(made);
}

std::string FieldTraits<std::shared_ptr<Texture>>::ToText(const std::shared_ptr<Texture>& field) {
  return field ? field->Name() : "null";
}

}  // namespace engine
