#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses the text of one content file. Unlike a plain parse it keeps track of where it is,
/// so a number too large for any field ("1e400") is reported with its JSON path, and it
/// refuses documents nested deeper than `kMaxDepth`, which no editor produces and which would
/// otherwise exhaust the stack of every reader that walks them. Every failure throws
/// `ContentError` naming the file.
class JsonReader {
public:
  static constexpr size_t kMaxDepth = 512;

  /// `path` is the content path without its extension, as error messages name the file.
  static nlohmann::json Parse(std::string_view text, const std::string& path);
};

}  // namespace engine
