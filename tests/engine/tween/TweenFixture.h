#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// A runtime with its tween library, driven directly by `Advance` (scaled and unscaled time
/// alike) so timings are exact; `journal` collects callback names in the order they ran.
class TweenFixture : public testing::Test {
protected:
  Runtime runtime;
  TweenManager& library = runtime.Module<TweenManager>();
  std::vector<std::string> journal;

  void Advance(float seconds) { library.Update(seconds, seconds); }
  /// A callback that writes `name` into the journal.
  TweenCallback Note(std::string name) {
    return [this, name = std::move(name)] { journal.push_back(name); };
  }
  Transform& MakeTransform(const char* name = "Target") { return runtime.CreateObject(name).GetTransform(); }
};

}  // namespace engine
