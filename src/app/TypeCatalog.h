#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// One field of a registered type as the content format sees it.
struct FieldEntry {
  std::string name;
  std::string type;          // "float", "list of text", "ref RigidBody", ...
  std::string defaultValue;  // the value a fresh instance holds, as text
};

/// A registered component or data-asset type with its fields, in declaration order.
struct TypeEntry {
  std::string name;
  bool asset = false;
  std::vector<FieldEntry> fields;
};

/// Every type the program registers (engine, kit, game and the app's own), components first,
/// each group in name order; read from the type registry itself, from fresh instances.
std::vector<TypeEntry> RegisteredTypes();

/// `ragfling types [NAME]`: every type, or only NAME, as plain text. Nothing and `error`
/// (with the nearest name) when no type is called NAME.
bool TypesText(std::string_view name, std::string& text, std::string& error);

/// The content reference page (docs/content.md): every type as Markdown tables.
std::string TypesMarkdown();

}  // namespace app
