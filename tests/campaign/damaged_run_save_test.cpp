// A run save is outside input. Whatever an edited file holds, reading it either gives a run
// whose own save reads back to the same text, or reports the save damaged (so that the recovery
// chain takes the next file); it never throws out of the reader or ends the program.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "app/frame_timer.h"
#include "campaign/game_map.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "script/lua_object.h"
#include "script/lua_table.h"
#include "script/save_globals.h"
#include "script/save_read.h"
#include "script/save_text.h"
#include "support/first_mission.h"
#include "support/tests_dir.h"
#include "units/effect.h"
#include "units/pawn.h"

namespace {

class DamagedRunSave : public MissionTest {
 protected:
  void TearDown() override {
    Lua("GameData, RegionData, SquadData, PATHS, RunSavedRun = nil, nil, nil, nil, nil");
    SetCampaignApplier(nullptr);
    MissionTest::TearDown();
  }

  // The text of a run saved at the player's turn of its first mission, the mechs deployed.
  static std::string SavedRun() {
    GameMap map;
    BoardPlayer* mission = StartFirstMissionAtPlayerTurn(map);
    if (!mission) return "";
    Internals(*mission).undoPawns = {1, 2};
    battleRegion() = map.islandMap.GetBattleRegion();
    const std::string text = map.GetSaveText();
    Unlink();
    return text;
  }
  // The region whose battle the last SavedRun holds.
  static int& battleRegion() {
    static int region = -1;
    return region;
  }
  // The battle state's table in the save.
  static std::string PlayerPath() {
    return "RegionData.region" + std::to_string(battleRegion()) + ".player";
  }
  // Turns the saved battle of the region table `region` into the final battle, in the world
  // view with the volcano open, with the result `victory`.
  static std::string FinalBattle(const std::string& region, MissionResult victory) {
    return "RegionData.island = -1 RegionData.sector = 2 RegionData.iBattleRegion = 20 "
           "RegionData.final_region = " +
           region + " " + region + ".player.victory = " + std::to_string(static_cast<int>(victory));
  }
  // The scripts forget the campaign map and board that a test made and dropped.
  static void Unlink() {
    EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, nullptr);
    EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
  }

  // Reads the run from the globals the text assigned and accepts a good read, as the root object
  // does; false when the save is damaged. A good read answers the text the loaded run writes.
  static bool Read(std::string* written = nullptr) {
    GameMap loaded;
    const bool ok = ReadSaveData("test save", [&] { loaded.LoadSave(); });
    if (ok) loaded.AcceptLoad();
    if (ok && written) *written = loaded.GetSaveText();
    gActiveLua.ClearError();
    Unlink();
    return ok;
  }
};

// Runs the text in the save sandbox, copies the run's blocks over and reads them, as the root
// object does; false when the text does not run or is damaged.
bool RunAndRead(const std::string& text, std::string* written) {
  // No frame time runs while the run loads: a frame left over from an earlier test would add to
  // the run's clock and the text written back would differ.
  FrameTimer::Reset();
  lua_State* L = gActiveLua.L();
  std::string error;
  if (!RunSandboxedSaveText(L, text, "=corpus", GameSaveTextConstructors(), SaveTextBudget(),
                            error))
    return false;
  const LuaTable assigned = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
  lua_pop(L, 1);
  CopySaveGlobals(gActiveLua, assigned, GameMap::SaveGlobalNames());
  GameMap loaded;
  const bool ok = ReadSaveData("corpus", [&] { loaded.LoadSave(); });
  if (ok && written) *written = loaded.GetSaveText();
  gActiveLua.ClearError();
  EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, nullptr);
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
  return ok;
}

// Writes the run saves of the corpus that the game wrote (tests/fuzz/seeds/run_save/real_*):
// run with --gtest_also_run_disabled_tests and KORVANE_CORPUS_OUT set to a folder.
TEST_F(DamagedRunSave, DISABLED_WriteTheRealRunSavesOfTheCorpus) {
  const char* out = getenv("KORVANE_CORPUS_OUT");
  ASSERT_NE(out, nullptr);
  const auto put = [&](const std::string& name, const std::string& text) {
    std::ofstream(std::string(out) + "/" + name, std::ios::binary) << text;
  };
  put("real_player_turn.lua", SavedRun());
  {
    GameMap map;
    map.StartNewGame(Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}));
    put("real_between_missions.lua", map.GetSaveText());
    ChooseFirstMission(map);
    map.Update();
    put("real_setup.lua", map.GetSaveText());
    BoardPlayer* mission = map.GetMission();
    ASSERT_NE(mission, nullptr);
    for (int i = 0; i < 400 && mission->GetState() != BoardPlayer::kDeployment; ++i) map.Update();
    put("real_deployment.lua", map.GetSaveText());
    mission->GetBoard()->PlaceMechs(PointList());
    mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    put("real_undo_save.lua", map.GetSaveText());
    mission->ChangeTurn(BoardPlayer::kEnemyTurn);
    for (int i = 0; i < 30; ++i) map.Update();
    put("real_enemy_turn.lua", map.GetSaveText());
  }
}

// Every key of a real run save, in turn, given a value of another type.
TEST_F(DamagedRunSave, AWrongTypeUnderAnyKeyTheLoadersReadIsADamagedSave) {
  scriptErrors.Expect();  // the test damages script data on purpose
  const std::string text = SavedRun();
  ASSERT_FALSE(text.empty());
  ASSERT_EQ(gActiveLua.RunString(text), "");
  std::string rewritten;
  ASSERT_TRUE(Read(&rewritten)) << text;
  ASSERT_EQ(gActiveLua.RunString(rewritten), "");
  std::string again;
  ASSERT_TRUE(Read(&again));
  EXPECT_EQ(again, rewritten) << "the loaded run writes the same save again";

  // Every path of keys below the run's blocks, and a way to give one of them a value of
  // another type: a text for a number, a boolean, a table or a Point, a table for a text.
  ASSERT_EQ(gActiveLua.RunString(text), "");
  Lua("PATHS = {}\n"
      "local function walk(t, path)\n"
      "  for k, v in pairs(t) do\n"
      "    local p = {unpack(path)}\n"
      "    p[#p + 1] = k\n"
      "    PATHS[#PATHS + 1] = p\n"
      "    if type(v) == 'table' then walk(v, p) end\n"
      "  end\n"
      "end\n"
      "walk({GameData = GameData, RegionData = RegionData}, {})\n"
      "PATHS_COUNT = #PATHS\n"
      "function MutatePath(i)\n"
      "  local path, t = PATHS[i], _G\n"
      "  for j = 1, #path - 1 do t = t[path[j]] end\n"
      "  local k = path[#path]\n"
      "  t[k] = type(t[k]) == 'string' and {} or 'x'\n"
      "  local names = {}\n"
      "  for j = 1, #path do names[j] = tostring(path[j]) end\n"
      "  PATH_TEXT = table.concat(names, '.')\n"
      "end");
  const int count = gActiveLua.GetInt("PATHS_COUNT", 0);
  ASSERT_GT(count, 100) << "a run save with a battle holds many keys";
  // Keys that the game writes and no loader reads: their type does not matter.
  const std::set<std::string> unread = {"version", "team"};
  // The save text is compiled once; each key runs it again for fresh blocks before changing
  // that one key.
  lua_State* L = gActiveLua.L();
  ASSERT_EQ(luaL_loadbuffer(L, text.data(), text.size(), "=saved run"), 0);
  lua_setglobal(L, "RunSavedRun");
  int refused = 0;
  for (int i = 1; i <= count; ++i) {
    ASSERT_EQ(gActiveLua.RunString("RunSavedRun() MutatePath(" + std::to_string(i) + ")"), "");
    const std::string path = gActiveLua.GetString("PATH_TEXT", "");
    const std::string last = path.substr(path.rfind('.') + 1);
    std::string written;
    if (!Read(&written)) {
      ++refused;
      continue;
    }
    // The island's pod rewards skip an entry that is no reward record.
    if (path.rfind("RegionData.podRewards", 0) == 0) continue;
    EXPECT_TRUE(unread.count(last)) << path << " of the wrong type was read as a good save";
  }
  EXPECT_GT(refused, count / 2);
}

// Values of the right type that the run cannot hold.
TEST_F(DamagedRunSave, ValuesTheRunCannotHoldAreDamagedSaves) {
  const std::string text = SavedRun();
  ASSERT_FALSE(text.empty());
  const std::string playerPath = PlayerPath();
  const std::string region = playerPath.substr(0, playerPath.rfind('.'));
  const char* const player = playerPath.c_str();
  const struct {
    const char* what;
    std::string change;
  } cases[] = {
      {"no GameData", "GameData = nil"},
      {"a region state it does not know", region + ".state = 7"},
      {"a mission that is a library", region + ".mission = 'string'"},
      {"no battle", std::string(player) + " = nil"},
      {"no board", std::string(player) + ".map_data = nil"},
      {"a board that is no table", std::string(player) + ".map_data = 'x'"},
      {"a result it does not know (0)", std::string(player) + ".victory = 0"},
      {"a result it does not know (99)", std::string(player) + ".victory = 99"},
      {"a phase it does not know", std::string(player) + ".iState = 42"},
      {"a phase it never writes (over)", std::string(player) + ".iState = 5"},
      {"a kind of mission it does not know", std::string(player) + ".iMissionType = 4"},
      {"a kind of mission below the first", std::string(player) + ".iMissionType = -1"},
      {"a kind of battle it does not know", std::string(player) + ".battle_type = 4"},
      {"a kind of battle below the first", std::string(player) + ".battle_type = -2"},
      {"a mission named after the globals", std::string(player) + ".sMission = '_G'"},
      {"a mission named after the board", std::string(player) + ".sMission = 'Board'"},
      {"a mission named after a library", std::string(player) + ".sMission = 'string'"},
      {"an enemy step it does not know", std::string(player) + ".aiState = 9"},
      {"an undo list longer than the game writes", std::string(player) +
                                                       ".undo_pawns = {} for i = 1, 270000 do " +
                                                       player + ".undo_pawns[i] = 1 end"},
      {"a board the board refuses (0 x 0)",
       std::string(player) + ".map_data.dimensions = Point(0, 0)"},
      {"a board the board refuses (65 wide)",
       std::string(player) + ".map_data.dimensions = Point(65, 8)"},
      {"a tag list longer than the game writes", std::string(player) +
                                                     ".map_data.tags = {} for i = 1, 5000 do " +
                                                     player + ".map_data.tags[i] = 't' .. i end"},
      {"a unit type that is a function", std::string(player) + ".map_data.pawn1.type = 'print'"},
      {"a unit type that is the globals", std::string(player) + ".map_data.pawn1.type = '_G'"},
      {"a weapon type that is a library", std::string(player) + ".map_data.pawn1.primary = 'math'"},
      {"a queued unit type that is a function", std::string(player) +
                                                    ".map_data.spawns = {'print'} " + player +
                                                    ".map_data.spawn_points = {Point(1, 1)}"},
      {"a unit record missing", std::string(player) + ".map_data.pawn1 = nil"},
      {"a pod state it does not know", std::string(player) + ".map_data.map[1].pod = 4"},
      {"a pod state below none", std::string(player) + ".map_data.map[1].pod = -1"},
      // A run that its first frame would end (counted as lost, its saves deleted).
      {"no grid", "GameData.network = nil"},
      {"no grid maximum", "GameData.networkMax = nil"},
      {"a grid that is down", "GameData.network = 0"},
      {"a grid below nothing", "GameData.network = -3"},
      {"a grid with no room", "GameData.networkMax = 0"},
      {"a run save of the previous format", "GameData = {sector = 'x'}"},
      {"the final battle won", FinalBattle(region, BoardPlayer::kWon)},
      {"the final battle lost", FinalBattle(region, BoardPlayer::kLost)},
      // Islands and sectors that are none.
      {"an island past the last", "RegionData.island = 2147483647"},
      {"an island before the world view", "RegionData.island = -2"},
      {"a sector before the first", "RegionData.sector = -1"},
      // The scripts' saved state naming other globals as the kinds of the island's missions.
      {"a mission kind that is a unit class", "IslandMissionKinds.Mission7 = 'Point'"},
      {"a mission kind that is the globals", "IslandMissionKinds.Mission1 = '_G'"},
      {"a mission kind that is a library", "IslandMissionKinds.Mission0 = 'string'"},
      {"a mission kind that is a function", "IslandMissionKinds.Mission8 = 'print'"},
      {"mission kinds that are no table", "IslandMissionKinds = 5"},
      {"mission kinds longer than the game writes",
       "for i = 1, 5000 do IslandMissionKinds['GridStart_' .. i] = '1' end"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(gActiveLua.RunString(text), "");
    ASSERT_EQ(gActiveLua.RunString(c.change), "") << c.what;
    testing::internal::CaptureStdout();
    const bool read = Read();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(printed.find("Damaged save test save: "), std::string::npos) << c.what << printed;
  }
}

// The edits that the reader refuses above, short of what is refused: a battle still running
// in the final region, a mission kind that names nothing (the scripts' fallback) and options
// outside the settings' ranges, which take the settings' fallbacks.
TEST_F(DamagedRunSave, TheValuesNextToTheRefusedOnesLoad) {
  const std::string text = SavedRun();
  ASSERT_FALSE(text.empty());
  const std::string playerPath = PlayerPath();
  const std::string region = playerPath.substr(0, playerPath.rfind('.'));
  const struct {
    const char* what;
    std::string change;
    int difficulty;
  } cases[] = {
      {"the saved run", "", 1},
      {"the final battle running", FinalBattle(region, BoardPlayer::kRunning), 1},
      {"a mission kind that names nothing", "IslandMissionKinds.Mission7 = 'Mission_None'", 1},
      {"the hardest difficulty", "GameData.difficulty = 3", 3},
      {"a difficulty past the hardest", "GameData.difficulty = 99", 1},
      {"a difficulty below the easiest", "GameData.difficulty = -1", 1},
      {"an option flag that is no flag", "GameData.new_enemies = 7", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(gActiveLua.RunString(text), "");
    ASSERT_EQ(gActiveLua.RunString(c.change), "");
    SetSetting("difficulty", 2);
    SetSetting("new_enemies", 1);
    testing::internal::CaptureStdout();
    std::string written;
    const bool read = Read(&written);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(read) << printed;
    EXPECT_EQ(GetSetting("difficulty", -1), c.difficulty);
    EXPECT_EQ(GetSetting("new_enemies", -1), 0);
    EXPECT_NE(written.find("[\"difficulty\"] = " + std::to_string(c.difficulty) + ","),
              std::string::npos)
        << written;
    ASSERT_EQ(gActiveLua.RunString(written), "");
    EXPECT_TRUE(Read()) << "the run written back loads";
  }
}

// A sector past the volcano's is limited to the volcano's: the run loses nothing.
TEST_F(DamagedRunSave, ASectorPastTheVolcanoLoadsAsTheVolcanos) {
  const std::string text = SavedRun();
  ASSERT_FALSE(text.empty());
  for (const int sector : {5, 7}) {
    ASSERT_EQ(gActiveLua.RunString(text), "");
    ASSERT_EQ(gActiveLua.RunString("RegionData.sector = " + std::to_string(sector)), "");
    testing::internal::CaptureStdout();
    std::string written;
    const bool read = Read(&written);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(read) << sector << printed;
    EXPECT_NE(written.find("[\"sector\"] = 4,"), std::string::npos) << sector;
  }
}

// The text holds "inf" as a number ("ach_info", a key, does not count).
bool HasInfinity(const std::string& text) {
  for (std::size_t at = text.find("inf"); at != std::string::npos; at = text.find("inf", at + 1))
    if (at == 0 || !(std::isalnum(static_cast<unsigned char>(text[at - 1])) || text[at - 1] == '_'))
      return true;
  return false;
}

// A delay that is not finite comes back as a finite one, and the run writes a save that loads.
TEST_F(DamagedRunSave, AnEnemyDelayThatIsNotFiniteLoadsAsAFiniteOne) {
  const std::string text = SavedRun();
  for (const char* delay : {"0/0", "-1e300", "1/0"}) {
    ASSERT_EQ(gActiveLua.RunString(text), "");
    ASSERT_EQ(gActiveLua.RunString(PlayerPath() + ".aiDelay = " + delay), "");
    std::string written;
    ASSERT_TRUE(Read(&written)) << delay;
    EXPECT_EQ(written.find("nan"), std::string::npos) << written;
    EXPECT_FALSE(HasInfinity(written)) << written;
    ASSERT_EQ(gActiveLua.RunString(written), "") << delay;
    EXPECT_TRUE(Read()) << delay;
  }
}

// A reward record read from a file holds data only: the script parts it names never run.
TEST_F(DamagedRunSave, ARewardRecordFromAFileCarriesNoScript) {
  const std::string text = SavedRun();
  ASSERT_EQ(gActiveLua.RunString("SCRIPT_RAN = false"), "");
  LuaTable assigned;
  const std::string hostile = text + "\n" + PlayerPath() +
                              ".podReward = CreateEffect({Text = 'Pod', cores = 1, "
                              "lua = 'SCRIPT_RAN = true', method = 'MissionEnd'})\n";
  std::string error;
  lua_State* L = gActiveLua.L();
  ASSERT_TRUE(RunSandboxedSaveText(L, hostile, "=hostile", GameSaveTextConstructors(),
                                   SaveTextBudget(), error))
      << error;
  assigned = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
  lua_pop(L, 1);
  CopySaveGlobals(gActiveLua, assigned, GameMap::SaveGlobalNames());
  GameMap loaded;
  ASSERT_TRUE(ReadSaveData("hostile", [&] { loaded.LoadSave(); }));
  struct Unlinked {
    ~Unlinked() { Unlink(); }
  } unlinked;
  BoardPlayer* mission = loaded.GetMission();
  ASSERT_NE(mission, nullptr);
  const Effect& reward = mission->GetPodReward();
  EXPECT_EQ(reward.cores, 1);
  EXPECT_EQ(reward.Text, "Pod");
  EXPECT_TRUE(reward.lua.empty());
  EXPECT_TRUE(reward.method.empty());
  EXPECT_TRUE(reward.function.empty());
  mission->ApplyEffect(reward);
  EXPECT_EQ(gActiveLua.RunString("assert(SCRIPT_RAN == false)"), "");
}

// A save sets the run's blocks, never the game's own names.
TEST_F(DamagedRunSave, ASaveSetsOnlyTheRunsBlocks) {
  const std::string hostile =
      "GameData = {sector = 1}\nRegionData = {}\nmath = {}\nstring = 1\n_G = {}\n"
      "TEAM_PLAYER = 7\nINT_MAX = 0\nEmitter_Fire = {max_particles = 2000000000}\n"
      "MissionBase = {}\nANIMS = {}\nNEW_NAME = 1\n";
  // None of the run's blocks is a name the game's scripts define at start-up, but for the
  // scripts' own saved state, which their SaveGame text assigns and their LoadGame reads.
  for (const std::string& name : GameMap::SaveGlobalNames()) {
    if (name != "IslandMissionKinds") {
      EXPECT_EQ(gActiveLua.RunString("assert(" + name + " == nil)"), "") << name;
    }
  }
  const int team = gActiveLua.GetInt("TEAM_PLAYER", -1);
  std::string error;
  lua_State* L = gActiveLua.L();
  ASSERT_TRUE(RunSandboxedSaveText(L, hostile, "=hostile", GameSaveTextConstructors(),
                                   SaveTextBudget(), error))
      << error;
  const LuaTable assigned = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
  lua_pop(L, 1);
  const std::vector<std::string> copied =
      CopySaveGlobals(gActiveLua, assigned, GameMap::SaveGlobalNames());
  EXPECT_EQ(copied, (std::vector<std::string>{"GameData", "RegionData"}));
  EXPECT_EQ(gActiveLua.GetInt("TEAM_PLAYER", -1), team);
  EXPECT_EQ(gActiveLua.RunString("assert(type(math.floor) == 'function')\n"
                                 "assert(type(string.format) == 'function')\n"
                                 "assert(_G.Mission_Kill ~= nil and NEW_NAME == nil)\n"
                                 "assert(Emitter_Fire.max_particles ~= 2000000000)\n"
                                 "assert(MissionBase.new ~= nil)"),
            "");
}

// The run saves under tests/fuzz/seeds/run_save: real saves the game wrote (at a player's turn,
// an enemy's turn, deployment, between missions; undo saves are the same text) and hand-edited
// hostile ones. Each, run and read as Continue does, either loads, and the save the loaded run
// writes loads again to the same text, or is reported damaged.
TEST_F(DamagedRunSave, TheCorpusOfRunSavesLoadsAndWritesBackOrIsDamaged) {
  scriptErrors.Expect();  // the test damages script data on purpose
  const std::filesystem::path corpus = TestsPath("/fuzz/seeds/run_save");
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) files.push_back(entry);
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  int good = 0;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const bool expectGood = file.filename().string().rfind("real_", 0) == 0;
    testing::internal::CaptureStdout();
    std::string written;
    const bool read = RunAndRead(text.str(), &written);
    std::string again;
    const bool readAgain = read && RunAndRead(written, &again);
    const std::string out = testing::internal::GetCapturedStdout();
    if (expectGood) {
      EXPECT_TRUE(read) << out;
    }
    if (!read) continue;
    ++good;
    EXPECT_TRUE(readAgain) << out << written;
    EXPECT_EQ(again, written) << "the loaded run writes back the same save";
  }
  EXPECT_GT(good, 0);
}

// The save text with its achievement trackers left out: which trackers a run writes depends on
// the trackers the profile has made so far, which earlier tests of the program change.
std::string WithoutTrackers(const std::string& text) {
  const std::string open = "[\"trackers\"] = {";
  const size_t from = text.find(open);
  if (from == std::string::npos) return text;
  const size_t to = text.find('}', from + open.size());
  if (to == std::string::npos) return text;
  return text.substr(0, from + open.size()) + text.substr(to);
}

// Run saves the game wrote before (tests/campaign/saves): each loads, and the loaded run writes
// the same text back, so a battle's phase, kind of mission and kind of battle keep their numbers.
TEST_F(DamagedRunSave, RunSavesOfEarlierBuildsWriteBackTheSameText) {
  for (const char* name : {"battle_deployment.lua", "battle_player_turn.lua",
                           "battle_enemy_turn.lua", "battle_final_stage.lua"}) {
    SCOPED_TRACE(name);
    std::ifstream in(TestsPath("/campaign/saves/") + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    testing::internal::CaptureStdout();
    std::string written;
    const bool read = RunAndRead(text.str(), &written);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(read) << out;
    EXPECT_EQ(WithoutTrackers(written), WithoutTrackers(text.str()));
  }
}

}  // namespace
