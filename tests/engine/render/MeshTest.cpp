/*
 * Checks meshes: the built-in shapes, the rules for triangle lists, copying before an edit, and
 * loading from content. Built-in meshes are shared between all who ask, so an edit has to go
 * through a MeshFilter, which makes its own copy first. Refused triangles leave the mesh unchanged
 * and write the reason to the log, where the tests look for it.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "RenderContent.h"

using namespace engine;
using rendertest::RenderContent;

TEST(Mesh, BuiltInsHaveTheirSizeConsistentNormalsAndValidTriangles) {
  Runtime rt;
  const std::pair<const char*, Vector3> cases[] = {
      {"Box", {0.5f, 0.5f, 0.5f}}, {"Sphere", {0.5f, 0.5f, 0.5f}}, {"Capsule", {0.5f, 1.0f, 0.5f}}, {"Quad", {0.5f, 0.5f, 0.0f}}};
  // Extents are half sizes, so the capsule is 2 high and 1 wide, and the quad has no depth.
  for (const auto& [name, extents] : cases) {
    auto mesh = Mesh::BuiltIn(name);
    ASSERT_NE(mesh, nullptr) << name;
    EXPECT_EQ(mesh, Mesh::BuiltIn(name)) << name << " is shared";
    EXPECT_NEAR(glm::length(mesh->GetBounds().center), 0.0f, 1e-5f) << name;
    EXPECT_NEAR(glm::length(mesh->GetBounds().extents - extents), 0.0f, 1e-5f) << name;
    EXPECT_EQ(mesh->TriangleProblem(mesh->Triangles()), "") << name;
    // This has to stop the test on failure, because the loop below uses one index for both lists.
    ASSERT_EQ(mesh->Normals().size(), mesh->Vertices().size()) << name;

    // Normals worked out from the winding must agree with the built ones: a face wound the
    // wrong way points its worked-out normal inward. A pole's last copy touches only
    // zero-area triangles and gets no normal to compare.
    Mesh rebuilt = *mesh;
    // Worked out on a copy, since the built-in mesh is the one others receive.
    rebuilt.RecalculateNormals();
    for (size_t i = 0; i < mesh->Normals().size(); ++i) {
      if (rebuilt.Normals()[i] == vec3::zero) continue;
      // For unit normals 0.7 is an angle of about 45°, which leaves room for the difference
      // between flat faces and a curved surface.
      ASSERT_GT(glm::dot(rebuilt.Normals()[i], mesh->Normals()[i]), 0.7f) << name << " vertex " << i;
    }
  }
  EXPECT_EQ(Mesh::BuiltIn("Torus"), nullptr);
}

TEST(Mesh, TrianglesMustNameVertices) {
  Mesh mesh;
  mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
  // Three vertices allow indices 0 to 2. The list after this one fails because its length is not a
  // multiple of three.
  EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
  EXPECT_FALSE(mesh.SetTriangles({0, 1}));
  EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 1, 2})) << "a refused list leaves the mesh as it was";
  EXPECT_TRUE(Log::Contains("index 3 is not one of the 3 vertices"));
  EXPECT_EQ(mesh.GetBounds().Max(), Vector3(1, 1, 0));
}

TEST(Mesh, FilterCopiesASharedMeshBeforeItIsEdited) {
  Runtime rt;
  auto& filter = rt.CreateObject("Block").AddComponent<MeshFilter>();
  filter.SetSharedMesh(Mesh::Box());
  // GetMesh replaces the shared box with the filter's own copy, and later calls return that same
  // copy.
  auto own = filter.GetMesh();
  own->SetVertices({{0, 0, 0}, {4, 4, 4}});
  EXPECT_EQ(filter.GetMesh(), own);
  EXPECT_EQ(Mesh::Box()->GetBounds().extents, Vector3(0.5f)) << "the built-in box is untouched";
}

TEST_F(RenderContent, MeshesLoadByBuiltInNameOrWrittenOut) {
  SceneObject& block = Spawn("templates/Block");
  EXPECT_EQ(block.GetComponent<MeshFilter>()->SharedMesh(), Mesh::Box());
  auto shard = block.Find("Shard")->GetComponent<MeshFilter>()->SharedMesh();
  ASSERT_NE(shard, nullptr);
  EXPECT_EQ(shard->GetBounds().Max(), Vector3(1, 2, 0));
  ASSERT_EQ(shard->Normals().size(), 3u);
  // The shard lies flat at its front corner's depth of 0, and the order of its triangle's vertices
  // makes the normal point towards -z.
  EXPECT_NEAR(glm::length(shard->Normals()[0] - Vector3(0, 0, -1)), 0.0f, 1e-5f) << "worked out when left out";

  EXPECT_EQ(Resources::LoadTemplate("templates/BadMesh"), nullptr);
  EXPECT_TRUE(Log::Contains("templates/BadMesh.json: /components/0/mesh/triangles: index 2 is not one of the 2 vertices"));
}
