/*
 * Covers breaking a model into its child pieces, either by an animated jump or by giving them
 * physics, along with tinting them and showing a particle burst. The fixture keeps an inactive
 * model to which each test adds cube pieces that share one material. The pieces are gathered once,
 * so they have to exist before the first use of the list. Random landing points are predicted by
 * replaying the same generator state.
 */
#include "kit/tools/ExplosionRoot.h"

#include <gtest/gtest.h>

#include "engine/app/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

using Scripts::KestGameKit::Tools::ExplosionRoot;

namespace {

class ExplosionRootTest : public testing::Test {
protected:
  ExplosionRootTest() {
    // Three different non-zero coordinates, so a landing point measured from the world origin or
    // with swapped axes would show.
    model.GetTransform().SetPosition({2.0f, 5.0f, -1.0f});
    model.SetActive(false);
  }
  // A cube piece with a shared green material.
  engine::SceneObject& Piece(const std::string& name) {
    engine::SceneObject& piece = rt.CreateObject(name, &model);
    piece.AddComponent<engine::MeshFilter>().SetSharedMesh(engine::Mesh::Box());
    piece.AddComponent<engine::MeshRenderer>().SetSharedMaterial(green);
    return piece;
  }

  engine::Runtime rt;
  // The member order matters: the runtime comes first because it creates the model, and the model
  // before the component that is added to it.
  engine::SceneObject& model = rt.CreateObject("Crate");
  ExplosionRoot& root = model.AddComponent<ExplosionRoot>();
  std::shared_ptr<engine::Material> green = engine::Material::Create("Toon");
};

TEST_F(ExplosionRootTest, WithoutChildrenItOnlyShowsItself) {
  root.MakeExplosion();
  root.MakeExplosionRigidbody();
  root.SetColor(engine::Color::Red());
  EXPECT_TRUE(model.ActiveSelf());
  EXPECT_TRUE(root.Children().empty());
  EXPECT_EQ(model.GetComponents<engine::BoxCollider>().size(), 0u);
}

TEST_F(ExplosionRootTest, PiecesJumpOutFromTheRootAndLandTenUnitsBelowIt) {
  std::vector<engine::SceneObject*> pieces{&Piece("A"), &Piece("B"), &Piece("C")};
  engine::Random::InitState(7);
  // The same draws, in the same order, give each piece's landing point.
  const engine::Random::State before = engine::Random::GetState();
  std::vector<engine::Vector3> expected;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // Each piece takes three draws: a direction, a distance from 1 to 2 and a value from 2 to 5.
    // Changing their order or number here would shift every later prediction.
    const engine::Vector2 u = engine::Random::InsideUnitCircle();
    const float r = engine::Random::Range(1.0f, 2.0f);
    // The result isn't needed for the landing point, but the draw keeps the generator in step for
    // the next piece.
    engine::Random::Range(2.0f, 5.0f);
    expected.emplace_back(2.0f + u.x * r, 5.0f - 10.0f, -1.0f + u.y * r);
  }
  // Rewinds the generator so that the explosion makes the very draws that were just used for the
  // prediction.
  engine::Random::SetState(before);

  root.MakeExplosion();
  EXPECT_TRUE(model.ActiveSelf());
  rt.StepSeconds(1.5);
  EXPECT_GT(pieces[0]->GetTransform().Position().y, -5.0f) << "in flight half way";
  // With the first wait this makes 3.1 seconds, by which time the pieces must have landed. Their
  // height is 5 - 10 = -5.
  rt.StepSeconds(1.6);
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(pieces[i]->Name());
    const engine::Vector3 p = pieces[i]->GetTransform().Position();
    EXPECT_NEAR(p.x, expected[i].x, 1e-4f);
    EXPECT_NEAR(p.y, expected[i].y, 1e-4f);
    EXPECT_NEAR(p.z, expected[i].z, 1e-4f);
    // Subtracts the root's x of 2 and z of -1. The direction is at most 1 long and the distance at
    // most 2, so no piece lands further out than 2.
    EXPECT_LE(glm::length(engine::Vector2(p.x - 2.0f, p.z + 1.0f)), 2.0f);
  }
}

TEST_F(ExplosionRootTest, ThePiecesAreGatheredOnceAndEachRigidbodyCallAddsACollider) {
  engine::SceneObject& a = Piece("A");
  engine::SceneObject& b = Piece("B");
  b.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 3.0f});
  // The list stands at two from here on, so the piece made next is left out of both calls below.
  ASSERT_EQ(root.Children().size(), 2u);
  engine::SceneObject& late = Piece("Late");

  // Called twice to show the difference: colliders pile up to two per piece, while a piece keeps a
  // single body.
  root.MakeExplosionRigidbody();
  root.MakeExplosionRigidbody();
  for (engine::SceneObject* piece : {&a, &b}) {
    SCOPED_TRACE(piece->Name());
    EXPECT_EQ(piece->GetComponents<engine::BoxCollider>().size(), 2u);
    EXPECT_EQ(piece->GetComponents<engine::RigidBody>().size(), 1u);
  }
  EXPECT_EQ(b.GetComponent<engine::RigidBody>()->Mass(), 3.0f) << "an existing body is kept";
  EXPECT_EQ(late.GetComponent<engine::BoxCollider>(), nullptr) << "added after the pieces were gathered";
  EXPECT_EQ(a.GetComponent<engine::BoxCollider>()->Size(), engine::Vector3(1.0f)) << "fits the box";
}

TEST_F(ExplosionRootTest, TintingChangesEachPiecesOwnMaterialAndSkipsEmptyHolders) {
  engine::SceneObject& a = Piece("A");
  // A holder with no renderer must be passed over instead of stopping the tint.
  rt.CreateObject("Empty", &model);
  root.SetColor(engine::Color::Red());
  auto* renderer = a.GetComponent<engine::MeshRenderer>();
  EXPECT_TRUE(renderer->OwnsMaterial(0));
  EXPECT_EQ(renderer->SharedMaterial()->GetColor(), engine::Color::Red());
  // The shared material stays white because the piece was given its own copy, so other users of it
  // are not tinted.
  EXPECT_EQ(green->GetColor(), engine::Color::White());
}

TEST_F(ExplosionRootTest, TheParticleBurstTakesTheModelsMaterialUnlessItKeepsItsOwn) {
  engine::SceneObject& piece = Piece("A");
  root.bindMesh = piece.GetComponent<engine::MeshRenderer>();
  engine::SceneObject& effect = rt.CreateObject("Burst");
  effect.SetActive(false);
  auto& particles = effect.AddComponent<engine::ParticleSystem>();
  auto own = engine::Material::Create("Particle");
  particles.SetSharedMaterial(own);
  root.explosionEfk = &effect;

  // Runs first, while the effect still has its own material; the other call replaces it.
  root.ParticleExplosionKeepColor();
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_EQ(particles.SharedMaterial(), own);

  // Hidden again so that the second call has to show the effect itself.
  effect.SetActive(false);
  root.ParticleExplosion();
  EXPECT_TRUE(effect.ActiveSelf());
  EXPECT_EQ(particles.SharedMaterial(), root.bindMesh->SharedMaterial());
  EXPECT_NE(particles.SharedMaterial(), green) << "the model's own copy, not the shared one";
}

}  // namespace
