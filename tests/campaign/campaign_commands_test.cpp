// The campaign map's and the island map's developer console commands, with the whole game
// loaded and no window (the map draws into a recorder): each line's effect and reply, when the
// commands act at all, the mission's hold on the console that ends when the map leaves it, and
// the Ctrl-click that secures a region.
#include "campaign/campaign_commands.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/map_data.h"
#include "board/recorded_screen.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "campaign/island_map.h"
#include "core/console_commands.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_console.h"
#include "profiles/profile_store.h"
#include "script/lua_call.h"
#include "script/script_commands.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/child.h"
#include "support/first_mission.h"
#include "support/fresh_game_state.h"
#include "support/script_error_log.h"
#include "support/temp_home.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

namespace {

// The console's log: answers in yellow ("Y:"), complaints in the log colour ("L:").
class CommandReplies : public ConsoleReplies {
 public:
  // The prefix keeps both kinds of output in one list in the order they came, so a single
  // comparison checks the text, the order and whether it was an answer or a complaint.
  void Reply(const std::string& text) override { lines.push_back("Y:" + text); }
  void Log(const std::string& text) override { lines.push_back("L:" + text); }
  std::vector<std::string> lines;
};

// Gives a test a fresh run and map, with the map's and the mission's commands in one registry.
// Both sets define "text", so the tests can also check that just one of them acts. The script
// functions that would give random or unseen results are replaced with predictable ones.
class CampaignCommands : public RecordedScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(1280, 720);
    StartFreshGameState();
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
    EngineLink<ActiveLuaLinks>::Install(&links_);
    ASSERT_TRUE(CreateProfile("Tester", false));
    // A fixed seed, so that whatever draws from rand() gives the same sequence in every run of a
    // test.
    srand(5);
    RegisterCampaignCommands(commands);
    RegisterMissionCommands(commands);
    // A run lost earlier in the program leaves the radio off until a new run starts; these
    // tests start from a map made here, with the radio on as at the program's start.
    VoicePopupsSuppressed = false;
    map = std::make_unique<GameMap>();
    map->islandMap.NewCampaign();
    map->islandMap.SetTipCloser(map.get());
    // Registering the commands is not enough: until a map holds the console its lines are not
    // taken, as the test of released commands shows.
    map->TakeConsoleCommands();
    // The script state outlives a single test, so the functions replaced here and in the tests are
    // kept in a table, from which TearDown puts them back by position 1, 2 and 3.
    Lua("SavedCommandGlobals = { TriggerVoiceEvent, getWeaponDrop, getWeaponList }");
    // Records a voice event as "id pawn1 pawn2;" and appends it to the earlier ones. The log grows
    // through a test, so expectations list everything heard so far, for example "MissionStart 0
    // -1;Event -1 -1;".
    Lua("heard = '' function TriggerVoiceEvent(e)\n"
        "  heard = heard .. e.id .. ' ' .. e.pawn1 .. ' ' .. e.pawn2 .. ';'\n"
        "end\n"
        "function Heard() return heard end");
    // Returning the two arguments joined by a slash makes the reply show what the command passed
    // on: a bare "map" gives "generic/grass", which reveals both defaults.
    ASSERT_EQ(gMapLua.RunString("SavedRandomMap = RandomMap "
                                "function RandomMap(name, tileset) return name .. '/' .. tileset "
                                "end"),
              "");
  }
  void TearDown() override {
    // The modifier state belongs to SDL and not to the fixture, so a Ctrl set by a test that
    // stopped halfway would otherwise reach the next one.
    SDL_SetModState(KMOD_NONE);
    gMapLua.RunString("RandomMap = SavedRandomMap");
    Lua("TriggerVoiceEvent, getWeaponDrop, getWeaponList = SavedCommandGlobals[1], "
        "SavedCommandGlobals[2], SavedCommandGlobals[3]");
    // The map goes while the game state still stands. The scripts' game and board are then set to
    // null, so that no later script call is handed the destroyed map.
    map.reset();
    links_.SetGame(gActiveLua, nullptr);
    links_.SetBoard(gActiveLua, nullptr);
    EndFreshGameState();
    GameEventLog::Reset();
    RecordedScreenBase::TearDown();
  }
  // The ASSERT leaves this helper and not the calling test, so after a script error the test goes
  // on with the failure recorded.
  void Lua(const std::string& text) { ASSERT_EQ(gActiveLua.RunString(text), "") << text; }
  // Runs a console line; the replies it gave.
  std::vector<std::string> Run(const std::string& line) {
    // The result of Answer is dropped here, so an empty list can mean a silent command or a line
    // that nobody took; Answered tells the two apart. Printed output goes to the member printed
    // and not to the replies. The test framework allows one stdout capture at a time, so this must
    // not be called inside another capture.
    CommandReplies replies;
    testing::internal::CaptureStdout();
    commands.Answer(line, replies);
    printed = testing::internal::GetCapturedStdout();
    return replies.lines;
  }
  // Whether a command took the line.
  bool Answered(const std::string& line) {
    // This really runs the line, with its effects, and does not just look the command up.
    CommandReplies replies;
    testing::internal::CaptureStdout();
    const bool answered = commands.Answer(line, replies);
    printed = testing::internal::GetCapturedStdout();
    return answered;
  }
  static int HeardSound(const std::string& sound) {
    // Looks the sound up with find, because indexing would add an empty entry and spoil the checks
    // that no sound was requested at all.
    const auto it = Sound().requests.find("event:" + sound);
    return it == Sound().requests.end() ? 0 : static_cast<int>(it->second.size());
  }
  std::string VoiceEvents() { return CallLuaFunction<std::string>(gActiveLua, "Heard"); }
  IslandMap& Islands() { return map->islandMap; }
  void EnterIsland(int slot) {
    // Opening an island prints, and the output is thrown away. As with Run, no other capture may
    // be open at this point.
    testing::internal::CaptureStdout();
    Islands().OpenIsland(slot);
    DiscardCapturedStdout();
  }
  std::set<int> OfferedRegions() const {
    std::set<int> offered;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (map->islandMap.GetRegion(i)->HasMission()) offered.insert(i);
    return offered;
  }
  // The regions that are a neighbour of any region (the tower's network).
  std::set<int> EveryNeighbour() const {
    // A set, since neighbouring regions name each other and one region can be listed several
    // times. Entries outside 0 to kRegionCount - 1 are not regions and are skipped.
    std::set<int> all;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      for (int n : map->islandMap.GetRegionNeighbours(i))
        if (n >= 0 && n < IslandMap::kRegionCount) all.insert(n);
    return all;
  }
  int SecuredCount() const {
    const auto flags = map->islandMap.GetSecuredFlags();
    return static_cast<int>(std::count(flags.begin(), flags.end(), true));
  }

  ConsoleCommands commands;
  std::unique_ptr<GameMap> map;
  // SetUp installs the address of this object as the scripts' link to the engine, so the scripts
  // read the game and board through it.
  GameLuaLinks links_;
  std::string printed;
};

using Lines = std::vector<std::string>;

// The rows of the table run in order on one run, and their effects add up: power, voice log and
// weapon list carry over from row to row. Moving or adding a row changes what the later ones must
// expect.
TEST_F(CampaignCommands, TheMapsCommandsChangeTheRunAndReply) {
  // Leaves the power at 15 for the table: "morale 3" then gives 18 and "morale -2" gives 16.
  map->ChangePower(-5);
  map->squad.AddCores(1);  // the cores alert shows only with spare cores
  // Drops the requests made so far, so that the single power_down sound counted below cannot come
  // from the ChangePower call above.
  ResetSoundState();
  Sound().initialised = true;
  // Fixes the random drop, so that a bare "weapon" adds a known item.
  Lua("function getWeaponDrop() return 'Support_Shove' end");
  // The profile's score is compared with its value before the commands, so the test does not
  // depend on what a new profile starts with.
  const int scoreBefore = GetProfile("").GetGameScore();
  struct Case {
    std::string line;
    Lines replies;
    std::function<void()> effect;
  };
  const std::vector<Case> cases = {
      {"map", {"Y:generic/grass"}, nullptr},
      {"map desert", {"Y:desert/grass"}, nullptr},
      {"map desert sand", {"Y:desert/sand"}, nullptr},
      {"morale 3", {}, [&] { EXPECT_EQ(map->GetPower().GetValue(), 18); }},
      {"morale -2",
       {},
       [&] {
         // The drop must also be heard. The count of one covers the earlier "morale 3" as well,
         // which therefore made no such sound.
         EXPECT_EQ(map->GetPower().GetValue(), 16);
         EXPECT_EQ(HeardSound("/ui/battle/power_down"), 1) << "not quiet";
       }},
      {"text", {}, [&] { EXPECT_EQ(VoiceEvents(), "MissionStart 0 -1;"); }},
      {"text Event", {}, [&] { EXPECT_EQ(VoiceEvents(), "MissionStart 0 -1;Event -1 -1;"); }},
      {"text Event PAWN_ID_CEO 3",
       {},
       [&] { EXPECT_EQ(VoiceEvents(), "MissionStart 0 -1;Event -1 -1;Event 2000 3;"); }},
      {"weapon Ranged_Lobber",
       {"Y:Weapon added!"},
       [&] { EXPECT_EQ(map->squad.GetItems(), Lines({"Ranged_Lobber"})); }},
      {"weapon No_Such_Weapon",
       {"L:Nothing with that name found. Try again?"},
       [&] { EXPECT_EQ(map->squad.GetItems(), Lines({"Ranged_Lobber"})); }},
      {"weapon",
       {"Y:Random weapon added!"},
       [&] {
         // The new weapon goes behind the first, and the refused No_Such_Weapon left no trace
         // between them.
         EXPECT_EQ(map->squad.GetItems(), Lines({"Ranged_Lobber", "Support_Shove"}));
       }},
      {"people 5",
       {"Y:Modify saved people!"},
       [&] { EXPECT_EQ(GetProfile("").GetGameScore(), scoreBefore + 5); }},
      {"test", {}, [&] { EXPECT_EQ(map->squad.GetMeter().GetAlert().GetText(), "Alert_Cores"); }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), c.replies) << c.line;
    // An empty function is false, so rows with nullptr check the replies alone.
    if (c.effect) {
      SCOPED_TRACE(c.line);
      c.effect();
    }
  }
}

// "testing" has to show the same alert as "test", and it too needs a spare core for that.
TEST_F(CampaignCommands, TestingRunsTestAndTheLengthTestPrintsOnlyWideNames) {
  map->squad.AddCores(1);
  EXPECT_TRUE(Run("testing").empty());
  EXPECT_EQ(map->squad.GetMeter().GetAlert().GetText(), "Alert_Cores");

  // A text key without a text reads as the key: one short, one far wider than 110.
  Lua("function getWeaponList() return { 'Prime_Punchmech', 'Zz', "
      "'An_Uncommonly_Long_Weapon_Name_For_The_Check' } end");
  const auto width = [](const std::string& key) {
    return static_cast<int>(GetTextSize(10, 0, GetText(key, "", "", "")).x);
  };
  // The expected lines are built from measured widths and not written out, so the check holds
  // whether or not the text of Prime_Punchmech passes 110 in the loaded language.
  std::string expected;
  for (const char* id : {"Prime_Punchmech", "Zz", "An_Uncommonly_Long_Weapon_Name_For_The_Check"}) {
    const std::string key = std::string(id) + "_Name";
    if (width(key) > 110)
      expected += "Weapon => " + key + "    Length => " + std::to_string(width(key)) + "\n";
  }
  // These two guard the checks below. If no name were wider than 110, the expected text would be
  // empty, and searching for an empty string succeeds in any output.
  ASSERT_LE(width("Zz_Name"), 110);
  ASSERT_GT(width("An_Uncommonly_Long_Weapon_Name_For_The_Check_Name"), 110);
  EXPECT_TRUE(Run("lengthtest").empty());
  EXPECT_NE(printed.find(expected), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Zz_Name"), std::string::npos);
}

TEST_F(CampaignCommands, OurWeaponListNamesDefinedWeaponsWithTexts) {
  // This is the scripts' own list, not the three-name one of the previous test, which relies on
  // TearDown having put the function back.
  const std::vector<std::string> ids =
      CallLuaFunctionList<std::string>(gActiveLua, "getWeaponList");
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(ids.empty());
  for (const std::string& id : ids) {
    EXPECT_TRUE(gActiveLua.Exists(id)) << id;
    // A key without a text comes back as itself, so a result that differs from the key proves that
    // the text exists.
    EXPECT_NE(GetText(id + "_Name", "", "", ""), id + "_Name") << id;
  }
}

TEST_F(CampaignCommands, TheMapsCommandsActOnlyBetweenMissionsOnTheMapThatHoldsTheConsole) {
  const int power = map->GetPower().GetValue();
  // A local player stands in for a running mission. The map gets just a pointer to it, which is
  // cleared below because the player dies at the end of this test, before TearDown.
  BoardPlayer attached;
  map->missionPlayer = &attached;
  EXPECT_TRUE(Run("map").empty());
  // Run hides whether the line was taken, so the unchanged power shows that nothing happened;
  // Answered then shows that the line was refused.
  Run("morale -3");
  EXPECT_EQ(map->GetPower().GetValue(), power);
  // Not taken: the console answers "Command unrecognized".
  EXPECT_FALSE(Answered("morale -3"));
  EXPECT_FALSE(Answered("zoom 2"));
  map->missionPlayer = nullptr;
  // With the mission gone, holding the console is the one condition left, so the refusals that
  // follow are due to the release.
  map->ReleaseConsoleCommands();
  EXPECT_EQ(GameMap::GetConsoleMap(), nullptr);
  EXPECT_TRUE(Run("map").empty());
  EXPECT_FALSE(Answered("map"));
  // Taking the console again is enough to bring the commands back; they stay registered in the
  // meantime.
  map->TakeConsoleCommands();
  EXPECT_EQ(Run("map"), Lines({"Y:generic/grass"}));
  EXPECT_TRUE(Answered("timeline"));
  // Gone with the map.
  map.reset();
  EXPECT_EQ(GameMap::GetConsoleMap(), nullptr);
  EXPECT_TRUE(Run("map").empty());
  EXPECT_FALSE(Answered("map"));
}

TEST_F(CampaignCommands, TheIslandsMissionCommandPutsMissionZeroOnRegionZero) {
  EnterIsland(0);
  struct Case {
    std::string line;
    Lines replies;
    bool placed;
    std::string mapName;  // empty: the mission's own map
  };
  const std::vector<Case> cases = {
      {"mission Mission_Kill no_such_map",
       {"L:Map no_such_map doesn't exist! Ignoring map request.", "Y:Mission added!"},
       true,
       ""},
      {"mission Mission_Storm grass_fields", {"Y:Mission added!"}, true, "grass_fields"},
      {"mission No_Such_Incident", {"L:Incident 'No_Such_Incident' doesn't exist!"}, false, ""},
      {"mission", {"L:Incident '' doesn't exist!"}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Clears the region of the mission placed by the previous row, so that HasMission below speaks
    // for this line alone. It also means the command has to work on a region already secured.
    Islands().GetRegion(0)->MissionSecured();
    EXPECT_EQ(Run(c.line), c.replies);
    IncidentRegion* region = Islands().GetRegion(0);
    EXPECT_EQ(region->HasMission(), c.placed);
    if (!c.placed) continue;
    EXPECT_EQ(region->GetMissionId(), "Mission0");
    // Cuts the second word out of the line. "mission " takes 8 characters; in "mission
    // Mission_Kill no_such_map" the next space is at 20, so 12 characters from 8 give
    // "Mission_Kill". Without a further space the count is huge and substr stops at the end of the
    // line.
    const std::string kind = c.line.substr(8, c.line.find(' ', 8) - 8);
    // Copies the table entry into a plain global, which GetString can then read by name.
    Lua("MissionZeroKind = IslandMissionKinds.Mission0");
    EXPECT_EQ(gActiveLua.GetString("MissionZeroKind", ""), kind);
    const std::string onMap = region->GetMission()->GetBoard()->GetMapName();
    // An unknown map name falls back to the mission's own map, whose name is not fixed here, so it
    // just has to be there.
    if (c.mapName.empty())
      EXPECT_FALSE(onMap.empty());
    else
      EXPECT_EQ(onMap, c.mapName);
  }
}

TEST_F(CampaignCommands, TheIslandsCommandsMoveTheRunAlong) {
  EnterIsland(0);
  const int profileIslands = GetProfile("").GetStatTracker().GetIslands();
  // Filled anew before every row and read by the "explore" row through its reference capture.
  std::set<int> emptyNeighbours;  // with those already offered
  struct Case {
    std::string line;
    Lines replies;
    std::function<void()> effect;
  };
  // The rows act on the same island one after another. "newisland" stands last because it replaces
  // the layout that the rows before it work on.
  const std::vector<Case> cases = {
      {"corp No_Such_Corp", {"L:That corporation does not exist"}, nullptr},
      {"corp Corp_Grass", {}, nullptr},
      {"timeline", {}, nullptr},
      {"explore", {}, [&] { EXPECT_EQ(OfferedRegions(), emptyNeighbours); }},
      {"final",
       {},
       [&] {
         ASSERT_NE(Islands().GetFinalRegion(), nullptr);
         EXPECT_TRUE(Islands().GetFinalRegion()->HasMission());
         EXPECT_EQ(Islands().GetFinalRegion()->GetMissionId(), "Mission0");
       }},
      {"newisland",
       {},
       [&] {
         // A new layout with the island's incidents: its tower secured, every other region
         // offered a mission of its own.
         const int tower = Islands().GetTower();
         // Exactly one region may be secured, the tower, so the comparison is made for every index
         // and also fails when another region is secured.
         for (int i = 0; i < IslandMap::kRegionCount; ++i)
           EXPECT_EQ(Islands().GetRegion(i)->GetState() == IncidentRegion::REGION_SECURED,
                     i == tower)
               << i;
         // The expected offers are the regions that appear as somebody's neighbour, less the
         // tower, which is already secured.
         std::set<int> others = EveryNeighbour();
         others.erase(tower);
         EXPECT_EQ(OfferedRegions(), others);
         for (int i : OfferedRegions()) EXPECT_NE(Islands().GetRegion(i)->GetMissionId(), "") << i;
       }},
  };
  for (const Case& c : cases) {
    // Must be worked out before the line runs: "explore" fills the empty regions, and afterwards
    // they could not be told from those that had a mission already.
    emptyNeighbours.clear();
    for (int n : EveryNeighbour())
      if (Islands().GetRegion(n)->IsEmpty() || Islands().GetRegion(n)->HasMission())
        emptyNeighbours.insert(n);
    EXPECT_EQ(Run(c.line), c.replies) << c.line;
    if (c.effect) {
      SCOPED_TRACE(c.line);
      c.effect();
    }
  }
  EXPECT_TRUE(commands.Has("timeline"));
  // "secure" five times: the four islands, then nothing; neither the profile nor the music.
  ResetSoundState();
  Sound().initialised = true;
  for (int i = 1; i <= 5; ++i) {
    Run("secure");
    // The count rises 1, 2, 3, 4 and stays at 4 on the fifth call, when no island is left to
    // secure.
    EXPECT_EQ(SecuredCount(), std::min(i, 4)) << i;
  }
  // Unlike "leave", which the next test expects to add one island to the profile, "secure" changes
  // the run's flags and leaves the profile's count alone.
  EXPECT_EQ(GetProfile("").GetStatTracker().GetIslands(), profileIslands);
  EXPECT_TRUE(Sound().requests.empty());
}

TEST_F(CampaignCommands, LeaveRecordsAnIslandAndBossRunsTheTurnsToTheEnd) {
  EnterIsland(0);
  // "boss" on turn 2: two turns, then the seismic effect as after a fourth mission.
  Islands().NextTurn();
  Islands().NextTurn();
  ASSERT_EQ(Islands().GetTurn(), 2);
  // From turn 2 the command has to run two turns to reach 4, and the seismic timer must start as
  // it does in normal play.
  EXPECT_TRUE(Run("boss").empty());
  EXPECT_EQ(Islands().GetTurn(), 4);
  EXPECT_TRUE(Islands().GetSeismicTimer().active);
  // Past the fourth turn nothing runs (the loop would not end).
  Islands().NextTurn();
  // On turn 5 the command must return with the turn unchanged.
  Run("boss");
  EXPECT_EQ(Islands().GetTurn(), 5);

  const int profileIslands = GetProfile("").GetStatTracker().GetIslands();
  // The island entered was slot 0, so it is flag 0 that must be set, and the profile's count goes
  // up by one.
  EXPECT_TRUE(Run("leave").empty());
  EXPECT_TRUE(Islands().IsWorldView());
  EXPECT_TRUE(Islands().GetSecuredFlags()[0]);
  EXPECT_EQ(GetProfile("").GetStatTracker().GetIslands(), profileIslands + 1);
}

TEST_F(CampaignCommands, InTheWorldViewTheCommandsOfAnOpenIslandOnlyLog) {
  // A new campaign starts in the world view; with an island open the lines below would act instead
  // of logging.
  ASSERT_TRUE(Islands().IsWorldView());
  const int profileIslands = GetProfile("").GetStatTracker().GetIslands();
  for (const char* line : {"mission Mission_Kill", "newisland", "leave", "boss"}) {
    EXPECT_EQ(Run(line), Lines({"L:No island is open."})) << line;
  }
  // The log line alone would not prove that nothing happened, so turn, secured islands, sector and
  // profile are all checked after the four commands.
  EXPECT_EQ(Islands().GetTurn(), 0);
  EXPECT_EQ(SecuredCount(), 0);
  EXPECT_EQ(Islands().GetSector(), 0);
  EXPECT_EQ(GetProfile("").GetStatTracker().GetIslands(), profileIslands);
}

TEST_F(CampaignCommands, ZoomOverridesTheScaleAndZoomAloneRestoresIt) {
  struct Case {
    std::string line;
    bool island;
    float scale;
  };
  // The rows share one map, so a zoom set in one row lasts into the next. The values show the
  // island view at three times the world view: 4 and 12 with "zoom 4", 2 and 6 without. "zoom x"
  // has no number and counts as a bare "zoom".
  for (const Case& c : std::vector<Case>{{"zoom 4", false, 4.0f},
                                         {"zoom 4", true, 12.0f},
                                         {"zoom", true, 6.0f},
                                         {"zoom x", false, 2.0f}}) {
    // Changes the view only when the row needs the other one, so the order of the rows decides how
    // often an island is opened or left.
    if (c.island && Islands().IsWorldView()) EnterIsland(0);
    if (!c.island && !Islands().IsWorldView()) {
      Islands().LeaveIsland();
    }
    Run(c.line);
    // Lets the camera finish its move, with a limit of 60 updates so that a zoom that does not end
    // fails the check and does not hang the test. The call after the loop gives one update even
    // when no zoom was running.
    for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Islands().UpdateCamera();
    Islands().UpdateCamera();
    EXPECT_FLOAT_EQ(Islands().GetViewScale(), c.scale) << c.line << " " << c.island;
  }
}

TEST_F(CampaignCommands, WithoutAProfilePeopleAndTheRecordOfLeaveDoNothing) {
  // Throws away the profile made in SetUp. GetProfile can still be called afterwards, so the tests
  // below read its numbers to see that they stay put.
  ResetProfileStore();
  ASSERT_FALSE(HasCurrentProfile());
  const int score = GetProfile("").GetGameScore();
  EXPECT_TRUE(Run("people 5").empty());
  EXPECT_EQ(GetProfile("").GetGameScore(), score);
  EnterIsland(0);
  const int islands = GetProfile("").GetStatTracker().GetIslands();
  Run("leave");
  // Without a profile the command still leaves the island; it is the record that is skipped.
  EXPECT_TRUE(Islands().IsWorldView());
  EXPECT_EQ(GetProfile("").GetStatTracker().GetIslands(), islands);
}

TEST_F(CampaignCommands, AMissionTheMapLeavesLetsGoOfTheConsole) {
  EnterIsland(0);
  int offered = -1;
  // The loop stops at the first region with a mission, since offered is then no longer -1.
  for (int i = 0; i < IslandMap::kRegionCount && offered == -1; ++i)
    if (Islands().GetRegion(i)->HasMission()) offered = i;
  ASSERT_NE(offered, -1);
  // The island is entered and its corporation's greeting closed: the map takes a region's start
  // only while no squad window is open.
  testing::internal::CaptureStdout();
  map->Update();
  DiscardCapturedStdout();
  if (map->squad.GetCorpWindow().IsOpen()) map->squad.GetCorpWindow().Close();
  // The order matters: the region is opened, its start requested and the start zoom run to its
  // end, and the map's next update then makes the mission.
  Islands().OpenRegion(offered);
  Islands().GetRegion(offered)->RequestStart();
  FinishStartZoom(*Islands().GetRegion(offered));
  // The mission's start prints; the capture ends before any check, so that a failure shows.
  testing::internal::CaptureStdout();
  map->Update();
  const bool started = map->GetMission() != nullptr;
  // A few more updates let the mission get going; they are skipped if none started, and the ASSERT
  // after the capture reports that.
  for (int i = 0; started && i < 3; ++i) map->Update();
  DiscardCapturedStdout();
  ASSERT_TRUE(started);
  BoardPlayer* mission = map->GetMission();
  ASSERT_EQ(BoardPlayer::GetConsolePlayer(), mission);
  // During the mission the map's commands stay quiet and the mission's "text" runs alone.
  EXPECT_TRUE(Run("map").empty());
  // Both sets know "text". Had the map's command run too, the log would hold the event twice.
  Run("text Event");
  EXPECT_EQ(VoiceEvents(), "Event -1 -1;");
  testing::internal::CaptureStdout();
  // Ending the mission must clear both the console's player and its board, or later lines would
  // reach a destroyed mission.
  map->EndMission(nullptr);
  DiscardCapturedStdout();
  EXPECT_EQ(BoardPlayer::GetConsolePlayer(), nullptr);
  EXPECT_EQ(Board::GetConsoleBoard(), nullptr);
  // Back on the map "text" is the map's only, once.
  map->Update();
  Run("text Event");
  // Two events in all, one from the mission and one from the map. A third would mean that a second
  // "text" still answered.
  EXPECT_EQ(VoiceEvents(), "Event -1 -1;Event -1 -1;");
  // With no mission running, the mission's "win" finds nothing to act on and must do no harm.
  Run("win");
  EXPECT_EQ(map->GetMission(), nullptr);
}

// "reload scripts" in a battle keeps the run: the run's missions are built again from its state
// in the fresh scripts, so the battle's calls into its mission go on (they used to stop every
// frame on the mission that the fresh scripts lacked). The reload runs in a child, so that the
// other tests keep the scripts they set up.
TEST_F(CampaignCommands, ReloadingTheScriptsInABattleKeepsTheRunsMissions) {
  // The script commands are not among those that SetUp registers, so "reload scripts" would be
  // unknown without this.
  RegisterScriptCommands(commands, gActiveLua);
  EnterIsland(0);
  testing::internal::CaptureStdout();
  map->Update();
  OpenFirstOfferedRegion(*map);
  map->Update();
  for (int i = 0; map->GetMission() != nullptr && i < 3; ++i) map->Update();
  DiscardCapturedStdout();
  BoardPlayer* mission = map->GetMission();
  ASSERT_NE(mission, nullptr);
  // Kept as a copy, because it is used to find the mission again in the reloaded scripts.
  const std::string id = mission->GetMission();
  // Shows that the mission is there before the reload, so that result 2 below can only mean that
  // the reload lost it.
  ASSERT_TRUE(gActiveLua.ExistsIn(id, "GetAmbience")) << id;
  // The saved form of the run's missions, compared after the reload to show that they were rebuilt
  // with the same contents.
  const std::string kinds = CallLuaFunction<std::string>(gActiveLua, "SaveGame");

  // A failed check inside the child would not reach this test, so every failing step returns its
  // own number, 1 to 5, and prints its details; the parent expects 0.
  const int code = RunInChild([&] {
    const Lines replies = Run("reload scripts");
    if (replies != Lines({"Y:Scripts reloaded"})) {
      for (const std::string& line : replies) printf("reply: %s\n", line.c_str());
      return 1;
    }
    if (!gActiveLua.ExistsIn(id, "GetAmbience")) return 2;  // the mission was dropped
    if (CallLuaFunction<std::string>(gActiveLua, "SaveGame") != kinds) return 3;
    // The fresh scripts must be linked to the same map object, not merely to some game.
    if (CallLuaFunction<GameMap*>(gActiveLua, "GetGame") != map.get()) return 4;
    // Errors are compared with the count after the reload, so those logged earlier do not fail the
    // three updates that follow.
    const int errors = ScriptErrorCount();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 3; ++i) map->Update();
    const std::string log = testing::internal::GetCapturedStdout();
    if (ScriptErrorCount() != errors || !gActiveLua.GetError().empty()) {
      printf("%s\n%s\n", gActiveLua.GetError().c_str(), log.c_str());
      return 5;
    }
    return 0;
  });
  EXPECT_EQ(code, 0);
}

// "tutorial" asks the map for the combat tutorial, which its next update starts.
TEST_F(CampaignCommands, TutorialStartsTheCombatTutorialWithTheMapsNextUpdate) {
  EnterIsland(0);
  testing::internal::CaptureStdout();
  map->Update();
  DiscardCapturedStdout();
  // An open greeting window would keep the map from starting a mission, as in the test of the
  // mission the map leaves.
  if (map->squad.GetCorpWindow().IsOpen()) map->squad.GetCorpWindow().Close();
  ASSERT_EQ(map->GetMission(), nullptr);
  CommandReplies replies;
  EXPECT_TRUE(commands.Answer("tutorial", replies));
  EXPECT_TRUE(replies.lines.empty());
  EXPECT_EQ(map->GetMission(), nullptr) << "not before the update";
  testing::internal::CaptureStdout();
  map->Update();
  DiscardCapturedStdout();
  ASSERT_NE(map->GetMission(), nullptr);
  EXPECT_TRUE(map->GetMission()->IsTutorial());
  // The tutorial is counted as the one mission the map owns, so its start left no second one
  // behind.
  EXPECT_EQ(map->CountOwnedMissions(), 1u);
  testing::internal::CaptureStdout();
  map->EndMission(nullptr);
  DiscardCapturedStdout();
}

TEST_F(CampaignCommands, CtrlClickWithDebugSecuresARegionAndRunsATurn) {
  EnterIsland(0);
  // The screen points worked out below depend on the camera, so it has to come to rest first.
  for (int i = 0; i < 60 && Islands().IsZooming(); ++i) Islands().UpdateCamera();
  // The screen point of an offered region's inside.
  const auto regionPoint = [&](IncidentRegion* region) {
    // Tries the picture's pixels row by row, because a region does not fill its rectangle, and
    // takes the first one inside. At the island's scale of 6, seen in the zoom test, a map pixel
    // covers six screen pixels, so adding 3 moves the point off its edge.
    const Rect2D image = region->GetImageRect();
    for (int y = image.y; y < image.y + image.h; ++y)
      for (int x = image.x; x < image.x + image.w; ++x)
        if (region->ContainsPoint(x, y)) {
          const Point s = Islands().IslandToScreen(
              Point(x + Islands().GetLayoutNudge(0).x, y + Islands().GetLayoutNudge(0).y));
          return Point(s.x + 3, s.y + 3);
        }
    return Point(-1, -1);
  };
  const auto click = [&](Point p) {
    // Draws a frame first, then gives the position both to the shared mouse and to the map before
    // the two click calls, so that all of them agree on where the pointer is.
    BeginFrame(1280, 720);
    map->Draw();
    gMouse.SetPosition(p.x, p.y);
    map->OnMouseMove(p.x, p.y);
    map->OnMouseClick(1, 1);
    map->OnMouseClick(2, 1);
  };
  const auto firstOffered = [&]() -> IncidentRegion* {
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      if (Islands().GetRegion(i)->HasMission()) return Islands().GetRegion(i);
    return nullptr;
  };
  struct Case {
    int debug;
    SDL_Keymod mods;
    bool secured;
  };
  // Debug alone and Ctrl alone must both behave like a plain click; only the two together secure
  // the region. The rows use the left and the right Ctrl key. The securing row is last, as it
  // changes the turn and the offers.
  for (const Case& c :
       std::vector<Case>{{1, KMOD_NONE, false}, {0, KMOD_LCTRL, false}, {1, KMOD_RCTRL, true}}) {
    SCOPED_TRACE(std::to_string(c.debug) + " " + std::to_string(c.mods));
    IncidentRegion* region = firstOffered();
    ASSERT_NE(region, nullptr);
    const int turn = Islands().GetTurn();
    SetSetting("debug", c.debug);
    SDL_SetModState(c.mods);
    click(regionPoint(region));
    // Released straight after the click, so that nothing later in the test runs with Ctrl held.
    SDL_SetModState(KMOD_NONE);
    if (!c.secured) {
      EXPECT_EQ(Islands().GetOpenRegion(), region) << "the box opens as usual";
      // An open box would get in the way of the next row's click on the map.
      Islands().CloseMissionBox();
      EXPECT_EQ(Islands().GetTurn(), turn);
      continue;
    }
    EXPECT_EQ(Islands().GetOpenRegion(), nullptr);
    EXPECT_EQ(region->GetState(), IncidentRegion::REGION_SECURED);
    EXPECT_EQ(HeardSound("/ui/map/region_secured"), 1);
    EXPECT_EQ(Islands().GetTurn(), turn + 1);
    const int index = [&] {
      for (int i = 0; i < IslandMap::kRegionCount; ++i)
        if (Islands().GetRegion(i) == region) return i;
      return -1;
    }();
    // The new offers spread from the region just secured, so its index must be the offer source.
    EXPECT_EQ(Islands().GetOfferSource(), index);
  }
  // The final region: secured, nothing offered, one turn.
  Islands().CreateFinalMission();
  const int source = Islands().GetOfferSource();
  const int turn = Islands().GetTurn();
  // Called directly, without a click. Since nothing is offered from the final region, the offer
  // source must keep its value while the turn still goes up by one.
  Islands().DebugSecureRegion(Islands().GetFinalRegion());
  EXPECT_EQ(Islands().GetFinalRegion()->GetState(), IncidentRegion::REGION_SECURED);
  EXPECT_EQ(Islands().GetOfferSource(), source);
  EXPECT_EQ(Islands().GetTurn(), turn + 1);
}

}  // namespace
