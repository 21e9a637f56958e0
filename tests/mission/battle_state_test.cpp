// A mission's battle state in the run save: what the controller writes into its region's table
// "player" and how a new controller comes back from it, over our grass maps with the game's
// scripts. A test mission, Mission_Saved, plays like Mission_Kill and lets a test choose its
// next phase and count its mission ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "core/lua_table_writer.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "mission/victory_screen.h"
#include "script/lua_call.h"
#include "script/lua_object.h"
#include "script/save_text.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"

namespace {

// Fixture for round trips of a running battle. A test starts Mission_Saved, sets the controller's
// state directly through Internals or SetPhase, writes it with Save and brings it back with
// Reload, which parses the text in the save sandbox and gives a fresh BoardPlayer to compare with
// the old one. Both controllers work on the same Lua state, so the script globals NEXT_PHASE and
// MISSION_ENDS are seen by the load too.
class BattleStateTest : public MissionControllerTest {
 protected:
  // Set in the constructor so the value is there before any SetUp code runs; the finished-mission
  // test also reseeds from it for each case.
  BattleStateTest() { seed = 11; }

  void SetUp() override {
    MissionControllerTest::SetUp();
    // The two methods read their globals at call time, so a test can flip NEXT_PHASE after the
    // mission has started. BaseStart is borrowed from Mission_Kill, whose table must therefore be
    // loaded already.
    Lua("NEXT_PHASE = false MISSION_ENDS = 0\n"
        "Mission_Saved = MissionBase:new({ ID = 'Mission_Saved', MapTags = { 'generic' } })\n"
        "Mission_Saved.BaseStart = Mission_Kill.BaseStart\n"
        "function Mission_Saved:IsNextPhase() return NEXT_PHASE end\n"
        "function Mission_Saved:MissionEnd() MISSION_ENDS = MISSION_ENDS + 1 end");
  }

  // Mission_Saved on grass_fields, battle started, two mechs deployed.
  void Start() {
    player->StartMission("Mission_Saved", MissionKind::kOrdinary, 1, "grass_fields");
    player->StartBattle();
    PutMech(Point(1, 1));
    PutMech(Point(1, 3));
  }
  // Assembles the mech by hand: "Move" is added first, then the skills that the Lua type PunchMech
  // lists for itself.
  Pawn* PutMech(Point at) {
    Pawn* mech = Make("PunchMech", TEAM_PLAYER, 3);
    mech->SetMech();
    mech->AddWeapon("Move");
    for (const std::string& id :
         CallLuaMethodList<std::string>(gActiveLua, "PunchMech", "GetSkillList"))
      mech->AddWeapon(id);
    // Has to follow the loop, since it acts on the weapons added so far.
    mech->PowerAllWeapons(true);
    B().AddPawn(mech, at);
    return mech;
  }
  // The text of the table "player" as a region writes it.
  std::string Save(BoardPlayer& from) {
    // SaveBattle writes only the fields, so the caller opens and closes the table around it. Read
    // later looks the table up under the same name, "player".
    LuaTableWriter writer;
    writer.OpenTable("player");
    from.SaveBattle(writer);
    writer.CloseTable();
    return writer.GetText();
  }
  // The saved table as the run save's sandbox reads it.
  LuaTable Read(const std::string& text) {
    // On success the sandbox leaves its table of globals on top of the Lua stack. The luabind
    // object takes its own reference to that table, so the pop afterwards keeps the stack balanced
    // without losing it.
    lua_State* L = gActiveLua.L();
    std::string error;
    if (!RunSandboxedSaveText(L, text, "=battle", GameSaveTextConstructors(), SaveTextBudget(),
                              error)) {
      // ADD_FAILURE rather than an ASSERT, because a fatal assertion cannot be used in a function
      // that returns a value. The test goes on with an empty table.
      ADD_FAILURE() << error << "\n" << text;
      return LuaTable();
    }
    const LuaTable globals = LuaTableOf(luabind::object(luabind::from_stack(L, -1)));
    lua_pop(L, 1);
    return globals.GetTable("player");
  }
  // The board's own state text, for comparing two boards.
  static std::string BoardText(Board& board) {
    // The table name is arbitrary but the same for each board, so two texts differ only where the
    // boards' states do.
    LuaTableWriter writer;
    writer.OpenTable("b");
    board.WriteState(writer, true);
    writer.CloseTable();
    return writer.GetText();
  }
  // No mission is started on the new controller first, so its mission and board have to come from
  // the saved table.
  std::unique_ptr<BoardPlayer> Reload(const std::string& text) {
    auto loaded = std::make_unique<BoardPlayer>();
    loaded->LoadBattle(Read(text));
    return loaded;
  }
};

// Only the enemy turn has a runner that must go on after loading; the player's turn and the
// deployment come back with it stopped.
TEST_F(BattleStateTest, APhaseReloadsWithItsTurnTeamUndoCountsAndBoard) {
  const struct {
    MissionPhase phase;
    bool resumes;
  } cases[] = {{BoardPlayer::kPlayerTurn, false},
               {BoardPlayer::kEnemyTurn, true},
               {BoardPlayer::kDeployment, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    // A new controller for each case, so no counter or phase is carried over from the one before.
    player = std::make_unique<BoardPlayer>();
    Start();
    SetPhase(*player, c.phase);
    player->SetCurrentTurn(2);
    // The fields are written after SetPhase, so these values are the ones saved. Team 1 is the
    // player's, which the shield check below relies on; 6 stands in for the enemy turn.
    Internals(*player).teamTurn = c.phase == BoardPlayer::kEnemyTurn ? 6 : 1;
    Internals(*player).undoTurns = 1;
    Internals(*player).actions = 2;
    Internals(*player).undoPawns = {1, 0};
    const std::string text = Save(*player);
    const std::string board = BoardText(B());

    std::unique_ptr<BoardPlayer> loaded = Reload(text);
    EXPECT_EQ(loaded->GetState(), c.phase);
    EXPECT_EQ(loaded->GetCurrentTurn(), 2);
    EXPECT_EQ(loaded->GetTeamTurn(), player->GetTeamTurn());
    EXPECT_EQ(loaded->GetUndoTurns(), 1);
    EXPECT_EQ(Internals(*loaded).actions, 2);
    EXPECT_EQ(Internals(*loaded).undoPawns, (std::vector<int>{1, 0}));
    EXPECT_EQ(loaded->GetMission(), "Mission_Saved");
    EXPECT_EQ(loaded->GetRunner().IsRunning(), c.resumes);
    EXPECT_EQ(BoardText(*loaded->GetBoard()), board);
    EXPECT_EQ(loaded->GetBoard()->GetTurn(), 2);
    // The fades and the glow are not compared with the old controller: a loaded battle starts them
    // at these fixed values.
    EXPECT_EQ(loaded->GetBoardFade(), 0.0f);
    EXPECT_EQ(loaded->GetTileHighlightFade(), 0.5f);
    EXPECT_EQ(loaded->GetEndTurnGlow(), 1.0f);
    // The mechs' player-turn shield follows the saved team.
    for (Pawn* unit : loaded->GetBoard()->GetPawnList()) {
      if (!unit->IsMech()) continue;
      // With the cases above, the shield is expected for the player's turn and the deployment
      // (team 1) and not for the enemy turn (team 6).
      EXPECT_EQ(unit->IsTurnShieldReady(), player->GetTeamTurn() == 1);
    }
    EXPECT_EQ(gActiveLua.GetError(), "");
  }
}

// Also covers the escaping of quotes in the reward, the blank lines around the board and the
// absence of "next_phase" while the script says there is none.
TEST_F(BattleStateTest, KeysAreWrittenInTheirOrderWithTheBoardLast) {
  Start();
  Effect reward;
  reward.Text = "A \"pod\"";
  reward.cores = 1;
  player->SetPodReward(reward);
  const std::string text = Save(*player);
  const char* keys[] = {"battle_type",  "iCurrentTurn",     "iTeamTurn",  "iState",  "sMission",
                        "iMissionType", "sBriefingMessage", "podReward",  "secret",  "spawn_needed",
                        "env_time",     "actions",          "iUndoTurn",  "aiState", "aiDelay",
                        "aiSeed",       "victory",          "undo_pawns", "map_data"};
  // Each search starts where the previous key was found, so a key written too early is not found
  // and fails the test. Other keys may stand in between without harm.
  std::size_t at = 0;
  for (const char* key : keys) {
    const std::size_t found = text.find(std::string("[\"") + key + "\"]", at);
    ASSERT_NE(found, std::string::npos) << key << " in order in\n" << text;
    at = found;
  }
  // The quotes inside the text come out with a backslash, and only the two fields that were set
  // are written.
  EXPECT_NE(text.find("[\"podReward\"] = CreateEffect({Text = \"A \\\"pod\\\"\",cores = 1,})"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("\n\n[\"map_data\"] = {"), std::string::npos);
  EXPECT_NE(text.find("},\n\n\n}"), std::string::npos) << "two newlines after the board";
  EXPECT_EQ(text.find("next_phase"), std::string::npos);
  // The reward comes back with the battle.
  std::unique_ptr<BoardPlayer> loaded = Reload(text);
  // Comparing the Lua text covers each field that the reward writes out, not just the two set
  // here.
  EXPECT_EQ(loaded->GetPodReward().ToLuaText(), reward.ToLuaText());
}

// A pod given to a mission has its random pilot and weapon drawn at once: the save holds what
// was drawn, so loading the battle again does not draw the pod's contents anew.
TEST_F(BattleStateTest, APodsRandomDropsAreDrawnWhenTheMissionGetsIt) {
  Start();
  Effect reward;
  reward.pilot = "random";
  reward.weapon = "random";
  player->SetPodReward(reward);
  // A reference into the first controller, which stays alive to the end of the test, so it can
  // still be compared after the reload.
  const Effect& pod = player->GetPodReward();
  EXPECT_NE(pod.pilot, "random");
  EXPECT_NE(pod.weapon, "random");
  EXPECT_NE(pod.pilotObject, nullptr);
  const std::string text = Save(*player);
  // Searched with its quotes, so only a whole string value equal to "random" would match, not a
  // longer name that contains the word.
  EXPECT_EQ(text.find("\"random\""), std::string::npos) << text;
  std::unique_ptr<BoardPlayer> loaded = Reload(text);
  EXPECT_EQ(loaded->GetPodReward().pilot, pod.pilot);
  EXPECT_EQ(loaded->GetPodReward().weapon, pod.weapon);
}

TEST_F(BattleStateTest, EnvironmentTimeIsAlwaysWrittenAsPlanned) {
  Start();
  for (const MissionPhase phase : {BoardPlayer::kPlayerTurn, BoardPlayer::kEnemyTurn}) {
    SetPhase(*player, phase);
    EXPECT_NE(Save(*player).find("[\"env_time\"] = 1000, "), std::string::npos);
  }
}

// The controller holds the seed 4321 throughout; whether it reaches the save is decided by the
// mission's IsNextPhase. Left out, it loads as -1.
TEST_F(BattleStateTest, TheNextPhaseSeedIsWrittenOnlyWhenThereIsOne) {
  Start();
  Internals(*player).nextPhaseSeed = 4321;
  EXPECT_EQ(Save(*player).find("next_phase"), std::string::npos);
  EXPECT_EQ(Internals(*Reload(Save(*player))).nextPhaseSeed, -1);
  // The script is asked at each save, so flipping the global is enough and no restart is needed.
  Lua("NEXT_PHASE = true");
  const std::string text = Save(*player);
  EXPECT_NE(text.find("[\"next_phase\"] = 4321, "), std::string::npos);
  EXPECT_EQ(Internals(*Reload(text)).nextPhaseSeed, 4321);
}

// A won mission in phase kOver or kClosed is written with state 0 and victory 1. Loading it runs
// the mission's end again, which closes it and opens the results, or leaves it at kOver when
// another phase follows.
TEST_F(BattleStateTest, AFinishedMissionIsStoredAsAPlayerTurnAndEndsAgainOnLoad) {
  const struct {
    MissionPhase phase;
    bool nextPhase;
    MissionPhase loadedPhase;
  } cases[] = {{BoardPlayer::kOver, false, BoardPlayer::kClosed},
               {BoardPlayer::kClosed, false, BoardPlayer::kClosed},
               {BoardPlayer::kOver, true, BoardPlayer::kOver}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    player = std::make_unique<BoardPlayer>();
    // Each case's board from the same draw: the enemies placed do not depend on what earlier
    // cases drew.
    srand(seed);
    Start();
    // Comes after Start, so the count covers only what happens from here on, and each of the three
    // missions starts with NEXT_PHASE still false.
    Lua(std::string("MISSION_ENDS = 0 NEXT_PHASE = ") + (c.nextPhase ? "true" : "false"));
    Internals(*player).result = BoardPlayer::kWon;
    SetPhase(*player, c.phase);
    const std::string text = Save(*player);
    EXPECT_NE(text.find("[\"iState\"] = 0, "), std::string::npos);
    EXPECT_NE(text.find("[\"victory\"] = 1, "), std::string::npos);
    // Without enemies on the saved board, finding none after the load would prove nothing.
    ASSERT_GT(B().GetPawnCount(TEAM_ENEMY), 0);

    std::unique_ptr<BoardPlayer> loaded = Reload(text);
    // Exactly one call: the load ends the mission once, and saving does not end it.
    EXPECT_EQ(gActiveLua.GetInt("MISSION_ENDS", 0), 1);
    EXPECT_EQ(loaded->GetState(), c.loadedPhase);
    EXPECT_EQ(loaded->GetResult(), BoardPlayer::kWon);
    // Without a next phase the results are shown over a board without its enemies, the board
    // already in its frame.
    EXPECT_EQ(loaded->GetBoard()->GetPawnCount(TEAM_ENEMY) == 0, !c.nextPhase);
    const VictoryScreen& results = loaded->GetResultsScreen();
    EXPECT_EQ(results.IsOpen(), !c.nextPhase);
    if (!c.nextPhase) {
      EXPECT_FLOAT_EQ(results.GetMapZoom().GetProgress(-1.0f), 1.0f);
      EXPECT_EQ(results.GetPawns(), loaded->GetBoard()->GetTeamPawns(TEAM_MECH));
    }
  }
}

// The saved table has just a mission name and an empty board table, so the rest must come from
// defaults. The mission is started first because such a table cannot supply a board.
TEST_F(BattleStateTest, MissingKeysTakeTheirDefaults) {
  Start();
  const struct {
    const char* setup;
    BattleType battleType;
  } cases[] = {{"NEXT_PHASE = false", BattleType::kOrdinary},
               {"NEXT_PHASE = true", BattleType::kFinalFirstStage}};
  for (const auto& c : cases) {
    Lua(c.setup);
    BoardPlayer loaded;
    loaded.StartMission("Mission_Saved", MissionKind::kOrdinary, 1, "grass_fields");
    loaded.LoadBattle(Read("player = { [\"sMission\"] = \"Mission_Saved\", [\"map_data\"] = {} }"));
    // With "battle_type" absent the type is derived: a mission that has a next phase counts as the
    // final one's first stage, any other as ordinary.
    EXPECT_EQ(loaded.GetBattleType(), c.battleType) << c.setup;
    EXPECT_EQ(loaded.GetState(), BoardPlayer::kPlayerTurn);
    EXPECT_EQ(loaded.GetTeamTurn(), 1);
    EXPECT_EQ(loaded.GetResult(), BoardPlayer::kRunning);
    EXPECT_EQ(Internals(loaded).nextPhaseSeed, -1);
    EXPECT_TRUE(loaded.GetPodReward().IsEmpty());
  }
  // An older save on a lava board is the final mission's second phase.
  Lua("NEXT_PHASE = true");
  BoardPlayer lava;
  lava.StartMission("Mission_Saved", MissionKind::kOrdinary, 1, "grass_fields");
  // Must be set before LoadBattle, because the missing battle type is worked out from the board
  // during the load.
  lava.GetBoard()->SetLavaBoard(true);
  lava.LoadBattle(Read("player = { [\"sMission\"] = \"Mission_Saved\", [\"map_data\"] = {} }"));
  EXPECT_EQ(lava.GetBattleType(), BattleType::kFinalCaveStage);
}

// The final mission's second board comes up from below the screen and stays in its place, with
// the squad standing on it.
TEST_F(BattleStateTest, TheNextPhaseBoardSlidesUpIntoPlaceWithTheSquad) {
  Lua("NEXT_PHASE = true");
  Start();
  // Keeps what the phase change prints out of the test's output. googletest allows one capture at
  // a time, so each must be ended before the next begins.
  testing::internal::CaptureStdout();
  player->StartNextPhase();
  DiscardCapturedStdout();
  // Fetched only after StartNextPhase, since the board from before that call is not the one to
  // look at.
  Board& board = B();
  EXPECT_EQ(board.GetTeamPawns(TEAM_MECH).size(), 2u);
  EXPECT_TRUE(board.AreMechsPlaced());
  ASSERT_TRUE(board.IsSliding());
  EXPECT_GE(board.GetSlideOffset(), static_cast<float>(ScreenSizeY())) << "below the screen";
  // The limit of 200 steps keeps a timer that never finishes from hanging the test; the check
  // after the loop then fails instead.
  for (int i = 0; i < 200 && board.transitionTimer.active; ++i) board.transitionTimer.Update();
  EXPECT_FALSE(board.transitionTimer.active);
  EXPECT_EQ(board.GetSlideOffset(), 0.0f) << "in its place";
}

// The second board asks the scripts for its buildings' health as the second stage.
TEST_F(BattleStateTest, TheNextPhaseBoardAsksTheBuildingHealthOfTheSecondStage) {
  // The wrapper notes its argument and passes the call on, so the buildings still get their usual
  // health.
  Lua("NEXT_PHASE = true HEALTH_ARGUMENT = -1 SavedBuildingHealth = getBuildingHealth\n"
      "function getBuildingHealth(n) HEALTH_ARGUMENT = n return SavedBuildingHealth(n) end");
  Start();
  EXPECT_EQ(gActiveLua.GetInt("HEALTH_ARGUMENT", 0), 1);
  testing::internal::CaptureStdout();
  player->StartNextPhase();
  DiscardCapturedStdout();
  EXPECT_EQ(gActiveLua.GetInt("HEALTH_ARGUMENT", 0), 2);
  // Restores the script's own function. The checks above are non-fatal, so this line is reached
  // even when one of them fails.
  Lua("getBuildingHealth = SavedBuildingHealth");
}

// SetPodReward has already replaced "random" with a drawn weapon, so the saved text holds a real
// name. The load must bring back such a name and also have the weapon object made.
TEST_F(BattleStateTest, ARandomPodRewardIsDrawnOnLoad) {
  Start();
  Effect reward;
  reward.weapon = "random";
  player->SetPodReward(reward);
  std::unique_ptr<BoardPlayer> loaded = Reload(Save(*player));
  EXPECT_NE(loaded->GetPodReward().weapon, "random");
  EXPECT_FALSE(loaded->GetPodReward().weapon.empty());
  EXPECT_NE(loaded->GetPodReward().weaponObject, nullptr);
}

// Saves in the middle of an enemy's action and lets the new controller finish the turn on its own.
// The old controller's pointers do not outlive it, so only the unit's id is kept for the
// comparison.
TEST_F(BattleStateTest, AMissionSavedDuringTheEnemyTurnPlaysOnToThePlayersTurn) {
  Start();
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  ASSERT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  int frames = 0;
  // The plan may be spread over several frames when the machine is slow; the acting unit is
  // written only once its plan is whole.
  while ((player->GetRunner().GetActiveUnit() == nullptr || player->GetRunner().IsPlanning()) &&
         frames++ < 600) {
    // Update and EndFrame together make one frame. The count of 600 ends the wait if no unit ever
    // starts to act, and the assertions below report it.
    player->Update();
    GameEventLog::EndFrame();
  }
  ASSERT_NE(player->GetRunner().GetActiveUnit(), nullptr);
  ASSERT_FALSE(player->GetRunner().IsPlanning());
  const int actingId = player->GetRunner().GetActiveUnit()->GetId();
  const std::string text = Save(*player);
  EXPECT_NE(text.find("[\"aiPawn\"] = " + std::to_string(actingId)), std::string::npos);
  // The first controller is dropped before loading, so the battle goes on from the text alone.
  player.reset();

  std::unique_ptr<BoardPlayer> loaded = Reload(text);
  ASSERT_EQ(loaded->GetState(), BoardPlayer::kEnemyTurn);
  EXPECT_TRUE(loaded->GetRunner().IsRunning());
  ASSERT_NE(loaded->GetRunner().GetActiveUnit(), nullptr);
  EXPECT_EQ(loaded->GetRunner().GetActiveUnit()->GetId(), actingId);
  EXPECT_TRUE(loaded->GetRunner().GetActiveUnit()->IsSelected());
  frames = 0;
  // Plays up to 3000 frames; a turn that gets stuck ends the loop and fails the state check.
  while (loaded->GetState() != BoardPlayer::kPlayerTurn && frames++ < 3000) {
    loaded->Update();
    GameEventLog::EndFrame();
  }
  EXPECT_EQ(loaded->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_EQ(loaded->GetCurrentTurn(), 1);
  EXPECT_EQ(gActiveLua.GetError(), "");
}

}  // namespace
