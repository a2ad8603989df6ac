#include "engine/render/PngEncoder.h"

#include <png.h>

namespace engine {
namespace {

// Rendered frames are large flat areas: left unfiltered they give zlib long runs to match and
// come out smaller than with adaptive row filters. Level 4 (the first with lazy matching)
// packs a game frame within a few per cent of level 6 in two thirds of its time.
constexpr int kCompressionLevel = 4;

// libpng reports errors by a long jump back into the function that set it up, so that one
// holds nothing that needs a destructor; the message is kept for the caller.
struct PngSink {
  char message[256] = "the PNG encoder could not start";
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// False with `sink.message` set when libpng gave up.
bool EncodeRows(PngSink& sink, std::FILE* out, const uint8_t* rgba, int width, int height) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnPngError, OnPngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out);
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

bool PngEncoder::Write(std::FILE* out, const uint8_t* rgba, int width, int height, std::string& error) {
  PngSink sink;
  if (EncodeRows(sink, out, rgba, width, height)) return true;
  error = sink.message;
  return false;
}

}  // namespace engine
