/*
 * Holds the layer names in one table shared by the whole process and translates between names,
 * numbers and mask bits. The table is created on first use, which also registers Reset with
 * StaticState.
 */
#include "engine/core/Layers.h"

#include "engine/core/StaticState.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
  // Slots not set below, such as 3, stay empty and count as unnamed.
  std::array<std::string, Layers::kCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}
}  // namespace

std::array<std::string, Layers::kCount>& Layers::Names() {
  static std::array<std::string, kCount> names = [] {
    StaticState::Register([] { Layers::Reset(); });
    return BuiltIn();
  }();
  return names;
}

void Layers::Reset() { Names() = BuiltIn(); }

int Layers::NameToLayer(std::string_view name) {
  // Without this check an empty name would match the first unnamed slot.
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  if (layer < 0 || layer >= kCount) return none;
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
  if (layer >= 0 && layer < kCount) Names()[static_cast<size_t>(layer)] = std::move(name);
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  for (auto n : names) {
    int layer = NameToLayer(n);
    // "Water" is layer 4 and adds 16, "UI" is layer 5 and adds 32. The unsigned 1 keeps the shift
    // well defined for layer 31.
    if (layer >= 0) mask.value |= 1u << layer;
  }
  return mask;
}

}  // namespace engine
