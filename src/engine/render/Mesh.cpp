#include "engine/render/Mesh.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/app/Log.h"
#include "engine/core/StaticState.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Builds geometry a quad or a ring at a time.
struct MeshBuilder {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uv;
  std::vector<int> triangles;

  int Add(const Vector3& p, const Vector3& n, const Vector2& t) {
    vertices.push_back(p);
    normals.push_back(n);
    uv.push_back(t);
    return static_cast<int>(vertices.size()) - 1;
  }
  // a, b, c, d clockwise seen from the front.
  void Quad(int a, int b, int c, int d) { triangles.insert(triangles.end(), {a, b, c, a, c, d}); }

  std::shared_ptr<Mesh> Make(std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(std::move(name));
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
  }
};

void AddBoxFace(MeshBuilder& b, const Vector3& normal, const Vector3& right, const Vector3& up) {
  Vector3 centre = normal * 0.5f;
  Vector3 r = right * 0.5f, u = up * 0.5f;
  int a = b.Add(centre - r - u, normal, {0, 0});
  int c = b.Add(centre - r + u, normal, {0, 1});
  int d = b.Add(centre + r + u, normal, {1, 1});
  int e = b.Add(centre + r - u, normal, {1, 0});
  b.Quad(a, c, d, e);
}

std::shared_ptr<Mesh> MakeBox() {
  MeshBuilder b;
  // Each face seen from outside: `right` to the viewer's right, `up` upward.
  AddBoxFace(b, vec3::back, vec3::right, vec3::up);
  AddBoxFace(b, vec3::forward, vec3::left, vec3::up);
  AddBoxFace(b, vec3::right, vec3::forward, vec3::up);
  AddBoxFace(b, vec3::left, vec3::back, vec3::up);
  AddBoxFace(b, vec3::up, vec3::right, vec3::forward);
  AddBoxFace(b, vec3::down, vec3::right, vec3::back);
  return b.Make("Box");
}

std::shared_ptr<Mesh> MakeQuad() {
  MeshBuilder b;
  AddBoxFace(b, vec3::back, vec3::right, vec3::up);
  // The face sits on z = -0.5 in the cube; a quad lies on z = 0.
  for (auto& v : b.vertices) v.z = 0.0f;
  return b.Make("Quad");
}

// A sphere of `radius` whose upper and lower halves stand `stretch` apart along y, joined by
// a tube: a sphere when 0, a capsule otherwise.
std::shared_ptr<Mesh> MakeRounded(std::string name, float radius, float stretch) {
  constexpr int kSegments = 24;
  constexpr int kRings = 16;  // even, so a ring lies on the equator
  // Rows from the top pole down; the equator appears once per half.
  std::vector<std::pair<int, float>> rows;
  float half = stretch * 0.5f;
  for (int ring = 0; ring <= kRings; ++ring) {
    if (ring <= kRings / 2) rows.emplace_back(ring, half);
    if (ring >= kRings / 2 && (ring > kRings / 2 || stretch > 0.0f)) rows.emplace_back(ring, -half);
  }
  MeshBuilder b;
  for (const auto& [ring, shift] : rows) {
    float polar = kPi * static_cast<float>(ring) / kRings;
    float y = std::cos(polar), r = std::sin(polar);
    for (int seg = 0; seg <= kSegments; ++seg) {
      float azimuth = 2.0f * kPi * static_cast<float>(seg) / kSegments;
      Vector3 n(r * std::sin(azimuth), y, r * std::cos(azimuth));
      b.Add(n * radius + Vector3(0, shift, 0), n, {static_cast<float>(seg) / kSegments, 1.0f - polar / kPi});
    }
  }
  auto at = [](int row, int seg) { return row * (kSegments + 1) + seg; };
  // Rows run down and segments run to the viewer's left, so this order is clockwise.
  for (int row = 0; row + 1 < static_cast<int>(rows.size()); ++row)
    for (int seg = 0; seg < kSegments; ++seg)
      b.Quad(at(row, seg), at(row + 1, seg), at(row + 1, seg + 1), at(row, seg + 1));
  return b.Make(std::move(name));
}

using MeshMap = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

// Built-ins are shared by every holder for one runtime and made again after teardown, so an
// edit to one never reaches another test.
MeshMap& BuiltIns() {
  static RuntimeStatic<MeshMap> meshes;
  return meshes.Get();
}

std::shared_ptr<Mesh> MakeBuiltIn(std::string_view name) {
  if (name == "Box") return MakeBox();
  if (name == "Capsule") return MakeRounded("Capsule", 0.5f, 1.0f);
  if (name == "Sphere") return MakeRounded("Sphere", 0.5f, 0.0f);
  if (name == "Quad") return MakeQuad();
  return nullptr;
}

}  // namespace

std::shared_ptr<Mesh> Mesh::BuiltIn(std::string_view name) {
  auto& meshes = BuiltIns();
  if (auto it = meshes.find(name); it != meshes.end()) return it->second;
  auto made = MakeBuiltIn(name);
  if (made) meshes.emplace(std::string(name), made);
  return made;
}

std::shared_ptr<Mesh> Mesh::Box() { return BuiltIn("Box"); }
std::shared_ptr<Mesh> Mesh::Capsule() { return BuiltIn("Capsule"); }
std::shared_ptr<Mesh> Mesh::Sphere() { return BuiltIn("Sphere"); }
std::shared_ptr<Mesh> Mesh::Quad() { return BuiltIn("Quad"); }

void Mesh::SetVertices(std::vector<Vector3> vertices) {
  vertices_ = std::move(vertices);
  if (normals_.size() != vertices_.size()) normals_.clear();
  if (uv_.size() != vertices_.size()) uv_.clear();
  RecalculateBounds();
  ++revision_;
}

std::string Mesh::TriangleProblem(const std::vector<int>& triangles) const {
  if (triangles.size() % 3 != 0) return "the triangle list holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3";
  for (int index : triangles)
    if (index < 0 || index >= VertexCount())
      return "index " + std::to_string(index) + " is not one of the " + std::to_string(VertexCount()) + " vertices";
  return {};
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  if (std::string problem = TriangleProblem(triangles); !problem.empty()) {
    Log::Error("Mesh '" + name_ + "': " + problem);
    return false;
  }
  triangles_ = std::move(triangles);
  ++revision_;
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uv_.clear();
  bounds_ = {};
  ++revision_;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  bounds_ = {vertices_.front(), Vector3(0.0f)};
  for (const auto& v : vertices_) bounds_.Encapsulate(v);
}

void Mesh::RecalculateNormals() {
  std::vector<Vector3> sums(vertices_.size(), Vector3(0.0f));
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    auto a = static_cast<size_t>(triangles_[i]), b = static_cast<size_t>(triangles_[i + 1]),
         c = static_cast<size_t>(triangles_[i + 2]);
    // For clockwise front faces this cross product points out of the front; its length
    // weights bigger faces more.
    Vector3 face = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    sums[a] += face;
    sums[b] += face;
    sums[c] += face;
  }
  for (auto& n : sums) n = SafeNormalize(n);
  normals_ = std::move(sums);
  ++revision_;
}

void Mesh::Reflect(FieldVisitor& v) {
  v.Field("name", name_);
  v.Field("vertices", vertices_);
  v.Field("triangles", triangles_);
  v.Field("normals", normals_);
  v.Field("uv", uv_);
}

void FieldTraits<std::shared_ptr<Mesh>>::FromJson(std::shared_ptr<Mesh>& field, const nlohmann::json& v,
                                                  LoadContext& ctx) {
  field.reset();
  if (v.is_null()) return;
  if (v.is_string()) {
    field = Mesh::BuiltIn(v.get<std::string>());
    if (!field) ctx.Fail("no built-in mesh '" + v.get<std::string>() + "' (Box, Capsule, Sphere, Quad)");
    return;
  }
  if (!v.is_object()) ctx.Fail("expected a built-in mesh name or { \"vertices\": [...], \"triangles\": [...] }");
  auto mesh = std::make_shared<Mesh>();
  ReadFieldsJson(FieldsOf(*mesh), v, ctx);
  if (std::string problem = mesh->TriangleProblem(mesh->Triangles()); !problem.empty()) {
    JsonPathScope scope(ctx, "triangles");
    ctx.Fail(problem);
  }
  if (!mesh->Normals().empty() && mesh->Normals().size() != mesh->Vertices().size()) ctx.Fail("one normal per vertex, or none");
  if (!mesh->UV().empty() && mesh->UV().size() != mesh->Vertices().size()) ctx.Fail("one uv per vertex, or none");
  mesh->RecalculateBounds();
  if (mesh->Normals().empty()) mesh->RecalculateNormals();
  field = std::move(mesh);
}

std::string FieldTraits<std::shared_ptr<Mesh>>::ToText(const std::shared_ptr<Mesh>& field) {
  return field ? field->Name() : "null";
}

}  // namespace engine
