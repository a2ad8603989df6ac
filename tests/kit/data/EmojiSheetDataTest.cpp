/*
 * Pins the default content of an emoji table and its look-up, which compares keys with case and,
 * for a repeated key, answers the address of the earliest row.
 */
#include "kit/data/EmojiSheetData.h"

#include <gtest/gtest.h>

namespace {

using Assets::Scripts::Kest::UI::Data::EmojiSheetData;

TEST(EmojiSheetData, AFreshSheetHoldsOneBlankRowAndRowsAreFoundByTheirExactKey) {
  EmojiSheetData sheet;
  ASSERT_EQ(sheet.Table.size(), 1u);
  EXPECT_EQ(sheet.Table[0].key, "");
  EXPECT_EQ(sheet.Table[0].sprite, nullptr);
  sheet.Table = {{"Cute", nullptr}, {"Sad", nullptr}, {"Cute", nullptr}};
  EXPECT_EQ(sheet.Find("Cute"), &sheet.Table[0]) << "the first row of a key wins";
  EXPECT_EQ(sheet.Find("cute"), nullptr);
}

}  // namespace
