#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Math.h"

namespace engine {

/// An image: a name, a size in pixels and, when the program made or read them, its pixels
/// (row by row from the bottom left). Content images keep only their name and size; the
/// renderer backend reads their pixels. Shared by `std::shared_ptr`.
class Texture {
public:
  Texture() = default;
  Texture(std::string name, int width, int height);
  virtual ~Texture() = default;
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;

  /// Side and corner border of the built-in "Plate" picture, in pixels.
  static constexpr int kPlateSize = 96;
  static constexpr int kPlateBorder = 40;

  /// "White", "Black", "Clear" or "Grey" (one pixel each), or "Plate" (a white rounded
  /// rectangle, `kPlateSize` square); null for other names.
  static std::shared_ptr<Texture> BuiltIn(std::string_view name);
  static std::shared_ptr<Texture> White() { return BuiltIn("White"); }
  /// The content image at `path` ("<path>.png" or "<path>" under the content folder), shared
  /// per path; null when there is no such file. A PNG's size is read from its header.
  static std::shared_ptr<Texture> FromContent(std::string_view path);
  /// A built-in by name, else a content image by path.
  static std::shared_ptr<Texture> Named(std::string_view nameOrPath);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  /// Changing the size drops the pixels.
  void SetSize(int width, int height);

  /// Grows with every change of the size or the pixels, so a copy on the graphics card knows when it is stale.
  uint64_t Revision() const { return revision_; }

  bool HasPixels() const { return !pixels_.empty(); }
  const std::vector<Color>& Pixels() const { return pixels_; }
  /// The pixel at (x, y), or clear when out of range or not held.
  Color GetPixel(int x, int y) const;
  /// Ignored out of range; the first write makes the pixels (clear).
  void SetPixel(int x, int y, const Color& color);
  void Fill(const Color& color);

  void Reflect(FieldVisitor& v);

private:
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  std::vector<Color> pixels_;
  uint64_t revision_ = 0;
};

/// A texture in content: a built-in or image name ("White", "textures/Wood"), or
/// { "name", "width", "height" } for a blank one of that size.
template <>
struct FieldTraits<std::shared_ptr<Texture>> : ValueFieldTraits<std::shared_ptr<Texture>> {
  static void FromJson(std::shared_ptr<Texture>& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const std::shared_ptr<Texture>& field);
};

}  // namespace engine
