/*
 * Builds small JSON templates on disk and checks that a variant, a file naming a "base" and a list
 * of "changes", loads into the same tree as the full file written out by hand. The fixture gives
 * each test a fresh content folder holding levels/Base, and the tests write further files beside
 * it before loading them through Resources. Dump turns a loaded tree into text, so one string
 * comparison covers two whole trees. LoadError turns a failed load into its message, so the error
 * tests can compare wording.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

// Its fields cover the kinds of value a template can hold here: a number, a colour, a list and a
// reference to another component.
class Stats final : public Behaviour {
  ENGINE_COMPONENT(Stats)

public:
  float health = 100.0f;
  Color tint = Color::White();
  std::vector<int> prices;
  Ref<Stats> buddy;
  // These names are the ones the JSON uses, both as component keys and as the "field" of a change,
  // so renaming one means changing the templates below.
  void Reflect(FieldVisitor& v) override {
    v.Field("health", health);
    v.Field("tint", tint);
    v.Field("prices", prices);
    v.Field("buddy", buddy);
  }
};

// Everything loading makes of a tree, as text: two trees print alike when they hold the same
// objects, keys, components and field values (references print as what they point at).
std::string Dump(const SceneObject& o, const std::string& indent = "") {
  const Transform& t = o.GetTransform();
  std::string out = indent + o.Name() + " tag=" + o.Tag() + " layer=" + std::to_string(o.Layer()) +
                    " active=" + (o.ActiveSelf() ? "1" : "0") + " pos=" + *const_cast<Transform&>(t).FieldText("localPosition") +
                    " scale=" + *const_cast<Transform&>(t).FieldText("localScale") + "\n";
  // The Transform is among the components but is left out here, since its values already stand on
  // the object's own line.
  for (const auto& c : o.Components())
    if (c.get() != &t) out += indent + "  [" + std::string(c->TypeName()) + "] " + FieldsText(FieldsOf(*c)) + "\n";
  // Children print in their order and two spaces deeper, so a swapped sibling or an object under
  // the wrong parent changes the text.
  for (size_t i = 0; i < o.ChildCount(); ++i) out += Dump(*o.Child(i), indent + "  ");
  return out;
}

class VariantFixture : public testing::Test {
protected:
  void SetUp() override {
    // Registered before anything is loaded, since the templates name the component only by the
    // string "Stats".
    TypeRegistry::Instance().RegisterComponent<Stats>();
    // The process id keeps test processes running side by side out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("variant-test-" + std::to_string(::getpid()));
    // Clears what a run that ended before TearDown may have left under the same id.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Resources::SetContentRoot(root_);
    // The root's Stats sets only its prices, and Arm's sets nothing, so their other fields keep
    // the class defaults. Enemy's buddy is given as a path from the root, without the root's own
    // name.
    Write("levels/Base", R"({ "name": "Base", "components": [ { "type": "Stats", "prices": [30, 60, 120] } ],
      "children": [
        { "name": "Enemy", "transform": { "position": [1, 0, 0] },
          "components": [ { "type": "Stats", "health": 50, "buddy": { "ref": "Enemy/Arm", "component": "Stats" } } ],
          "children": [ { "name": "Arm", "components": [ { "type": "Stats" } ] } ] },
        { "name": "Pack", "children": [ { "name": "Sword" } ] } ] })");
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  // Takes the path as Resources does, without ".json", and replaces a file already there. The
  // stream is a temporary, closed at the end of its statement, so the text is on disk before the
  // next load.
  void Write(const std::string& path, const std::string& text) {
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  // Gives "loaded" on success, so a test expecting an error shows that none came. Exceptions other
  // than ContentError pass through and fail the test.
  std::string LoadError(const std::string& path) {
    try {
      Resources::RequireTemplate(path);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "loaded";
  }
  Runtime rt_;
  std::filesystem::path root_;
};

}  // namespace

TEST_F(VariantFixture, LoadsIntoTheObjectsOfTheEquivalentFullFile) {
  // An empty path means the root, and list positions count from 0: "prices/2" turns [30, 60, 120]
  // into [30, 60, 200]. A change to "children" replaces the whole list, so Sword is gone and Pack
  // holds Axe and Mace.
  Write("levels/Hard", R"({ "base": "levels/Base", "name": "Hard", "changes": [
      { "path": "", "component": "Stats", "field": "prices/2", "value": 200 },
      { "path": "Enemy", "component": "Stats", "field": "health", "value": 300 },
      { "path": "Enemy", "component": "Stats", "field": "tint", "value": "#FF0000" },
      { "path": "Enemy", "field": "transform/scale", "value": [2, 2, 2] },
      { "path": "Enemy/Arm", "field": "active", "value": false },
      { "path": "Pack", "field": "children", "value": [ { "name": "Axe" }, { "name": "Mace" } ] } ] })");
  // A variant of a variant: the changes of each base apply in turn.
  Write("levels/Harder", R"({ "base": "levels/Hard", "name": "Harder", "changes": [
      { "path": "Enemy", "component": "Stats", "field": "health", "value": 400 } ] })");
  Write("levels/HardFull", R"({ "name": "Hard", "components": [ { "type": "Stats", "prices": [30, 60, 200] } ],
      "children": [
        { "name": "Enemy", "transform": { "position": [1, 0, 0], "scale": [2, 2, 2] },
          "components": [ { "type": "Stats", "health": 300, "tint": "#FF0000",
                            "buddy": { "ref": "Enemy/Arm", "component": "Stats" } } ],
          "children": [ { "name": "Arm", "active": false, "components": [ { "type": "Stats" } ] } ] },
        { "name": "Pack", "children": [ { "name": "Axe" }, { "name": "Mace" } ] } ] })");
  // This reference is used again after other templates load, so it relies on a loaded template
  // staying in place.
  const SceneObject& variant = Resources::RequireTemplate("levels/Hard");
  EXPECT_EQ(Dump(variant), Dump(Resources::RequireTemplate("levels/HardFull")));
  // References inside the variant point into its own objects, not the base's.
  const auto* enemy = variant.Find("Enemy")->GetComponent<Stats>();
  // Dump prints a reference as text, which would read the same for the base's Arm, so the pointers
  // themselves are compared.
  EXPECT_EQ(enemy->buddy.Get(), variant.Find("Enemy/Arm")->GetComponent<Stats>());
  EXPECT_FLOAT_EQ(Resources::RequireTemplate("levels/Base").Find("Enemy")->GetComponent<Stats>()->health, 50.0f)
      << "the base is left as it is";
  // Enemy's health goes from 50 in Base to 300 in Hard and 400 here, while Arm's inactive state
  // comes from Hard untouched.
  EXPECT_FLOAT_EQ(Resources::RequireTemplate("levels/Harder").Find("Enemy")->GetComponent<Stats>()->health, 400.0f);
  EXPECT_FALSE(Resources::RequireTemplate("levels/Harder").Find("Enemy/Arm")->ActiveSelf());
}

TEST_F(VariantFixture, AChangeThatNamesNothingIsAnErrorNamingFileAndPath) {
  // The message is looked for as a part of the error, so a case may give just the words that
  // matter.
  struct Case {
    const char* change;
    const char* message;
  } cases[] = {
      {R"({ "path": "Enemy/Leg", "field": "active", "value": false })",
       "levels/Bad.json: /changes/0/path: no object at 'Enemy/Leg' in levels/Base"},
      {R"({ "path": "Pack", "component": "Stats", "field": "health", "value": 1 })",
       "levels/Bad.json: /changes/0/component: 'Pack' in levels/Base has no Stats"},
      {R"({ "path": "", "component": "Stats", "field": "prices/3", "value": 1 })",
       "levels/Bad.json: /changes/0/field: 'prices/3' names no item of the list in levels/Base"},
      {R"({ "path": "Enemy", "field": "active" })", "levels/Bad.json: /changes/0: a change needs a \"value\""},
      {R"({ "path": "Enemy", "feild": "active", "value": 1 })", "levels/Bad.json: /changes/0/feild: unknown key 'feild'"},
      // The value itself is checked by the loader as any template's would be.
      {R"({ "path": "Enemy", "component": "Stats", "field": "helth", "value": 1 })", "helth"},
  };
  for (const auto& c : cases) {
    // Each round writes levels/Bad anew, so what Resources holds from the round before is dropped
    // first.
    Resources::Clear();
    // The change is the only item of the list, which is why the messages point at /changes/0.
    Write("levels/Bad", std::string(R"({ "base": "levels/Base", "changes": [ )") + c.change + " ] }");
    EXPECT_NE(LoadError("levels/Bad").find(c.message), std::string::npos) << c.change << "\n" << LoadError("levels/Bad");
  }
  Write("levels/Lost", R"({ "base": "levels/Gone" })");
  EXPECT_EQ(LoadError("levels/Lost"), "levels/Lost.json: /base: no content file levels/Gone");
  Write("levels/Outside", R"({ "base": "../secret" })");
  EXPECT_EQ(LoadError("levels/Outside"), "levels/Outside.json: /base: '../secret' is not a path inside the content folder");
  // A file that is its own base must end in an error rather than load itself forever.
  Write("levels/Loop", R"({ "base": "levels/Loop" })");
  EXPECT_NE(LoadError("levels/Loop").find("bases nest deeper"), std::string::npos);
}
