#include "engine/app/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

namespace engine {

struct Regex::Compiled {
  std::string pattern;
  std::string error;
  pcre2_code* code = nullptr;
  pcre2_match_context* context = nullptr;
  uint32_t matchLimit = 0;
  bool crlfIsNewline = false;

  ~Compiled() {
    pcre2_match_context_free(context);
    pcre2_code_free(code);
  }
};

namespace {

std::string ErrorMessage(int code) {
  PCRE2_UCHAR buffer[256];
  int length = pcre2_get_error_message(code, buffer, sizeof buffer);
  if (length < 0) return fmt::format("PCRE2 error {}", code);
  return std::string(reinterpret_cast<const char*>(buffer), size_t(length));
}

bool NewlineIsCrlf(const pcre2_code* code) {
  uint32_t newline = 0;
  pcre2_pattern_info(code, PCRE2_INFO_NEWLINE, &newline);
  return newline == PCRE2_NEWLINE_ANY || newline == PCRE2_NEWLINE_CRLF ||
         newline == PCRE2_NEWLINE_ANYCRLF;
}

struct MatchData {
  pcre2_match_data* data;
  explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~MatchData() { pcre2_match_data_free(data); }
  MatchData(const MatchData&) = delete;
  MatchData& operator=(const MatchData&) = delete;
};

RegexMatch ReadMatch(const MatchData& md, std::string_view subject, int pairs) {
  const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(md.data);
  RegexMatch match;
  match.groups.resize(size_t(pairs));
  for (int i = 0; i < pairs; ++i) {
    PCRE2_SIZE begin = ovector[2 * i];
    PCRE2_SIZE end = ovector[2 * i + 1];
    auto& group = match.groups[size_t(i)];
    if (begin == PCRE2_UNSET) continue;
    group.matched = true;
    group.offset = begin;
    if (end > begin) group.text.assign(subject.substr(begin, end - begin));
  }
  return match;
}

// How far to step past an empty match that cannot be extended: one character, and a whole
// CRLF when CRLF is a newline.
size_t StepPastEmpty(std::string_view subject, size_t offset, bool crlfIsNewline) {
  if (offset >= subject.size()) return offset + 1;
  if (crlfIsNewline && subject[offset] == '\r' && offset + 1 < subject.size() && subject[offset + 1] == '\n')
    return offset + 2;
  size_t next = offset + 1;
  while (next < subject.size() && (static_cast<unsigned char>(subject[next]) & 0xC0) == 0x80) ++next;
  return next;
}

}  // namespace

const RegexGroup& RegexMatch::Group(size_t n) const {
  static const RegexGroup unmatched;
  return n < groups.size() ? groups[n] : unmatched;
}

Regex::Regex() {
  auto compiled = std::make_shared<Compiled>();
  compiled->error = "no pattern";
  compiled_ = std::move(compiled);
}

Regex Regex::Compile(std::string_view pattern, uint32_t matchLimit) {
  auto compiled = std::make_shared<Compiled>();
  compiled->pattern = std::string(pattern);
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  // PCRE2 refuses a null pattern pointer even at length 0, and an empty view may hold one.
  const char* text = pattern.data() ? pattern.data() : "";
  compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text), pattern.size(),
                                 PCRE2_UTF | PCRE2_UCP, &errorCode, &errorOffset, nullptr);
  if (compiled->code == nullptr) {
    compiled->error = fmt::format("{} at offset {}", ErrorMessage(errorCode), errorOffset);
  } else {
    compiled->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(compiled->context, matchLimit);
    compiled->matchLimit = matchLimit;
    compiled->crlfIsNewline = NewlineIsCrlf(compiled->code);
  }
  Regex regex;
  regex.compiled_ = std::move(compiled);
  return regex;
}

bool Regex::Ok() const { return compiled_->code != nullptr; }
std::string Regex::Error() const { return compiled_->error; }
const std::string& Regex::Pattern() const { return compiled_->pattern; }

size_t Regex::GroupCount() const {
  uint32_t count = 0;
  if (Ok()) pcre2_pattern_info(compiled_->code, PCRE2_INFO_CAPTURECOUNT, &count);
  return count;
}

std::optional<size_t> Regex::GroupNumber(std::string_view name) const {
  if (!Ok()) return std::nullopt;
  std::string terminated(name);
  int number = pcre2_substring_number_from_name(compiled_->code, reinterpret_cast<PCRE2_SPTR>(terminated.c_str()));
  if (number < 0) return std::nullopt;
  return size_t(number);
}

namespace {

// One pcre2_match call turned into a result.
RegexResult MatchAt(pcre2_code* code, pcre2_match_context* context, std::string_view subject,
                    size_t start, uint32_t options) {
  RegexResult result;
  if (start > subject.size()) return result;
  MatchData md(code);
  if (md.data == nullptr) {
    result.status = RegexStatus::Error;
    result.error = "out of memory for match data";
    return result;
  }
  int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(subject.data()), subject.size(), start, options,
                       md.data, context);
  if (rc == PCRE2_ERROR_NOMATCH) return result;
  if (rc < 0) {
    result.status = RegexStatus::Error;
    result.error = ErrorMessage(rc);
    return result;
  }
  result.status = RegexStatus::Matched;
  result.match = ReadMatch(md, subject, int(pcre2_get_ovector_count(md.data)));
  return result;
}

// One search of a walk, charged against the walk's budget. PCRE2 does not say how much work a
// search took, only whether it stayed within a limit, so the search is tried under a small
// limit first and again under an eight times larger one each time it runs out (up to the
// regex's own match limit). The limits tried are charged: at most about nine times the work
// actually done, and the repeated work is bounded by the charge too.
RegexResult BudgetedMatch(pcre2_code* code, pcre2_match_context* context, std::string_view subject, size_t start,
                          uint32_t options, uint32_t matchLimit, uint64_t& budget) {
  static const std::string kRanOut = ErrorMessage(PCRE2_ERROR_MATCHLIMIT);
  constexpr uint64_t kFirstLimit = 64;
  uint64_t limit = kFirstLimit;
  for (;;) {
    limit = std::min<uint64_t>({limit, matchLimit, budget});
    RegexResult result;
    if (limit > 0) {
      pcre2_set_match_limit(context, static_cast<uint32_t>(limit));
      result = MatchAt(code, context, subject, start, options);
      budget -= limit;
      const bool ranOut = result.status == RegexStatus::Error && result.error == kRanOut;
      // Running out of the search's own limit is the error it always was.
      if (!ranOut || limit == matchLimit) return result;
      if (budget > 0) {
        limit *= 8;
        continue;
      }
    }
    result.status = RegexStatus::Error;
    result.error = fmt::format("the searches of one walk ran out of their shared budget of {} steps",
                               uint64_t(matchLimit) * Regex::kWalkBudgetFactor);
    return result;
  }
}

}  // namespace

RegexResult Regex::Find(std::string_view subject, size_t start) const {
  if (!Ok()) return {RegexStatus::Error, {}, "pattern did not compile: " + compiled_->error};
  return MatchAt(compiled_->code, compiled_->context, subject, start, 0);
}

std::optional<RegexMatch> Regex::Search(std::string_view subject, size_t start) const {
  auto result = Find(subject, start);
  if (!result) return std::nullopt;
  return std::move(result.match);
}

RegexAllResult Regex::FindAll(std::string_view subject) const {
  RegexAllResult all;
  if (!Ok()) return {RegexStatus::Error, {}, "pattern did not compile: " + compiled_->error};
  size_t offset = 0;
  bool lastWasEmpty = false;
  // The first call checks the whole subject is UTF-8; later offsets are on character boundaries.
  uint32_t checked = 0;
  // A walk makes a search per match (per position, with empty matches): each is bounded by
  // the match limit, and all of them together by a budget, so that a pattern that nearly
  // exhausts the limit at every position cannot make one call take seconds.
  uint64_t budget = uint64_t(compiled_->matchLimit) * kWalkBudgetFactor;
  // A context of the walk's own: the limit changes from search to search, and copies of this
  // regex may be searching at the same time.
  std::unique_ptr<pcre2_match_context, void (*)(pcre2_match_context*)> context(
      pcre2_match_context_copy(compiled_->context), pcre2_match_context_free);
  while (offset <= subject.size()) {
    uint32_t options = checked | (lastWasEmpty ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0);
    RegexResult result = BudgetedMatch(compiled_->code, context.get(), subject, offset, options,
                                       compiled_->matchLimit, budget);
    checked = PCRE2_NO_UTF_CHECK;
    if (result.status == RegexStatus::Error) {
      all.status = RegexStatus::Error;
      all.error = std::move(result.error);
      return all;
    }
    if (result.status == RegexStatus::NoMatch) {
      if (!lastWasEmpty) break;
      // Only a non-empty match may start where an empty one was (the way Perl and .NET walk).
      offset = StepPastEmpty(subject, offset, compiled_->crlfIsNewline);
      lastWasEmpty = false;
      continue;
    }
    lastWasEmpty = result.match.Text().empty();
    offset = result.match.End();
    all.matches.push_back(std::move(result.match));
  }
  if (!all.matches.empty()) all.status = RegexStatus::Matched;
  return all;
}

std::vector<RegexMatch> Regex::SearchAll(std::string_view subject) const { return FindAll(subject).matches; }

}  // namespace engine
