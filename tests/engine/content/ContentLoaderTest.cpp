/*
 * Drives content loading end to end: the tests write small JSON files under a temporary root, load
 * them through Resources, and check the objects built or the text of the error. The small types
 * declared first give the loader fields to fill; their Reflect methods supply the JSON keys, and
 * the fixture registers the component and data asset types before a file names them. Resources
 * caches what it has loaded, so tests that rewrite one path in a loop call Clear before each load.
 * A Require call reports broken content by throwing ContentError, while LoadTemplate returns null
 * for it.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/app/Log.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

using namespace engine;

namespace {

enum class Mood { Calm, Angry };
// The names listed here are the words a JSON file may use: "Angry" is read as Mood::Angry, while
// "Sad" is refused as no member.
ENGINE_ENUM(Mood, Calm, Angry)

struct Row {
  std::string key;
  int amount = 0;
  // Row is never registered: a plain struct with a Reflect method is enough for an element of a
  // reflected list.
  void Reflect(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("amount", amount);
  }
};

class Table final : public DataAsset {
  ENGINE_DATA_ASSET(Table)

public:
  std::vector<Row> rows;
  void Reflect(FieldVisitor& v) override { v.Field("rows", rows); }
};

// A list of templates loaded one by one when asked for (as the level list is).
struct Stage {
  std::string key;
  // Holds the path from the file and finds the template on Get, so reading the list need not read
  // the templates it names.
  TemplateRef model;
  void Reflect(FieldVisitor& v) {
    v.Field("key", key);
    v.Field("model", model);
  }
};

class Stages final : public DataAsset {
  ENGINE_DATA_ASSET(Stages)

public:
  std::vector<Stage> rows;
  void Reflect(FieldVisitor& v) override { v.Field("rows", rows); }
};

// Gathers fields of many kinds in one component, so a single file can exercise numbers, a mask, an
// enum, a colour and the three ways of referring to something else.
class Widget final : public Behaviour {
  ENGINE_COMPONENT(Widget)

public:
  float speed = 1.0f;
  int count = 0;
  LayerMask mask;
  Mood mood = Mood::Calm;
  Color tint = Color::White();
  // Written as {"ref": ...} and bound to a component in the same file, whereas prefab and table
  // below are written as {"asset": ...} and name another content file.
  Ref<Widget> partner;
  Ref<SceneObject> prefab;
  std::shared_ptr<Table> table;
  void Reflect(FieldVisitor& v) override {
    // The string is both the key looked up in the JSON and the last part of the path in an error,
    // so renaming it changes the expected messages below.
    v.Field("speed", speed);
    v.Field("count", count);
    v.Field("mask", mask);
    v.Field("mood", mood);
    v.Field("tint", tint);
    v.Field("partner", partner);
    v.Field("prefab", prefab);
    v.Field("table", table);
  }
};

// A component with a field named like the component object's own "type" key.
class Kind final : public Behaviour {
  ENGINE_COMPONENT(Kind)

public:
  // Clashes on purpose with the key that selects the component class, so a file can set it only
  // inside "fields".
  Mood type = Mood::Calm;
  int level = 0;
  void Reflect(FieldVisitor& v) override {
    v.Field("type", type);
    v.Field("level", level);
  }
};

class ContentFixture : public testing::Test {
protected:
  void SetUp() override {
    TypeRegistry::Instance().RegisterComponent<Widget>();
    TypeRegistry::Instance().RegisterComponent<Kind>();
    TypeRegistry::Instance().RegisterDataAsset<Table>();
    TypeRegistry::Instance().RegisterDataAsset<Stages>();
    // The process id keeps test processes that run at the same time out of each other's files; the
    // removal below clears what an earlier run with the same id may have left.
    root_ = std::filesystem::temp_directory_path() / ("content-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    Resources::SetContentRoot(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }
  void Write(const std::string& path, const std::string& text) {
    // Takes the path as content files name each other, without the extension: "data/Levels"
    // becomes data/Levels.json under the root, and its folder is made first.
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of this statement
    // and a load right after sees all of it.
    std::ofstream(file) << text;
  }
  Runtime rt_;
  std::filesystem::path root_;
};

}  // namespace

TEST_F(ContentFixture, LoadsATemplateWithReferencesAssetsAndEnums) {
  Write("shot", R"({ "name": "Shot", "components": [ { "type": "Widget" } ] })");
  Write("table", R"({ "type": "Table", "rows": [ { "key": "a", "amount": 2 } ] })");
  // Uses both kinds of reference: "Arm" is looked up inside this file, while "shot" and "table"
  // are the two files written above.
  Write("fighter", R"({
    "name": "Fighter", "layer": "UI", "transform": { "position": [1, 2, 3] },
    "components": [ { "type": "Widget", "speed": 2.5, "mood": "Angry", "tint": "#FF0000",
                      "partner": { "ref": "Arm", "component": "Widget" },
                      "prefab": { "asset": "shot" }, "table": { "asset": "table" } } ],
    "children": [ { "name": "Arm", "active": false, "components": [ { "type": "Widget", "enabled": false } ] } ] })");
  const SceneObject* t = Resources::LoadTemplate("fighter");
  ASSERT_NE(t, nullptr);
  auto* w = t->GetComponent<Widget>();
  // The file gives the layer by name, and "UI" is read as layer 5.
  EXPECT_EQ(t->Layer(), 5);
  EXPECT_FLOAT_EQ(w->speed, 2.5f);
  EXPECT_EQ(w->mood, Mood::Angry);
  EXPECT_EQ(w->tint, Color::Red());
  EXPECT_EQ(w->partner.Get(), t->Child(0)->GetComponent<Widget>());
  // The field points at the cached template itself, not at a copy of it.
  EXPECT_EQ(w->prefab.Get(), Resources::LoadTemplate("shot"));
  ASSERT_TRUE(w->table);
  EXPECT_EQ(w->table->rows[0].amount, 2);
  EXPECT_EQ(w->table, Resources::LoadAsset<Table>("table")) << "data assets are loaded once and shared";
  EXPECT_EQ(w->FieldText("mood"), "Angry");

  SceneObject& copy = Instantiate(*t);
  EXPECT_FALSE(copy.Child(0)->ActiveSelf());
  EXPECT_FALSE(copy.Child(0)->GetComponent<Widget>()->Enabled());
  // Copying redirects references within the tree: the copy's partner is the copy's own Arm. Were
  // it still the template's, a change made through the copy would reach the shared template.
  EXPECT_EQ(copy.GetComponent<Widget>()->partner.Get(), copy.Child(0)->GetComponent<Widget>());
}

TEST_F(ContentFixture, ErrorsNameTheFileTheJsonPathAndTheProblem) {
  struct Case {
    const char* json;
    const char* expected;
  };
  // Numbers in a path count from zero, so /components/0/tint/1 is the 1e39 in [1, 1e39, 1]. The
  // numeric rows fail at different points: 1e400 does not fit a double at all, 6.7e103 fits a
  // double but not an int, and 2147483648 is one past the largest int. Layer 4294967301 is 2^32 +
  // 5, which would pass as the valid layer 5 if it were cut to 32 bits before the check.
  const Case cases[] = {
      {R"({ "name": "A", "components": [ { "type": "Nope" } ] })", "bad.json: /components/0/type: unknown component type 'Nope'"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "sped": 1 } ] })", "bad.json: /components/0/sped: unknown field 'sped'"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "speed": "x" } ] })", "bad.json: /components/0/speed: expected a number"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "mood": "Sad" } ] })", "bad.json: /components/0/mood: no member 'Sad'"},
      {R"({ "name": "A", "children": [ { "components": [ { "type": "Widget", "partner": { "ref": "Gone" } } ] } ] })",
       "bad.json: /children/0/components/0/partner: no object at 'Gone'"},
      // A file that another one refers to is named with the file that refers to it.
      {R"({ "name": "A", "components": [ { "type": "Widget", "prefab": { "asset": "missing" } } ] })", "bad.json: /components/0/prefab: no content file 'missing'"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "table": { "asset": "missing" } } ] })", "bad.json: /components/0/table: no content file 'missing'"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "prefab": { "asset": "table" } } ] })",
       "bad.json: /components/0/prefab: 'table' is a data asset, not a template"},
      {R"({ "name": "A", )", "bad.json: does not parse"},
      // Numbers beyond their field's range are errors, never converted first.
      {R"({ "name": "A", "components": [ { "type": "Widget", "count": 1e400 } ] })",
       "bad.json: /components/0/count: the number is out of range"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "count": 6.7e103 } ] })",
       "bad.json: /components/0/count: expected a whole number from -2147483648 to 2147483647"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "count": 2147483648 } ] })",
       "bad.json: /components/0/count: expected a whole number from"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "count": 1.5 } ] })",
       "bad.json: /components/0/count: expected a whole number"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "speed": -1e300 } ] })",
       "bad.json: /components/0/speed: -1e+300 is out of range for a float"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "tint": [1, 1e39, 1] } ] })",
       "bad.json: /components/0/tint/1: 1e+39 is out of range for a float"},
      {R"({ "name": "A", "components": [ { "type": "Widget", "mask": 4294967296 } ] })",
       "bad.json: /components/0/mask: expected a whole number from 0 to 4294967295"},
      {R"({ "name": "A", "layer": 4294967301 })", "bad.json: /layer: a layer is 0 to 31"},
      {R"({ "name": "A", "children": [ {}, { "transform": { "position": [0, 1e999, 0] } } ] })",
       "bad.json: /children/1/transform/position/1: the number is out of range"},
  };
  // Gives the row whose prefab names "table" a real data asset to find; Clear empties the cache,
  // not the folder, so writing it once serves every round.
  Write("table", R"({ "type": "Table", "rows": [] })");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Every round reuses the path "bad", so the cache is emptied before the file is replaced.
    Resources::Clear();
    Write("bad", c.json);
    try {
      // Only ContentError is caught, so loading without an error and throwing another type both
      // fail the test.
      Resources::RequireTemplate("bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
    // Loading the same path again after the failure must fail again, here as null instead of an
    // exception; a partly built template left in the cache would be returned.
    EXPECT_EQ(Resources::LoadTemplate("bad"), nullptr) << "nothing half-loaded stays behind";
  }
}

// Counts, sizes, prices and rewards are refused outside what a game can hold, at their path:
// a negative price would pay for each box, and a count of two billion would exhaust memory.
TEST_F(ContentFixture, NumbersOutsideTheirFieldsRangeAreContentErrors) {
  struct Case {
    const char* component;
    const char* expected;
  };
  // The fixture does not register these component types, so the test depends on the registry
  // already knowing them. The range belongs to the field, not to its C++ type: 2000000000 fits an
  // int and is still refused for maxParticles. For a list, the path goes on to the element, as in
  // costList/1.
  const Case refused[] = {
      {R"("type": "ParticleSystem", "maxParticles": 2000000000)",
       "bad.json: /components/0/maxParticles: 2000000000 is out of range: expected a whole number from 0 to 10000"},
      {R"("type": "ParticleSystem", "burstCount": -1)", "bad.json: /components/0/burstCount: -1 is out of range"},
      {R"("type": "BulletPool", "poolLen": 1000000)", "bad.json: /components/0/poolLen: 1000000 is out of range"},
      {R"("type": "VictoryPanel", "accountGold": -100)",
       "bad.json: /components/0/accountGold: -100 is out of range: expected a whole number from 0 to 1000000"},
      {R"("type": "OriginScene", "costList": [30, -2147483648, 90])",
       "bad.json: /components/0/costList/1: -2147483648 is out of range: expected a number from 0 to 1000000"},
      {R"("type": "RawImage", "texture": { "width": 16384, "height": 16384 })",
       "bad.json: /components/0/texture/height: 16384 is out of range"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.component);
    Resources::Clear();
    // Each row holds only the inside of a component object; the braces and the template around it
    // are added here.
    Write("bad", std::string(R"({ "name": "A", "components": [ { )") + c.component + " } ] }");
    try {
      Resources::RequireTemplate("bad");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Ranges include both ends: 0 and 10000 for particles, 0 and 1000000 for costs, and 4096 for
  // each side of a texture. A check that excluded an end would refuse this file.
  Write("edges", R"({ "name": "A", "components": [
    { "type": "ParticleSystem", "maxParticles": 10000, "burstCount": 0 },
    { "type": "OriginScene", "costList": [0, 1000000] },
    { "type": "RawImage", "texture": { "width": 4096, "height": 4096 } } ] })");
  EXPECT_NE(Resources::LoadTemplate("edges"), nullptr) << "the ends of each range are allowed";
}

TEST_F(ContentFixture, FieldsNamedLikeTheComponentKeysAreWrittenInsideFields) {
  // The outer "type" picks the component class and the inner one sets the Mood field. Fields
  // without a clash, such as level, may stay outside, and both places are read for one component.
  Write("unit", R"({ "name": "Unit", "components": [
    { "type": "Kind", "level": 2, "fields": { "type": "Angry" } } ] })");
  const SceneObject* t = Resources::LoadTemplate("unit");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetComponent<Kind>()->type, Mood::Angry);
  EXPECT_EQ(t->GetComponent<Kind>()->level, 2);

  // Keys inside "fields" are checked as strictly as those outside, and the path in the error
  // includes the extra step.
  Write("bad", R"({ "name": "A", "components": [ { "type": "Kind", "fields": { "kind": 1 } } ] })");
  try {
    Resources::RequireTemplate("bad");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("bad.json: /components/0/fields/kind: unknown field 'kind'"), std::string::npos)
        << e.what();
  }
}

TEST_F(ContentFixture, SceneFilesBuildIntoTheRuntime) {
  // A refers to B, a separate root that comes later in the list, so the reference cannot be
  // settled while A alone has been read.
  Write("boot", R"({ "description": "two widgets", "objects": [ { "name": "A", "components": [ { "type": "Widget", "partner": { "ref": "B", "component": "Widget" } } ] },
                                   { "name": "B", "components": [ { "type": "Widget" } ] } ] })");
  Resources::LoadScene("boot", rt_);
  ASSERT_EQ(rt_.Roots().size(), 2u);
  SceneObject* a = rt_.Find("A");
  ASSERT_NE(a, nullptr);
  // Unlike a template, which is only a source for copies, the scene's objects are live in the
  // runtime straight after the load.
  EXPECT_TRUE(a->ActiveInHierarchy());
  EXPECT_EQ(a->GetComponent<Widget>()->partner.Get(), rt_.Find("B")->GetComponent<Widget>());
}

TEST_F(ContentFixture, ASceneDescriptionMustBeText) {
  // A description builds no object, yet a number there still refuses the whole file.
  Write("scene", R"({ "description": 3, "objects": [] })");
  try {
    Resources::LoadScene("scene", rt_);
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("scene.json: /description"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(rt_.Roots().empty());
}

// The row that names a data asset where a template belongs is in the file that holds the row.
TEST_F(ContentFixture, ADataRowNamingADataAssetAsItsModelIsReportedAgainstItsOwnFile) {
  // Despite its path this is an ordinary Table; being a data asset is all that matters, since it
  // is then no template.
  Write("data/Levels", R"({ "type": "Table", "rows": [] })");
  Write("data/Equipment", R"({ "type": "EquipmentData", "rows": [
    { "itemKey": "W_Pan", "equipedModel": { "asset": "data/Levels" } } ] })");
  try {
    Resources::RequireDataAsset("data/Equipment");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    // Compares the whole message, not a part, so a second file name or a prefix added on the way
    // up would fail here.
    EXPECT_EQ(std::string(e.what()), "data/Equipment.json: /rows/0/equipedModel: 'data/Levels' is a data asset, not a template");
  }
}

// Keys are quoted in messages; a file can make one any length.
TEST_F(ContentFixture, AHugeKeyIsQuotedShortened) {
  Write("wide", R"({ "name": "A", "components": [ { "type": "Widget", ")" + std::string(100000, 'k') + R"(": 1 } ] })");
  try {
    Resources::RequireTemplate("wide");
    ADD_FAILURE() << "loaded";
  } catch (const ContentError& e) {
    const std::string what = e.what();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the substr calls keep a failure from printing the whole key.
    EXPECT_EQ(what.rfind("wide.json: /components/0/kkkk", 0), 0u) << what.substr(0, 200);
    EXPECT_LT(what.size(), 2500u);
    EXPECT_NE(what.find("more characters"), std::string::npos) << what.substr(0, 200);
  }
}

TEST_F(ContentFixture, ValidationNamesEachBrokenFileOnceEvenWhenOthersReferToIt) {
  Write("broken", R"({ "name": "B", "components": [ { "type": "Widget", "sped": 1 } ] })");
  // Loading this file fails too, but only because of "broken", so it must add no entry of its own.
  Write("user", R"({ "name": "U", "components": [ { "type": "Widget", "prefab": { "asset": "broken" } } ] })");
  Write("fine", R"({ "name": "F" })");
  auto errors = Resources::ValidateAll();
  // One entry for three files: "broken" is listed, "user" is not blamed for it and "fine" has
  // nothing to report.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken.json: /components/0/sped"), std::string::npos) << errors[0];
}

TEST_F(ContentFixture, ATemplateListLoadsEachTemplateOnlyWhenItIsAskedFor) {
  Write("stages/One", R"({ "name": "One", "components": [ { "type": "Widget", "count": 1 } ] })");
  // The misspelt "cont" is what breaks this template; it comes to light only when the template
  // itself is read.
  Write("stages/Broken", R"({ "name": "Broken", "components": [ { "type": "Widget", "cont": 1 } ] })");
  Write("list", R"({ "type": "Stages", "rows": [
    { "key": "one", "model": { "asset": "stages/One" } },
    { "key": "broken", "model": { "asset": "stages/Broken" } },
    { "key": "none", "model": null } ] })");
  // The broken template is never read while the list is: the list loads.
  auto list = std::dynamic_pointer_cast<Stages>(Resources::RequireDataAsset("list"));
  // The cast gives null if the file made another type, so this has to hold before rows is touched.
  ASSERT_TRUE(list);
  ASSERT_EQ(list->rows.size(), 3u);
  const SceneObject* one = list->rows[0].model.Get();
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->GetComponent<Widget>()->count, 1);
  EXPECT_EQ(one, Resources::LoadTemplate("stages/One")) << "loaded once, through the content cache";
  // The text form is the stored path, so it can be had even for a template that would fail to
  // load.
  EXPECT_EQ(FieldTraits<TemplateRef>::ToText(list->rows[1].model), "stages/Broken");
  EXPECT_EQ(FieldTraits<TemplateRef>::ToText(list->rows[2].model), "null");

  // Empties the log first, so the message looked for below can come only from this Get.
  Log::ClearCaptured();
  // Get does not throw as RequireTemplate does: the caller receives null and the reason goes to
  // the log, so code that walks such a list has to test the result.
  EXPECT_EQ(list->rows[1].model.Get(), nullptr);
  EXPECT_TRUE(Log::Contains("stages/Broken.json: /components/0/cont")) << "the load's error is logged";
  EXPECT_FALSE(list->rows[2].model);

  // Forgotten by the cache (a reload), the template is found again by its path.
  Resources::Clear();
  const SceneObject* again = list->rows[0].model.Get();
  ASSERT_NE(again, nullptr);
  // Checked by name rather than against the earlier pointer, because Clear has dropped the
  // template that pointer was taken from.
  EXPECT_EQ(again->Name(), "One");
}

// The full check loads the list's templates at once, so what is wrong with one is reported
// against the list that names it, as for any other reference.
TEST_F(ContentFixture, TheContentCheckLoadsATemplateListsTemplates) {
  struct Case {
    const char* model;
    const char* error;
  };
  // The rows cover a path to the wrong kind of file, a path to no file, and a reference of the
  // wrong form: a lazily loaded template accepts only null or an asset path, never a "ref" within
  // the file.
  const Case cases[] = {
      {R"({ "asset": "table" })", "list.json: /rows/0/model: 'table' is a data asset, not a template"},
      {R"({ "asset": "stages/Gone" })", "list.json: /rows/0/model: no content file 'stages/Gone'"},
      {R"({ "ref": "One" })", "list.json: /rows/0/model: expected null or {\"asset\": path} naming a template"},
  };
  Write("table", R"({ "type": "Table", "rows": [] })");
  for (const auto& c : cases) {
    Resources::Clear();
    Write("list", std::string(R"({ "type": "Stages", "rows": [ { "key": "one", "model": )") + c.model + " } ] }");
    const auto errors = Resources::ValidateAll();
    // The table file is valid and stays in the folder, so the list's own error is the only one
    // expected.
    ASSERT_EQ(errors.size(), 1u) << c.model;
    EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
  }
  // The full check must leave its mode switched off even after rounds that ended in errors; left
  // on, it would affect how later lists load their templates.
  EXPECT_FALSE(Resources::CheckingAll());
}

// Each level of children is a level of recursion in the loader and in every later walk of the
// tree, so a hostile file could exhaust the stack; it is refused as broken content instead.
TEST_F(ContentFixture, DeepNestingIsAContentErrorNotACrash) {
  // Builds the text with loops, not recursion, so the test itself can go to any depth. nested(2)
  // gives { "children": [ { "children": [ {} ] } ] }: two levels of children and three objects.
  auto nested = [](int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({ "children": [ )";
    text += "{}";
    for (int i = 0; i < levels; ++i) text += " ] }";
    return text;
  };
  struct Case {
    int levels;
    const char* expected;
  };
  // Two limits are tested. A level of children adds an object and an array, so 128 levels make 257
  // levels of JSON with the innermost object; that is under 512, and the limit on objects is the
  // one met. At 30000 levels the JSON limit stops the file instead.
  const Case cases[] = {
      {ContentLoader::kMaxObjectDepth, "objects nest deeper than 128 levels of children"},
      {30000, "nested deeper than 512 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.levels);
    Resources::Clear();
    Write("deep", nested(c.levels));
    try {
      Resources::RequireTemplate("deep");
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << std::string(e.what()).substr(0, 200);
      EXPECT_EQ(std::string(e.what()).rfind("deep.json: /children/0/children/0/", 0), 0u) << "names where";
      // One step, "/children/0", is 11 characters, so 128 of them take 1408; a message under 400
      // shows that the middle of the path was cut while its start was kept.
      EXPECT_LT(std::string(e.what()).size(), 400u) << "a deep path is shortened: " << e.what();
    }
  }
  // One level fewer than the refused case, which pins the limit exactly: kMaxObjectDepth levels
  // fail and kMaxObjectDepth - 1 load.
  Write("shallow", nested(ContentLoader::kMaxObjectDepth - 1));
  EXPECT_NE(Resources::LoadTemplate("shallow"), nullptr) << "a deep but allowed tree still loads";
}
