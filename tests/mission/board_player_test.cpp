// The mission controller on our grass maps with the game's scripts: the set-up of a mission, the
// phase machine and its turn changes, and the board input. Voice lines and tips go to recording
// links; sounds to the sound queue's debug log; the battle panels are the mission's own, never
// drawn here.

#include "mission/board_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "campaign/game_map.h"
#include "lua_api/lua_api.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

// The fixture keeps the three Lua chance functions in a Lua global before a test and puts them
// back afterwards, so a test that sets a chance to 0 or 100 does not change the next one. TearDown
// destroys the player first, while the base fixture's state still exists, and calls the base
// TearDown last.
class BoardPlayerTest : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    // The chance functions are the data's own unless a test replaces them.
    Lua("SavedChances = { getEnvironmentChance, getCrackChance, getRainChance }");
  }
  void TearDown() override {
    player.reset();
    Lua("getEnvironmentChance, getCrackChance, getRainChance = SavedChances[1], "
        "SavedChances[2], SavedChances[3]");
    MissionTest::TearDown();
  }

  // The pointer over the tile's centre, and one hover update.
  void HoverAt(Point tile) {
    // The offset of 21 down leads from the point TileToScreen gives to the middle of the tile, so
    // a small error in the mapping does not land on a neighbour.
    const Point screen = B().TileToScreen(tile) + Point(0, 21);
    gMouse.SetPosition(screen.x, screen.y);
    player->UpdateHover(false);
  }
  // Adds up the requests for all sounds, whatever their name. Together with Heard(name) == 1, a
  // total of 1 proves that no other sound was asked for.
  static int HeardAny() {
    int n = 0;
    for (const auto& entry : Sound().requests) n += static_cast<int>(entry.second.size());
    return n;
  }
};

// ---- Set-up ------------------------------------------------------------------------------------

TEST_F(BoardPlayerTest, MissionKillSetsUpOnAGrassMap) {
  StartKill("");
  EXPECT_EQ(player->GetMission(), "Mission_Kill");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(B().GetMapName().rfind("grass_", 0), 0u) << B().GetMapName();
  EXPECT_EQ(playedMaps.count(B().GetMapName()), 1u);
  // The mission may open with its enemies on the board or still waiting as queued spawns. The flag
  // counts as 1, so either case is enough.
  EXPECT_GE(B().GetPawnCount(TEAM_ENEMY) + static_cast<int>(B().HasQueuedSpawns()), 1);
  EXPECT_EQ(player->GetEnvWarning().GetEnvironment(), "Env_Null");
  EXPECT_EQ(player->GetState(), BoardPlayer::kSetup);
  EXPECT_EQ(gActiveLua.GetError(), "");
}

TEST_F(BoardPlayerTest, AnEmptyTagWhoseMapIsAlwaysUsedStillLoadsAfterTenAttempts) {
  // GetMap offers the same map at each call and counts the calls. The map is put into playedMaps
  // below, so each offer is a used one, and the choice can end only by giving up the search.
  // BaseStart is emptied so that the test rests on the map choice alone.
  Lua("Mission_Used = MissionBase:new({ ID = 'Mission_Used', MapTags = {}, Map = 'grass_city' })"
      "\nUSED_ASKED = 0\nfunction Mission_Used:GetMap() USED_ASKED = USED_ASKED + 1 "
      "return self.Map end\nfunction Mission_Used:BaseStart() end");
  playedMaps.insert("grass_city");
  player->StartMission("Mission_Used", MissionKind::kOrdinary, 1, "");
  EXPECT_EQ(B().GetMapName(), "grass_city");
  // The counter lives in Lua, so the check does too; the count itself is the assert's message.
  // Fewer than 10 would mean giving up early, more would mean a longer search than the limit.
  Lua("assert(USED_ASKED == 10, USED_ASKED)");
}

TEST_F(BoardPlayerTest, AVetoedOrUsedMapIsDrawnAgainAndTheChoiceJoinsTheUsedSet) {
  Lua("Mission_Picky = MissionBase:new({ ID = 'Mission_Picky', MapTags = { 'generic' } })\n"
      "function Mission_Picky:GetMapVetoes() return { 'grass_city', 'grass_lake' } end\n"
      "function Mission_Picky:BaseStart() end");
  playedMaps.insert("grass_crossing");
  playedMaps.insert("grass_fields");
  // Repeating the draw gives an excluded map five chances to turn up. Since a chosen map is in
  // playedMaps afterwards, later passes also draw with more maps used.
  for (int run = 0; run < 5; ++run) {
    const std::string map = player->ChooseMap("");
    EXPECT_NE(map, "grass_city");
    EXPECT_NE(map, "grass_lake");
    EXPECT_NE(map, "grass_crossing");
    EXPECT_NE(map, "grass_fields");
    EXPECT_EQ(playedMaps.count(map), 1u) << map;
  }
  EXPECT_EQ(player->ChooseMap("grass_city"), "grass_city");  // a named map is taken as it is
}

TEST_F(BoardPlayerTest, ANewRunMayPlayEveryMapAgain) {
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "");
  ASSERT_FALSE(playedMaps.empty());
  // A copy, not a reference: the comparison at the end must see what the set held before the
  // second run drew its maps.
  const std::set<std::string> before = playedMaps;
  GameMap run;
  run.StartNewGame(Squad());
  run.islandMap.OpenIsland(0);
  // Only the maps of the missions the new run's island offers are used, in the run's own set.
  EXPECT_EQ(run.islandMap.PlayedMaps().size(),
            static_cast<std::size_t>(run.islandMap.CountOfferedRegions()));
  EXPECT_EQ(playedMaps, before) << "another run's maps";
  // Takes the campaign's hook away while `run`, a local of this test, still exists, so that
  // nothing set up here stays behind for later tests.
  SetCampaignApplier(nullptr);
}

TEST_F(BoardPlayerTest, TheTutorialGetsNoRandomTerrainAndNoWeather) {
  // At a chance of 100 both rolls would succeed, so dry weather and unchanged tiles below come
  // from the tutorial and not from luck.
  Lua("getEnvironmentChance = function() return 100 end getRainChance = function() return 100 "
      "end");
  player->StartMission("Mission_ActiveTutorial", MissionKind::kTutorial, 1, "");
  EXPECT_EQ(B().GetRainType(), -1);
  // A second board loads the same map by name without any mission, which gives the untouched
  // terrain to compare tile by tile.
  Board plain;
  plain.LoadMap(B().GetMapName());
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(B().GetTerrain(x, y), plain.GetTerrain(x, y)) << x << "," << y;
  // The same chances on an ordinary mission change the board.
  BoardPlayer other;
  other.StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  EXPECT_EQ(other.GetBoard()->GetRainType(), RAIN_NORMAL);
}

TEST_F(BoardPlayerTest, TheWeatherRollStartsTheTilesetsWeather) {
  // With the terrain chance at 0 and the rain chance at 100, the weather is the one thing
  // RollEnvironment can change here, and it is certain to start.
  Lua("getEnvironmentChance = function() return 0 end getRainChance = function() return 100 end");
  const struct {
    const char* tileset;
    int kind;
  } rows[] = {
      {"snow", RAIN_SNOW}, {"acid", RAIN_ACID}, {"grass", RAIN_NORMAL}, {"sand", RAIN_NORMAL}};
  for (const auto& row : rows) {
    // A new player for each row, so the rain type of the row before cannot be mistaken for this
    // one's. The tileset name must be set before the roll, which picks the kind of weather by it.
    BoardPlayer p;
    p.SetTilesetName(row.tileset);
    p.GetBoard()->LoadMap("grass_fields");
    p.RollEnvironment();
    EXPECT_EQ(p.GetBoard()->GetRainType(), row.kind) << row.tileset;
  }
  // A chance of 0 never rains.
  Lua("getRainChance = function() return 0 end");
  // Again a new player: its board starts without weather, so -1 shows that the roll left it dry.
  BoardPlayer dry;
  dry.GetBoard()->LoadMap("grass_fields");
  dry.RollEnvironment();
  EXPECT_EQ(dry.GetBoard()->GetRainType(), -1);
}

TEST_F(BoardPlayerTest, BuildingHealthFailureGivesAnEmptyListAndTheLastError) {
  scriptErrors.Expect();
  // FineHealth returns its argument first, so the result {1, 2, 3} for the argument 1 shows both
  // that the argument arrives and that the order of the list is kept. BrokenHealth raises an error
  // instead of returning.
  Lua("function BrokenHealth() error('no health') end "
      "function FineHealth(n) return { n, 2, 3 } end");
  EXPECT_EQ(LuaCallFunctionIntList(gActiveLua, "FineHealth", 1), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(gActiveLua.GetError(), "");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(LuaCallFunctionIntList(gActiveLua, "BrokenHealth", 1).empty());
  DiscardCapturedStdout(true);
  // The stored error must name the function that was called. The script's own message, "no
  // health", would not tell a maintainer which call failed.
  EXPECT_NE(gActiveLua.GetError().find("BrokenHealth"), std::string::npos);
}

// ---- Phases
// --------------------------------------------------------------------------------------

TEST_F(BoardPlayerTest, StartBattleBeginsInSetUpOrOnAnEditorBoardInThePlayerTurn) {
  StartKill();
  EXPECT_EQ(player->GetState(), BoardPlayer::kSetup);
  EXPECT_EQ(player->GetTeamTurn(), TEAM_ENEMY);
  EXPECT_EQ(player->GetExtraButton(), nullptr);

  BoardPlayer editor;
  // The editor flag has to be set before StartBattle, because StartBattle picks the first phase by
  // it: set-up normally, the player's turn here.
  editor.SetEditorTest(true);
  editor.StartBattle();
  EXPECT_EQ(editor.GetState(), BoardPlayer::kPlayerTurn);
  ASSERT_NE(editor.GetExtraButton(), nullptr);
  // The editor's board has no turn limit: neither its banner nor its objectives count turns.
  EXPECT_EQ(editor.GetBannerKey(), "State_Player");
  EXPECT_EQ(editor.GetBannerSubtitle(), "");
  EXPECT_EQ(editor.GetObjectives().GetTurnsLeft(), -1);
}

TEST_F(BoardPlayerTest, TurnLimitFourCountsDownAndClearsTheMarksOnTheLastTurn) {
  // The final cave stage runs the same four turns as an ordinary battle and differs in one point,
  // the clearing of the marks, so both go through the same checks with a new player.
  for (const BattleType battleType : {BattleType::kOrdinary, BattleType::kFinalCaveStage}) {
    player = std::make_unique<BoardPlayer>();
    player->SetBattleType(battleType);
    StartKill();
    // A mech on the board, or the first player turn ends the mission as lost.
    PutMech(FreeRoad());
    // The mark is placed once, before the first turn. It must therefore survive turns 1 to 3, and
    // when it goes, turn 4 has removed it.
    B().MarkSpaceDesc(Point(3, 3), "test_target");
    // Indexed by turn - 1: turn 1 shows four turns left, turn 2 three, turn 3 two, and turn 4 has
    // a text of its own instead of a count of one.
    const std::vector<std::string> expected = {
        GetText("State_Turns", "4", "", ""), GetText("State_Turns", "3", "", ""),
        GetText("State_Turns", "2", "", ""), GetText("State_LastTurn", "", "", "")};
    // If the text table ignored its argument, all the counts would read alike and the subtitle
    // checks below would pass without proving a countdown.
    EXPECT_NE(expected[0], expected[1]);
    for (int turn = 1; turn <= 4; ++turn) {
      player->ChangeTurn(BoardPlayer::kPlayerTurn);
      EXPECT_EQ(player->GetCurrentTurn(), turn);
      EXPECT_EQ(player->GetBannerKey(), "State_Player");
      EXPECT_EQ(player->GetBannerSubtitle(), expected[turn - 1]) << turn;
      const bool cleared = B().GetMarkedTiles().empty();
      EXPECT_EQ(cleared, turn == 4 && battleType != BattleType::kFinalCaveStage)
          << "turn " << turn << " type " << battleType;
    }
  }
}

TEST_F(BoardPlayerTest, NoTurnLimitShowsNoTurnCountAndNeverClearsTheMarks) {
  player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
  player->StartBattle();
  PutMech(FreeRoad());
  B().MarkSpaceDesc(Point(3, 3), "test_target");
  // Five turns go one past the four-turn limit of the ordinary mission, so a limit applied by
  // mistake would show up as a last turn or as cleared marks.
  for (int turn = 1; turn <= 5; ++turn) {
    player->ChangeTurn(BoardPlayer::kPlayerTurn);
    // Without a limit the banner says only whose turn it is, never "-1 turns left".
    EXPECT_EQ(player->GetBannerKey(), "State_Player");
    EXPECT_EQ(player->GetBannerSubtitle(), "");
    EXPECT_FALSE(B().GetMarkedTiles().empty());
  }
}

TEST_F(BoardPlayerTest, ATestDriveEndsItsTurnInANewPlayerTurnWithoutEnemies) {
  player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
  PutMech(Point(1, 1));
  player->StartBattle();
  player->SetTestDrive(true);
  ASSERT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
  const int turn = player->GetCurrentTurn();
  calls.clear();
  // The request for the enemy phase is turned into a new player turn within this one call: if the
  // counter stood at 1, it is 2 on return, the runner has not started and no end-of-turn sound was
  // asked for.
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_EQ(player->GetCurrentTurn(), turn + 1);
  EXPECT_EQ(player->GetBannerKey(), "State_Player");
  EXPECT_FALSE(player->GetRunner().IsRunning());
  EXPECT_EQ(Heard("/ui/battle/end_turn"), 0);
}

TEST_F(BoardPlayerTest, TheTutorialGoesFromSetUpStraightToTheEnemyTurn) {
  // The tutorial's turns ask the campaign whose turn it is; here it stands for none.
  Lua("Game = { GetTeamTurn = function() return TEAM_ENEMY end }");
  player->StartMission("Mission_ActiveTutorial", MissionKind::kTutorial, 1, "");
  player->SetTutorial(true);
  player->StartBattle();
  // The deployment is asked for, but a tutorial has none: the same call passes on to the enemy
  // turn with the runner already running.
  player->ChangeTurn(BoardPlayer::kDeployment);
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  EXPECT_EQ(player->GetBannerKey(), "State_Tutorial");
  EXPECT_TRUE(player->GetRunner().IsRunning());
  Lua("Game = nil");
}

TEST_F(BoardPlayerTest, EndingTheDeploymentStartsTheEnemyPhaseUnderTheStartBanner) {
  StartKill();
  // Three mechs stand at (1,2), (1,3) and (1,4), yet the landing sound is expected once below: it
  // belongs to the landing of the squad, not to the single mech.
  for (int i = 0; i < 3; ++i) PutMech(Point(1, 2 + i));
  player->ChangeTurn(BoardPlayer::kDeployment);
  ASSERT_EQ(player->GetState(), BoardPlayer::kDeployment);
  player->FinishDeployment();
  EXPECT_EQ(player->GetState(), BoardPlayer::kEnemyPhase);
  EXPECT_EQ(player->GetBannerKey(), "State_Start");
  // The counter rises with the player's turns, so it is still 0 in the enemy phase that comes
  // before the first of them.
  EXPECT_EQ(player->GetCurrentTurn(), 0);
  EXPECT_EQ(Heard("/mech/land_swell"), 1);
  EXPECT_EQ(Heard("/ui/battle/end_turn"), 1);
  // The first enemy phase's banner ends with the mission's start line.
  player->OnBannerEnd();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "voice MissionStart -1"), calls.end());
}

TEST_F(BoardPlayerTest, TheFirstEnemyPhasesBannerEndsWithTheMissionsOpeningLines) {
  Lua("Mission_Repair = MissionBase:new({ ID = 'Mission_Repair' })\n"
      "function Mission_Repair:BaseStart() end");
  // `lines` is the full list of recorded calls in order, so a missing line, an extra one or a
  // swapped pair fails the row. An empty list means that nothing may be said at all.
  const struct {
    const char* mission;
    BattleType battleType;
    bool podReward;
    std::vector<std::string> lines;
  } rows[] = {
      {"Mission_Kill", BattleType::kFinalCaveStage, false, {"voice MissionFinal_CaveStart 1000"}},
      {"Mission_Kill",
       BattleType::kFinalFirstStage,
       false,
       {"voice MissionFinal_Start 1000", "voice MissionFinal_StartResponse 2000"}},
      {"Mission_Repair",
       BattleType::kOrdinary,
       false,
       {"voice Mission_Repair_Start 1000", "voice Mission_Repair_Response 2000"}},
      {"Mission_Kill", BattleType::kOrdinary, false, {"voice MissionStart -1"}},
      {"Mission_Kill", BattleType::kOrdinary, true, {}},  // the board announces the pod instead
  };
  for (const auto& row : rows) {
    player = std::make_unique<BoardPlayer>();
    player->SetBattleType(row.battleType);
    // Set before StartMission, so that the pod reward is already decided when the mission is set
    // up.
    Internals(*player).podRewardEmpty = !row.podReward;
    player->StartMission(row.mission, MissionKind::kOrdinary, 1, "grass_fields");
    player->StartBattle();
    player->ChangeTurn(BoardPlayer::kEnemyPhase);
    // Drops whatever the start of the mission and the phase change recorded, leaving only the
    // calls made by the banner's end.
    calls.clear();
    testing::internal::CaptureStdout();
    player->OnBannerEnd();
    DiscardCapturedStdout();
    EXPECT_EQ(calls, row.lines) << row.mission << " " << row.battleType;
    // The banner timer gets the same length in all the rows, including the pod row where no line
    // is spoken.
    EXPECT_EQ(player->GetBannerTimer().duration, 1.3f);
  }
}

// The tutorial explains the artillery when its third player turn begins, and only then.
TEST_F(BoardPlayerTest, TheTutorialsThirdTurnOpensTheArtilleryPage) {
  for (const bool tutorial : {false, true})
    for (int turn = 1; turn <= 4; ++turn) {
      player = std::make_unique<BoardPlayer>();
      StartKill();
      player->SetTutorial(tutorial);
      // Turn and phase are set directly, so each of the eight combinations begins right at the
      // banner's end without playing the turns before it.
      player->SetCurrentTurn(turn);
      SetPhase(*player, BoardPlayer::kPlayerTurn);
      player->OnBannerEnd();
      const TutorialAnim& slideshow = player->GetTutorialAnim();
      const bool opens = tutorial && turn == 3;
      EXPECT_EQ(slideshow.IsShowing(), opens) << "turn " << turn << " tutorial " << tutorial;
      if (opens) EXPECT_EQ(slideshow.GetPage(), TutorialAnim::kArtilleryPage);
    }
}

TEST_F(BoardPlayerTest, ThePhaseIsReportedToTheEventLogEveryFrame) {
  StartKill();
  const struct {
    MissionPhase phase;
    bool playerTurn;
    bool enemy;
  } rows[] = {{BoardPlayer::kPlayerTurn, true, false},
              {BoardPlayer::kEnemyPhase, false, true},
              {BoardPlayer::kEnemyTurn, false, true}};
  for (const auto& row : rows) {
    SetPhase(*player, row.phase);
    // Two frames in the same phase show that the event is raised again each frame and not just
    // when the phase changes. EndFrame comes before the queries because the log turns over there,
    // and the events raised in the frame can then be read.
    for (int frame = 0; frame < 2; ++frame) {
      player->RaiseFrameEvents();
      GameEventLog::EndFrame();
      EXPECT_EQ(GameEventLog::IsEvent(GameEvent::PlayerTurn), row.playerTurn) << row.phase;
      EXPECT_EQ(GameEventLog::IsEvent(GameEvent::EnemyPhase), row.enemy) << row.phase;
    }
  }
}

TEST_F(BoardPlayerTest, AnEndedMissionTakesOnlyTheEndPhases) {
  for (MissionResult result : {BoardPlayer::kWon, BoardPlayer::kLost}) {
    player = std::make_unique<BoardPlayer>();
    StartKill();
    // The result is written straight into the player's internals, as if the battle had been
    // decided, so that only the phase requests are under test. The end phases kOver and kClosed
    // are accepted, while the enemy phase asked for between them is refused and leaves the state
    // as it was.
    Internals(*player).result = result;
    player->ChangeTurn(BoardPlayer::kOver);
    EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
    player->ChangeTurn(BoardPlayer::kEnemyPhase);
    EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
    player->ChangeTurn(BoardPlayer::kClosed);
    EXPECT_TRUE(player->IsClosed());
  }
}

TEST_F(BoardPlayerTest, WithTestDriveAndDisplayModeARequestEndsInOnePhase) {
  player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
  PutMech(Point(1, 1));
  player->StartBattle();
  player->SetTestDrive(true);
  // The two modes pull against each other: a test drive turns the enemy phase into a player turn,
  // and display mode turns a player turn into the enemy phase. Applied in a circle they would
  // never settle, so each request must come to rest in the player turn.
  player->SetDisplayMode(true);
  for (const MissionPhase phase :
       {BoardPlayer::kPlayerTurn, BoardPlayer::kEnemyPhase, BoardPlayer::kEnemyTurn}) {
    player->ChangeTurn(phase);
    EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn) << phase;
  }
  // Display mode alone sends every player turn to the enemy phase.
  BoardPlayer display;
  display.StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  display.StartBattle();
  display.SetDisplayMode(true);
  display.ChangeTurn(BoardPlayer::kPlayerTurn);
  EXPECT_EQ(display.GetState(), BoardPlayer::kEnemyPhase);
}

TEST_F(BoardPlayerTest, DisplayModeAutomatesTheEnemyTurnRunner) {
  player->SetDisplayMode(true);
  // The flag is handed on to the runner at once in both directions; no turn has to start first.
  EXPECT_TRUE(player->GetRunner().IsAutomated());
  player->SetDisplayMode(false);
  EXPECT_FALSE(player->GetRunner().IsAutomated());
}

TEST_F(BoardPlayerTest, ATimeTravelPilotGivesTwoTurnResets) {
  Lua("Pilot_Traveler = PilotBase:new({ Skill = 'TimeTravel' })");
  StartKill();
  Pawn* mech = PutMech(Point(1, 1));
  player->StartBattle();
  EXPECT_EQ(player->GetUndoTurns(), 1);
  // StartBattle works out the number of resets from the pilots on the board at that moment. The
  // pilot is therefore given between two starts, and the same mech accounts for the change from 1
  // to 2.
  mech->SetPilot(std::make_shared<Pilot>("Pilot_Traveler"));
  player->StartBattle();
  EXPECT_EQ(player->GetUndoTurns(), 2);
}

// ---- Input
// ---------------------------------------------------------------------------------------

TEST_F(BoardPlayerTest, HoverSoundsTellRoadTerrainAndUnitsApartAndMovingWithinATileIsSilent) {
  StartKill();
  B().SetTerrain(Point(4, 4), TERRAIN_MOUNTAIN);
  B().SetTerrain(Point(4, 5), TERRAIN_ROAD);
  PutMech(Point(4, 6));
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  // No frames run here that would let the banner time out, so the test ends it by hand before it
  // uses the pointer. The other input tests do the same.
  player->OnBannerEnd();
  const struct {
    Point tile;
    const char* sound;
  } rows[] = {{Point(4, 5), "/ui/battle/highlight_map_unit"},
              {Point(4, 4), "/ui/battle/highlight_terrain_unit"},
              {Point(4, 6), "/ui/battle/highlight_character_unit"}};
  for (const auto& row : rows) {
    // Cleared before each move, so the counts below belong to this tile alone: one sound of the
    // right kind, and one in total.
    ClearHeard();
    HoverAt(row.tile);
    EXPECT_EQ(player->GetHoverTile(), row.tile);
    EXPECT_EQ(Heard(row.sound), 1) << row.sound;
    EXPECT_EQ(HeardAny(), 1);
  }
  ClearHeard();
  // The offset (3, 23) is 3 right and 2 down of the point HoverAt uses, (0, 21). The pointer
  // really moves but stays on the tile, which the next line makes sure of.
  const Point screen = B().TileToScreen(Point(4, 6)) + Point(3, 23);
  ASSERT_EQ(B().ScreenToTile(screen), Point(4, 6));
  gMouse.SetPosition(screen.x, screen.y);
  player->UpdateHover(false);
  EXPECT_EQ(HeardAny(), 0);
  EXPECT_NE(player->GetHovered(), nullptr);
}

TEST_F(BoardPlayerTest, NothingIsHoveredInTheEnemyPhase) {
  StartKill();
  for (int i = 0; i < 3; ++i) PutMech(Point(1, 2 + i));
  player->ChangeTurn(BoardPlayer::kDeployment);
  player->FinishDeployment();
  // A mech stands on this tile, so the null below is due to the phase and not to an empty tile.
  HoverAt(Point(1, 2));
  EXPECT_EQ(player->GetHovered(), nullptr);
}

TEST_F(BoardPlayerTest, AMoveGoesToTheUndoListAndAWeaponUseMakesItFinal) {
  StartKill();
  // The tiles for the start, the step and the target are emptied and made road, so that nothing
  // the mission set-up put there blocks the move or the shot.
  B().ClearSpace(Point(2, 2));
  B().ClearSpace(Point(2, 3));
  B().ClearSpace(Point(3, 3));
  B().SetTerrain(Point(2, 2), TERRAIN_ROAD);
  B().SetTerrain(Point(2, 3), TERRAIN_ROAD);
  Pawn* mech = PutMech(Point(2, 2));
  Pawn* target = Make("Scorpion1", TEAM_ENEMY, 5);
  B().SetTerrain(Point(3, 3), TERRAIN_ROAD);
  B().AddPawn(target, Point(3, 3));
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  player->OnBannerEnd();
  HoverAt(Point(2, 2));
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  // Skill 0 is the move and skill 1 the weapon. The hover must follow the arming, because it is
  // the hover that gives the armed skill its target; the click then carries it out.
  ASSERT_TRUE(mech->ArmSkill(0));
  HoverAt(Point(2, 3));
  ASSERT_EQ(mech->GetTarget(), Point(2, 3)) << player->GetHoverTile().GetString();
  player->ClickBoard();
  EXPECT_EQ(Internals(*player).undoPawns, std::vector<int>{mech->GetId()})
      << mech->GetTarget().GetString();
  // Lets the walk finish before the weapon is armed. The limit of 600 frames keeps a board that
  // stays busy from hanging the test.
  for (int frame = 0; frame < 600 && B().IsBusy(); ++frame) B().Update();
  // A move can still be taken back, so it does not count as an action.
  EXPECT_EQ(Internals(*player).actions, 0);
  ASSERT_TRUE(mech->ArmSkill(1));
  // The mech now stands at (2,3), so (3,3) is the tile beside it.
  HoverAt(Point(3, 3));
  player->ClickBoard();
  // The weapon's use empties the undo list and counts as the one action, after which the earlier
  // move stands.
  EXPECT_TRUE(Internals(*player).undoPawns.empty());
  EXPECT_EQ(Internals(*player).actions, 1);
}

TEST_F(BoardPlayerTest, AScriptedPriorityTargetOnlyDisarmsWhenAimedElsewhere) {
  StartKill();
  B().SetTerrain(Point(2, 2), TERRAIN_ROAD);
  Pawn* mech = PutMech(Point(2, 2));
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  player->OnBannerEnd();
  HoverAt(Point(2, 2));
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  // The priority target (2,1) and the tile clicked below, (3,2), both lie right beside the mech at
  // (2,2). Distance therefore cannot explain the refusal; the priority target does.
  mech->SetPriorityTarget(Point(2, 1));
  ASSERT_TRUE(mech->ArmSkill(1));
  HoverAt(Point(3, 2));
  player->ClickBoard();
  // The click takes the weapon out of hand (-1 is no armed skill) but spends nothing, and the mech
  // stays selected so that the player can arm it again.
  EXPECT_EQ(mech->GetArmedSkill(), -1);
  EXPECT_EQ(Internals(*player).actions, 0);
  EXPECT_EQ(player->GetSelected(), mech);
}

TEST_F(BoardPlayerTest, ATwoClickWeaponWaitsForItsSecondClick) {
  StartKill();
  // Clears a straight lane along y = 4 for the mech at (1,4), the first click at (3,4) and the
  // second at (4,4).
  for (int x = 1; x <= 5; ++x) {
    B().ClearSpace(Point(x, 4));
    B().SetTerrain(Point(x, 4), TERRAIN_ROAD);
  }
  Pawn* mech = PutMech(Point(1, 4), "BulwarkMech");
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  player->OnBannerEnd();
  HoverAt(Point(1, 4));
  player->ClickBoard();
  ASSERT_EQ(player->GetSelected(), mech);
  // The slot is looked up instead of assumed, so the test still holds if the mech's weapons change
  // places. Slot 0, the move, is left out.
  int weapon = -1;
  for (int i = 1; i <= 2; ++i)
    if (mech->GetSkill(i) && mech->GetSkill(i)->IsTwoClick()) weapon = i;
  ASSERT_NE(weapon, -1) << "the bulwark mech carries the two-click weapon";
  ASSERT_TRUE(mech->ArmSkill(weapon));
  ClearHeard();
  HoverAt(Point(3, 4));
  player->ClickBoard();
  EXPECT_EQ(Heard("/ui/battle/select_twoclick"), 1);
  // The first click just stores its tile and leaves the weapon pending: no action is counted until
  // the second click.
  EXPECT_TRUE(mech->HasTwoClickPending());
  EXPECT_EQ(Internals(*player).actions, 0);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "tip Tutorial_TwoClick Point( 3, 4 )"),
            calls.end());
  // Forgets the first click's sound, so that the 0 below speaks for the second click alone.
  ClearHeard();
  HoverAt(Point(4, 4));
  player->ClickBoard();
  EXPECT_EQ(Heard("/ui/battle/select_twoclick"), 0);
  EXPECT_EQ(Internals(*player).actions, 1);
}

TEST_F(BoardPlayerTest, DeploymentClicksPassOutsideTheZoneAndSwapPlacedMechs) {
  StartKill();
  const std::vector<Point> zone = B().GetDeploymentSpaces(false);
  ASSERT_GE(zone.size(), 3u);
  // Units or objects placed by the mission set-up would otherwise occupy tiles that the test needs
  // free.
  for (const Point& p : zone) B().ClearSpace(p);
  // The squad's mechs carry the ids 0 to 2.
  Pawn* first = PutMech(zone[0]);
  Pawn* second = PutMech(zone[1]);
  first->SetId(0);
  second->SetId(1);
  player->ChangeTurn(BoardPlayer::kDeployment);
  ASSERT_EQ(player->GetDeployZone(), zone);
  // Outside the zone the click is passed on.
  player->SetDeployPick(first->GetId());
  const Point outside(7, 7);
  // Guards the test's own assumption: were (7,7) part of the zone, the click would place the mech
  // and the check for a click passed on would mean nothing.
  ASSERT_EQ(std::find(zone.begin(), zone.end(), outside), zone.end());
  HoverAt(outside);
  EXPECT_FALSE(player->DeploymentClick());
  EXPECT_EQ(first->GetSpace(), zone[0]);
  // On the other mech's tile the two swap.
  HoverAt(zone[1]);
  EXPECT_TRUE(player->DeploymentClick());
  EXPECT_EQ(first->GetSpace(), zone[1]);
  EXPECT_EQ(second->GetSpace(), zone[0]);
  // A finished placement drops the pick, so the next mech has to be picked anew before it can be
  // placed.
  EXPECT_EQ(player->GetDeployPick(), BoardPlayer::kNoPick);
  // On a free tile of the zone the mech moves there.
  player->SetDeployPick(second->GetId());
  HoverAt(zone[2]);
  EXPECT_TRUE(player->DeploymentClick());
  EXPECT_EQ(second->GetSpace(), zone[2]);
  // One sound for the swap and one for the move make 2; the click outside the zone adds none.
  EXPECT_EQ(Heard("/ui/battle/preplan_place_mech"), 2);
}

TEST_F(BoardPlayerTest, ATestDriveKeepsItsUnitSelected) {
  player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
  Pawn* mech = PutMech(Point(1, 1));
  player->StartBattle();
  player->SetTestDrive(true);
  // No click has been made: the test drive selects its unit by itself.
  ASSERT_EQ(player->GetSelected(), mech);
  // Once the selection has been dropped and a mouse button handled, the unit must be selected
  // again, since a test drive has no other unit to turn to.
  player->DeselectUnit();
  player->OnMouseButton(1, 3);
  EXPECT_EQ(player->GetSelected(), mech);
}

}  // namespace
