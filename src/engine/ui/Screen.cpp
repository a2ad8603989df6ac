/*
 * Keeps one screen size that the static accessors share through Size(), which hands out a
 * reference so SetResolution can overwrite it; SetResolution(0, 720) stores 1 × 720.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

#include "engine/core/StaticState.h"

namespace engine {
namespace {

struct ScreenSize {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
};

ScreenSize& Size() {
  static RuntimeStatic<ScreenSize> size;
  return size.Get();
}

}  // namespace

int Screen::Width() { return Size().width; }
int Screen::Height() { return Size().height; }

void Screen::SetResolution(int width, int height) {
  Size() = {std::max(width, 1), std::max(height, 1)};
}

}  // namespace engine
