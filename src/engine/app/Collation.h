#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

/// Culture-aware ordering of UTF-8 texts (the root collation): punctuation sorts before
/// digits and letters, case and accents count only where the letters are otherwise equal,
/// and "Item1" sorts before "Item10". Texts that the collation holds equal but that differ
/// in their bytes are ordered by their bytes, so the order is total and a sort is the same
/// on every run. Negative, zero or positive as `a` sorts before, with or after `b`.
int CollationCompare(std::string_view a, std::string_view b);
/// Whether `a` sorts before `b` in that order.
bool CollationLess(std::string_view a, std::string_view b);
/// Sorts in place, ascending in that order.
void CollationSort(std::vector<std::string>& texts);

}  // namespace engine::text
