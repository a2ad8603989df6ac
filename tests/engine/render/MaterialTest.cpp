/*
 * Checks who owns a material and what it holds. A renderer draws with shared materials until it is
 * asked for its own, at which point it swaps in a private copy and keeps returning that one. Other
 * tests cover the values a shader supplies at the start, the materials read from content, and the
 * errors logged for unknown shaders. Pointer equality stands for sharing throughout, so a copy
 * with equal values still counts as a different material.
 */
#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "RenderContent.h"

using namespace engine;
using rendertest::RenderContent;

TEST(Material, PerRendererCopyLeavesTheSharedMaterialAlone) {
  Runtime rt;
  auto shared = Material::Create("Standard");
  shared->SetColor(Color::Red());
  auto& first = rt.CreateObject("First").AddComponent<MeshRenderer>();
  auto& second = rt.CreateObject("Second").AddComponent<MeshRenderer>();
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);

  // This call changes the renderer: the copy takes the place of the shared material in its slot,
  // while the second renderer keeps the original.
  auto own = first.GetMaterial();
  own->SetColor(Color::Blue());
  EXPECT_EQ(shared->GetColor(), Color::Red());
  EXPECT_EQ(second.SharedMaterial(), shared);
  EXPECT_NE(own, shared);
  EXPECT_EQ(first.GetMaterial(), own) << "later asks return the same copy";
  EXPECT_EQ(first.SharedMaterial(), own) << "the copy is what the renderer draws with";

  // The new renderer points at the same material but does not count it as its own. Its first
  // GetMaterial therefore copies again, and turning that copy green leaves the first renderer's
  // blue.
  auto& copy = Instantiate(first);
  EXPECT_EQ(copy.SharedMaterial(), own) << "a copied object starts out sharing";
  copy.GetMaterial()->SetColor(Color::Green());
  EXPECT_EQ(own->GetColor(), Color::Blue()) << "and makes its own copy on first ask";
}

TEST(Material, OwnMaterialsAndSlotLists) {
  Runtime rt;
  auto& renderer = rt.CreateObject("Block").AddComponent<MeshRenderer>();
  auto base = Material::Create("Standard");
  auto overlay = Material::Create("Transparent");
  renderer.SetSharedMaterials({base, overlay});

  // Asking for the whole list copies the material in each slot, not just the first.
  auto owned = renderer.GetMaterials();
  ASSERT_EQ(owned.size(), 2u);
  EXPECT_NE(owned[0], base);
  EXPECT_NE(owned[1], overlay);
  EXPECT_EQ(owned[1]->ShaderName(), "Transparent");

  auto given = Material::Create("Toon");
  owned.push_back(given);
  // Handing over the list makes its materials the renderer's own, so the next GetMaterials returns
  // the third one as given.
  renderer.SetMaterials(owned);
  EXPECT_EQ(renderer.GetMaterials()[2], given) << "a material given as the renderer's own is not copied";

  auto& bare = rt.CreateObject("Bare").AddComponent<MeshRenderer>();
  ASSERT_NE(bare.GetMaterial(), nullptr) << "a renderer without materials gets a default one";
  EXPECT_EQ(bare.GetMaterial()->ShaderName(), "Standard");
}

TEST(Material, StartsFromItsShadersDefaults) {
  // An unknown name gives null from both calls; no default shader stands in for it.
  EXPECT_EQ(Shader::Find("Chrome"), nullptr);
  EXPECT_EQ(Material::Create("Chrome"), nullptr);

  Material standard;
  EXPECT_EQ(standard.GetColor(), Color::White());
  EXPECT_FLOAT_EQ(standard.GetFloat("_Shininess"), 0.5f);
  EXPECT_TRUE(standard.HasProperty("_MainTex"));
  EXPECT_FALSE(standard.HasProperty("_ZWrite"));

  auto toon = Material::Create("Toon");
  // Without a property name the colour goes to the shader's main colour, which for Toon is
  // _BaseColor.
  toon->SetColor({1, 0, 0, 0.5f});
  EXPECT_EQ(toon->GetColor("_BaseColor"), (Color{1, 0, 0, 0.5f})) << "the main colour is the shader's own";
  EXPECT_FLOAT_EQ(toon->GetFloat("_ZWrite"), 1.0f);
  toon->SetTexture("_MatCapTex", nullptr);
  EXPECT_EQ(toon->GetTexture("_MatCapTex"), nullptr);
  toon->SetFloat("_Outline", 2.0f);
  EXPECT_FLOAT_EQ(toon->GetFloat("_Outline"), 2.0f) << "values of other names are kept too";
}

TEST_F(RenderContent, MaterialsLoadInPlaceOrAsSharedAssets) {
  SceneObject& block = Spawn("templates/Block");
  auto* renderer = block.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  const auto& slots = renderer->SharedMaterials();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[0]->Name(), "Red");
  EXPECT_EQ(slots[0]->GetColor(), Color::Red());
  EXPECT_FLOAT_EQ(slots[0]->GetFloat("_Shininess"), 0.1f);
  EXPECT_EQ(slots[1]->ShaderName(), "Toon");
  EXPECT_EQ(slots[1]->GetColor(), Color::Green());
  EXPECT_FLOAT_EQ(slots[1]->GetFloat("_ZWrite"), 0.0f);
  ASSERT_NE(slots[1]->MainTexture(), nullptr);
  EXPECT_EQ(slots[1]->MainTexture()->Width(), 3);

  auto* shard = block.Find("Shard")->GetComponent<MeshRenderer>();
  // Comparing pointers proves one asset was loaded once for both renderers; equal colours would
  // not.
  EXPECT_EQ(shard->SharedMaterial(), slots[0]) << "renderers naming one material asset share it";
}

TEST_F(RenderContent, UnknownShadersFailTheLoad) {
  // A bad shader makes the whole load return null. The log names the file and the path inside it,
  // which is longer for a material written in a template than for one in its own file.
  EXPECT_EQ(Resources::LoadTemplate("templates/BadShader"), nullptr);
  EXPECT_TRUE(Log::Contains("templates/BadShader.json: /components/0/materials/0/shader: no shader named 'Chrome'"));
  EXPECT_EQ(Resources::LoadDataAsset("materials/NoSuchShader"), nullptr);
  EXPECT_TRUE(Log::Contains("materials/NoSuchShader.json: /shader: no shader named 'Chrome'"));
}
