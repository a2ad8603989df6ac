/*
 * Holds an RGBA picture's work on the CPU: PNG files in and out, box-filter shrinking, clipped
 * copying and filling, and a per-pixel comparison. Pixels are four bytes each in `rgba`, reached
 * by `At` or by stepping through the buffer. Files report failure through the return value, while
 * the drawing calls silently drop whatever falls outside the image.
 */
#include "engine/render/FrameImage.h"

#include "engine/render/PngEncoder.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <stb_image.h>

namespace engine {

bool FrameImage::WritePng(const std::filesystem::path& file, std::string& error) const {
  if (Empty()) {
    error = "nothing to write to " + file.string() + ": the image is empty";
    return false;
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  std::string encodeError;
  const bool encoded = PngEncoder::Write(out, rgba.data(), width, height, encodeError);
  // Closed even when encoding failed, and before the removal below. Buffered bytes may reach the
  // disk only here, so a failed close counts as a failed write.
  const bool closed = std::fclose(out) == 0;
  if (encoded && closed) return true;
  // A half-written file would pass for a picture; leave none (but never remove a device).
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  error = "cannot write " + file.string() + ": " + (encoded ? std::string(std::strerror(errno)) : encodeError);
  return false;
}

std::optional<FrameImage> FrameImage::ReadPng(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder expand any channel layout to RGBA, so the buffer matches
  // `image.rgba` whatever `channels` says.
  unsigned char* data = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
  if (!data) return std::nullopt;
  FrameImage image(w, h);
  std::copy(data, data + image.rgba.size(), image.rgba.begin());
  stbi_image_free(data);
  return image;
}

FrameImage FrameImage::Resized(int w, int h) const {
  FrameImage out(std::max(w, 1), std::max(h, 1));
  if (Empty()) return out;
  for (int y = 0; y < out.height; ++y) {
    const int y0 = y * height / out.height;
    const int y1 = std::max(y0 + 1, (y + 1) * height / out.height);
    for (int x = 0; x < out.width; ++x) {
      const int x0 = x * width / out.width;
      // Each target pixel averages source columns x0 up to but excluding x1: going from 10 wide to
      // 4, x = 1 takes columns 2 to 4. When enlarging, the span could be empty, so at least one
      // column is kept, which repeats source pixels and keeps `n` above zero.
      const int x1 = std::max(x0 + 1, (x + 1) * width / out.width);
      int sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx)
          for (int c = 0; c < 4; ++c) sum[c] += At(sx, sy)[c];
      const int n = (y1 - y0) * (x1 - x0);
      for (int c = 0; c < 4; ++c) out.At(x, y)[c] = static_cast<uint8_t>(sum[c] / n);
    }
  }
  return out;
}

// Overwrites all four channels, alpha included, without blending.
void FrameImage::Blit(const FrameImage& image, int x, int y) {
  for (int sy = 0; sy < image.height; ++sy) {
    const int ty = y + sy;
    if (ty < 0 || ty >= height) continue;
    for (int sx = 0; sx < image.width; ++sx) {
      const int tx = x + sx;
      if (tx < 0 || tx >= width) continue;
      std::copy_n(image.At(sx, sy), 4, At(tx, ty));
    }
  }
}

void FrameImage::FillRect(int x, int y, int w, int h, const uint8_t color[4]) {
  // Clipping is in the loop bounds: x = -2 with w = 5 fills columns 0 to 2.
  for (int ty = std::max(y, 0); ty < std::min(y + h, height); ++ty)
    for (int tx = std::max(x, 0); tx < std::min(x + w, width); ++tx) std::copy_n(color, 4, At(tx, ty));
}

ImageDifference CompareImages(const FrameImage& a, const FrameImage& b, int threshold) {
  // Differing sizes count as a complete mismatch over the larger image's area.
  if (a.width != b.width || a.height != b.height)
    return {255, std::max(a.width * a.height, b.width * b.height)};
  ImageDifference diff;
  for (size_t p = 0; p < a.rgba.size(); p += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{a.rgba[p + c]} - int{b.rgba[p + c]}));
    diff.maxChannelDelta = std::max(diff.maxChannelDelta, worst);
    // A pixel counts once, by its worst channel, and only above the threshold: at 8, a delta of 8
    // passes and 9 counts.
    if (worst > threshold) ++diff.pixelsOverThreshold;
  }
  return diff;
}

}  // namespace engine
