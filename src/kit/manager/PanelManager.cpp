/*
 * Keeps a stack of pages and adjusts the page underneath whenever the top changes. Loading or
 * reopening a panel first hides the current top, unless the new one is a popup, and then pushes.
 * Popping deactivates the top and restores the page it uncovers. A covered page is changed only
 * through its OpacityGroup and stays active.
 */
#include "kit/manager/PanelManager.h"

#include <string>

#include "engine/core/Enum.h"
#include "engine/ui/OpacityGroup.h"
#include "kit/logging/MyLogger.h"

namespace Scripts::KestGameKit::Manager {

using Data::PanelName;
using LoggerSTD::MyLogger;

engine::RuntimeStatic<std::unique_ptr<PanelManager>> PanelManager::_instance;

namespace {

std::string NameOf(const engine::Ref<engine::SceneObject>& panel) { return panel ? panel->Name() : "null"; }

// A null panel, or one without an OpacityGroup, is left as it is, so such a page stays visible
// when covered.
void SetPage(engine::SceneObject* panel, float alpha, bool interactable) {
  auto* group = panel ? panel->GetComponent<engine::OpacityGroup>() : nullptr;
  if (!group) return;
  group->SetAlpha(alpha);
  group->SetInteractable(interactable);
}

}  // namespace

PanelManager* PanelManager::Instance() {
  if (!_instance.Get()) _instance = std::unique_ptr<PanelManager>(new PanelManager());
  return _instance.Get().get();
}

bool PanelManager::LoadPanel(PanelName name, const engine::Ref<engine::SceneObject>& panel, bool isPopup) {
  if (!panel) return false;
  // A second panel under a name already loaded is a caller's mistake; the newer one is the
  // one shown again later, so it takes the name.
  if (const auto* loaded = panelDict.Find(name); loaded && *loaded && *loaded != panel)
    MyLogger::LogError("QX==>Panel " + engine::EnumToText(name) + " was loaded before as " + NameOf(*loaded));
  // Hiding has to come before the push, because it acts on whatever is on top: the other way round
  // the new panel would be hidden.
  HideCurrentPage(isPopup);
  panelDict.Set(name, panel);
  Push(panel);
  return true;
}

void PanelManager::PopupPanel(PanelName name, bool isPopup) {
  const engine::Ref<engine::SceneObject>* loaded = panelDict.Find(name);
  if (!loaded || !*loaded) {
    MyLogger::LogError("QX==>Panel " + engine::EnumToText(name) + " is not loaded");
    return;
  }
  // A copy, because `loaded` points into panelDict and code run by the activation below may change
  // that table.
  engine::Ref<engine::SceneObject> panel = *loaded;
  HideCurrentPage(isPopup);
  panels.push_back(panel);
  // The page's own activation lines come first: the push line reports a page that is up.
  panel->SetActive(true);
  LogPush();
}

void PanelManager::PopoutPanel() {
  if (panels.empty()) {
    MyLogger::Log("QX==>Panel Stack Empty");
    return;
  }
  engine::Ref<engine::SceneObject> top = panels.back();
  MyLogger::Log("QX==>Panel Stack Popout " + NameOf(top));
  // The entry goes before the deactivation, so code run by it already sees the page below as
  // current.
  panels.pop_back();
  if (top) top->SetActive(false);
  ShowCurrentPage();
}

engine::SceneObject* PanelManager::CurrentPanel() const { return panels.empty() ? nullptr : panels.back().Get(); }

void PanelManager::HideCurrentPage(bool isPopup) {
  if (isPopup || panels.empty()) return;
  SetPage(panels.back().Get(), 0.0f, false);
}

// Runs after a popup closes too, so the uncovered page ends at alpha 1 and interactable whatever
// it had before.
void PanelManager::ShowCurrentPage() {
  if (panels.empty()) return;
  SetPage(panels.back().Get(), 1.0f, true);
}

void PanelManager::Push(const engine::Ref<engine::SceneObject>& panel) {
  panels.push_back(panel);
  LogPush();
}

// Call only with a panel on the stack: back() on an empty vector is undefined.
void PanelManager::LogPush() const { MyLogger::Log("QX==>Panel Stack Push " + NameOf(panels.back())); }

}  // namespace Scripts::KestGameKit::Manager
