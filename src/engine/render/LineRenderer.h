#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

/// Draws a polyline through its points, in world space or in its object's local space, with
/// a width and a colour that go from the start values to the end values along the line.
class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer)

public:
  void Reflect(FieldVisitor& v) override;

  int PositionCount() const { return static_cast<int>(positions_.size()); }
  /// Keeps the first points; new ones are at the origin. Negative counts read as 0.
  void SetPositionCount(int count);
  /// The point `index`, or the origin when there is none.
  Vector3 GetPosition(int index) const;
  /// Ignored, with an error logged, when `index` is not a point of the line.
  void SetPosition(int index, const Vector3& position);
  const std::vector<Vector3>& Positions() const { return positions_; }
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }

  /// True: the points are world positions; false: positions in the object's local space.
  bool UseWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  /// Joins the last point back to the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Dotted: only every other segment is drawn, so a line of many short segments reads as
  /// a row of dots (a path to be, rather than a thing).
  bool Dotted() const { return dotted_; }
  void SetDotted(bool dotted) { dotted_ = dotted; }
  float StartWidth() const { return startWidth_; }
  void SetStartWidth(float width) { startWidth_ = width; }
  float EndWidth() const { return endWidth_; }
  void SetEndWidth(float width) { endWidth_ = width; }
  const engine::Color& StartColor() const { return startColor_; }
  void SetStartColor(const engine::Color& color) { startColor_ = color; }
  const engine::Color& EndColor() const { return endColor_; }
  void SetEndColor(const engine::Color& color) { endColor_ = color; }
  /// A point of the line in world space, whichever space the points are kept in.
  Vector3 WorldPosition(int index) const;

  /// The box around the points, widened by half the widest width.
  engine::Bounds GetBounds() const override;

private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  bool dotted_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  engine::Color startColor_ = engine::Color::White();
  engine::Color endColor_ = engine::Color::White();
};

}  // namespace engine
