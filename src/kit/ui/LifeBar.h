#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

/// The health bar that floats above a fighter: the main fill drops at once, a trailing
/// "buff" fill catches up over `buffTime`, the bar follows its target every frame and fades
/// out when the fighter dies.
class LifeBar final : public engine::Behaviour {
  ENGINE_COMPONENT(LifeBar)

public:
  engine::Ref<engine::Image> img_LifeBar;
  engine::Ref<engine::Image> img_BuffBar;
  engine::Ref<engine::SceneObject> lifeBarRoot;
  engine::Ref<engine::Transform> trackTarget;
  float buffTime = 0.5f;
  bool isTrack = true;
  engine::Ref<engine::OpacityGroup> cgp;
  /// World offset from the target.
  engine::Vector3 offset{0.0f, 2.0f, 0.0f};
  /// Only the editor test hook reads it.
  float hp = 1.0f;

  void Reflect(engine::FieldVisitor& v) override;
  void OnFirstFrame() override { InitLifeBar(); }
  void OnUpdate() override;

  engine::Transform& MTrans();

  /// Both fills full, the bar placed over its target.
  void InitLifeBar();
  /// `lifeValue` is the health fraction 0..1.
  void SetLifeBar(float lifeValue);
  void ShowLifeBar();
  void HideLifeBar();
  void Fadeout(float duration);
  /// Takes a fifth of the bar off, for trying the bar out in the editor.
  void Test();

private:
  void FollowTarget();

  engine::Tween tween_buff;
  engine::Ref<engine::Transform> mtrans;
};
