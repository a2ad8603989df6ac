#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"

namespace engine {

/// A template field that loads its template when it is first asked for, not when the file
/// holding it is read: a table of many large templates (the level list) then costs a start
/// only the one it plays. Content names it as a reference does, {"asset": path} or null; a
/// template made in code can be held directly. While the whole content folder is checked
/// the template is loaded at once, so a wrong or broken one fails the check as before.
class TemplateRef {
public:
  TemplateRef() = default;
  TemplateRef(std::nullptr_t) {}
  TemplateRef(SceneObject& target) : target_(target) {}
  TemplateRef(SceneObject* target) : target_(target) {}
  TemplateRef(const Ref<SceneObject>& target) : target_(target) {}
  /// The template at a content path (without extension), loaded on first use.
  static TemplateRef AtPath(std::string path);

  /// The template's root: the one held, else the one at the path, loaded (once) now. Null
  /// when there is neither, or when it cannot be loaded (the error is logged).
  const SceneObject* Get() const;
  /// The template, which must be there (reaching an absent one is a programming error, as
  /// through an empty `Ref`).
  const SceneObject& operator*() const;
  /// Holds `target` (made in code) instead of what it held.
  void Reset(SceneObject* target = nullptr) { *this = TemplateRef(target); }
  /// The content path it names; empty for a template made in code.
  const std::string& Path() const { return path_; }
  /// True when it names a template that loads (so a broken one reads as none).
  explicit operator bool() const { return Get() != nullptr; }

private:
  friend struct FieldTraits<TemplateRef>;
  std::string path_;
  // Set when made in code, or when the check loaded it; a template the content cache
  // forgets (a reload) is looked up again by its path.
  Ref<SceneObject> target_;
};

template <>
struct FieldTraits<TemplateRef> {
  static void FromJson(TemplateRef& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const TemplateRef& field);
  static void Copy(const TemplateRef& src, TemplateRef& dst, const CopyContext&) { dst = src; }
};

namespace detail {
template <>
struct FieldShape<TemplateRef> {
  static constexpr bool kRef = true, kAsset = false, kList = false, kArray = false;
  using Item = SceneObject;
};
}  // namespace detail

}  // namespace engine
