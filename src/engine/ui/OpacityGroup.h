#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Fades, locks and hides from the pointer a whole UI subtree. Groups nest: the alpha of
/// the groups around an element multiply, interactable and blocks-rays are and-ed, up to
/// and including the nearest group that ignores its parent groups. A disabled group counts
/// as absent.
///
/// Alpha 0 alone leaves the subtree taking the pointer; only `blocksRaycasts == false` lets
/// the pointer through to what lies below.
class OpacityGroup final : public Behaviour {
  ENGINE_COMPONENT(OpacityGroup)

public:
  void Reflect(FieldVisitor& v) override;

  float Alpha() const { return alpha_; }
  /// Clamped to [0, 1].
  void SetAlpha(float alpha);
  bool Interactable() const { return interactable_; }
  /// Refreshes the look of the buttons below, which read it.
  void SetInteractable(bool interactable);
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool IgnoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore);

  /// This group's alpha times that of the groups around it.
  float EffectiveAlpha() const;
  bool EffectiveInteractable() const;

  /// The combined alpha of every group on `object` and above it (1 when there is none).
  static float AlphaAt(const SceneObject& object);
  static bool InteractableAt(const SceneObject& object);
  static bool BlocksRaycastsAt(const SceneObject& object);

  void OnEnable() override;
  void OnDisable() override;

private:
  void RefreshButtonsBelow();

  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
