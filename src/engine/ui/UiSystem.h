#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

/// Turns the frame's pointer input into UI pointer events; made by the first canvas that is
/// enabled. Once per frame, right after the input is sampled:
///
/// - The element under the pointer is the topmost graphic (last drawn) that takes pointer
///   rays, in an active canvas, on an active object, not inside an opacity group that lets
///   rays through.
/// - An event goes to the behaviours that want pointer events on the element's object; when
///   none there does, to those of the nearest ancestor that has one.
/// - Down goes to the target under the pointer; up goes to the object that took the down,
///   wherever the pointer is then; when the up lands on that same object, its buttons click.
/// - Enter and exit follow the pointer's moves (and presses and releases): every object in
///   the chain of targets under the pointer is entered, and gets exit once the pointer is no
///   longer over it or anything below it. While the pointer stands still nothing is sent,
///   even when elements come and go under it.
class UiSystem final : public RuntimeModule {
public:
  explicit UiSystem(Runtime& runtime);

  void PointerPhase() override;
  void BeforeTeardown() override;

  /// Enabled root canvases on active objects, bottom first: by sort order, ties in hierarchy order.
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  /// Enabled graphics on active objects of those canvases, bottom first.
  std::vector<Graphic*> GraphicsInDrawOrder() const;
  /// The topmost graphic at `screenPoint` that takes the pointer, or null.
  Graphic* Raycast(const Vector2& screenPoint) const;
  /// Where events for the element on `hit` go: `hit` or its nearest ancestor that has an
  /// active behaviour wanting pointer events; null when there is none.
  static SceneObject* EventTargetFor(SceneObject* hit);
  /// The object that took the current press; null when none did or the pointer is up.
  SceneObject* PressedObject() const { return pressed_.Get(); }

private:
  friend class Canvas;
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

  PointerEventData EventAt(const Vector2& position) const;
  void UpdateHover(SceneObject* hit, const PointerEventData& event);
  void Press(SceneObject* hit, PointerEventData& event);
  void Release(SceneObject* hit, PointerEventData& event);

  std::vector<Ref<Canvas>> canvases_;
  Ref<SceneObject> pressed_;
  // Targets the pointer is over, innermost first.
  std::vector<Ref<SceneObject>> entered_;
  Vector2 pressPosition_{0.0f};
  Vector2 lastPosition_{0.0f};
};

}  // namespace engine
