/*
 * Turns text into numbers and booleans and back, and splits, trims and formats strings. The
 * parsers ignore surrounding whitespace, require the whole remainder to be consumed and give
 * nullopt otherwise. ParseFloat has ScanFloat check the shape first, lets from_chars compute the
 * value, and uses the scanned magnitude only to settle range errors. FormatArgs screens a format
 * text with HasOversizedField before fmt sees it; a text that fails there or in fmt is logged as a
 * warning and returned unformatted.
 */
#include "engine/app/Text.h"

#include <charconv>
#include <algorithm>
#include <limits>

#include "engine/app/Log.h"

namespace engine::text {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Only ASCII letters change, so the bytes of multi-byte UTF-8 characters pass through untouched.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::string_view TrimView(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// Returns `i` itself when no digit is there, which is how ScanFloat notices an exponent without
// digits.
size_t SkipDigits(std::string_view text, size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// The shape of a decimal float: sign, mantissa with at least one digit, optional exponent.
// The decimal magnitude (the power of ten of the first non-zero digit) tells an underflow from an
// overflow when from_chars reports a value out of range.
struct FloatShape {
  bool valid = false;
  bool negative = false;
  long magnitude = 0;
};

long ReadExponent(std::string_view digits) {
  constexpr long kClamp = 1'000'000;
  long value = 0;
  // Clamping after each digit keeps the intermediate at or below 10,000,009, which fits a 32-bit
  // long however many digits follow.
  for (char c : digits) value = std::min(kClamp, value * 10 + (c - '0'));
  return value;
}

// Counts from the first non-zero digit: "250" gives 2, "007" gives 0, and "0.05" has one zero
// after the point and gives -2. An all-zero mantissa gives 0.
long MantissaMagnitude(std::string_view integerDigits, std::string_view fractionDigits) {
  size_t first = integerDigits.find_first_not_of('0');
  if (first != std::string_view::npos) return long(integerDigits.size() - first) - 1;
  first = fractionDigits.find_first_not_of('0');
  return first == std::string_view::npos ? 0 : -long(first) - 1;
}

// For "-12.5e3" the mantissa has magnitude 1 and the exponent adds 3, so the result is negative
// with magnitude 4. "5." and ".5" are valid; ".", "1e", "inf" and "nan" return early with `valid`
// still false.
FloatShape ScanFloat(std::string_view t) {
  FloatShape shape;
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) shape.negative = t[i++] == '-';
  size_t intStart = i;
  i = SkipDigits(t, i);
  std::string_view integerDigits = t.substr(intStart, i - intStart);
  std::string_view fractionDigits;
  if (i < t.size() && t[i] == '.') {
    size_t fracStart = i + 1;
    i = SkipDigits(t, fracStart);
    fractionDigits = t.substr(fracStart, i - fracStart);
  }
  if (integerDigits.empty() && fractionDigits.empty()) return shape;
  long exponent = 0;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool exponentNegative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) exponentNegative = t[i++] == '-';
    size_t expStart = i;
    i = SkipDigits(t, i);
    if (i == expStart) return shape;
    exponent = ReadExponent(t.substr(expStart, i - expStart));
    if (exponentNegative) exponent = -exponent;
  }
  // Leftover characters, as in "0x10" or "1.5f", stop the scan short of the end.
  shape.valid = i == t.size();
  shape.magnitude = MantissaMagnitude(integerDigits, fractionDigits) + exponent;
  return shape;
}

}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  std::string_view t = TrimView(text);
  bool negative = !t.empty() && t.front() == '-';
  if (!t.empty() && (t.front() == '+' || negative)) t.remove_prefix(1);
  // from_chars accepts a '-' of its own, so without the digit check "--5" would read as 5 and
  // "+-5" as -5.
  if (t.empty() || !IsDigit(t.front())) return std::nullopt;
  // Parsed as a magnitude with the sign applied after, so INT_MIN reads too.
  long long value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  if (negative) value = -value;
  // Values too large even for long long have already failed above; this rejects the rest, so
  // "2147483648" gives nullopt while "-2147483648" is accepted.
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return int(value);
}

std::optional<float> ParseFloat(std::string_view text) {
  std::string_view t = TrimView(text);
  FloatShape shape = ScanFloat(t);
  if (!shape.valid) return std::nullopt;
  // from_chars takes no leading '+'.
  if (t.front() == '+') t.remove_prefix(1);
  float value = 0;
  auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // from_chars reports the same error for both ends of the range: "1e-60" has magnitude -60 and
  // becomes zero with its sign kept, while "1e60" falls through to nullopt.
  if (error == std::errc::result_out_of_range && shape.magnitude < 0) return shape.negative ? -0.0f : 0.0f;
  if (error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string_view t = TrimView(text);
  if (EqualsIgnoringCase(t, "true")) return true;
  if (EqualsIgnoringCase(t, "false")) return false;
  return std::nullopt;
}

std::string ToText(int value) { return fmt::format("{}", value); }
// With no precision given, fmt prints the shortest decimal that reads back as the same float, so
// finite values survive a trip through ParseFloat.
std::string ToText(float value) { return fmt::format("{}", value); }
std::string ToText(bool value) { return value ? "True" : "False"; }

std::string ToText(const glm::vec2& v) { return fmt::format("({:.2f}, {:.2f})", v.x, v.y); }
std::string ToText(const glm::vec3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string ToText(const glm::vec4& v) {
  return fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z, v.w);
}

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

// N separators give N + 1 pieces, empty ones included: "a,,b" split at ',' gives "a", "" and "b",
// and an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    size_t at = text.find(separator);
    pieces.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

namespace {

// fmt pads to any width and prints any precision it is given, so a format text such as
// "{0:>2000000000}" would allocate gigabytes; no message needs a field this large.
constexpr size_t kMaxFieldSize = 1000;

// Whether a number inside some replacement field ("{...}") is larger than kMaxFieldSize.
bool HasOversizedField(std::string_view format) {
  // Depth counts nesting, because a width or precision may itself be a field, as in "{0:{1}}".
  int depth = 0;
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    // Doubled braces are literals only outside a field, so "{{2000}}" passes; inside one, "}}"
    // closes two levels.
    if (depth == 0 && (c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      i += 2;
    } else if (depth > 0 && IsDigit(c)) {
      size_t value = 0;
      // Capped at one above the limit, so a long run of digits cannot wrap round to a small
      // number.
      for (; i < format.size() && IsDigit(format[i]); ++i)
        value = std::min(value * 10 + size_t(format[i] - '0'), kMaxFieldSize + 1);
      if (value > kMaxFieldSize) return true;
    } else {
      if (c == '{') ++depth;
      else if (c == '}' && depth > 0) --depth;
      ++i;
    }
  }
  return false;
}

}  // namespace

namespace detail {

std::string FormatArgs(std::string_view format, fmt::format_args args) {
  if (HasOversizedField(format)) {
    // The rejected text goes in as an argument, so its own braces are printed and not interpreted.
    Log::Warning(fmt::format("Format: bad format text \"{}\": a number above {} in a field", format,
                             kMaxFieldSize));
    return std::string(format);
  }
  try {
    return fmt::vformat(format, args);
  } catch (const std::exception& error) {
    Log::Warning(fmt::format("Format: bad format text \"{}\": {}", format, error.what()));
    return std::string(format);
  }
}

}  // namespace detail
}  // namespace engine::text
