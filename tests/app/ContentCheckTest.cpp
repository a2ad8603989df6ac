/*
 * Runs the content check over the game's own content and over small broken folders written by the
 * tests. The scratch folder supplies Write and root_, and CheckContent returns the number of files
 * read and a list of error lines. The last test goes through CheckCommand instead, which prints
 * those errors to a stream and turns them into an exit status.
 */
#include "app/ContentCheck.h"

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/content/Resources.h"
#include "support/ScratchContent.h"

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

class ContentCheckTest : public testsupport::ScratchContent {
protected:
  ContentCheckTest() : ScratchContent("content-check", {"templates", "data"}) {}
};

TEST_F(ContentCheckTest, TheGamesOwnContentHasNoErrors) {
  const auto report = app::CheckContent(RAGFLING_CONTENT_DIR);
  EXPECT_THAT(report.errors, ElementsAre());
  // Guards against a wrong or nearly empty folder, which would also give no errors.
  EXPECT_GT(report.files, 100);
}

// One pass finds every error of every file, each with its file, JSON path and, where a name
// was mistyped, the nearest real one. (Keys are read in name order.)
TEST_F(ContentCheckTest, EveryErrorIsListedWithItsFilePathAndSuggestion) {
  // This file is valid. It is there to be the nearest name to the mistyped 'templates/Crat', and
  // it counts as one of the four files.
  Write("templates/Crate.json", R"({ "name": "Crate", "components": [ { "type": "MeshFilter", "mesh": "Box" } ] })");
  Write("templates/Broken.json", R"({
    "name": "Broken",
    "components": [
      { "type": "MeshRendrer" },
      { "type": "Camera", "fieldOfVew": 60, "depth": "far" },
      { "type": "Light", "lightType": "Directonal" },
      { "type": "BulletPool", "bulletPrefab": [ { "asset": "templates/Crat" } ] },
      { "type": "Button", "targetGraphic": { "ref": "" }, "fields": 5 }
    ],
    "children": [ { "name": "Kid", "activ": false, "components": [ { "type": "Button", "targetGraphic": { "ref": "Nobody" } } ] } ]
  })");
  // Only the unknown type is expected below: with no known type, the key "Table" gets no error of
  // its own.
  Write("data/Panels.json", R"({ "type": "PanelDat", "Table": [] })");
  Write("data/Torn.json", R"({ "type": )");

  const auto report = app::CheckContent(root_);
  EXPECT_EQ(report.files, 4);
  // ElementsAre fixes both the order and the number of errors. Files come in path order, data
  // before templates. Within Broken.json the errors of types, fields and keys come first, the
  // child's included; the asset and object references that lead nowhere follow, which is why
  // component 3 is listed after component 4 and after the child.
  EXPECT_THAT(report.errors,
              ElementsAre("data/Panels.json: /type: unknown data asset type 'PanelDat'; did you mean 'PanelData'?",
                          HasSubstr("data/Torn.json: "),
                          "templates/Broken.json: /components/0/type: unknown component type 'MeshRendrer'; did you "
                          "mean 'MeshRenderer'?",
                          "templates/Broken.json: /components/1/depth: expected a number",
                          "templates/Broken.json: /components/1/fieldOfVew: unknown field 'fieldOfVew'; did you mean "
                          "'fieldOfView'?",
                          "templates/Broken.json: /components/2/lightType: no member 'Directonal' in enumeration "
                          "LightType; did you mean 'Directional'?",
                          // The failed component is dropped with the reference it asked for.
                          "templates/Broken.json: /components/4/fields: expected an object of fields",
                          "templates/Broken.json: /children/0/activ: unknown key 'activ'; did you mean 'active'?",
                          "templates/Broken.json: /components/3/bulletPrefab/0: no content file 'templates/Crat'; did "
                          "you mean 'templates/Crate'?",
                          "templates/Broken.json: /children/0/components/0/targetGraphic: no object at 'Nobody' in "
                          "this file"));
}

TEST_F(ContentCheckTest, TheCommandSaysHowManyErrorsAndExitsWithOne) {
  Write("templates/Broken.json", R"({ "name": "B", "components": [ { "type": "Nope" }, { "type": "Nada" } ] })");
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(app::CheckCommand(root_, out), 1);
  // The command left the position at the end of its output, so the stream must go back to the
  // start before it is read.
  std::rewind(out);
  char buffer[4096] = {};
  std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
  std::fclose(out);
  EXPECT_THAT(text, HasSubstr("/components/0/type: unknown component type 'Nope'"));
  EXPECT_THAT(text, HasSubstr("/components/1/type: unknown component type 'Nada'"));
  // The two bad components share one file, hence 2 errors in 1 file.
  EXPECT_THAT(text, HasSubstr("ragfling check: " + root_.string() + ": 2 error(s) in 1 content file(s)\n"));
}

}  // namespace
