#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/TextLabel.h"

namespace Scripts::KestGameKit::Tools {

class HealthObject;

/// A segmented health bar bound to a health object: a row of blocks, each a tenth of the
/// maximum health, that empty from the end as health drops, with the health number. Healing
/// is not shown. After the object's death it stops following damage and fades out.
class BlockHPBar final : public engine::Behaviour {
  ENGINE_COMPONENT(BlockHPBar)

public:
  /// The blocks, first to last; block i stands for the i-th tenth of the health.
  std::vector<engine::Ref<engine::Image>> blockList;
  engine::Ref<engine::TextLabel> text;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  /// Shows the full bar for `obj` and follows its damage until it dies. Bind once per object.
  void BindInit(HealthObject& obj);
  /// Shows `obj`'s health and empties the blocks past the last tenth that still holds health.
  void UpdateUI(HealthObject& obj, int damage);
  /// Activates the bar and fades it in over half a second.
  void ShowBlockHPBar();
  /// Fades the bar out over half a second, then deactivates it.
  void HideBlockHPBar();

private:
  void ReportBoundDead(HealthObject& obj);
  void Fade(float alpha, bool hideWhenDone);

  engine::Ref<engine::OpacityGroup> canvasGrp;
  // The fade under way, ended by the next one so a late fade-out cannot hide a bar shown since.
  engine::Tween fade;
};

}  // namespace Scripts::KestGameKit::Tools
