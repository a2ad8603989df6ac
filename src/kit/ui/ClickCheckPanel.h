#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "kit/data/PanelName.h"
#include "kit/ui/BasePanel.h"

namespace Scripts::KestGameKit::UI::Panel {

/// The touch panel of the block-rolling puzzle. It covers the play area, casts a ray from the
/// puzzle's camera through every press on it and owns the undo button. The puzzle raises and
/// lowers `isCanHitRay` around each roll; a press whose ray meets a block while the flag is
/// up asks the block manager to roll that block.
class ClickCheckPanel final : public BasePanel<ClickCheckPanel> {
  ENGINE_COMPONENT(ClickCheckPanel)

public:
  using ClickCheckPanelDelegate = std::function<void(const engine::PointerEventData&)>;

  static constexpr Data::PanelName panelName = Data::PanelName::ClickedCheck;

  /// For puzzle components that want the raw press; the panel itself does not raise it.
  engine::Event<const engine::PointerEventData&> OnClickCheckPanel;
  /// True from a press on the panel until the primary pointer button is released.
  bool isPress = false;
  /// The puzzle's camera, given by SetSceneParameter before the first touch.
  engine::Ref<engine::Camera> cur_camera;
  engine::Ref<engine::Button> withDrawBtn;
  /// Whether a press may start a roll: down while a block rolls and once the puzzle is solved.
  bool isCanHitRay = false;

  void Reflect(engine::FieldVisitor& v) override;
  void InitData() override;
  void SetSceneParameter(engine::Camera* camera);
  /// Shows or hides the undo button's object.
  void SetUndoButtonEnableValue(bool value);
  /// Same signature as SetUndoButtonEnableValue, for bindings that must leave the button alone.
  void SetUndoButtonEnableValueFake(bool value);
  void OnBtn__Clicked();
  /// The ray of a press at screen pixel (x, y); z is ignored.
  void RaycastHitCarsite(const engine::Vector3& mousePos);

  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& event) override;

protected:
  /// Replaces the base step: this panel tracks the pointer instead of running panel timers.
  void OnPanelTimerTick() override;
};

}  // namespace Scripts::KestGameKit::UI::Panel
