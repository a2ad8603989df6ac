/*
 * Keeps content error messages readable: cuts long texts and deep paths, noting how much was left
 * out, and drops messages that merely wrap another one in the list.
 */
#include "engine/content/ContentError.h"

#include <algorithm>

namespace engine {

std::string ContentError::Shortened(std::string_view text, size_t longest) {
  if (text.size() <= longest) return std::string(text);
  return std::string(text.substr(0, longest)) + "...(" + std::to_string(text.size() - longest) + " more characters)";
}

std::string ContentError::PathText(std::span<const std::string> segments) {
  if (segments.empty()) return "/";
  std::string out;
  for (size_t i = 0; i < segments.size(); ++i) {
    if (segments.size() > 2 * kPathEnds && i == kPathEnds) {
      out += "/...(" + std::to_string(segments.size() - 2 * kPathEnds) + " more levels)";
      // The loop's own ++i follows, landing on the first of the last kPathEnds segments.
      i = segments.size() - kPathEnds - 1;
      continue;
    }
    out += '/';
    out += Shortened(segments[i]);
  }
  return out;
}

std::vector<std::string> ContentError::WithoutRepeats(const std::vector<std::string>& errors) {
  std::vector<std::string> once;
  for (const auto& e : errors) {
    const bool repeats = std::any_of(errors.begin(), errors.end(), [&e](const std::string& inner) {
      // Given "b" and "a: b", only "b" stays. Exact duplicates are both kept, as neither is
      // longer.
      return inner.size() + 2 < e.size() && e.ends_with(": " + inner);
    });
    if (!repeats) once.push_back(e);
  }
  return once;
}

}  // namespace engine
