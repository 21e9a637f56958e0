// The corporation's reward offers with the game's scripts, texts and fonts, without a window:
// the three offers that rolling makes and their save block.

#include "campaign/corp_reward.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/recorded_screen.h"
#include "campaign/island_map.h"
#include "core/lua_table_writer.h"
#include "script/lua_table.h"
#include "sound/sound_state.h"
#include "support/corp_reward_fixture.h"
#include "ui/mouse.h"
#include "ui/value_bar.h"
#include "units/effect_applier.h"

namespace {

using CorpRewardTest = CorpRewardFixture<RecordedScreenBase>;

// Rolls the three offers, writes them out as Lua text, runs that text and loads it into a second
// object. The text goes through the shared Lua state under one global table, so each pass
// overwrites the last and the test ends by setting the global to nil. Hand-written blocks then
// cover a missing claimed flag and a missing list.
TEST_F(CorpRewardTest, RollingMakesWeaponPilotAndPowerAndTheSaveBlockBringsThemBack) {
  SetUpAt(1280, 720);
  CorpReward reward;
  // Claimed beforehand, so the later check shows that rolling clears the flag.
  reward.SetClaimed();
  reward.RollRewards();
  ASSERT_EQ(reward.GetRewards().size(), 3u);
  // These references point into the reward's own list and stay usable because nothing rolls again
  // below.
  const Effect& weapon = reward.GetRewards()[0];
  const Effect& pilot = reward.GetRewards()[1];
  EXPECT_FALSE(weapon.weapon.empty());
  EXPECT_NE(weapon.weapon, "random") << "the drop is resolved at once";
  EXPECT_FALSE(pilot.pilot.empty());
  EXPECT_NE(pilot.pilot, "random");
  EXPECT_EQ(reward.GetRewards()[2].power, 2);
  EXPECT_FALSE(reward.IsClaimed());
  EXPECT_EQ(reward.GetPage(), CorpReward::kCeoPage);

  // The unclaimed pass has to come first, since the same object is then marked claimed for the
  // second.
  for (bool claimed : {false, true}) {
    if (claimed) reward.SetClaimed();
    LuaTableWriter writer;
    writer.OpenTable("CorpRewardFixture");
    reward.Save(writer);
    writer.CloseTable();
    const std::string text = writer.GetText();
    EXPECT_NE(text.find("CreateEffect({"), std::string::npos) << text;
    EXPECT_NE(text.find("power = 2"), std::string::npos) << text;
    ASSERT_EQ(gActiveLua.RunString(text), "") << text;
    CorpReward loaded;
    loaded.Load(LuaTable("CorpRewardFixture"));
    ASSERT_EQ(loaded.GetRewards().size(), 3u);
    EXPECT_EQ(loaded.GetRewards()[0].weapon, weapon.weapon);
    EXPECT_EQ(loaded.GetRewards()[1].pilot, pilot.pilot);
    EXPECT_EQ(loaded.GetRewards()[2].power, 2);
    EXPECT_EQ(loaded.IsClaimed(), claimed);
  }
  // A block without the flag loads as not claimed; one without the list as no offers.
  ASSERT_EQ(gActiveLua.RunString("CorpRewardFixture = { CorpReward = { CreateEffect({ power = "
                                 "2, }) } }"),
            "");
  CorpReward partial;
  // Marked claimed first, so a load that merely skipped the missing flag would fail.
  partial.SetClaimed();
  partial.Load(LuaTable("CorpRewardFixture"));
  EXPECT_FALSE(partial.IsClaimed());
  EXPECT_EQ(partial.GetRewards().size(), 1u);
  ASSERT_EQ(gActiveLua.RunString("CorpRewardFixture = {}"), "");
  // The same object still holds one offer here, so an empty list shows that loading replaces the
  // old offers.
  partial.Load(LuaTable("CorpRewardFixture"));
  EXPECT_TRUE(partial.GetRewards().empty());
  ASSERT_EQ(gActiveLua.RunString("CorpRewardFixture = nil"), "");
}

}  // namespace
