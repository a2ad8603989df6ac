#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// The root of a UI tree drawn over the screen. A root canvas (one with no canvas above it)
/// covers the whole screen; root canvases draw in ascending `sortOrder`, ties in hierarchy
/// order, and inside one the hierarchy order is the draw order (later siblings and children
/// on top). A canvas below another is part of the outer one's tree and draws in its place;
/// disabling it hides its subtree.
class Canvas final : public Behaviour {
  ENGINE_COMPONENT(Canvas)

public:
  void Reflect(FieldVisitor& v) override;

  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  /// True when no object above this one carries a canvas.
  bool IsRootCanvas() const;
  /// The root canvas whose tree holds `object` (the object itself included), or null.
  static Canvas* RootCanvasOf(const SceneObject& object);

  void OnEnable() override;
  void OnDisable() override;

private:
  int sortOrder_ = 0;
};

}  // namespace engine
