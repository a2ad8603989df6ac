#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/app/Log.h"

namespace fuzz {

inline std::string_view AsText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// A failed invariant is a finding like a crash: abort so libFuzzer keeps the input.
inline void Check(bool condition) {
  if (!condition) std::abort();
}

/// Millions of inputs each log a line or two; echoing them would drown the fuzzer's own
/// output, and keeping them would grow without bound.
inline void QuietLog() {
  engine::Log::SetEcho(false);
  engine::Log::ClearCaptured();
}

/// A content folder of this process's own, which exists only while a target writes into it,
/// so references to other content files fail the same way every time instead of reading the
/// real content. (libFuzzer ends without running static destructors, so nothing here can
/// clean up at exit.)
inline const std::filesystem::path& ScratchContentRoot() {
  static const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("ragfling-fuzz-" + std::to_string(::getpid()));
  return root;
}

}  // namespace fuzz
