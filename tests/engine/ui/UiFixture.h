#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

/// Takes pointer events and writes "<object>:<hook>" into a journal, keeping the last record.
class PointerLog : public engine::Behaviour {
  ENGINE_COMPONENT(PointerLog)

public:
  explicit PointerLog(std::vector<std::string>* j = nullptr) : journal(j) {}
  std::vector<std::string>* journal;
  engine::PointerEventData last;

  bool WantsPointerEvents() const override { return true; }
  void OnPointerDown(const engine::PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const engine::PointerEventData& e) override { Note("up", e); }
  void OnPointerEnter(const engine::PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const engine::PointerEventData& e) override { Note("exit", e); }

private:
  void Note(const std::string& hook, const engine::PointerEventData& e) {
    last = e;
    if (journal) journal->push_back(Name() + ":" + hook);
  }
};

/// A runtime with one root canvas over the whole screen, and helpers that build elements at
/// screen rectangles and drive the pointer one frame at a time.
class UiFixture : public testing::Test {
protected:
  UiFixture() : canvas(rt.CreateObject("Canvas")) {
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
  }

  /// An object with a RectTransform placed at `rect` (screen pixels) under `parent`.
  engine::SceneObject& Element(const std::string& name, const engine::Rect& rect, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = rt.CreateObject(name, parent ? parent : &canvas);
    o.AddComponent<engine::RectTransform>().PlaceAt(rect);
    return o;
  }
  /// As Element, with an image that takes the pointer and a handler that logs.
  engine::SceneObject& Target(const std::string& name, const engine::Rect& rect, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = Element(name, rect, parent);
    o.AddComponent<engine::Image>();
    o.AddComponent<PointerLog>(&journal);
    return o;
  }

  void Press(float x, float y) {
    engine::Input::InjectPress({x, y});
    rt.Step();
  }
  void Release(float x, float y) {
    engine::Input::InjectRelease({x, y});
    rt.Step();
  }
  void Move(float x, float y) {
    engine::Input::InjectMove({x, y});
    rt.Step();
  }
  void Tap(float x, float y) {
    Press(x, y);
    Release(x, y);
  }
  /// The journal since the last call.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;  // outlives the runtime, whose teardown still reports
  engine::Runtime rt;
  engine::SceneObject& canvas;
};

}  // namespace uitest
