/*
 * Checks what a copied object tree takes from its original, and how operations are called by name
 * with text arguments. Holder exposes plain fields and references through Reflect, so a copy can
 * be compared with its source field by field. Target exposes an operation instead, whose parsed
 * arguments it keeps for the test to read.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using engine::Ref;
using engine::Runtime;
using engine::SceneObject;

namespace {

class Holder final : public engine::Behaviour {
  ENGINE_COMPONENT(Holder)

public:
  int count = 0;
  std::string label;
  std::vector<float> weights;
  // The three references cover the cases a copy must tell apart: an object inside the copied tree,
  // a component inside it, and an object outside it.
  Ref<SceneObject> inner;
  Ref<Holder> innerHolder;
  Ref<SceneObject> outer;
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("count", count);
    v.Field("label", label);
    v.Field("weights", weights);
    v.Field("inner", inner);
    v.Field("innerHolder", innerHolder);
    v.Field("outer", outer);
  }
};

class Target final : public engine::Behaviour {
  ENGINE_COMPONENT(Target)

public:
  int got = 0;
  std::string text;
  void Reflect(engine::FieldVisitor& v) override { v.Op("Set", this, &Target::Set); }
  void Set(int n, std::string s) {
    got = n;
    text = std::move(s);
  }
};

}  // namespace

TEST(Instantiate, CopiesFieldsAndRemapsInnerReferencesKeepingOuterOnes) {
  Runtime rt;
  SceneObject& elsewhere = rt.CreateObject("Elsewhere");
  SceneObject& box = rt.CreateObject("Box");
  SceneObject& lid = rt.CreateObject("Lid", &box);
  auto& lidHolder = lid.AddComponent<Holder>();
  lidHolder.count = 9;
  auto& holder = box.AddComponent<Holder>();
  holder.count = 3;
  holder.label = "box";
  holder.weights = {0.5f, 2.0f};
  holder.inner = lid;
  holder.innerHolder = lidHolder;
  holder.outer = elsewhere;
  // Switched off so that the copy's state differs from that of a freshly added behaviour, which
  // starts enabled.
  holder.SetEnabled(false);

  SceneObject& copy = engine::Instantiate(box);
  EXPECT_EQ(copy.Name(), "Box(Clone)");
  ASSERT_EQ(copy.ChildCount(), 1u);
  EXPECT_EQ(copy.Child(0)->Name(), "Lid") << "only the root is renamed";
  auto* copied = copy.GetComponent<Holder>();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, &holder);
  EXPECT_EQ(copied->count, 3);
  EXPECT_EQ(copied->label, "box");
  EXPECT_EQ(copied->weights, (std::vector<float>{0.5f, 2.0f}));
  EXPECT_FALSE(copied->Enabled()) << "the enabled switch is copied too";
  EXPECT_EQ(copied->inner.Get(), copy.Child(0)) << "a reference inside the original points into the copy";
  EXPECT_EQ(copied->innerHolder.Get(), copy.Child(0)->GetComponent<Holder>());
  EXPECT_EQ(copied->innerHolder->count, 9);
  EXPECT_EQ(copied->outer.Get(), &elsewhere) << "a reference outside the original is kept";
}

TEST(Instantiate, TemplateTreesStayInactiveAndCopiesRunTheirHooks) {
  Runtime rt;
  auto tmpl = SceneObject::CreateDetached("T");
  // The template has no runtime above it, so its behaviour stays inactive although nothing
  // switched it off. The copy becomes active by being placed under an active parent.
  tmpl->AddComponent<Holder>();
  EXPECT_FALSE(tmpl->ActiveInHierarchy());
  SceneObject& parent = rt.CreateObject("Parent");
  SceneObject& copy = engine::Instantiate(*tmpl, &parent);
  EXPECT_TRUE(copy.ActiveInHierarchy());
  EXPECT_EQ(copy.Parent(), &parent);
  EXPECT_TRUE(copy.GetComponent<Holder>()->IsActiveAndEnabled());
  EXPECT_FALSE(tmpl->GetComponent<Holder>()->IsActiveAndEnabled());
}

TEST(Instantiate, OperationsByNameParseTheirArguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  Runtime rt;
  auto& t = rt.CreateObject("T").AddComponent<Target>();
  // " 42 " parses as 42 despite its spaces, "4.5" is refused for an int parameter, and a single
  // argument is refused because Set takes two.
  for (const Case& c : {Case{{" 42 ", "hi"}, true}, Case{{"4.5", "x"}, false}, Case{{"1"}, false}}) {
    std::string error;
    EXPECT_EQ(t.CallOperation("Set", c.args, error), c.ok) << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty());
    }
  }
  // The two refused calls ran after the good one, so these values also show that a refused call
  // leaves the target untouched.
  EXPECT_EQ(t.got, 42);
  EXPECT_EQ(t.text, "hi");
  std::string error;
  EXPECT_FALSE(t.CallOperation("Missing", {}, error));
  EXPECT_NE(error.find("Missing"), std::string::npos);
}
