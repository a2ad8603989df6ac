#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

/// Encodes 8-bit RGBA rows, top row first, as a PNG file. The native program encodes with
/// libpng over zlib (shots are written by the hundred); the web page, which writes none in
/// play, with the stb encoder it already carries.
class PngEncoder {
public:
  /// False with `error` set when the encoder gave up; `out` is left open for the caller.
  static bool Write(std::FILE* out, const uint8_t* rgba, int width, int height, std::string& error);
};

}  // namespace engine
