/*
 * Turns one health fraction into two image fills: the main one is set directly, while a tween
 * moves the second towards the same value. The position is copied from the target each frame while
 * tracking is on. Unset references are skipped, so a bar may lack any of its parts.
 */
#include "kit/ui/LifeBar.h"

#include "engine/tween/ComponentTweens.h"

void LifeBar::Reflect(engine::FieldVisitor& v) {
  v.Field("img_LifeBar", img_LifeBar);
  v.Field("img_BuffBar", img_BuffBar);
  v.Field("lifeBarRoot", lifeBarRoot);
  v.Field("trackTarget", trackTarget);
  v.Field("buffTime", buffTime);
  v.Field("isTrack", isTrack);
  v.Field("cgp", cgp);
  v.Field("offset", offset);
  v.Field("hp", hp);
  v.Op("SetLifeBar", this, &LifeBar::SetLifeBar);
  v.Op("ShowLifeBar", this, &LifeBar::ShowLifeBar);
  v.Op("HideLifeBar", this, &LifeBar::HideLifeBar);
  v.Op("Fadeout", this, &LifeBar::Fadeout);
  v.Op("Test", this, &LifeBar::Test);
}

engine::Transform& LifeBar::MTrans() {
  if (!mtrans) mtrans = engine::Ref<engine::Transform>(&GetTransform());
  return *mtrans;
}

void LifeBar::OnUpdate() {
  if (isTrack) FollowTarget();
}

void LifeBar::FollowTarget() {
  if (trackTarget) MTrans().SetPosition(trackTarget->Position() + offset);
}

void LifeBar::InitLifeBar() {
  if (img_LifeBar) img_LifeBar->SetFillAmount(1.0f);
  if (img_BuffBar) img_BuffBar->SetFillAmount(1.0f);
  // Runs whatever `isTrack` says, so a bar that does not track still starts over its target.
  FollowTarget();
}

void LifeBar::SetLifeBar(float lifeValue) {
  if (img_LifeBar) img_LifeBar->SetFillAmount(lifeValue);
  // A new value can arrive within `buffTime` of the last; without this, two tweens would drive the
  // same fill towards different values.
  tween_buff.Kill();
  if (img_BuffBar)
    tween_buff = engine::tween::FillAmountTo(*img_BuffBar, lifeValue, buffTime).SetEase(engine::Ease::Linear);
}

void LifeBar::ShowLifeBar() {
  if (lifeBarRoot) lifeBarRoot->SetActive(true);
}

void LifeBar::HideLifeBar() {
  if (lifeBarRoot) lifeBarRoot->SetActive(false);
}

void LifeBar::Fadeout(float duration) {
  if (cgp) engine::tween::FadeTo(*cgp, 0.0f, duration);
}

void LifeBar::Test() {
  hp -= 0.2f;
  SetLifeBar(hp);
}
