/*
 * Converts JSON values into typed fields and renders fields as text. A record's keys are matched
 * by name to its declared fields, and each match goes through the field's type-erased operations
 * to the FromJson of its type. Problems go to LoadContext::Fail, which throws with the JSON path
 * that the JsonPathScope objects maintain, so code after a failed check does not run. Object
 * references are handed to the loader with a callback to be filled in later, while data assets are
 * requested at once.
 */
#include "engine/core/Reflect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/app/Text.h"
#include "engine/core/DidYouMean.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace json {
bool IsNull(const nlohmann::json& v) { return v.is_null(); }
bool IsArray(const nlohmann::json& v) { return v.is_array(); }
bool IsObject(const nlohmann::json& v) { return v.is_object(); }
bool IsString(const nlohmann::json& v) { return v.is_string(); }
size_t Size(const nlohmann::json& v) { return v.size(); }
const nlohmann::json& At(const nlohmann::json& v, size_t index) { return v.at(index); }
// Null means that the key is absent or `v` is not an object; a key whose value is JSON null still
// gives a non-null pointer. The pointer reaches into `v`, so it is valid only while `v` is alive
// and unchanged.
const nlohmann::json* Find(const nlohmann::json& v, std::string_view key) {
  if (!v.is_object()) return nullptr;
  auto it = v.find(std::string(key));
  return it == v.end() ? nullptr : &*it;
}
// The default nlohmann object is a sorted map, so the keys come in alphabetical order, not in the
// order of the file.
std::vector<std::string> Keys(const nlohmann::json& v) {
  std::vector<std::string> keys;
  if (v.is_object())
    for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(it.key());
  return keys;
}
std::string AsString(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_string()) ctx.Fail("expected a text");
  return v.get<std::string>();
}
}  // namespace json

namespace {

double Number(const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_number()) ctx.Fail("expected a number");
  return v.get<double>();
}

float Float(const nlohmann::json& v, LoadContext& ctx) {
  double d = Number(v, ctx);
  // The comparison is negated so that a NaN, for which every comparison is false, fails too. 1e39
  // fails here, since the largest float is about 3.4e38.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) ctx.Fail(fmt::format("{} is out of range for a float", d));
  return static_cast<float>(d);
}

// The range is checked before any conversion: a double beyond the target's range has no
// integer value to convert to.
long long WholeNumber(const nlohmann::json& v, LoadContext& ctx, long long min, long long max) {
  double d = Number(v, ctx);
  // The callers pass 32-bit limits, which a double holds exactly. The largest long long would
  // round up to 2^63 here and admit a value the final cast cannot hold.
  if (!(d >= static_cast<double>(min) && d <= static_cast<double>(max)))
    ctx.Fail(fmt::format("expected a whole number from {} to {}", min, max));
  // 3.0 is accepted as 3, while 2.5 fails.
  if (d != std::trunc(d)) ctx.Fail("expected a whole number");
  return static_cast<long long>(d);
}

// `out` must point to N floats in a row; the vector readers pass `&f.x` and rely on the members
// lying in order. Elements are stored as they are read, so a failure at index 2 leaves the first
// two already written.
template <int N>
void ReadFloats(const nlohmann::json& v, LoadContext& ctx, float* out) {
  if (!v.is_array() || v.size() != N) ctx.Fail("expected a list of " + std::to_string(N) + " numbers");
  for (int i = 0; i < N; ++i) {
    // Adds the element's index to the error path; the destructor removes it again even when Fail
    // throws.
    JsonPathScope scope(ctx, std::to_string(i));
    out[i] = Float(v[static_cast<size_t>(i)], ctx);
  }
}

}  // namespace

void FieldTraits<bool>::FromJson(bool& f, const nlohmann::json& v, LoadContext& ctx) {
  if (!v.is_boolean()) ctx.Fail("expected true or false");
  f = v.get<bool>();
}
std::string FieldTraits<bool>::ToText(const bool& f) { return text::ToText(f); }

namespace {
// FieldRef::FromJson calls this after the value is stored, so a field that fails still holds the
// rejected value. `whole` changes only the wording of the message.
void CheckNumberInRange(double value, bool whole, const FieldRange& range, LoadContext& ctx) {
  if (value >= range.min && value <= range.max) return;
  ctx.Fail(fmt::format("{} is out of range: expected {} from {} to {}", value, whole ? "a whole number" : "a number",
                       range.min, range.max));
}
}  // namespace

void CheckFieldRange(int value, const FieldRange& range, LoadContext& ctx) { CheckNumberInRange(value, true, range, ctx); }
void CheckFieldRange(float value, const FieldRange& range, LoadContext& ctx) { CheckNumberInRange(value, false, range, ctx); }
void CheckFieldRange(double value, const FieldRange& range, LoadContext& ctx) { CheckNumberInRange(value, false, range, ctx); }

void FieldTraits<int>::FromJson(int& f, const nlohmann::json& v, LoadContext& ctx) {
  f = static_cast<int>(WholeNumber(v, ctx, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
std::string FieldTraits<int>::ToText(const int& f) { return text::ToText(f); }

void FieldTraits<float>::FromJson(float& f, const nlohmann::json& v, LoadContext& ctx) {
  // JSON numbers are doubles; content floats are narrowed once here, and a double beyond a
  // float's range has no float to narrow to.
  f = Float(v, ctx);
}
std::string FieldTraits<float>::ToText(const float& f) { return text::ToText(f); }

void FieldTraits<double>::FromJson(double& f, const nlohmann::json& v, LoadContext& ctx) { f = Number(v, ctx); }
std::string FieldTraits<double>::ToText(const double& f) { return fmt::format("{}", f); }

void FieldTraits<std::string>::FromJson(std::string& f, const nlohmann::json& v, LoadContext& ctx) {
  f = json::AsString(v, ctx);
}
std::string FieldTraits<std::string>::ToText(const std::string& f) { return f; }

void FieldTraits<Vector2>::FromJson(Vector2& f, const nlohmann::json& v, LoadContext& ctx) { ReadFloats<2>(v, ctx, &f.x); }
std::string FieldTraits<Vector2>::ToText(const Vector2& f) { return text::ToText(f); }
void FieldTraits<Vector3>::FromJson(Vector3& f, const nlohmann::json& v, LoadContext& ctx) { ReadFloats<3>(v, ctx, &f.x); }
std::string FieldTraits<Vector3>::ToText(const Vector3& f) { return text::ToText(f); }
void FieldTraits<Vector4>::FromJson(Vector4& f, const nlohmann::json& v, LoadContext& ctx) { ReadFloats<4>(v, ctx, &f.x); }
std::string FieldTraits<Vector4>::ToText(const Vector4& f) { return text::ToText(f); }

void FieldTraits<Quaternion>::FromJson(Quaternion& f, const nlohmann::json& v, LoadContext& ctx) {
  // Three numbers are Euler angles in degrees; four are the quaternion's x, y, z, w.
  if (v.is_array() && v.size() == 3) {
    Vector3 euler;
    ReadFloats<3>(v, ctx, &euler.x);
    f = EulerToRotation(euler);
    return;
  }
  float q[4];
  ReadFloats<4>(v, ctx, q);
  // The constructor takes w first, so the JSON list [0, 0, 0, 1] becomes Quaternion(1, 0, 0, 0),
  // no rotation. Normalizing lets content give unscaled numbers: [0, 0, 0, 2] yields the same
  // rotation.
  f = glm::normalize(Quaternion(q[3], q[0], q[1], q[2]));
}
// Prints Euler angles, the three-number form, even when the field was read from four numbers.
std::string FieldTraits<Quaternion>::ToText(const Quaternion& f) { return text::ToText(RotationToEuler(f)); }

void FieldTraits<Color>::FromJson(Color& f, const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_string()) {
    std::string text = v.get<std::string>();
    // Formatted rather than concatenated: g++ 12 misreads "'" + std::string as overlapping copies.
    if (!ParseColor(text, f)) ctx.Fail(fmt::format("'{}' is not a colour", text));
    return;
  }
  if (v.is_array() && v.size() == 3) {
    float c[3];
    ReadFloats<3>(v, ctx, c);
    f = {c[0], c[1], c[2], 1.0f};
    return;
  }
  float c[4];
  // Anything that is neither a string nor a list of three ends here, so a wrong length or kind is
  // reported as a missing list of 4 numbers.
  ReadFloats<4>(v, ctx, c);
  f = {c[0], c[1], c[2], c[3]};
}
std::string FieldTraits<Color>::ToText(const Color& f) {
  return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", f.r, f.g, f.b, f.a);
}

void FieldTraits<LayerMask>::FromJson(LayerMask& f, const nlohmann::json& v, LoadContext& ctx) {
  // A number is taken as the raw bits: 5 includes layers 0 and 2.
  if (v.is_number()) {
    f.value = static_cast<uint32_t>(WholeNumber(v, ctx, 0, std::numeric_limits<uint32_t>::max()));
    return;
  }
  if (!v.is_array()) ctx.Fail("expected a number or a list of layer names");
  // Starts from nothing, so the list replaces the field's earlier mask and an empty list includes
  // no layer.
  f.value = 0;
  for (size_t i = 0; i < v.size(); ++i) {
    JsonPathScope scope(ctx, std::to_string(i));
    std::string name = json::AsString(v[i], ctx);
    int layer = Layers::NameToLayer(name);
    if (layer < 0) ctx.Fail("no layer named '" + name + "'");
    // The unsigned 1 keeps the shift to bit 31 well defined. Layers 0 and 3 give 1 | 8 = 9, and a
    // repeated name changes nothing.
    f.value |= 1u << layer;
  }
}
std::string FieldTraits<LayerMask>::ToText(const LayerMask& f) { return std::to_string(f.value); }

// For null, `assign` is not called, so the caller must clear the field first, as the Ref traits
// do. Their callback holds the field by reference, so the field must keep its address until the
// loader resolves it; lists are resized before their elements are read.
void ReadRefJson(const nlohmann::json& v, LoadContext& ctx, std::function<bool(SceneObject&, Component*)> assign) {
  if (v.is_null()) return;
  if (!v.is_object()) ctx.Fail("expected null or {\"ref\": path} or {\"asset\": path}");
  std::string component;
  if (auto* c = json::Find(v, "component")) component = json::AsString(*c, ctx);
  // When both keys are present, "ref" wins and "asset" is ignored. The flag passed to DeferRef
  // tells a path inside the template (false) from a content file (true).
  if (auto* r = json::Find(v, "ref")) {
    ctx.DeferRef(json::AsString(*r, ctx), false, component, std::move(assign));
  } else if (auto* a = json::Find(v, "asset")) {
    ctx.DeferRef(json::AsString(*a, ctx), true, component, std::move(assign));
  } else {
    ctx.Fail("a reference needs \"ref\" or \"asset\"");
  }
}

std::shared_ptr<DataAsset> ReadDataAssetJson(const nlohmann::json& v, LoadContext& ctx) {
  if (v.is_null()) return nullptr;
  // Find also answers null for a value that is not an object, so this one check covers a wrong
  // kind as well as a missing key.
  const nlohmann::json* path = json::Find(v, "asset");
  if (!path) ctx.Fail("expected null or {\"asset\": path}");
  return ctx.LoadDataAsset(json::AsString(*path, ctx));
}

// Ref::Get answers null for a destroyed target, so a dead reference reads "null" just like an
// empty one.
std::string RefText(const Object* target) {
  if (!target) return "null";
  if (auto* o = dynamic_cast<const SceneObject*>(target)) return o->Name();
  if (auto* c = dynamic_cast<const Component*>(target)) return c->Name() + " (" + std::string(c->TypeName()) + ")";
  return "object";
}

// Walks the keys of the JSON, not the declared fields, so a field the JSON does not mention keeps
// its current value. `v` must be an object, because iterators over other kinds have no key, and
// the object behind `fields` must still be alive.
void ReadFieldsJson(const std::vector<std::pair<std::string, FieldRef>>& fields, const nlohmann::json& v,
                    LoadContext& ctx, std::span<const std::string_view> skipKeys) {
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(skipKeys.begin(), skipKeys.end(), key) != skipKeys.end()) continue;
    auto field = std::find_if(fields.begin(), fields.end(), [&](const auto& f) { return f.first == key; });
    // Opened outside the attempt, so the key stays on the path until the attempt has ended,
    // including while a collecting loader records the failure.
    JsonPathScope scope(ctx, key);
    AttemptPiece(ctx, [&] {
      // An unknown key fails inside the attempt, so a loader that collects errors can report it
      // and still read the remaining keys.
      if (field == fields.end()) {
        std::vector<std::string> names;
        for (const auto& f : fields) names.push_back(f.first);
        ctx.Fail("unknown field '" + key + "'" + DidYouMean(key, names));
      }
      field->second.FromJson(it.value(), ctx);
    });
  }
}

// Two text fields a and b holding x and y give "{a=x, b=y}"; no fields give "{}".
std::string FieldsText(const std::vector<std::pair<std::string, FieldRef>>& fields) {
  std::string out = "{";
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ", ";
    out += fields[i].first + "=" + fields[i].second.ToText();
  }
  return out + "}";
}

}  // namespace engine
