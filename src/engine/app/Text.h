#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <fmt/format.h>
#include <glm/glm.hpp>

/// Number parsing and number text as the game and kit read and write them, splitting,
/// and `{0}`-style formatting.
namespace engine::text {

/// Optional sign, decimal digits, surrounding white space allowed; anything else (a fraction,
/// hex, inner spaces, overflow) fails.
std::optional<int> ParseInt(std::string_view text);
/// Optional sign, decimal digits with an optional fraction and exponent ("1.5", ".5", "2e3"),
/// surrounding white space allowed; "inf", "nan", hex and overflow fail; underflow gives zero.
std::optional<float> ParseFloat(std::string_view text);
/// "true" or "false" in any case, surrounding white space allowed.
std::optional<bool> ParseBool(std::string_view text);

std::string ToText(int value);
/// The shortest text that reads back as the same float: 2.5, 5, 0.1, -0.25.
std::string ToText(float value);
/// "True" or "False".
std::string ToText(bool value);
/// "(x, y)", "(x, y, z)", "(x, y, z, w)" with two decimals.
std::string ToText(const glm::vec2& value);
std::string ToText(const glm::vec3& value);
std::string ToText(const glm::vec4& value);

/// ASCII white space (space, tab, CR, LF, FF, VT) removed from both ends.
std::string Trim(std::string_view text);
/// The pieces between separators, empty ones kept: "a,,b" gives "a", "", "b"; "" gives "".
std::vector<std::string> Split(std::string_view text, char separator);

namespace detail {

std::string FormatArgs(std::string_view format, fmt::format_args args);

// Booleans and vectors read as the descriptions print them; everything else as fmt does.
template <typename T>
decltype(auto) FormatArg(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                std::is_same_v<T, glm::vec4>)
    return ToText(value);
  else
    return (value);
}

}  // namespace detail

/// `{0}`, `{1}` ... replaced by the arguments (fmt's syntax; floats shortest, booleans
/// "True"/"False", vectors "(x, y, z)"). A malformed format or a missing argument gives the
/// format text unchanged and a warning on the log, never an exception; so does a number above
/// 1000 inside a field (a width such as "{0:>2000000000}" would allocate gigabytes).
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  auto converted = std::make_tuple(detail::FormatArg(args)...);
  return std::apply(
      [format](auto&... values) { return detail::FormatArgs(format, fmt::make_format_args(values...)); },
      converted);
}

}  // namespace engine::text
