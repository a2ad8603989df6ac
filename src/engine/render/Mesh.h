#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

/// Triangle geometry: vertices, three vertex indices per triangle, per-vertex normals and
/// texture coordinates, and the local box around the vertices. Front faces wind clockwise
/// seen from outside. Shared by `std::shared_ptr`; a mesh holder's `GetMesh()` gives it a copy.
class Mesh {
public:
  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;

  /// Unit cube centred on the origin.
  static std::shared_ptr<Mesh> Box();
  /// Radius 0.5, height 2 along y, centred on the origin.
  static std::shared_ptr<Mesh> Capsule();
  /// Radius 0.5, centred on the origin.
  static std::shared_ptr<Mesh> Sphere();
  /// 1 × 1 in the x-y plane, facing -z (toward a camera that looks along +z).
  static std::shared_ptr<Mesh> Quad();
  /// "Box", "Capsule", "Sphere" or "Quad", shared for the runtime's life; null for other names.
  static std::shared_ptr<Mesh> BuiltIn(std::string_view name);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  const std::vector<Vector3>& Vertices() const { return vertices_; }
  int VertexCount() const { return static_cast<int>(vertices_.size()); }
  /// Also recalculates the bounds. Normals and texture coordinates of another count are dropped.
  void SetVertices(std::vector<Vector3> vertices);
  const std::vector<int>& Triangles() const { return triangles_; }
  /// False (with an error logged, the mesh unchanged) when the count is not a multiple of 3
  /// or an index is not a vertex.
  bool SetTriangles(std::vector<int> triangles);
  const std::vector<Vector3>& Normals() const { return normals_; }
  void SetNormals(std::vector<Vector3> normals) {
    normals_ = std::move(normals);
    ++revision_;
  }
  const std::vector<Vector2>& UV() const { return uv_; }
  void SetUV(std::vector<Vector2> uv) {
    uv_ = std::move(uv);
    ++revision_;
  }
  void Clear();

  /// Grows with every change of the geometry, so a copy on the graphics card knows when it is stale.
  uint64_t Revision() const { return revision_; }

  const engine::Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  /// Per-vertex normals from the faces that use each vertex.
  void RecalculateNormals();

  /// Why the triangles do not fit the vertices, or "" when they do.
  std::string TriangleProblem(const std::vector<int>& triangles) const;

  void Reflect(FieldVisitor& v);

private:
  std::string name_;
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vector3> normals_;
  std::vector<Vector2> uv_;
  engine::Bounds bounds_;
  uint64_t revision_ = 0;
};

/// A mesh in content: a built-in name ("Box") or { "vertices", "triangles", "normals", "uv",
/// "name" } written out in place (normals are worked out when left out).
template <>
struct FieldTraits<std::shared_ptr<Mesh>> : ValueFieldTraits<std::shared_ptr<Mesh>> {
  static void FromJson(std::shared_ptr<Mesh>& field, const nlohmann::json& v, LoadContext& ctx);
  static std::string ToText(const std::shared_ptr<Mesh>& field);
};

}  // namespace engine
