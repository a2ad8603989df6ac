#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// "; did you mean 'X'?" for the candidate closest to a mistyped `word` (by edits, case
/// ignored), or empty when none is near enough to be a likely slip. Ties go to the earlier
/// candidate, so the order of `candidates` decides between equally near names.
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);

/// The edits (insertions, deletions, substitutions, swaps of neighbours) that turn `a` into
/// `b`, letters compared without case.
size_t EditDistance(std::string_view a, std::string_view b);

}  // namespace engine
