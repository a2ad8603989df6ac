/*
 * Encodes RGBA pixels as PNG through stb, whose callback passes the bytes on to an open C file.
 */
#include "engine/render/PngEncoder.h"

#include <stb_image_write.h>

namespace engine {
namespace {

struct Sink {
  std::FILE* out;
  bool ok = true;
};

void WriteChunk(void* context, void* data, int size) {
  auto* sink = static_cast<Sink*>(context);
  // The callback returns nothing, so a short write is remembered here for Write to check.
  if (std::fwrite(data, 1, static_cast<size_t>(size), sink->out) != static_cast<size_t>(size)) sink->ok = false;
}

}  // namespace

bool PngEncoder::Write(std::FILE* out, const uint8_t* rgba, int width, int height, std::string& error) {
  Sink sink{out};
  // Rows are tightly packed: width 10 gives a 40-byte stride.
  if (stbi_write_png_to_func(WriteChunk, &sink, width, height, 4, rgba, width * 4) && sink.ok) return true;
  error = "the PNG encoder could not write the picture";
  return false;
}

}  // namespace engine
