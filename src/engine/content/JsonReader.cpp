#include "engine/content/JsonReader.h"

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

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text, const std::string& path) {
  TrackingBuilder builder;
  if (Json::sax_parse(text, &builder)) return std::move(builder.Root());
  if (builder.PathMatters()) throw ContentError(path + ".json: " + builder.PathText() + ": " + builder.Problem());
  throw ContentError(path + ".json: " + builder.Problem());
}

}  // namespace engine
