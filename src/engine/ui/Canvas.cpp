/*
 * Registers enabled canvases with the UI system and finds the outermost canvas above an object by
 * walking up its parents.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) { v.Field("sortOrder", sortOrder_); }

bool Canvas::IsRootCanvas() const {
  const SceneObject* parent = GameObject().Parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::RootCanvasOf(const SceneObject& object) {
  Canvas* root = nullptr;
  // The walk goes on past the first canvas found, so the last one written to `root` is the
  // outermost.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

void Canvas::OnEnable() {
  // Pointer events exist wherever a canvas does.
  if (Runtime* rt = Runtime::Current()) rt->Module<UiSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (Runtime* rt = Runtime::Current())
    if (UiSystem* ui = rt->FindModule<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace engine
