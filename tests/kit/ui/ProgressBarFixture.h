#pragma once
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "kit/ui/PointTrigger.h"

namespace bartest {

using Scripts::KestGameKit::UI::PointTrigger;

/// What a point shows: its inactive image, its active image, or its highlight.
enum class Look { Off, On, Special };

/// A runtime with a fill image, a point root holding the two editor points, a point template
/// (each point with "On", "Off" and "Special" images) and a journal of the points' events.
class ProgressBarFixture : public testing::Test {
protected:
  ProgressBarFixture() {
    engine::Application::SetDevelopmentBuild(true);
    fill.SetType(engine::ImageType::Filled);
    templates.SetActive(false);
    BuildPoint(pointTemplate);
    for (int i = 0; i < 2; ++i) editorPoints.push_back(&Watch(engine::Instantiate(pointTemplate, &pointRoot)));
  }

  static Look LookOf(const PointTrigger& point) {
    auto shown = [&](const char* name) { return point.GameObject().Find(name)->ActiveSelf(); };
    if (shown("Special")) return Look::Special;
    return shown("On") ? Look::On : Look::Off;
  }

  /// Records the point's events from now on.
  PointTrigger& Watch(engine::SceneObject& object) {
    auto* point = object.GetComponent<PointTrigger>();
    point->OnPointChanged.listeners.Subscribe([this, point](bool value) { events.emplace_back(point, value); });
    return *point;
  }

  void BuildPoint(engine::SceneObject& root) {
    auto& point = root.AddComponent<PointTrigger>();
    point.activeImg.emplace_back(&rt.CreateObject("On", &root));
    point.disactiveImg.emplace_back(&rt.CreateObject("Off", &root));
    point.specialImg.emplace_back(&rt.CreateObject("Special", &root));
  }

  engine::Runtime rt;
  engine::SceneObject& barObject = rt.CreateObject("Bar");
  engine::Image& fill = rt.CreateObject("Fill", &barObject).AddComponent<engine::Image>();
  engine::SceneObject& pointRoot = rt.CreateObject("Points", &barObject);
  // Kept inactive, so the template point itself never runs.
  engine::SceneObject& templates = rt.CreateObject("Templates");
  engine::SceneObject& pointTemplate = rt.CreateObject("Point", &templates);
  std::vector<PointTrigger*> editorPoints;
  std::vector<std::pair<PointTrigger*, bool>> events;
};

}  // namespace bartest
