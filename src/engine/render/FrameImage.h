#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A drawn frame read back from the renderer: 8-bit RGBA, rows from the top (as image files
/// store them), so it can be written and compared without flipping.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  FrameImage() = default;
  FrameImage(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

  bool Empty() const { return width <= 0 || height <= 0; }
  /// The four channels of pixel (x, y), y counted from the top.
  const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
  uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }

  /// Writes a PNG; false with `error` set when the file cannot be written.
  bool WritePng(const std::filesystem::path& file, std::string& error) const;
  /// Reads a PNG as RGBA; nothing when the file is missing or not an image.
  static std::optional<FrameImage> ReadPng(const std::filesystem::path& file);

  /// This image shrunk (or grown) to `w` × `h` by averaging the source pixels each covers.
  FrameImage Resized(int w, int h) const;
  /// Copies `image` with its top-left corner at (x, y), clipped to this image.
  void Blit(const FrameImage& image, int x, int y);
  void FillRect(int x, int y, int w, int h, const uint8_t rgba[4]);
};

/// How far two images are apart: the largest difference of any channel and how many pixels
/// differ by more than a threshold in some channel. Images of different sizes differ everywhere.
struct ImageDifference {
  int maxChannelDelta = 0;
  int pixelsOverThreshold = 0;
};
ImageDifference CompareImages(const FrameImage& a, const FrameImage& b, int threshold);

}  // namespace engine
