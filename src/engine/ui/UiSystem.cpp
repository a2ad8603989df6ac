/*
 * Turns a pointer sample into one event record by raycast, then runs hover, press and release on
 * it in that order. The raycast searches the canvases from the top of the draw order down, and the
 * hit object's ancestors are then searched for behaviours that want the event. The pressed object
 * and the hovered chain are carried between frames as handles, because handlers may destroy
 * objects at any point.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

using PointerHook = void (Behaviour::*)(const PointerEventData&);

bool TakesPointerEvents(const Behaviour& b) { return b.IsActiveAndEnabled() && b.WantsPointerEvents(); }

bool HasPointerHandler(const SceneObject& object) {
  for (Behaviour* b : object.GetComponents<Behaviour>())
    if (TakesPointerEvents(*b)) return true;
  return false;
}

// Handlers may add, remove or destroy components; walk handles taken beforehand.
void Deliver(SceneObject& target, PointerHook hook, const PointerEventData& event) {
  std::vector<Ref<Behaviour>> behaviours;
  for (Behaviour* b : target.GetComponents<Behaviour>()) behaviours.emplace_back(b);
  // Checked again just before the call, so a behaviour that an earlier handler destroyed or
  // disabled gets nothing.
  for (auto& r : behaviours)
    if (Behaviour* b = r.Get(); b && TakesPointerEvents(*b)) (b->*hook)(event);
}

// Innermost first, leaving out objects with no willing behaviour; hover compares two such chains.
std::vector<Ref<SceneObject>> TargetChain(SceneObject* hit) {
  std::vector<Ref<SceneObject>> chain;
  for (SceneObject* o = hit; o; o = o->Parent())
    if (HasPointerHandler(*o)) chain.emplace_back(o);
  return chain;
}

bool Holds(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// Sibling indices from the root down. Compared lexicographically they give hierarchy order: {0}
// comes before {0, 1}, which comes before {1}.
std::vector<int> HierarchyPath(const SceneObject& object) {
  std::vector<int> path;
  for (const SceneObject* o = &object; o; o = o->Parent()) path.push_back(o->SiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}

bool HiddenCanvasAt(const SceneObject& object) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  return canvas && !canvas->Enabled();
}

// Searches in the exact reverse of the order in `CollectDrawn`: children before the object's own
// graphics, last before first. The two must change together, or the pointer would hit something
// other than what is drawn on top.
Graphic* TopmostIn(const SceneObject& object, const Vector2& point) {
  if (!object.ActiveInHierarchy() || HiddenCanvasAt(object)) return nullptr;
  const auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = TopmostIn(**it, point)) return g;
  auto graphics = object.GetComponents<Graphic>();
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it)
    if ((*it)->TakesPointerAt(point)) return *it;
  return nullptr;
}

void CollectDrawn(const SceneObject& object, std::vector<Graphic*>& out) {
  if (!object.ActiveInHierarchy() || HiddenCanvasAt(object)) return;
  for (Graphic* g : object.GetComponents<Graphic>())
    if (g->IsActiveAndEnabled()) out.push_back(g);
  for (const auto& child : object.Children()) CollectDrawn(*child, out);
}

}  // namespace

// Starting from the current position keeps the first frame from seeing a jump as movement.
UiSystem::UiSystem(Runtime&) : lastPosition_(Input::PointerPosition()) {}

void UiSystem::AddCanvas(Canvas& canvas) {
  Ref<Canvas> ref(canvas);
  if (!std::count(canvases_.begin(), canvases_.end(), ref)) canvases_.push_back(ref);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  // Also sweeps out handles whose canvas is already gone.
  std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.Get() == &canvas; });
}

void UiSystem::BeforeTeardown() {
  // Press and hover are forgotten without sending any up or exit events.
  pressed_.Reset();
  entered_.clear();
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (const auto& r : canvases_)
    if (Canvas* c = r.Get(); c && c->IsActiveAndEnabled() && c->IsRootCanvas())
      keyed.emplace_back(HierarchyPath(c->GameObject()), c);
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.second->SortOrder() != b.second->SortOrder()) return a.second->SortOrder() < b.second->SortOrder();
    return a.first < b.first;
  });
  std::vector<Canvas*> out;
  for (auto& [path, canvas] : keyed) out.push_back(canvas);
  return out;
}

std::vector<Graphic*> UiSystem::GraphicsInDrawOrder() const {
  std::vector<Graphic*> out;
  for (Canvas* c : CanvasesInDrawOrder()) CollectDrawn(c->GameObject(), out);
  return out;
}

Graphic* UiSystem::Raycast(const Vector2& screenPoint) const {
  auto canvases = CanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (Graphic* g = TopmostIn((*it)->GameObject(), screenPoint)) return g;
  return nullptr;
}

SceneObject* UiSystem::EventTargetFor(SceneObject* hit) {
  for (SceneObject* o = hit; o; o = o->Parent())
    if (HasPointerHandler(*o)) return o;
  return nullptr;
}

void UiSystem::PointerPhase() {
  const Vector2 position = Input::PointerPosition();
  const bool pressed = Input::PointerPressedThisFrame();
  const bool released = Input::PointerReleasedThisFrame();
  // A still pointer costs nothing.
  if (!pressed && !released && position == lastPosition_) return;
  // Set before the event is built, which copies it.
  if (pressed) pressPosition_ = position;
  PointerEventData event = EventAt(position);
  // Updated only after the event is built, because the delta is taken from the old value: from
  // (10, 10) to (13, 10) it is (3, 0).
  lastPosition_ = position;

  // Hover goes first, so an object is entered before it gets the down.
  UpdateHover(event.hitObject.Get(), event);
  // Hover handlers may have destroyed the element; the handle then answers null.
  if (pressed) Press(event.hitObject.Get(), event);
  // A press and release in the same frame both run, down before up, and can still click.
  if (released) Release(event.hitObject.Get(), event);
}

PointerEventData UiSystem::EventAt(const Vector2& position) const {
  PointerEventData event;
  event.position = position;
  event.pressPosition = pressPosition_;
  event.delta = position - lastPosition_;
  event.held = Input::PointerHeld();
  event.pressedObject = pressed_;
  Graphic* graphic = Raycast(position);
  event.hitObject.Reset(graphic ? &graphic->GameObject() : nullptr);
  return event;
}

void UiSystem::UpdateHover(SceneObject* hit, const PointerEventData& event) {
  std::vector<Ref<SceneObject>> chain = TargetChain(hit);
  std::vector<Ref<SceneObject>> previous = std::move(entered_);
  // Stored before any handler runs; the loops below walk the local lists, so a handler that leads
  // to `entered_` being cleared cannot upset them. Exits are sent before enters.
  entered_ = chain;
  for (const auto& r : previous)
    if (SceneObject* o = r.Get(); o && !Holds(chain, r)) Deliver(*o, &Behaviour::OnPointerExit, event);
  for (const auto& r : chain)
    if (SceneObject* o = r.Get(); o && !Holds(previous, r)) Deliver(*o, &Behaviour::OnPointerEnter, event);
}

void UiSystem::Press(SceneObject* hit, PointerEventData& event) {
  // A press that finds no target clears the handle, so the matching release sends no up and clicks
  // nothing.
  pressed_.Reset(EventTargetFor(hit));
  event.pressedObject = pressed_;
  if (SceneObject* target = pressed_.Get()) Deliver(*target, &Behaviour::OnPointerDown, event);
}

void UiSystem::Release(SceneObject* hit, PointerEventData& event) {
  Ref<SceneObject> pressedObject = pressed_;
  // Cleared before the handlers run, so `PressedObject` already answers null during the up and the
  // clicks.
  pressed_.Reset();
  event.pressedObject = pressedObject;
  if (SceneObject* target = pressedObject.Get()) Deliver(*target, &Behaviour::OnPointerUp, event);
  // Asked again because the up handler may have destroyed the object.
  SceneObject* target = pressedObject.Get();
  // Targets are compared, not hits: a press on a button's background and a release on its label
  // still click when both lead to the button's object.
  if (!target || EventTargetFor(hit) != target) return;
  // A click may destroy the other buttons, or the object itself, so handles are walked here too.
  std::vector<Ref<Button>> buttons;
  for (Button* b : target->GetComponents<Button>()) buttons.emplace_back(b);
  for (auto& r : buttons)
    if (Button* b = r.Get()) b->Click();
}

}  // namespace engine
