#include "engine/render/FrameImage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <png.h>
#include <stb_image.h>

namespace engine {
namespace {

// Rendered frames are large flat areas: left unfiltered they give zlib long runs to match and
// come out smaller than with adaptive row filters. Level 4 (the first with lazy matching)
// packs a game frame within a few per cent of level 6 in two thirds of its time.
constexpr int kCompressionLevel = 4;

// libpng reports errors by a long jump back into the function that set it up, so that one
// holds nothing that needs a destructor; the message is kept for the caller.
struct PngSink {
  std::FILE* file = nullptr;
  char message[256] = "the PNG encoder could not start";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// False with `sink.message` set when libpng gave up.
bool EncodeRows(PngSink& sink, const uint8_t* rgba, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, sink.file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  const size_t stride = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) png_write_row(png, rgba + stride * static_cast<size_t>(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool FrameImage::WritePng(const std::filesystem::path& file, std::string& error) const {
  if (Empty()) {
    error = "nothing to write to " + file.string() + ": the image is empty";
    return false;
  }
  PngSink sink;
  sink.file = std::fopen(file.c_str(), "wb");
  if (!sink.file) {
    error = "cannot write " + file.string() + ": " + std::strerror(errno);
    return false;
  }
  const bool encoded = EncodeRows(sink, rgba.data(), width, height);
  const bool closed = std::fclose(sink.file) == 0;
  if (encoded && closed) return true;
  // A half-written file would pass for a picture; leave none (but never remove a device).
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
  error = "cannot write " + file.string() + ": " + (encoded ? std::string(std::strerror(errno)) : std::string(sink.message));
  return false;
}

std::optional<FrameImage> FrameImage::ReadPng(const std::filesystem::path& file) {
  int w = 0, h = 0, channels = 0;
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
  for (int ty = std::max(y, 0); ty < std::min(y + h, height); ++ty)
    for (int tx = std::max(x, 0); tx < std::min(x + w, width); ++tx) std::copy_n(color, 4, At(tx, ty));
}

ImageDifference CompareImages(const FrameImage& a, const FrameImage& b, int threshold) {
  if (a.width != b.width || a.height != b.height)
    return {255, std::max(a.width * a.height, b.width * b.height)};
  ImageDifference diff;
  for (size_t p = 0; p < a.rgba.size(); p += 4) {
    int worst = 0;
    for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(int{a.rgba[p + c]} - int{b.rgba[p + c]}));
    diff.maxChannelDelta = std::max(diff.maxChannelDelta, worst);
    if (worst > threshold) ++diff.pixelsOverThreshold;
  }
  return diff;
}

}  // namespace engine
