#pragma once

#include "engine/content/TemplateRef.h"
#include "engine/core/Reflect.h"
#include "engine/core/SceneObject.h"
#include "kit/data/PanelName.h"

namespace Scripts::KestGameKit::Data {

/// Which template a panel is made from and whether it opens over the page below.
struct PanelDataRow {
  PanelName name = PanelName::MainMenu;
  /// A popup leaves the page below it visible and usable.
  bool isPopup = false;
  /// The panel's template; its root carries the panel component and an opacity group.
  /// Loaded when the panel is first built, so a start reads only the pages it shows.
  engine::TemplateRef prefeb;

  void Reflect(engine::FieldVisitor& v);
};

}  // namespace Scripts::KestGameKit::Data
