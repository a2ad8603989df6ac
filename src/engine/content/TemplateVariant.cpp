/*
 * Expands a variant into the full JSON of its base with the listed changes written over it.
 * `Resolve` checks the variant's keys, reads the base, calls itself when that base is a variant
 * too, then sets the name and passes the changes in list order to one `Applier`. They all edit the
 * same tree, so a later change sees what earlier ones made. A failed change throws, and the partly
 * edited tree is dropped with it.
 */
#include "engine/content/TemplateVariant.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/content/JsonReader.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Empty text gives no parts, which is how the path "" comes to mean the root itself. Otherwise
// empty parts are kept: "a//b" gives "a", "" and "b".
std::vector<std::string> SplitPath(const std::string& text) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  size_t start = 0;
  for (;;) {
    size_t slash = text.find('/', start);
    parts.push_back(text.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) return parts;
    start = slash + 1;
  }
}

class Applier {
public:
  Applier(const std::string& path, const std::string& base) : path_(path), base_(base) {}

  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    throw ContentError(path_ + ".json: " + where + ": " + problem);
  }

  void Apply(nlohmann::json& tree, const nlohmann::json& change, const std::string& where) {
    if (!change.is_object()) Fail(where, "a change is an object");
    // Refusing unknown keys matters most for "component": if a misspelt one were ignored, the
    // change would be written to the object's own keys instead.
    for (auto it = change.begin(); it != change.end(); ++it)
      if (it.key() != "path" && it.key() != "component" && it.key() != "field" && it.key() != "value")
        Fail(where + "/" + it.key(), "unknown key '" + it.key() + "'");
    const std::string objectPath = Text(change, "path", where);
    const std::string field = Text(change, "field", where);
    if (field.empty()) Fail(where + "/field", "a change names the field it sets");
    // Presence is what counts, so an explicit null is a valid value and is written as null.
    if (!change.contains("value")) Fail(where, "a change needs a \"value\"");
    nlohmann::json* node = &FindObject(tree, objectPath, where);
    if (change.contains("component")) node = &FindComponent(*node, Text(change, "component", where), objectPath, where);
    SetField(*node, field, change["value"], where);
  }

private:
  std::string Text(const nlohmann::json& change, const char* key, const std::string& where) const {
    auto it = change.find(key);
    // Only "path" must be present here. A missing "field" comes back empty and is refused by
    // `Apply`, which asks for "component" only after seeing that it is there.
    if (it == change.end()) {
      if (std::string_view(key) == "path") Fail(where, "a change needs a \"path\"");
      return {};
    }
    if (!it->is_string()) Fail(where + "/" + key, "expected a text");
    return it->get<std::string>();
  }

  nlohmann::json& FindObject(nlohmann::json& root, const std::string& objectPath, const std::string& where) const {
    nlohmann::json* node = &root;
    // The root's own name is not part of the path: "BoxStage/Pack0" starts among the root's
    // children. A child without a name answers to "GameObject", and among siblings of one name the
    // first is taken.
    for (const auto& name : SplitPath(objectPath)) {
      nlohmann::json* next = nullptr;
      if (auto children = node->find("children"); children != node->end() && children->is_array())
        for (auto& child : *children)
          if (child.is_object() && child.value("name", std::string("GameObject")) == name) {
            next = &child;
            break;
          }
      if (!next) Fail(where + "/path", "no object at '" + objectPath + "' in " + base_);
      node = next;
    }
    return *node;
  }

  nlohmann::json& FindComponent(nlohmann::json& object, const std::string& type, const std::string& objectPath,
                                const std::string& where) const {
    if (auto comps = object.find("components"); comps != object.end() && comps->is_array())
      for (auto& c : *comps)
        if (c.is_object() && c.value("type", std::string()) == type) return c;
    // `Fail` is marked noreturn, so no return is needed after it although a reference is promised.
    Fail(where + "/component", "'" + objectPath + "' in " + base_ + " has no " + type);
  }

  void SetField(nlohmann::json& owner, const std::string& field, const nlohmann::json& value,
                const std::string& where) const {
    nlohmann::json* node = &owner;
    // `Apply` has refused an empty field, so there is at least one part and the loop reaches the
    // assignment.
    const auto parts = SplitPath(field);
    for (size_t i = 0; i < parts.size(); ++i) {
      const bool last = i + 1 == parts.size();
      if (node->is_array()) {
        size_t index = 0;
        // At most nine digits are accepted, so the largest index is 999999999 and `stoul` cannot
        // overflow. An index equal to the size is refused as well: a change can replace an item
        // but not append one.
        const bool number = !parts[i].empty() && parts[i].find_first_not_of("0123456789") == std::string::npos &&
                            parts[i].size() < 10;
        if (number) index = std::stoul(parts[i]);
        if (!number || index >= node->size())
          Fail(where + "/field", "'" + field + "' names no item of the list in " + base_);
        node = &(*node)[index];
      } else if (node->is_object() || node->is_null()) {
        // `[]` adds a missing key as null, and a null node turns into an object at the next part.
        // On an object without "transform", "transform/scale" therefore creates both levels.
        node = &(*node)[parts[i]];
      } else {
        Fail(where + "/field", "'" + field + "' goes inside a value that holds no fields");
      }
      // The whole value is replaced, not merged: setting "children" drops the children the base
      // had.
      if (last) *node = value;
    }
  }

  // Held by reference, so both strings must outlive the applier; `Resolve` keeps it as a local
  // beside them.
  const std::string& path_;
  const std::string& base_;
};

// The base's own text: a base that is a variant too is resolved here, one level deeper, so a
// chain of bases that loops ends at the depth bound instead of exhausting the stack.
nlohmann::json ReadBase(const std::string& base, const std::string& path) {
  std::ifstream in(Resources::ContentRoot() / (base + ".json"), std::ios::binary);
  if (!in) throw ContentError(path + ".json: /base: no content file " + base);
  std::ostringstream text;
  text << in.rdbuf();
  return JsonReader::Parse(text.str(), base);
}

}  // namespace

bool TemplateVariant::IsVariant(const nlohmann::json& j) { return j.is_object() && j.contains("base"); }

// `j` must have passed `IsVariant`, because `[]` on a const object is defined only for a key that
// exists.
nlohmann::json TemplateVariant::Resolve(const std::string& path, const nlohmann::json& j, int depth) {
  auto fail = [&](const std::string& where, const std::string& problem) -> void {
    throw ContentError(path + ".json: " + where + ": " + problem);
  };
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "base" && it.key() != "name" && it.key() != "changes")
      fail("/" + it.key(), "unknown key '" + it.key() + "' (a variant holds \"base\", \"name\" and \"changes\")");
  if (!j["base"].is_string()) fail("/base", "expected the path of the base template");
  const std::string base = j["base"].get<std::string>();
  // A base is another content file: a path that climbs out of the content folder or starts
  // from the file system's root names nothing the game ships.
  const auto parts = SplitPath(base);
  if (base.empty() || base.front() == '/' || std::find(parts.begin(), parts.end(), "..") != parts.end())
    fail("/base", "'" + base + "' is not a path inside the content folder");
  // Tested before the file is read: depths 0 to 15 read a base each, and a template that names
  // itself fails at depth 16.
  if (depth >= kMaxBaseDepth) fail("/base", "bases nest deeper than " + std::to_string(kMaxBaseDepth) + " (a loop?)");
  nlohmann::json tree = ReadBase(base, path);
  // The base is passed on as the path, so errors inside it name its own file. It is complete
  // before this variant's changes apply, so where both set a field, the outer value stays.
  if (IsVariant(tree)) tree = Resolve(base, tree, depth + 1);
  // `Applier` looks up keys on the root, which needs it to be an object.
  if (!tree.is_object()) fail("/base", base + " is not a template");
  // Set ahead of the changes, so a change with path "" and field "name" would override it.
  if (j.contains("name")) {
    if (!j["name"].is_string()) fail("/name", "expected a text");
    tree["name"] = j["name"];
  }
  if (j.contains("changes")) {
    const auto& changes = j["changes"];
    if (!changes.is_array()) fail("/changes", "expected a list");
    Applier applier(path, base);
    for (size_t i = 0; i < changes.size(); ++i) applier.Apply(tree, changes[i], "/changes/" + std::to_string(i));
  }
  return tree;
}

}  // namespace engine
