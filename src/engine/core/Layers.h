#pragma once
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace engine {

/// The 32 named layers. "Default" is 0; the project's settings name the others.
class Layers {
public:
  static constexpr int kCount = 32;
  /// The layer's number, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  static const std::string& LayerToName(int layer);
  static void SetName(int layer, std::string name);
  /// A mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
  /// Back to the built-in names only.
  static void Reset();

private:
  static std::array<std::string, kCount>& Names();
};

}  // namespace engine
