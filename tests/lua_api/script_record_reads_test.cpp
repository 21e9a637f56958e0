// Every kind of script record the engine reads takes a value of the wrong type the same way: the
// record goes on with its default, and the log gets one line naming the table and the key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/user_folder_fixture.h"
#include "campaign/island_map.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "profiles/profile.h"
#include "progress/achievement_record.h"
#include "progress/stat_tracker.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "skills/skill.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "units/pawn_state.h"

namespace {

class ScriptRecordReads : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }
  void TearDown() override {
    RemoveLuaBindings();
    UserFolderTest::TearDown();
  }
};

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST_F(ScriptRecordReads, AWrongTypeInEveryRecordIsOneLineAndTheDefault) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    const char* record;
    // Defines the record (as the scripts or a save file do) with one value of the wrong type.
    std::string script;
    // The table and the key the log line names, and the type it wanted and the one it found.
    std::string table;
    std::string key;
    std::string types;
    // Reads the record as the engine does; true when the record went on with the default.
    std::function<bool()> read;
  };
  const Case cases[] = {
      {"pawn", "Record_Pawn = { max_health = 3, health = 'full' }", "Record_Pawn", "health",
       "number, got string",
       [] {
         PawnState state;
         state.health = ValueBar(2);
         state.Load(LuaTable("Record_Pawn"));
         return state.health.GetMax() == 3 && state.health.GetValue() == 2;
       }},
      {"weapon", "Record_Weapon = { UpgradeCost = { 1, 'two' } }", "Record_Weapon",
       "UpgradeCost[2]", "number, got string",
       [] { return Skill::GetLuaList("Record_Weapon", "UpgradeCost").empty(); }},
      {"mission", "Record_Mission = { ID = 7 }", "Record_Mission", "ID", "string, got number",
       [] { return !BoardPlayer::IsMissionName("Record_Mission"); }},
      {"island", "Corp_Record = { Name = 7, Tileset = 'sand' }", "Corp_Record", "Name",
       "string, got number",
       [] {
         IslandMap map;
         IslandRecord record;
         map.LoadCorporation(record, "Corp_Record");
         return record.corp.name == "Generic Corp" && record.corp.tileset == "sand";
       }},
      {"profile", "", "Profile", "unlocked_island", "number, got string",
       [this] {
         WriteDiskFile(user + "profile_Pat/profile.lua",
                       "Profile = { visible_name = 'Pat', unlocked_island = 'two', version = 1 }");
         Rescan();
         Profile profile;
         profile.InitNew("Pat", "Pat", false);
         profile.Load();
         return profile.GetUnlockedIsland() == 0 && profile.GetName() == "Pat";
       }},
      {"achievement", "Record_Profile = { trackers = { Ach_Record = 'x', Ach_Kept = 2 } }",
       "Record_Profile.trackers", "Ach_Record", "number, got string",
       [] {
         AchievementRecord record;
         record.Read(LuaTable("Record_Profile"));
         return record.GetTracker("Ach_Record") == 0 && record.GetTracker("Ach_Kept") == 2;
       }},
      {"statistic", "Record_Stats = { stat_tracker = { games = 'many', kills = 4 } }",
       "Record_Stats.stat_tracker", "games", "number, got string",
       [] {
         StatTracker stats;
         stats.Load(LuaTable("Record_Stats"));
         return stats.GetGames() == 0 && stats.GetKills() == 4;
       }},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(gActiveLua.RunString(c.script), "") << c.record;
    const int errors = ScriptErrorCount();
    testing::internal::CaptureStdout();
    const bool wentOn = c.read();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(wentOn) << c.record << ": " << log;
    const std::string line = ScriptErrorIn(log);
    EXPECT_EQ(line.rfind("Script error: " + c.table + " key " + c.key + ": expected " + c.types, 0),
              0u)
        << c.record << ": " << log;
    EXPECT_EQ(CountOf(log, "Script error: "), 1) << c.record << ": " << log;
    EXPECT_EQ(ScriptErrorCount(), errors + 1) << c.record;
    EXPECT_EQ(gActiveLua.GetError(), "") << c.record;
  }
}

}  // namespace
