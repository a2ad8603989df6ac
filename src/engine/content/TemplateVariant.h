#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// A template written as the differences from another: it names a base template and lists
/// only what it changes, each change by object path and field. Resolved before loading, a
/// variant is the base's JSON with the changes applied, so it loads into the same objects as
/// a full copy holding those values would.
///
///   { "base": "templates/levels/LevelBase", "name": "Level02",
///     "changes": [ { "path": "EnemyFighter/Character", "component": "RagdollPuppet",
///                    "field": "originLife", "value": 300 },
///                  { "path": "BoxStage/Pack0", "field": "children", "value": [ ... ] } ] }
///
/// `path` is object names from the root joined by "/" ("" is the root). With `component` the
/// change sets a field of that object's first component of the type; without, one of the
/// object's own keys ("active", "transform", "children", ...). `field` may go deeper with "/"
/// ("transform/scale", "materials/0"); missing object keys on the way are made, list items
/// must exist. A base may itself be a variant.
class TemplateVariant {
public:
  /// Far beyond any sensible chain of bases; a longer one is taken as a loop.
  static constexpr int kMaxBaseDepth = 16;

  static bool IsVariant(const nlohmann::json& j);
  /// The full template that the variant `j`, read from `path`, stands for. Throws
  /// `ContentError` naming the file and the JSON path of a change that cannot apply.
  static nlohmann::json Resolve(const std::string& path, const nlohmann::json& j, int depth = 0);
};

}  // namespace engine
