/*
 * Works out the alpha, interactable and raycast state of an object by walking its ancestors on
 * every query; nothing is cached, so a changed group counts from the next query on. The three
 * static queries share that walk and differ only in how they fold the groups. Setters that change
 * interactability, and enabling or disabling, also refresh the buttons below; alpha and raycast
 * changes do not.
 */
#include "engine/ui/OpacityGroup.h"

#include "engine/ui/Button.h"

namespace engine {
namespace {

// Walks the enabled groups from `object` upward, stopping after an object whose groups
// ignore their parents; `visit` returns false to stop early.
template <class F>
void ForEachGroupUpward(const SceneObject* object, F&& visit) {
  for (const SceneObject* o = object; o; o = o->Parent()) {
    bool stop = false;
    for (OpacityGroup* g : o->GetComponents<OpacityGroup>()) {
      if (!g->Enabled()) continue;
      if (!visit(*g)) return;
      // Only noted here and acted on after the loop, so the other enabled groups on the same
      // object still count.
      stop = stop || g->IgnoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void OpacityGroup::Reflect(FieldVisitor& v) {
  v.Field("alpha", alpha_);
  v.Field("interactable", interactable_);
  v.Field("blocksRaycasts", blocksRaycasts_);
  v.Field("ignoreParentGroups", ignoreParentGroups_);
  v.Op("SetAlpha", this, &OpacityGroup::SetAlpha);
  v.Op("SetInteractable", this, &OpacityGroup::SetInteractable);
  v.Op("SetBlocksRaycasts", this, &OpacityGroup::SetBlocksRaycasts);
}

void OpacityGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

void OpacityGroup::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  RefreshButtonsBelow();
}

void OpacityGroup::SetIgnoreParentGroups(bool ignore) {
  if (ignoreParentGroups_ == ignore) return;
  ignoreParentGroups_ = ignore;
  RefreshButtonsBelow();
}

float OpacityGroup::EffectiveAlpha() const {
  // The walk starts at the parent, so this group's own alpha is not multiplied in twice: 0.5 under
  // a parent group of 0.5 gives 0.25, or 0.5 when parents are ignored.
  float parents = ignoreParentGroups_ || !GameObject().Parent() ? 1.0f : AlphaAt(*GameObject().Parent());
  return alpha_ * parents;
}

bool OpacityGroup::EffectiveInteractable() const {
  bool parents = ignoreParentGroups_ || !GameObject().Parent() || InteractableAt(*GameObject().Parent());
  return interactable_ && parents;
}

float OpacityGroup::AlphaAt(const SceneObject& object) {
  float alpha = 1.0f;
  ForEachGroupUpward(&object, [&](const OpacityGroup& g) {
    alpha *= g.Alpha();
    return true;
  });
  return alpha;
}

bool OpacityGroup::InteractableAt(const SceneObject& object) {
  bool interactable = true;
  // The single `=` is an assignment: it keeps the group's flag and returns it, so the walk ends at
  // the first false.
  ForEachGroupUpward(&object, [&](const OpacityGroup& g) { return interactable = g.Interactable(); });
  return interactable;
}

bool OpacityGroup::BlocksRaycastsAt(const SceneObject& object) {
  bool blocks = true;
  ForEachGroupUpward(&object, [&](const OpacityGroup& g) { return blocks = g.BlocksRaycasts(); });
  return blocks;
}

// The walk skips disabled groups, so toggling one can change what the buttons below read although
// no field changed.
void OpacityGroup::OnEnable() { RefreshButtonsBelow(); }
void OpacityGroup::OnDisable() { RefreshButtonsBelow(); }

void OpacityGroup::RefreshButtonsBelow() {
  for (Button* b : GameObject().GetComponentsInChildren<Button>()) b->RefreshTransition();
}

}  // namespace engine
