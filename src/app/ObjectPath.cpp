/*
 * Turns a path into the list of live scene objects it names. MatchPath splits the path, picks the
 * objects a match may start from, and MatchFrom walks down from each, using one segment per level.
 */
#include "app/ObjectPath.h"

#include "engine/app/Text.h"

namespace app {
namespace {

void MatchFrom(engine::SceneObject& object, const std::vector<std::string>& segments, size_t index,
               std::vector<engine::SceneObject*>& out) {
  // A dying object hides everything below it too, since the walk stops here.
  if (object.IsBeingDestroyed()) return;
  const std::string& segment = segments[index];
  if (segment != "*" && segment != object.Name()) return;
  if (index + 1 == segments.size()) {
    out.push_back(&object);
    return;
  }
  for (const auto& child : object.Children()) MatchFrom(*child, segments, index + 1, out);
}

void CollectAll(engine::SceneObject& object, std::vector<engine::SceneObject*>& out) {
  if (object.IsBeingDestroyed()) return;
  out.push_back(&object);
  for (const auto& child : object.Children()) CollectAll(*child, out);
}

}  // namespace

std::vector<engine::SceneObject*> MatchPath(const engine::Runtime& runtime, std::string_view path) {
  bool anyDepth = path.starts_with("**/");
  if (anyDepth) path.remove_prefix(3);
  std::vector<std::string> segments = engine::text::Split(path, '/');
  std::vector<engine::SceneObject*> starts;
  for (const auto& root : runtime.Roots()) {
    if (anyDepth)
      CollectAll(*root, starts);
    else
      starts.push_back(root.get());
  }
  std::vector<engine::SceneObject*> out;
  // Each segment takes exactly one level, so an object fits from one start at most and is listed
  // once.
  for (engine::SceneObject* start : starts) MatchFrom(*start, segments, 0, out);
  return out;
}

}  // namespace app
