/*
 * Checks the equipment table in three ways: rows added by hand, rows parsed from JSON by the
 * content loader, and the game's own table read as plain JSON. The first two look items up with
 * Find, whose dictionary is built from the rows on a read and then kept once it holds something.
 * The last one does not go through EquipmentData at all and compares the icon files byte by byte.
 */
#include "kit/fight/EquipmentData.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <nlohmann/json.hpp>

#include "FightTestSupport.h"
#include "engine/app/Log.h"
#include "engine/content/ContentError.h"

using Scripts::KestGameKit::Tumblebout::EquipmentData;
using Scripts::KestGameKit::Tumblebout::EquipmentDataRow;
using Scripts::KestGameKit::Tumblebout::ItemSlotType;

namespace {

class EquipmentDataTest : public fighttest::FightTest {};

TEST_F(EquipmentDataTest, TheDictionaryIsBuiltOnceFromTheRowsOfTheFirstRead) {
  EquipmentData data;
  // This read happens while there are no rows, so it leaves an empty map behind. Without it, the
  // lookup below would not show that an empty map gets rebuilt.
  EXPECT_EQ(data.EquipmentDictionary().Size(), 0u);
  data.rows.emplace_back();
  data.rows.back().itemKey = "P_Helmet";
  data.rows.back().slotType = ItemSlotType::Protection;
  ASSERT_NE(data.Find("P_Helmet"), nullptr) << "an empty map is built again on the next read";
  EXPECT_EQ(data.Find("P_Helmet")->slotType, ItemSlotType::Protection);
  data.rows.emplace_back();
  data.rows.back().itemKey = "W_Pan";
  EXPECT_EQ(data.Find("W_Pan"), nullptr) << "rows added after the first build are not seen";
  EXPECT_EQ(data.EquipmentDictionary().Size(), 1u);
}

TEST_F(EquipmentDataTest, RowsLoadFromContentAndASharedKeyFailsTheLoad) {
  auto loaded = engine::ContentLoader("data/Equipment").LoadDataAsset(nlohmann::json::parse(R"({
    "type": "EquipmentData", "rows": [
      { "itemKey": "W_Pan", "star": 4, "slotType": "Weapon", "value": 12.5, "attachedLimb": "RightHand" } ] })"));
  // The loader picks the class from "type" and hands back a general pointer. The cast gives null
  // for another class, and the assert then stops the test before data is used.
  auto data = std::dynamic_pointer_cast<EquipmentData>(loaded);
  ASSERT_NE(data, nullptr);
  const EquipmentDataRow* pan = data->Find("W_Pan");
  ASSERT_NE(pan, nullptr);
  EXPECT_EQ(pan->star, 4);
  EXPECT_EQ(pan->value, 12.5f);
  EXPECT_EQ(pan->slotType, ItemSlotType::Weapon);

  struct Refused {
    const char* rows;
    const char* says;
  };
  const Refused refused[] = {
      {R"([ { "itemKey": "W_Pan" }, { "itemKey": "W_Pan" } ])", "/rows/1: the item key 'W_Pan' is already the key of row 0"},
      // The save joins owned keys with ";": this item could never be read back as owned.
      {R"([ { "itemKey": "W_Pan" }, { "itemKey": "P_Cap;W_Pan" } ])", "/rows/1/itemKey: the item key 'P_Cap;W_Pan' holds a \";\""},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.rows);
    try {
      // The name given to the loader returns in the message as "data/Bad.json: ", followed by the
      // path of the faulty row. Rows count from 0, so /rows/1 is the second one.
      engine::ContentLoader("data/Bad").LoadDataAsset(
          nlohmann::json::parse(std::string(R"({ "type": "EquipmentData", "rows": )") + c.rows + "}"));
      ADD_FAILURE() << "loaded";
    } catch (const engine::ContentError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("data/Bad.json: ") + c.says), std::string::npos) << e.what();
    }
  }
}

}  // namespace

// The reveal strip tells the items apart by their icons alone.
TEST_F(EquipmentDataTest, EveryItemOfTheGameHasAnIconOfItsOwn) {
  const std::filesystem::path content = RAGFLING_CONTENT_DIR;
  std::ifstream table(content / "data" / "EquipmentData.json");
  const auto rows = nlohmann::json::parse(table).at("rows");
  // An empty table would let the loop below pass without checking anything.
  ASSERT_GE(rows.size(), 12u);
  std::set<std::string> pictures;
  for (const auto& row : rows) {
    const std::string key = row.at("itemKey");
    std::ifstream in(content / (row.at("icon").get<std::string>() + ".png"), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A missing icon file also reads as no bytes, so it stops here with the item's key.
    ASSERT_FALSE(bytes.empty()) << key;
    // The set refuses bytes it already holds. Whole files are compared, so the same picture saved
    // with different bytes would pass.
    EXPECT_TRUE(pictures.insert(bytes).second) << key << " looks like another item";
  }
}
