/*
 * Describes the types in the engine's type registry by making one instance of each and reading its
 * fields back as text, then lays the result out as aligned plain text or as Markdown tables.
 * `RegisteredTypes` gathers the list and both renderers call it afresh, so nothing is cached
 * between calls. It puts components before data assets, and `TypesMarkdown` depends on that
 * grouping to place its second heading.
 */
#include "app/TypeCatalog.h"

#include <algorithm>

#include "app/GameHost.h"
#include "engine/core/DidYouMean.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/GameTypes.h"

namespace app {
namespace {

// Copies the type name and current value of each field into strings, so the entries stay valid
// once the instance behind the field references is gone.
std::vector<FieldEntry> Entries(const std::vector<std::pair<std::string, engine::FieldRef>>& fields) {
  std::vector<FieldEntry> entries;
  for (const auto& [name, field] : fields) entries.push_back({name, field.TypeName(), field.ToText()});
  return entries;
}

std::string Kind(const TypeEntry& type) { return type.asset ? "data asset" : "component"; }

std::string PlainText(const TypeEntry& type) {
  std::string out = Kind(type) + " " + type.name + "\n";
  if (type.fields.empty()) return out + "  (no fields)\n";
  // The first pass finds the widest name and type, the second pads to them plus two spaces: with
  // names `a` and `speed`, `a` is followed by six spaces and `speed` by two.
  size_t nameWidth = 0, typeWidth = 0;
  for (const auto& f : type.fields) {
    nameWidth = std::max(nameWidth, f.name.size());
    typeWidth = std::max(typeWidth, f.type.size());
  }
  for (const auto& f : type.fields) {
    out += "  " + f.name + std::string(nameWidth - f.name.size() + 2, ' ') + f.type +
           std::string(typeWidth - f.type.size() + 2, ' ') + "= " + (f.defaultValue.empty() ? "\"\"" : f.defaultValue) + "\n";
  }
  return out;
}

// A table cell: one line, with the column bar escaped.
std::string Cell(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\\|";
    else if (c == '\n') out += ' ';
    else out += c;
  }
  // An empty value becomes a pair of quotes so that the cell is not blank; `a|b` becomes `a\|b`
  // inside backticks.
  return out.empty() ? "\"\"" : "`" + out + "`";
}

}  // namespace

std::vector<TypeEntry> RegisteredTypes() {
  // Registration comes first because the name lists below are read from what is registered by
  // then.
  game::RegisterAllTypes();
  RegisterAppTypes();
  // Some components look for their runtime when made.
  engine::Runtime runtime;
  auto& registry = engine::TypeRegistry::Instance();
  std::vector<TypeEntry> types;
  for (const auto& name : registry.ComponentNames()) {
    // The instance dies at the end of its pass, while `runtime`, declared before the loop, still
    // exists for its destructor.
    auto component = registry.CreateComponent(name);
    types.push_back({name, false, Entries(engine::FieldsOf(*component))});
  }
  for (const auto& name : registry.DataAssetNames()) {
    auto asset = registry.CreateDataAsset(name);
    types.push_back({name, true, Entries(engine::FieldsOf(*asset))});
  }
  return types;
}

bool TypesText(std::string_view name, std::string& text, std::string& error) {
  const auto types = RegisteredTypes();
  text.clear();
  std::vector<std::string> names;
  for (const auto& type : types) {
    // Names are collected even when they don't match, since the suggestion in the error picks from
    // them all.
    names.push_back(type.name);
    if (name.empty() || type.name == name) text += (text.empty() ? "" : "\n") + PlainText(type);
  }
  // `PlainText` gives at least a title line, so empty text means that nothing matched; `error` is
  // left untouched on success.
  if (!text.empty()) return true;
  error = "no registered type '" + std::string(name) + "'" + engine::DidYouMean(name, names) +
          " (`ragfling types` lists them all)";
  return false;
}

std::string TypesMarkdown() {
  std::string out =
      "# Content types\n\n"
      "Every component and data-asset type a content file may name, with its fields in declaration\n"
      "order, each field's type and the value it holds when the content leaves it out. Generated\n"
      "from the type registry by `ragfling types --markdown > docs/content.md`; a test fails when\n"
      "this page and the registry disagree. The format itself is in `docs/guide.md`.\n";
  bool assets = false;
  out += "\n## Components\n";
  for (const auto& type : RegisteredTypes()) {
    // The heading is written once, before the first asset, and is left out when there are no
    // assets.
    if (type.asset && !assets) {
      assets = true;
      out += "\n## Data assets\n";
    }
    out += "\n### " + type.name + "\n\n";
    if (type.fields.empty()) {
      out += "No fields.\n";
      continue;
    }
    out += "| field | type | default |\n|---|---|---|\n";
    for (const auto& f : type.fields) out += "| " + f.name + " | " + Cell(f.type) + " | " + Cell(f.defaultValue) + " |\n";
  }
  return out;
}

}  // namespace app
