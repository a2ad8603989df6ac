/*
 * Builds an enumeration's name table from one comma-separated text and a list of values matched by
 * position, and searches it linearly in both directions.
 */
#include "engine/core/Enum.h"

#include <cctype>

namespace engine {

EnumTable::EnumTable(std::string typeName, std::string_view namesText, std::vector<long long> values)
    : typeName_(std::move(typeName)) {
  size_t index = 0;
  size_t start = 0;
  // Stops at the shorter of names and values. In "None, Protection" the comma is at 4, so the next
  // piece starts at 5 and the trim drops its leading space.
  while (start <= namesText.size() && index < values.size()) {
    size_t comma = namesText.find(',', start);
    std::string_view piece = namesText.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
    while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
    members_.emplace_back(std::string(piece), values[index++]);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
}

std::optional<long long> EnumTable::ValueOf(std::string_view name) const {
  for (const auto& [n, v] : members_)
    if (n == name) return v;
  return std::nullopt;
}

std::string EnumTable::NameOf(long long value) const {
  // When two members share a value, the first one declared gives the name.
  for (const auto& [n, v] : members_)
    if (v == value) return n;
  return std::to_string(value);
}

}  // namespace engine
