#include "app/ContactSheetWriter.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ContactSheetWriterTest : public testing::Test {
protected:
  ContactSheetWriterTest() { fs::create_directories(folder); }
  ~ContactSheetWriterTest() override { fs::remove_all(folder); }

  static engine::FrameImage Shot() {
    engine::FrameImage image(54, 96);
    const uint8_t grey[4] = {90, 90, 90, 255};
    image.FillRect(0, 0, 54, 96, grey);
    return image;
  }
  // How many pictures a sheet shows, from its width (one row of up to four).
  static int Columns(const fs::path& file) {
    auto sheet = engine::FrameImage::ReadPng(file);
    if (!sheet) return -1;
    return (sheet->width - 12) / (app::ContactSheetWriter::kThumbWidth + 12);
  }

  fs::path folder = fs::temp_directory_path() / ("ragfling-sheets-" + std::to_string(::getpid()));
};

// Three pictures to a sheet (one row): each sheet is written the moment it fills, the last
// one, part full, at the end; none at all for a run without pictures.
TEST_F(ContactSheetWriterTest, SheetsAreWrittenAsTheyFillAndTheLastOneAtTheEnd) {
  struct Case {
    int pictures;
    std::vector<int> columns;  // of each sheet, in order
  };
  for (const Case& c : {Case{0, {}}, Case{3, {3}}, Case{4, {3, 1}}, Case{7, {3, 3, 1}}}) {
    SCOPED_TRACE(c.pictures);
    fs::remove_all(folder);
    fs::create_directories(folder);
    app::ContactSheetWriter sheets(folder / "contact_sheet.png", 3);
    std::string error;
    for (int i = 0; i < c.pictures; ++i) {
      ASSERT_TRUE(sheets.Add("shot " + std::to_string(i), Shot(), error)) << error;
      EXPECT_EQ(sheets.Written().size(), static_cast<size_t>((i + 1) / 3)) << "a full sheet is written at once";
    }
    ASSERT_TRUE(sheets.Finish(error)) << error;
    ASSERT_EQ(sheets.Written().size(), c.columns.size());
    for (size_t s = 0; s < c.columns.size(); ++s) {
      EXPECT_EQ(sheets.Written()[s], sheets.SheetFile(static_cast<int>(s) + 1));
      EXPECT_EQ(Columns(sheets.Written()[s]), c.columns[s]) << s;
    }
  }
  app::ContactSheetWriter sheets(folder / "contact_sheet.png");
  EXPECT_EQ(sheets.SheetFile(1), folder / "contact_sheet.png");
  EXPECT_EQ(sheets.SheetFile(2), folder / "contact_sheet-2.png");
}

TEST_F(ContactSheetWriterTest, ASheetThatCannotBeWrittenIsReportedAndTheNextOneStillIs) {
  fs::create_directories(folder / "contact_sheet.png");  // a folder where the first sheet goes
  app::ContactSheetWriter sheets(folder / "contact_sheet.png", 1);
  std::string error;
  EXPECT_FALSE(sheets.Add("first", Shot(), error));
  EXPECT_NE(error.find("contact_sheet.png"), std::string::npos) << error;
  EXPECT_TRUE(sheets.Add("second", Shot(), error)) << error;
  ASSERT_EQ(sheets.Written().size(), 1u);
  EXPECT_EQ(sheets.Written()[0], folder / "contact_sheet-2.png");
}

}  // namespace
