#pragma once
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A content file that does not parse, names an unknown type or field, holds a value out of
/// its field's range, or holds a reference that does not resolve. The message names the file,
/// the JSON path and the problem.
class ContentError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;

  /// The JSON path of `segments` as messages print it ("/components/0/speed", "/" for none).
  /// However deep or wide the document, it stays readable: a path of more than
  /// `kPathEnds` * 2 segments keeps that many at each end and counts the rest, and a segment
  /// longer than `kLongestText` is cut.
  static std::string PathText(std::span<const std::string> segments);
  /// `text` cut to `kLongestText` characters, saying how many were left out.
  static std::string Shortened(std::string_view text, size_t longest = kLongestText);

  /// `errors` without those that only repeat another one at their end: a broken file fails
  /// again in every file that refers to it, and is listed for itself, so it is said once.
  static std::vector<std::string> WithoutRepeats(const std::vector<std::string>& errors);

  static constexpr size_t kPathEnds = 8;
  static constexpr size_t kLongestText = 80;
};

}  // namespace engine
