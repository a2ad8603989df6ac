/*
 * Resolves a template field at the moment of use: an object held directly wins, else the content
 * path is looked up in `Resources`. Reading the field from JSON stores just the path, unless the
 * whole content folder is being checked.
 */
#include "engine/content/TemplateRef.h"

#include <cstdio>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"

namespace engine {

TemplateRef TemplateRef::AtPath(std::string path) {
  TemplateRef ref;
  ref.path_ = std::move(path);
  return ref;
}

const SceneObject* TemplateRef::Get() const {
  if (const SceneObject* held = target_.Get()) return held;
  if (path_.empty()) return nullptr;
  // The result is not kept in `target_`, so each call asks the content cache again.
  return Resources::LoadTemplate(path_);
}

const SceneObject& TemplateRef::operator*() const {
  const SceneObject* root = Get();
  if (!root) {
    std::fputs("engine: access through an empty TemplateRef\n", stderr);
    std::abort();
  }
  return *root;
}

void FieldTraits<TemplateRef>::FromJson(TemplateRef& field, const nlohmann::json& v, LoadContext& ctx) {
  field = TemplateRef();
  if (v.is_null()) return;
  const nlohmann::json* path = v.is_object() ? json::Find(v, "asset") : nullptr;
  if (!path) ctx.Fail("expected null or {\"asset\": path} naming a template");
  field.path_ = json::AsString(*path, ctx);
  if (!Resources::CheckingAll()) return;
  // The callback keeps `field` by reference, so the field must stay at its address until the
  // callback has run.
  ctx.DeferRef(field.path_, true, "", [&field](SceneObject& root, Component*) {
    field.target_.Reset(&root);
    return true;
  });
}

std::string FieldTraits<TemplateRef>::ToText(const TemplateRef& field) {
  if (!field.path_.empty()) return field.path_;
  return RefText(field.target_.Get());
}

}  // namespace engine
