#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticState.h"
#include "kit/OrderedMap.h"
#include "kit/data/PanelName.h"

namespace Scripts::KestGameKit::Manager {

/// The stack of panels on screen, the current page on top, and every panel loaded so far by
/// name. Pushing a page that is not a popup makes the page below transparent and
/// non-interactive; popping shows the page that becomes the top again. The stack only
/// refers to panels: the game manager makes them, and popping merely deactivates them.
class PanelManager {
public:
  static PanelManager* Instance();

  /// Registers a newly made panel under `name` and puts it on top, leaving its active state
  /// as it is. False, changing nothing, when `panel` is null.
  bool LoadPanel(Data::PanelName name, const engine::Ref<engine::SceneObject>& panel, bool isPopup);
  /// Puts a panel loaded before on top again and activates it; it is pushed even when it is
  /// on the stack already.
  void PopupPanel(Data::PanelName name, bool isPopup);
  /// Removes the top panel, deactivates it and shows the one below.
  void PopoutPanel();
  /// The top of the stack; null when the stack is empty.
  engine::SceneObject* CurrentPanel() const;

  /// The stack, bottom first.
  const std::vector<engine::Ref<engine::SceneObject>>& Panels() const { return panels; }
  const kit::OrderedMap<Data::PanelName, engine::Ref<engine::SceneObject>>& PanelDict() const { return panelDict; }

private:
  PanelManager() = default;

  void HideCurrentPage(bool isPopup);
  void ShowCurrentPage();
  void Push(const engine::Ref<engine::SceneObject>& panel);
  /// Names the panel now on top.
  void LogPush() const;

  static engine::RuntimeStatic<std::unique_ptr<PanelManager>> _instance;

  std::vector<engine::Ref<engine::SceneObject>> panels;
  kit::OrderedMap<Data::PanelName, engine::Ref<engine::SceneObject>> panelDict;
};

}  // namespace Scripts::KestGameKit::Manager
