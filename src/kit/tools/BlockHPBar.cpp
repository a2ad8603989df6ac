#include "kit/tools/BlockHPBar.h"

#include <fmt/format.h>

#include "engine/tween/ComponentTweens.h"
#include "kit/logging/MyLogger.h"
#include "kit/tools/HealthObject.h"

namespace Scripts::KestGameKit::Tools {
namespace {

constexpr float kFadeSeconds = 0.5f;

// How many tenths of the maximum still hold health: the ceiling of hp / maxHp / 0.1, counted
// in whole numbers so that exact tenths (30 of 100) do not round up into the next block.
int TenthsHoldingHealth(int hp, int maxHp) {
  if (maxHp <= 0 || hp <= 0) return 0;
  const long long tenths = 10LL * hp;
  return static_cast<int>((tenths + maxHp - 1) / maxHp);
}

}  // namespace

void BlockHPBar::Reflect(engine::FieldVisitor& v) {
  v.Field("blockList", blockList);
  v.Field("text", text);
  v.Field("canvasGrp", canvasGrp);
  v.Op("ShowBlockHPBar", this, &BlockHPBar::ShowBlockHPBar);
  v.Op("HideBlockHPBar", this, &BlockHPBar::HideBlockHPBar);
}

void BlockHPBar::OnCreate() { canvasGrp = GetComponent<engine::OpacityGroup>(); }

void BlockHPBar::BindInit(HealthObject& obj) {
  if (text) text->SetText(std::to_string(obj.maxHp));
  for (const auto& block : blockList)
    if (block) block->SetFillAmount(1.0f);
  obj.OnTakeDamage.Subscribe(this, &BlockHPBar::UpdateUI);
  obj.OnDead.Subscribe(this, &BlockHPBar::ReportBoundDead);
  ShowBlockHPBar();
}

void BlockHPBar::UpdateUI(HealthObject& obj, int /*damage*/) {
  if (text) text->SetText(std::to_string(obj.hp));
  const int last = TenthsHoldingHealth(obj.hp, obj.maxHp);
  LoggerSTD::MyLogger::Log(fmt::format("UpdateUI====>Last:{0}", last));
  // Only whole tenths are shown: the block at the boundary stays full until its tenth is gone.
  for (size_t i = static_cast<size_t>(last); i < blockList.size(); ++i)
    if (blockList[i]) blockList[i]->SetFillAmount(0.0f);
}

// The death subscription stays; only the damage one ends.
void BlockHPBar::ReportBoundDead(HealthObject& obj) {
  obj.OnTakeDamage.Unsubscribe(this, &BlockHPBar::UpdateUI);
  HideBlockHPBar();
}

void BlockHPBar::ShowBlockHPBar() {
  GameObject().SetActive(true);
  if (canvasGrp) canvasGrp->SetAlpha(0.0f);
  Fade(1.0f, false);
}

void BlockHPBar::HideBlockHPBar() { Fade(0.0f, true); }

void BlockHPBar::Fade(float alpha, bool hideWhenDone) {
  fade.Kill();
  if (!canvasGrp) {
    // Without an opacity group there is nothing to fade: the change is at once.
    if (hideWhenDone) GameObject().SetActive(false);
    return;
  }
  fade = engine::tween::FadeTo(*canvasGrp, alpha, kFadeSeconds);
  if (hideWhenDone) {
    // The fade runs on the opacity group, which may outlive this bar: the ending holds on to
    // the object and the group only.
    engine::Ref<engine::SceneObject> object(&GameObject());
    engine::Ref<engine::OpacityGroup> group = canvasGrp;
    fade.OnComplete([object, group] {
      if (object) object->SetActive(false);
      if (group) group->SetAlpha(0.0f);
    });
  }
}

}  // namespace Scripts::KestGameKit::Tools
