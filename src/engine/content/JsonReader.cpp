#include "engine/content/JsonReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Builds the document from the parser's events and remembers the path of the value being read.
class TrackingBuilder {
public:
  Json& Root() { return root_; }
  const std::string& Problem() const { return problem_; }
  std::string PathText() const {
    std::vector<std::string> segments;
    for (size_t i = 0; i < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      if (!f.container->is_array()) {
        segments.push_back(f.key);
        continue;
      }
      // An outer list already holds the element being read; the innermost one does not yet.
      size_t size = f.container->size();
      segments.push_back(std::to_string(i + 1 < frames_.size() && size > 0 ? size - 1 : size));
    }
    return ContentError::PathText(segments);
  }

  bool null() { return Add(nullptr); }
  bool boolean(bool v) { return Add(v); }
  bool number_integer(Json::number_integer_t v) { return Add(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return Add(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return Add(v); }
  bool string(Json::string_t& v) { return Add(std::move(v)); }
  bool binary(Json::binary_t& v) { return Add(Json::binary(std::move(v))); }
  bool start_object(std::size_t) { return Open(Json::object()); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(Json::string_t& k) {
    frames_.back().key = std::move(k);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    // 406 is the parser's "number overflow": a number that no double holds.
    problem_ = e.id == 406 ? "the number is out of range" : std::string("does not parse: ") + e.what();
    pathMatters_ = e.id == 406;
    return false;
  }
  bool PathMatters() const { return pathMatters_; }

private:
  struct Frame {
    Json* container;
    std::string key;
  };

  // Returns the address of the stored value, which Open keeps in a frame. It stays valid while
  // that frame is open, because a parent receives no further element until the child has closed. A
  // repeated key overwrites the earlier value.
  Json* Place(Json value) {
    if (frames_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& f = frames_.back();
    if (f.container->is_array()) {
      f.container->push_back(std::move(value));
      return &f.container->back();
    }
    Json& slot = (*f.container)[f.key];
    slot = std::move(value);
    return &slot;
  }
  template <class V>
  bool Add(V&& value) {
    Place(Json(std::forward<V>(value)));
    return true;
  }
  bool Open(Json empty) {
    // Tested before placing, so the refused container is not in the tree and PathText still gives
    // its position. The root container counts as one level: 512 may be open, the next one fails.
    if (frames_.size() >= JsonReader::kMaxDepth) {
      problem_ = "nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
      pathMatters_ = true;
      return false;
    }
    Json* container = Place(std::move(empty));
    frames_.push_back({container, {}});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return true;
  }

  Json root_;
  std::vector<Frame> frames_;
  std::string problem_;
  bool pathMatters_ = false;
};

// The common case, read in one pass over the text: a well-formed document of plain nesting.
// It builds exactly the tree the tracking parse below builds (the same value kinds, numbers
// converted the same way, the last of a repeated key kept), several times faster, since it
// scans the text directly instead of through the general parser's events. Anything it is not
// sure of (a \u escape, a number no double holds, deep nesting, any error) makes it give up,
// and the tracking parse reads the document again: it alone reports problems.
class FastReader {
public:
  explicit FastReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Read(Json& out) {
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

private:
  // Shallow enough for the recursion to stay small on any thread's stack; deeper documents are
  // rare and go to the tracking parse, which has no recursion.
  static constexpr int kDeepest = 64;

  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Value(Json& out, int depth) {
    SkipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      case 't': return Word("true", out, Json(true));
      case 'f': return Word("false", out, Json(false));
      case 'n': return Word("null", out, Json(nullptr));
      default: return Number(out);
    }
  }

  bool Word(const char* word, Json& out, Json value) {
    const size_t n = std::strlen(word);
    if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
    p_ += n;
    out = std::move(value);
    return true;
  }

  bool Object(Json& out, int depth) {
    if (depth > kDeepest) return false;
    ++p_;
    out = Json(Json::value_t::object);
    auto& members = *out.get_ptr<Json::object_t*>();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      SkipSpace();
      if (p_ == end_ || *p_ != '"') return false;
      std::string key;
      if (!String(key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      Json value;
      if (!Value(value, depth)) return false;
      members.insert_or_assign(std::move(key), std::move(value));
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        return true;
      }
      if (*p_++ != ',') return false;
    }
  }

  bool Array(Json& out, int depth) {
    if (depth > kDeepest) return false;
    ++p_;
    out = Json(Json::value_t::array);
    auto& items = *out.get_ptr<Json::array_t*>();
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    for (;;) {
      items.emplace_back();
      if (!Value(items.back(), depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        return true;
      }
      if (*p_++ != ',') return false;
    }
  }

  // A string's text, escapes undone; false on anything but a well-formed string without \u.
  bool String(std::string& out) {
    ++p_;
    const char* run = p_;
    for (;;) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') break;
      if (c < 0x20) return false;
      if (c >= 0x80) {
        if (!Utf8Sequence()) return false;
        continue;
      }
      if (c != '\\') {
        ++p_;
        continue;
      }
      out.append(run, p_);
      if (++p_ == end_) return false;
      switch (*p_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;
      }
      run = ++p_;
    }
    out.append(run, p_);
    ++p_;
    return true;
  }

  // One well-formed UTF-8 sequence (no overlong forms, no surrogates, nothing past U+10FFFF),
  // as the tracking parse accepts them.
  bool Utf8Sequence() {
    const auto byte = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
    const auto c = byte(0);
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
      length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
      length = 3;
      if (c == 0xE0) low = 0xA0;
      if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      length = 4;
      if (c == 0xF0) low = 0x90;
      if (c == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end_ - p_ < length) return false;
    if (byte(1) < low || byte(1) > high) return false;
    for (int i = 2; i < length; ++i)
      if (byte(i) < 0x80 || byte(i) > 0xBF) return false;
    p_ += length;
    return true;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Whole numbers become signed (with a minus) or unsigned values when they fit, everything
  // else a double, each converted by the C library as the tracking parse converts them.
  bool Number(Json& out) {
    const char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) ++p_;
    if (p_ == end_) return false;
    if (*p_ == '0') {
      ++p_;
    } else if (IsDigit(*p_)) {
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    } else {
      return false;
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !IsDigit(*p_)) return false;
      while (p_ != end_ && IsDigit(*p_)) ++p_;
    }
    // Whole numbers as the C library's strtoll / strtoull read them (the text is plain decimal
    // by now); anything else, and a whole number beyond 64 bits, as a correctly rounded
    // double, which is what the C library's strtod gives too.
    if (whole) {
      if (negative) {
        Json::number_integer_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return true;
        }
      } else {
        Json::number_unsigned_t v = 0;
        if (std::from_chars(start, p_, v).ec == std::errc()) {
          out = v;
          return true;
        }
      }
    }
    // A number no double holds, or one so small it reads as zero or a denormal, is left to the
    // tracking parse (the first is its error, the second its rounding).
    double v = 0.0;
    if (!ReadDouble(start, p_, v)) return false;
    out = v;
    return true;
  }

  static bool ReadDouble(const char* start, const char* stop, double& v) {
#if defined(__cpp_lib_to_chars)
    const auto [end, ec] = std::from_chars(start, stop, v);
    return end == stop && ec == std::errc() && std::isfinite(v);
#else
    // Without a floating-point from_chars, the C library's conversion, on a terminated copy.
    char token[64];
    const size_t length = static_cast<size_t>(stop - start);
    if (length >= sizeof token) return false;
    std::memcpy(token, start, length);
    token[length] = '\0';
    errno = 0;
    v = std::strtod(token, nullptr);
    return errno == 0 && std::isfinite(v);
#endif
  }

  const char* p_;
  const char* end_;
};

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& path) {
  {
    Json fast;
    if (FastReader(text).Read(fast)) return fast;
  }
  TrackingBuilder builder;
  if (Json::sax_parse(text, &builder)) return std::move(builder.Root());
  if (builder.PathMatters()) throw ContentError(path + ".json: " + builder.PathText() + ": " + builder.Problem());
  throw ContentError(path + ".json: " + builder.Problem());
}

}  // namespace engine
