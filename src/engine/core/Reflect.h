#pragma once
/// Field and operation declaration shared by the content loader, instantiate's copy, and
/// the text read-out of the script runner. A class declares each field once:
///
///   void Reflect(engine::FieldVisitor& v) override {
///     v.Field("goldText", goldText);
///     v.Op("OnNextLevelClicked", this, &VictoryPanel::OnNextLevelClicked);
///   }
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DidYouMean.h"
#include "engine/core/Enum.h"
#include "engine/core/Operation.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Object;
class SceneObject;
class Component;
class DataAsset;
class LoadContext;

/// Maps objects of a template to their copies while instantiating; anything outside the
/// template maps to itself.
class CopyContext {
public:
  virtual ~CopyContext() = default;
  virtual Object* Map(Object* original) const = 0;
};

/// The values content may give a number field, both ends included, declared beside it:
/// `v.Field("poolLen", poolLen, FieldRange{0, 1000})`. A value outside is a content error at
/// its JSON path; for a list of numbers the range holds for each element.
struct FieldRange {
  double min;
  double max;
};

/// Fail the load, through `ctx`, when the value read lies outside `range`.
void CheckFieldRange(int value, const FieldRange& range, LoadContext& ctx);
void CheckFieldRange(float value, const FieldRange& range, LoadContext& ctx);
void CheckFieldRange(double value, const FieldRange& range, LoadContext& ctx);
template <class T>
  requires std::is_arithmetic_v<T>
void CheckFieldRange(const std::vector<T>& values, const FieldRange& range, LoadContext& ctx);

template <class T>
concept RangeCheckable = requires(const T& field, const FieldRange& range, LoadContext& ctx) {
  CheckFieldRange(field, range, ctx);
};

/// What every reflected field type knows how to do.
struct FieldOps {
  void (*fromJson)(void* field, const nlohmann::json& value, LoadContext& ctx);
  std::string (*toText)(const void* field);
  void (*copy)(const void* src, void* dst, const CopyContext& ctx);
  /// Null for types that take no range.
  void (*checkRange)(const void* field, const FieldRange& range, LoadContext& ctx);
  /// The content format's name for the type ("float", "list of text"), for listings and docs.
  std::string (*typeName)();
};

/// A type-erased reference to one field of an object.
struct FieldRef {
  void* ptr = nullptr;
  const FieldOps* ops = nullptr;
  std::optional<FieldRange> range;

  void FromJson(const nlohmann::json& value, LoadContext& ctx) const {
    ops->fromJson(ptr, value, ctx);
    if (range) ops->checkRange(ptr, *range, ctx);
  }
  std::string ToText() const { return ops->toText(ptr); }
  void CopyFrom(const void* src, const CopyContext& ctx) const { ops->copy(src, ptr, ctx); }
  std::string TypeName() const { return ops->typeName(); }
};

template <class T>
const FieldOps& FieldOpsOf();

/// Walks the fields (and, when it asks for them, the operations) a class declares.
class FieldVisitor {
public:
  virtual ~FieldVisitor() = default;

  template <class T>
  void Field(std::string_view name, T& value) {
    OnField(name, FieldRef{&value, &FieldOpsOf<std::remove_cv_t<T>>(), std::nullopt});
  }
  /// A number field (or list of numbers) that content may set only within `range`.
  template <RangeCheckable T>
  void Field(std::string_view name, T& value, FieldRange range) {
    OnField(name, FieldRef{&value, &FieldOpsOf<std::remove_cv_t<T>>(), range});
  }

  template <class C, class Method>
  void Op(std::string_view name, C* self, Method method) {
    if (WantsOperations()) OnOperation(name, MakeOperation(self, method));
  }

protected:
  virtual void OnField(std::string_view name, const FieldRef& field) = 0;
  virtual bool WantsOperations() const { return false; }
  virtual void OnOperation(std::string_view, const Operation&) {}
};

/// A shared, loaded-once content asset (panel tables, level lists, configurations).
class DataAsset {
public:
  virtual ~DataAsset() = default;
  virtual std::string_view TypeName() const = 0;
  virtual void Reflect(FieldVisitor&) = 0;
  /// Runs once the loader has read every field: checks what field types alone cannot (names
  /// that must match each other) and reports through `ctx.Fail`.
  virtual void OnLoaded(LoadContext&) {}
  /// The content path it was loaded from ("" when made in code).
  const std::string& AssetPath() const { return assetPath_; }
  void SetAssetPath(std::string path) { assetPath_ = std::move(path); }

private:
  std::string assetPath_;
};

/// Declares a data asset class's type name, as the content format's "type" gives it.
#define ENGINE_DATA_ASSET(Class)                                    \
public:                                                             \
  static constexpr std::string_view kTypeName = #Class;             \
  std::string_view TypeName() const override { return kTypeName; }  \
                                                                    \
private:

/// Anything with `void Reflect(FieldVisitor&)`: components, data assets, row records.
template <class T>
concept Reflectable = requires(T& t, FieldVisitor& v) { t.Reflect(v); };

/// The fields a value declares, in declaration order.
template <class T>
std::vector<std::pair<std::string, FieldRef>> FieldsOf(T& value);

/// Helpers that let field templates read JSON without every header parsing the full JSON library.
namespace json {
bool IsNull(const nlohmann::json& v);
bool IsArray(const nlohmann::json& v);
bool IsObject(const nlohmann::json& v);
bool IsString(const nlohmann::json& v);
size_t Size(const nlohmann::json& v);
const nlohmann::json& At(const nlohmann::json& v, size_t index);
const nlohmann::json* Find(const nlohmann::json& v, std::string_view key);
std::vector<std::string> Keys(const nlohmann::json& v);
std::string AsString(const nlohmann::json& v, LoadContext& ctx);
}  // namespace json

/// Reports errors with the file and JSON path of the value being read, and resolves
/// references once the whole template exists. Implemented by the content loader.
class LoadContext {
public:
  virtual ~LoadContext() = default;
  /// Throws a content error naming the file, the current JSON path and `problem`.
  [[noreturn]] virtual void Fail(std::string_view problem) = 0;
  virtual void PushPath(std::string_view segment) = 0;
  virtual void PopPath() = 0;
  /// Asks for `assign` to be called with the object found at `path` inside the template
  /// (or, when `asset` is set, the root of that content file), and the component name
  /// to look up on it; the loader fails the load when the object, component or type is wrong.
  virtual void DeferRef(std::string path, bool asset, std::string component,
                        std::function<bool(SceneObject& object, Component* component)> assign) = 0;
  /// Loads (once) the data asset at `path`.
  virtual std::shared_ptr<DataAsset> LoadDataAsset(std::string_view path) = 0;
  /// Runs one piece of a load that its siblings do not depend on (a field, a component, a
  /// child object, a reference). Normally a failure in it ends the whole load; a loader that
  /// collects errors records the failure, drops what the piece left half-made and goes on.
  virtual void Attempt(void (*run)(void* piece), void* piece) { run(piece); }
};

/// `ctx.Attempt` for any callable.
template <class F>
void AttemptPiece(LoadContext& ctx, F&& piece) {
  using Piece = std::remove_reference_t<F>;
  ctx.Attempt([](void* p) { (*static_cast<Piece*>(p))(); }, &piece);
}

/// Scoped JSON path segment for error messages.
class JsonPathScope {
public:
  JsonPathScope(LoadContext& ctx, std::string_view segment) : ctx_(ctx) { ctx_.PushPath(segment); }
  ~JsonPathScope() { ctx_.PopPath(); }
  JsonPathScope(const JsonPathScope&) = delete;
  JsonPathScope& operator=(const JsonPathScope&) = delete;

private:
  LoadContext& ctx_;
};

/// A layer mask: bit n set means layer n is included.
struct LayerMask {
  uint32_t value = 0;
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
};

// ---- Field traits: one specialisation per supported kind of field ----

template <class T, class = void>
struct FieldTraits;

/// Plain values copied by assignment.
template <class T>
struct ValueFieldTraits {
  static void Copy(const T& src, T& dst, const CopyContext&) { dst = src; }
};

#define ENGINE_BASIC_FIELD(Type)                                              \
  template <>                                                                 \
  struct FieldTraits<Type> : ValueFieldTraits<Type> {                         \
    static void FromJson(Type& field, const nlohmann::json& v, LoadContext& ctx); \
    static std::string ToText(const Type& field);                             \
  };

ENGINE_BASIC_FIELD(bool)
ENGINE_BASIC_FIELD(int)
ENGINE_BASIC_FIELD(float)
ENGINE_BASIC_FIELD(double)
ENGINE_BASIC_FIELD(std::string)
ENGINE_BASIC_FIELD(Vector2)
ENGINE_BASIC_FIELD(Vector3)
ENGINE_BASIC_FIELD(Vector4)
ENGINE_BASIC_FIELD(Quaternion)
ENGINE_BASIC_FIELD(Color)
ENGINE_BASIC_FIELD(LayerMask)
#undef ENGINE_BASIC_FIELD

template <ReflectedEnum E>
struct FieldTraits<E> : ValueFieldTraits<E> {
  static void FromJson(E& field, const nlohmann::json& v, LoadContext& ctx) {
    std::string name = json::AsString(v, ctx);
    auto value = EnumTableOf<E>().ValueOf(name);
    if (!value) {
      std::vector<std::string> members;
      for (const auto& member : EnumTableOf<E>().Members()) members.push_back(member.first);
      ctx.Fail("no member '" + name + "' in enumeration " + std::string(EnumTableOf<E>().TypeName()) +
               DidYouMean(name, members));
    }
    field = static_cast<E>(*value);
  }
  static std::string ToText(const E& field) { return std::string(EnumTableOf<E>().NameOf(static_cast<long long>(field))); }
};

/// Reads a reference's JSON: null, {"ref": path, "component": type} or {"asset": path, ...}.
void ReadRefJson(const nlohmann::json& v, LoadContext& ctx,
                 std::function<bool(SceneObject&, Component*)> assign);
/// Text of a referenced object: its name, or "null".
std::string RefText(const Object* target);
/// The object's component castable to `T`, found through a callback so this header need
/// not know SceneObject.
template <class T>
T* ResolveRefTarget(SceneObject& object, Component* component);

template <class T>
struct FieldTraits<Ref<T>> {
  static void FromJson(Ref<T>& field, const nlohmann::json& v, LoadContext& ctx) {
    field.Reset();
    ReadRefJson(v, ctx, [&field](SceneObject& object, Component* component) {
      T* target = ResolveRefTarget<T>(object, component);
      field.Reset(target);
      return target != nullptr;
    });
  }
  static std::string ToText(const Ref<T>& field) { return RefText(field.Get()); }
  static void Copy(const Ref<T>& src, Ref<T>& dst, const CopyContext& ctx) {
    T* target = src.Get();
    dst.Reset(target ? dynamic_cast<T*>(ctx.Map(target)) : nullptr);
  }
};

/// A data asset shared by every holder (loaded once per content path).
/// Reads {"asset": path} (or null) and loads that data asset.
std::shared_ptr<DataAsset> ReadDataAssetJson(const nlohmann::json& v, LoadContext& ctx);

template <class T>
struct FieldTraits<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<DataAsset, T>>>
    : ValueFieldTraits<std::shared_ptr<T>> {
  static void FromJson(std::shared_ptr<T>& field, const nlohmann::json& v, LoadContext& ctx) {
    auto asset = ReadDataAssetJson(v, ctx);
    field = std::dynamic_pointer_cast<T>(asset);
    if (asset && !field) ctx.Fail("the asset '" + asset->AssetPath() + "' is a " + std::string(asset->TypeName()));
  }
  static std::string ToText(const std::shared_ptr<T>& field) { return field ? field->AssetPath() : "null"; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  static void FromJson(std::vector<T>& field, const nlohmann::json& v, LoadContext& ctx) {
    if (!json::IsArray(v)) ctx.Fail("expected a list");
    field.clear();
    field.resize(json::Size(v));
    for (size_t i = 0; i < field.size(); ++i) {
      JsonPathScope scope(ctx, std::to_string(i));
      FieldTraits<T>::FromJson(field[i], json::At(v, i), ctx);
    }
  }
  static std::string ToText(const std::vector<T>& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
      if (i) out += ';';
      out += FieldTraits<T>::ToText(field[i]);
    }
    return out;
  }
  static void Copy(const std::vector<T>& src, std::vector<T>& dst, const CopyContext& ctx) {
    dst.clear();
    dst.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
  }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
  static void FromJson(std::array<T, N>& field, const nlohmann::json& v, LoadContext& ctx) {
    if (!json::IsArray(v) || json::Size(v) != N) ctx.Fail("expected a list of " + std::to_string(N));
    for (size_t i = 0; i < N; ++i) {
      JsonPathScope scope(ctx, std::to_string(i));
      FieldTraits<T>::FromJson(field[i], json::At(v, i), ctx);
    }
  }
  static std::string ToText(const std::array<T, N>& field) {
    std::string out;
    for (size_t i = 0; i < N; ++i) {
      if (i) out += ';';
      out += FieldTraits<T>::ToText(field[i]);
    }
    return out;
  }
  static void Copy(const std::array<T, N>& src, std::array<T, N>& dst, const CopyContext& ctx) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(src[i], dst[i], ctx);
  }
};

/// Reads the keys of a JSON object into the fields a value declares; an unknown key fails.
void ReadFieldsJson(const std::vector<std::pair<std::string, FieldRef>>& fields, const nlohmann::json& v,
                    LoadContext& ctx, std::span<const std::string_view> skipKeys = {});
std::string FieldsText(const std::vector<std::pair<std::string, FieldRef>>& fields);

/// Nested plain records (table rows and the like).
template <Reflectable T>
  requires(!std::is_base_of_v<Object, T>)
struct FieldTraits<T> {
  static void FromJson(T& field, const nlohmann::json& v, LoadContext& ctx) {
    if (!json::IsObject(v)) ctx.Fail("expected an object");
    ReadFieldsJson(FieldsOf(field), v, ctx);
  }
  static std::string ToText(const T& field) { return FieldsText(FieldsOf(const_cast<T&>(field))); }
  static void Copy(const T& src, T& dst, const CopyContext& ctx) {
    auto from = FieldsOf(const_cast<T&>(src));
    auto to = FieldsOf(dst);
    for (size_t i = 0; i < to.size(); ++i) to[i].second.CopyFrom(from[i].second.ptr, ctx);
  }
};

namespace detail {
template <class T>
struct FieldShape {
  static constexpr bool kRef = false, kAsset = false, kList = false, kArray = false;
};
template <class T>
struct FieldShape<Ref<T>> {
  static constexpr bool kRef = true, kAsset = false, kList = false, kArray = false;
  using Item = T;
};
template <class T>
struct FieldShape<std::shared_ptr<T>> {
  static constexpr bool kRef = false, kAsset = true, kList = false, kArray = false;
  using Item = T;
};
template <class T>
struct FieldShape<std::vector<T>> {
  static constexpr bool kRef = false, kAsset = false, kList = true, kArray = false;
  using Item = T;
};
template <class T, size_t N>
struct FieldShape<std::array<T, N>> {
  static constexpr bool kRef = false, kAsset = false, kList = false, kArray = true;
  using Item = T;
  static constexpr size_t kSize = N;
};
template <class T>
concept NamedType = requires { T::kTypeName; };
}  // namespace detail

/// The content format's name for a field type.
template <class T>
std::string FieldTypeName() {
  using Shape = detail::FieldShape<T>;
  if constexpr (std::is_same_v<T, bool>) return "bool";
  else if constexpr (std::is_same_v<T, int>) return "int";
  else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) return "float";
  else if constexpr (std::is_same_v<T, std::string>) return "text";
  else if constexpr (std::is_same_v<T, Vector2>) return "vector2";
  else if constexpr (std::is_same_v<T, Vector3>) return "vector3";
  else if constexpr (std::is_same_v<T, Vector4>) return "vector4";
  else if constexpr (std::is_same_v<T, Quaternion>) return "quaternion";
  else if constexpr (std::is_same_v<T, Color>) return "colour";
  else if constexpr (std::is_same_v<T, LayerMask>) return "layer mask";
  else if constexpr (ReflectedEnum<T>) {
    std::string names;
    for (const auto& [name, value] : EnumTableOf<T>().Members()) names += (names.empty() ? "" : "|") + name;
    return "enum " + std::string(EnumTableOf<T>().TypeName()) + " (" + names + ")";
  } else if constexpr (Shape::kRef) {
    if constexpr (detail::NamedType<typename Shape::Item>) return "ref " + std::string(Shape::Item::kTypeName);
    else return "ref object";
  } else if constexpr (Shape::kAsset) {
    if constexpr (detail::NamedType<typename Shape::Item>) return "asset " + std::string(Shape::Item::kTypeName);
    else return "asset";
  } else if constexpr (Shape::kList) return "list of " + FieldTypeName<typename Shape::Item>();
  else if constexpr (Shape::kArray) return std::to_string(Shape::kSize) + " of " + FieldTypeName<typename Shape::Item>();
  else if constexpr (Reflectable<T> && std::is_default_constructible_v<T>) {
    T sample{};
    std::string out;
    for (const auto& [name, field] : FieldsOf(sample)) out += (out.empty() ? "" : ", ") + name + ": " + field.TypeName();
    return "record {" + out + "}";
  } else return "record";
}

template <class T>
  requires std::is_arithmetic_v<T>
void CheckFieldRange(const std::vector<T>& values, const FieldRange& range, LoadContext& ctx) {
  for (size_t i = 0; i < values.size(); ++i) {
    JsonPathScope scope(ctx, std::to_string(i));
    CheckFieldRange(values[i], range, ctx);
  }
}

namespace detail {
template <class T>
constexpr auto RangeCheckOf() -> void (*)(const void*, const FieldRange&, LoadContext&) {
  if constexpr (RangeCheckable<T>) {
    return [](const void* f, const FieldRange& range, LoadContext& ctx) {
      CheckFieldRange(*static_cast<const T*>(f), range, ctx);
    };
  } else {
    return nullptr;
  }
}
}  // namespace detail

template <class T>
const FieldOps& FieldOpsOf() {
  static const FieldOps ops{
      [](void* f, const nlohmann::json& v, LoadContext& ctx) { FieldTraits<T>::FromJson(*static_cast<T*>(f), v, ctx); },
      [](const void* f) { return FieldTraits<T>::ToText(*static_cast<const T*>(f)); },
      [](const void* s, void* d, const CopyContext& ctx) {
        FieldTraits<T>::Copy(*static_cast<const T*>(s), *static_cast<T*>(d), ctx);
      },
      detail::RangeCheckOf<T>(),
      [] { return FieldTypeName<T>(); }};
  return ops;
}

namespace detail {
class FieldCollector final : public FieldVisitor {
public:
  std::vector<std::pair<std::string, FieldRef>> fields;

protected:
  void OnField(std::string_view name, const FieldRef& field) override { fields.emplace_back(std::string(name), field); }
};
}  // namespace detail

template <class T>
std::vector<std::pair<std::string, FieldRef>> FieldsOf(T& value) {
  detail::FieldCollector collector;
  value.Reflect(collector);
  return std::move(collector.fields);
}

}  // namespace engine
