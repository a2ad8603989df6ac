/*
 * Pins the text of the save keys and the prefix they are stored under, since a change to either
 * would leave values in existing saves unreachable. Each key is written through the wrapper and
 * looked up by its full name in the underlying store.
 */
#include "game/SaveKey.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/store/Prefs.h"
#include "kit/KitTestSupport.h"
#include "kit/data/MyPlayerPref.h"

using Scripts::KestGameKit::Data::MyPlayerPref;

namespace {

TEST(SaveKey, EachKeyIsItsOwnNameStoredUnderTheProductName) {
  engine::Runtime rt;
  kittest::TempPrefs prefs;
  struct Case {
    std::string_view key;
    const char* name;
  };
  const Case cases[] = {
      {SaveKey::IsFirstLoad, "IsFirstLoad"},
      {SaveKey::CurrentGold, "CurrentGold"},
      {SaveKey::CurrentLevel, "CurrentLevel"},
      {SaveKey::CurrentProtection, "CurrentProtection"},
      {SaveKey::CurrentWeapon, "CurrentWeapon"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.key, c.name);
    MyPlayerPref::SetString(c.key, "x");
    EXPECT_TRUE(engine::Prefs::HasKey(std::string("RagdollFling_") + c.name)) << c.name;
  }
}

}  // namespace
