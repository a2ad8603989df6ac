#include "app/TypeCatalog.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

TEST(TypeCatalog, ATypeListsItsFieldsTypesAndDefaultsFromAFreshInstance) {
  std::string text, error;
  ASSERT_TRUE(app::TypesText("Camera", text, error)) << error;
  EXPECT_THAT(text, HasSubstr("component Camera\n"));
  // Columns are as wide as the type's longest name and type.
  EXPECT_THAT(text, ContainsRegex("\n  fieldOfView +float += 60\n"));
  EXPECT_THAT(text, ContainsRegex("\n  cullingMask +layer mask += 4294967295\n"));

  ASSERT_TRUE(app::TypesText("PanelData", text, error)) << error;
  EXPECT_THAT(text, HasSubstr("data asset PanelData\n"));
  EXPECT_THAT(text, HasSubstr("list of record {name: enum PanelName ("));
}

TEST(TypeCatalog, AnUnknownTypeNamesTheNearestOne) {
  std::string text, error;
  EXPECT_FALSE(app::TypesText("Camra", text, error));
  EXPECT_THAT(error, HasSubstr("no registered type 'Camra'; did you mean 'Camera'?"));
}

// The content reference page is generated from the registry; a type or field added, renamed
// or given another default must be regenerated into it.
TEST(TypeCatalog, TheContentReferencePageIsUpToDate) {
  const auto page = std::filesystem::path(RAGFLING_CONTENT_DIR) / ".." / "docs" / "content.md";
  std::ifstream in(page);
  ASSERT_TRUE(in) << page << " is missing: ragfling types --markdown > docs/content.md";
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(text.str() == app::TypesMarkdown())
      << "docs/content.md is stale: regenerate it with `ragfling types --markdown > docs/content.md`";
}

}  // namespace
