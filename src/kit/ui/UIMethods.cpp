/*
 * Finds UI objects by name through one depth-first Walk, which stops as soon as its visitor
 * answers true. The two child searches differ in their visitor: one stops at the first match, the
 * other once its list of wanted names is used up. FindObjectFromDict then reads single objects out
 * of the resulting map. A miss ends in a log message and an empty result, so callers must check
 * what they get.
 */
#include "kit/ui/UIMethods.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"

namespace Scripts::KestGameKit::UI::Utils {
namespace {

// Calls `visit` for `root` and its descendants in hierarchy order until it answers true.
template <class F>
bool Walk(engine::SceneObject& root, bool includeInactive, F&& visit) {
  // An inactive object cuts off its whole subtree, and answering false lets the parent's loop go
  // on with the next sibling.
  if (!includeInactive && !root.ActiveInHierarchy()) return false;
  if (visit(root)) return true;
  for (const auto& child : root.Children())
    if (Walk(*child, includeInactive, visit)) return true;
  return false;
}

void WarnNotFound(const engine::SceneObject* panel, std::string_view name) {
  engine::Log::Warning(fmt::format("没有在{0}中找到{1}物体！", panel ? panel->Name() : "null", name));
}

}  // namespace

engine::RuntimeStatic<std::unique_ptr<UIMethods>> UIMethods::instance;

UIMethods* UIMethods::GetInstance() {
  if (!instance.Get()) instance = std::make_unique<UIMethods>();
  return instance.Get().get();
}

engine::SceneObject* UIMethods::FindObjectInChild(engine::SceneObject* Find_Panel, std::string_view Find_Name,
                                                  bool isincludeInactive) const {
  engine::SceneObject* found = nullptr;
  if (Find_Panel) {
    Walk(*Find_Panel, isincludeInactive, [&](engine::SceneObject& object) {
      if (object.Name() != Find_Name) return false;
      found = &object;
      return true;
    });
  }
  if (!found) WarnNotFound(Find_Panel, Find_Name);
  return found;
}

std::optional<UIMethods::ObjectMap> UIMethods::FindObjectsInChild(engine::SceneObject* Find_Panel,
                                                                  std::vector<std::string>& searchList,
                                                                  bool isincludeInactive) const {
  ObjectMap found;
  if (Find_Panel) {
    Walk(*Find_Panel, isincludeInactive, [&](engine::SceneObject& object) {
      auto wanted = std::find(searchList.begin(), searchList.end(), object.Name());
      if (wanted != searchList.end()) {
        found.Insert(object.Name(), engine::Ref<engine::SceneObject>(&object));
        searchList.erase(wanted);
      }
      // Each name leaves the list at its first match: with A and B wanted and objects A, A, B in
      // order, the second A is ignored and B ends the walk. A list that starts empty ends it at
      // the first object visited, and the result is nullopt.
      return searchList.empty();
    });
  }
  // A partial find returns its map without a warning; only the names left in searchList show what
  // is missing.
  if (found.Empty()) {
    engine::Log::Warning(fmt::format("没有在{0}中找到任何需要的物体！", Find_Panel ? Find_Panel->Name() : "null"));
    return std::nullopt;
  }
  return found;
}

engine::SceneObject* UIMethods::FindCanvas() const {
  if (engine::Runtime* runtime = engine::Runtime::Current()) {
    for (const auto& root : runtime->Roots())
      if (auto* canvas = root->GetComponentInChildren<engine::Canvas>()) return &canvas->GameObject();
  }
  engine::Log::Error("当前场景当中没有Canvas,请添加！");
  return nullptr;
}

engine::SceneObject* UIMethods::FindObjectFromDict(const ObjectMap& dict, std::string_view gobj_name) const {
  const auto* object = dict.Find(std::string(gobj_name));
  // An entry whose Ref is empty counts as a miss, just like an absent name.
  if (object && *object) return object->Get();
  engine::Log::Warning(fmt::format("找不到{0}物体！", gobj_name));
  return nullptr;
}

std::string UIMethods::DisplayText(const engine::SceneObject* obj) { return obj ? obj->Name() : "null"; }

}  // namespace Scripts::KestGameKit::UI::Utils
