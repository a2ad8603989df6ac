/*
 * Checks how opacity groups on the ancestors of an object combine into the alpha and interactable
 * flag it ends up with. A fresh outer, inner and leaf chain is built for each case, groups are
 * applied to the first two, and the result is read at the leaf, in the image's drawn colour and,
 * where there is an enabled inner group, from that group itself.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/ui/OpacityGroup.h"
#include "UiFixture.h"

using engine::Image;
using engine::OpacityGroup;
using engine::SceneObject;
using uitest::UiFixture;

namespace {

// The cases fill this by position, so the field order matters: {0.1f, false, true, false} is a
// locked group that ignores its parents and is disabled.
struct GroupSetting {
  float alpha = 1.0f;
  bool interactable = true;
  bool ignoreParentGroups = false;
  bool enabled = true;
};

// An empty setting adds no component at all, which differs from a disabled group.
void Apply(SceneObject& o, const std::optional<GroupSetting>& s) {
  if (!s) return;
  auto& g = o.AddComponent<OpacityGroup>();
  g.SetAlpha(s->alpha);
  g.SetInteractable(s->interactable);
  g.SetIgnoreParentGroups(s->ignoreParentGroups);
  g.SetEnabled(s->enabled);
}

using OpacityGroups = UiFixture;

}  // namespace

TEST_F(OpacityGroups, NestedGroupsMultiplyAlphaAndAndInteractable) {
  struct Case {
    const char* what;
    std::optional<GroupSetting> outer, inner;
    float alpha;
    bool interactable;
  };
  const Case cases[] = {
      {"no group", {}, {}, 1.0f, true},
      {"one group", GroupSetting{0.5f, false}, {}, 0.5f, false},
      {"nested", GroupSetting{0.5f, true}, GroupSetting{0.4f, true}, 0.2f, true},
      {"outer locks", GroupSetting{1.0f, false}, GroupSetting{1.0f, true}, 1.0f, false},
      {"inner locks", GroupSetting{1.0f, true}, GroupSetting{1.0f, false}, 1.0f, false},
      {"inner ignores parents", GroupSetting{0.5f, false}, GroupSetting{0.8f, true, true}, 0.8f, true},
      {"disabled inner counts as absent", GroupSetting{0.5f, true}, GroupSetting{0.1f, false, true, false}, 0.5f, true},
  };
  for (const Case& c : cases) {
    SceneObject& outer = Element("Outer", {0, 0, 500, 500});
    SceneObject& inner = Element("Inner", {0, 0, 500, 500}, &outer);
    SceneObject& leaf = Element("Leaf", {0, 0, 500, 500}, &inner);
    Image& image = leaf.AddComponent<Image>();
    // Half transparent itself, so nested groups of 0.5 and 0.4 must draw at 0.5 × 0.2 = 0.1.
    image.SetColor({1, 1, 1, 0.5f});
    Apply(outer, c.outer);
    Apply(inner, c.inner);
    EXPECT_FLOAT_EQ(OpacityGroup::AlphaAt(leaf), c.alpha) << c.what;
    EXPECT_EQ(OpacityGroup::InteractableAt(leaf), c.interactable) << c.what;
    EXPECT_FLOAT_EQ(image.DrawColor().a, 0.5f * c.alpha) << c.what << ": the image draws with the groups' alpha";
    if (auto* g = inner.GetComponent<OpacityGroup>(); g && g->Enabled()) {
      EXPECT_FLOAT_EQ(g->EffectiveAlpha(), c.alpha) << c.what;
      EXPECT_EQ(g->EffectiveInteractable(), c.interactable) << c.what;
    }
    // Takes Inner and Leaf with it.
    rt.DestroyNow(outer);
  }
}

TEST_F(OpacityGroups, AlphaIsClampedToTheUnitRange) {
  auto& g = canvas.AddComponent<OpacityGroup>();
  g.SetAlpha(1.5f);
  EXPECT_EQ(g.Alpha(), 1.0f);
  g.SetAlpha(-0.5f);
  EXPECT_EQ(g.Alpha(), 0.0f);
}
