// A run save that the root object refuses leaves the live run whole: its own pieces (the island's
// quest, the current corporation, the maps played, the grid bar, the game-event log's counters
// and last action), what the live run has put out for the rest of the game (the boards' tileset,
// the scripts' globals, the campaign's reward receiver, the squad whose passives count and whose
// weapons the tooltips preview) and the profile's record of the run (its score, trackers and game
// in progress) are as they were, and the run goes on paying its rewards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_space.h"
#include "board/power_bar.h"
#include "campaign/game_map.h"
#include "campaign/island_map.h"
#include "campaign/quest_tracker.h"
#include "core/lua_table_writer.h"
#include "game/game_fakes.h"
#include "game/save_text_link.h"
#include "lua_api/lua_api.h"
#include "main/run_links.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "profiles/profile_store.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "skills/passive_skills.h"
#include "skills/power_slots.h"
#include "skills/skill.h"
#include "skills/tip_preview.h"
#include "support/temp_home.h"
#include "units/effect.h"
#include "units/effect_applier.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The root object with the real campaign map.
class LiveGame : public RecordingParts, public Game {
 public:
  LiveGame() : Game(MakeScreens()) {}
};

// The records a run save holds (reward records, objective lines), as the game offers them.
class RunSaveRecords : public SaveTextLink {
 public:
  std::span<const SaveTextConstructor> RunSaveConstructors() override {
    return GameSaveTextConstructors();
  }
};

class RefusedRunLoad : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    EngineLink<SaveTextLink>::Install(&records);
    // The log's counters and last action and the passives in play are the run's, as the program
    // links them.
    EngineLink<RunEventLink>::Install(&runEvents);
    EngineLink<PassiveSquadLink>::Install(&passives);
    setenv("XDG_DATA_HOME", MakeTempDir("xdg").c_str(), 1);
    SetUserSubfolder("");
    InitSaveCacheElsewhere();
  }
  void TearDown() override {
    game.reset();
    WaitForSaveFlush();
    ResetProfileStore();
    Lua("GameData, RegionData, SquadData = nil, nil, nil");
    SetCampaignApplier(nullptr);
    MissionTest::TearDown();
  }

  // What the live run holds outside its map and the links it has, as a test sees them.
  struct Outside {
    int questId;
    int questProgress;
    std::string corporation;
    std::string tileset;
    int difficulty;
    bool newEnemies;
    std::set<std::string> usedMaps;
    bool gameData;
    std::string missionKinds;
    EffectApplier* applier;
    std::string gridBar;  // the run's bar as its save keeps it
    bool medical;
    std::vector<std::string> previewMechs;
    // The profile's record of the run (the game in progress with its score, the squad key and
    // the run's trackers) as the run save writes it, and every tracker.
    std::string profileRun;
    std::map<std::string, int> trackers;
    // The run's event record: its counters, its last action and what the action caused.
    RunEventRecord events;
    bool operator==(const Outside&) const = default;
  };
  static Outside Look(const GameMap& live) {
    return {live.islandMap.GetQuest().GetId(),
            live.islandMap.GetQuest().GetProgress(),
            live.islandMap.GetCorporation().name,
            BoardSpace::GetTileset(),
            GetDifficulty(),
            IsNewEnemies(),
            live.islandMap.PlayedMaps(),
            LuaTable("GameData").IsTable(),
            CallLuaFunction<std::string>(gActiveLua, "SaveGame"),
            GetCampaignApplier(),
            BarText(live.powerBar),
            IsPassiveSkill("Passive_Medical"),
            GetTipPreviewMechTypes(),
            ProfileRunText(),
            {GetProfile("").GetAchievements().GetTrackers().begin(),
             GetProfile("").GetAchievements().GetTrackers().end()},
            live.eventRecord};
  }
  static std::string BarText(const PowerBar& bar) {
    LuaTableWriter writer;
    bar.Save(writer);
    return writer.GetText();
  }
  static std::string ProfileRunText() {
    LuaTableWriter writer;
    GetProfile("").WriteRunData(writer);
    return writer.GetText();
  }

  RunSaveRecords records;
  RunMapEventRecord runEvents;
  RunSquadPassives passives;
  std::unique_ptr<LiveGame> game;
};

TEST_F(RefusedRunLoad, ARefusedUndoOrRunSaveLeavesTheLiveRunAndItsVictoriesPay) {
  scriptErrors.Expect();  // the test damages script data on purpose
  struct Case {
    std::string label;
    std::string file;     // "undoSave.lua" or "saveData.lua"
    std::string pattern;  // the first match in the live run's own save is replaced
    std::string with;
  };
  const Case cases[] = {
      {"wrong type half-way", "undoSave.lua", R"(\["name"\] = "[^"]*", \})", R"(["name"] = {}, })"},
      {"unknown mission id", "undoSave.lua", R"(\["mission"\] = "Mission\d")",
       R"(["mission"] = "Mission_Unknown")"},
      {"bad region state", "saveData.lua", R"(\["state"\] = \d+)", R"(["state"] = 99)"},
      {"huge storage count", "undoSave.lua", R"(\["storage_size"\] = \d+)",
       R"(["storage_size"] = 2000000000)"},
      {"huge undo count", "saveData.lua", R"(\["store_undo_size"\] = \d+)",
       R"(["store_undo_size"] = 2000000000)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    game = std::make_unique<LiveGame>();
    game->StartNewGame(
        Squad({"", "PunchMech", "BulwarkMech", "LobberMech"},
              {std::make_shared<Pilot>("Pilot_Original"), std::make_shared<Pilot>("Pilot_Original"),
               std::make_shared<Pilot>("Pilot_Original")}));
    GameMap* live = game->GetGameMap();
    ASSERT_NE(live, nullptr);
    live->GetIntroTransition().Stop(false);
    live->islandMap.OpenIsland(0);
    live->Update();
    live->squad.GetCorpWindow().Close();
    // The run's record in the profile as the save keeps it.
    Profile& profile = GetProfile("");
    profile.GetAchievements().UpdateTracker("Archive_A_1", 4, true);
    // The refused save's run differs from the live one: another corporation on the island (so
    // another tileset), another quest progress; and it breaks where the case says.
    std::string text = live->GetSaveText();
    const auto replace = [&text](const std::string& from, const std::string& to) {
      const std::regex pattern(from);
      ASSERT_TRUE(std::regex_search(text, pattern)) << from;
      text = std::regex_replace(text, pattern, to, std::regex_constants::format_first_only);
    };
    replace(R"("Corp_Grass")", R"("Corp_Snow")");
    replace(R"(\["quest_tracker"\] = \d+)", R"(["quest_tracker"] = 7)");
    replace(R"(\["difficulty"\] = \d+)", R"(["difficulty"] = 3)");
    replace(R"(\["new_enemies"\] = \d+)", R"(["new_enemies"] = 1)");
    replace(c.pattern, c.with);
    WriteTextFile(GetUserFolder() + c.file, text);

    // A squad mech carries a passive; the run has a quest under way and a map played.
    Pawn* carrier = live->squad.GetPawns()[0];
    const int carrierId = carrier->GetId();
    carrier->AddWeapon("Passive_Medical");
    carrier->GetSkills(false).back()->SetPowerSlots(PowerSlots(std::vector<int>{PowerSlots::kOn}));
    live->islandMap.GetQuest().SetProgress(live->islandMap.GetQuest().GetId(), 2);
    live->islandMap.PlayedMaps().insert("played_before");
    // Since the save, the live run saved people and moved an achievement on; a unit of it acted
    // and earned experience.
    profile.AddScore(11);
    profile.GetAchievements().UpdateTracker("Archive_A_1", 9, true);
    profile.GetAchievements().UpdateTracker("Global_Meta_Rescue", 20, true);
    GameEventLog::SetLastAction({.pawn = carrierId,
                                 .team = 1,
                                 .action = "Prime_Punchmech",
                                 .origin = {2, 3},
                                 .pawnType = "PunchMech",
                                 .turn = 1,
                                 .target = {2, 4},
                                 .flags = LastAction::kHurtFlag});
    GameEventLog::AddNamedCount("xp_" + std::to_string(carrierId), 3);
    GameEventLog::AddEvent(GameEvent::BuildingDamaged, 1);
    ASSERT_EQ(live->eventRecord.record.pawn, carrierId) << "the log writes the live run's record";
    const Outside before = Look(*live);
    ASSERT_EQ(before.applier, live);
    ASSERT_EQ(before.questProgress, 2);
    ASSERT_TRUE(before.medical);

    EXPECT_FALSE(game->LoadSave(c.file));
    EXPECT_EQ(game->GetGameMap(), live) << "the live run goes on";
    const Outside after = Look(*live);
    EXPECT_EQ(after.questId, before.questId);
    EXPECT_EQ(after.questProgress, before.questProgress);
    EXPECT_EQ(after.corporation, before.corporation);
    EXPECT_EQ(after.tileset, before.tileset);
    EXPECT_EQ(after.difficulty, before.difficulty) << "the run's options";
    EXPECT_EQ(after.newEnemies, before.newEnemies);
    EXPECT_EQ(after.usedMaps, before.usedMaps);
    EXPECT_EQ(after.gameData, before.gameData) << "the save's blocks";
    EXPECT_EQ(after.missionKinds, before.missionKinds);
    EXPECT_EQ(after.applier, before.applier) << "the reward receiver";
    EXPECT_EQ(after.gridBar, before.gridBar) << "the bar the building rolls use";
    EXPECT_EQ(after.medical, before.medical) << "the passives";
    EXPECT_EQ(after.previewMechs, before.previewMechs);
    EXPECT_EQ(after.profileRun, before.profileRun) << "the profile's record of the run";
    EXPECT_EQ(after.trackers, before.trackers);
    EXPECT_EQ(after.events.record, before.events.record) << "the event log's last action";
    EXPECT_EQ(after.events.tally, before.events.tally);
    EXPECT_EQ(after.events.namedCounts, before.events.namedCounts);
    EXPECT_EQ(GameEventLog::GetLastActionPawn(), carrierId) << "the log reads the live run's";

    // A victory's rewards (its stars, its pod) arrive through the campaign's receiver: they reach
    // the live squad.
    const int reputation = live->squad.GetReputation();
    Effect reward;
    reward.money = 3;
    ASSERT_NE(GetCampaignApplier(), nullptr);
    GetCampaignApplier()->ApplyEffect(reward);
    EXPECT_EQ(live->squad.GetReputation(), reputation + 3) << "the reward arrived";
    game.reset();
  }
}

}  // namespace
