#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One capture group of a match. Offsets are byte offsets into the subject.
struct RegexGroup {
  /// False for an optional group that took no part in the match (its text is empty).
  bool matched = false;
  size_t offset = 0;
  std::string text;

  size_t End() const { return offset + text.size(); }
};

/// groups[0] is the whole match, groups[n] capture group n (one entry per group in the pattern).
struct RegexMatch {
  std::vector<RegexGroup> groups;

  const std::string& Text() const { return groups[0].text; }
  size_t Offset() const { return groups[0].offset; }
  size_t End() const { return groups[0].End(); }
  /// Capture group n; an unmatched group for n beyond the pattern's groups.
  const RegexGroup& Group(size_t n) const;
};

enum class RegexStatus { Matched, NoMatch, Error };

/// The outcome of one search: a match, no match, or an error (match limit exceeded, invalid
/// UTF-8 in the subject, a pattern that did not compile, ...) described by `error`.
struct RegexResult {
  RegexStatus status = RegexStatus::NoMatch;
  RegexMatch match;
  std::string error;

  explicit operator bool() const { return status == RegexStatus::Matched; }
};

/// Every successive match; `status` is Error if a search failed part way (`matches` then holds
/// the ones found before), NoMatch if there was none.
struct RegexAllResult {
  RegexStatus status = RegexStatus::NoMatch;
  std::vector<RegexMatch> matches;
  std::string error;
};

/// A PCRE2 regular expression in UTF-8 mode with Unicode properties (\w, \d match beyond
/// ASCII). Inline flags such as `(?is)`, look-ahead and look-behind are PCRE2's. Each search
/// stops with an error after a bounded amount of backtracking, so a pathological pattern never
/// hangs the game. Copies share the compiled code; searching is const and keeps no state.
class Regex {
public:
  static constexpr uint32_t kDefaultMatchLimit = 1'000'000;
  /// FindAll's searches share a budget of this many times the match limit.
  static constexpr uint32_t kWalkBudgetFactor = 16;

  /// A regex that matches nothing and is not Ok().
  Regex();
  static Regex Compile(std::string_view pattern, uint32_t matchLimit = kDefaultMatchLimit);

  bool Ok() const;
  /// Why the pattern did not compile, with the offset: "missing closing parenthesis at offset 4".
  /// Empty when Ok().
  std::string Error() const;
  const std::string& Pattern() const;
  /// The number of capture groups (not counting the whole match).
  size_t GroupCount() const;
  /// The number of a named group, or nullopt when the pattern has no group of that name.
  std::optional<size_t> GroupNumber(std::string_view name) const;

  /// The first match at or after byte offset `start` (unanchored).
  RegexResult Find(std::string_view subject, size_t start = 0) const;
  /// Find, with no match and errors both as nullopt; use Find to tell them apart.
  std::optional<RegexMatch> Search(std::string_view subject, size_t start = 0) const;

  /// Successive non-overlapping matches. After an empty match the next one may not be empty
  /// at the same place, so "x*" over "ab" gives three empty matches (at 0, 1 and 2).
  /// Each search is bounded by the match limit and all of them together by a shared budget
  /// (`kWalkBudgetFactor` times the limit); running out of either is an error.
  RegexAllResult FindAll(std::string_view subject) const;
  /// FindAll's matches; on an error, the ones found before it.
  std::vector<RegexMatch> SearchAll(std::string_view subject) const;

private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled_;
};

}  // namespace engine
