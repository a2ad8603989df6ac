#pragma once
// Where an object's drawn parts are on the screen: the box around every active renderer's
// bounds below it, their corners seen through a camera (screen pixels from the bottom left).
#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace testsupport {

struct ScreenBox {
  float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
  bool behind = false;  // a corner lies behind the camera

  bool Overlaps(const ScreenBox& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
  bool Holds(float x, float y) const { return left <= x && x <= right && bottom <= y && y <= top; }
  std::string Text() const {
    return "x " + std::to_string(int(left)) + ".." + std::to_string(int(right)) + ", y " + std::to_string(int(bottom)) +
           ".." + std::to_string(int(top));
  }
};

inline ScreenBox OnScreen(const engine::Camera& camera, const engine::SceneObject& object) {
  ScreenBox box;
  for (engine::Renderer* part : object.GetComponentsInChildren<engine::Renderer>()) {
    if (!part->IsActiveAndEnabled()) continue;
    const engine::Bounds b = part->GetBounds();
    for (int k = 0; k < 8; ++k) {
      const engine::Vector3 p = camera.WorldToScreenPoint(engine::Vector3(
          k & 1 ? b.Max().x : b.Min().x, k & 2 ? b.Max().y : b.Min().y, k & 4 ? b.Max().z : b.Min().z));
      box.behind |= p.z <= 0.0f;
      box.left = std::min(box.left, p.x);
      box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y);
      box.top = std::max(box.top, p.y);
    }
  }
  return box;
}

}  // namespace testsupport
