/*
 * Each enabling of the object plays the start state or else fires the trigger, on a controller
 * looked up at first need.
 */
#include "kit/tools/AnimatorTool.h"

#include "engine/anim/AnimationController.h"
#include "engine/core/SceneObject.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Tools {

void AnimatorTool::Reflect(engine::FieldVisitor& v) {
  v.Field("startTrigger", startTrigger);
  v.Field("startState", startState);
  v.Field("animator", animator);
  v.Op("StartActiveQueue", this, &AnimatorTool::StartActiveQueue);
}

void AnimatorTool::OnEnable() { StartActiveQueue(); }

engine::AnimationController* AnimatorTool::MyAnim() {
  // A controller already set in the field is used as it is; a failed search is not remembered, so
  // the next call searches again.
  if (!animator) animator = GetComponentInChildren<engine::AnimationController>();
  return animator.Get();
}

void AnimatorTool::StartActiveQueue() {
  if (!startState.empty()) {
    LoggerSTD::MyLogger::Log("Play State " + startState);
    if (auto* anim = MyAnim()) anim->Play(startState);
  } else if (!startTrigger.empty()) {
    if (auto* anim = MyAnim()) anim->SetTrigger(startTrigger);
  }
}

}  // namespace Scripts::KestGameKit::Tools
