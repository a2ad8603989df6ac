#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Scripts::KestGameKit::Tumblebout {

/// A closed box whose four flaps swing open to show the items inside. It holds the keys of
/// its contents and the pack of their models; the level moves it and the pack around.
class BlindBox final : public engine::Behaviour {
  ENGINE_COMPONENT(BlindBox)

public:
  static constexpr char divideChar = ';';

  /// The keys the box holds, in the order of its item text.
  std::vector<std::string> insideItems;

  void Reflect(engine::FieldVisitor& v) override;
  /// Takes the box's first four children as its flaps.
  void OnCreate() override;

  /// Stores and shows the pack, and replaces the contents with `itemText` split at ";"
  /// (empty pieces kept).
  void SetBlindBoxContent(engine::Transform& pack, const std::string& itemText);
  /// Swings the flaps open and shakes the box. The angles are taken from the box's world
  /// rotation at the moment of the call.
  void OpenBlindBox();

  engine::Transform* PackRoot() const { return packRoot.Get(); }

private:
  std::array<engine::Ref<engine::Transform>, 4> pages;
  engine::Ref<engine::Transform> packRoot;
  float rotatePage1Duration = 0.25f;
  float rotatePage2Duration = 0.25f;
  float boxScaleDuration = 0.5f;
};

}  // namespace Scripts::KestGameKit::Tumblebout
