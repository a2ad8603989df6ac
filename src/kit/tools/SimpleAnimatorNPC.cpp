/*
 * On the first frame the object's own animation controller is looked up, replacing whatever
 * `animator` held, and `originAction` is passed to it once; with no controller the request is
 * dropped without a report.
 */
#include "kit/tools/SimpleAnimatorNPC.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"

namespace Scripts::KestGameKit::Utils {

void SimpleAnimatorNPC::Reflect(engine::FieldVisitor& v) {
  v.Field("originAction", originAction);
  v.Field("animator", animator);
}

void SimpleAnimatorNPC::OnFirstFrame() {
  animator = GetComponent<engine::AnimationController>();
  SetSpecialAction(originAction);
}

void SimpleAnimatorNPC::SetSpecialAction(int id) {
  if (!animator) return;
  animator->SetFloat("Blend", 1.0f);
  animator->SetTrigger("ActionTrigger");
  animator->SetInteger("Action", id);
}

}  // namespace Scripts::KestGameKit::Utils
