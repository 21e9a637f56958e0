// The mission's objective lines, the scripts' tips, its held turn, its score and its side of
// the reward interface, on our first mission with the game's scripts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "battle_ui/voice_box.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/board_space.h"
#include "board/link_fakes.h"
#include "board/map_data.h"
#include "campaign/game_map.h"
#include "lua_api/lua_api.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"

namespace {

// Checks what the mission controller keeps for its scripts and panels: a queue of tips, objective
// lines, the hold on the next turn and the score. Some tests call the controller directly. Others
// put a GameMap in front of it, which passes calls on to its missionPlayer, or answers for itself
// while that is null. Where Lua's Game is linked to such a map, the map is local to the test, so
// the link is taken back at the end.
class MissionObjectivesTest : public MissionControllerTest {
 protected:
  static std::vector<std::string> Keys(const std::vector<TipBox>& queue) {
    std::vector<std::string> keys;
    for (const TipBox& tip : queue) keys.push_back(tip.GetText());
    return keys;
  }
};

TEST_F(MissionObjectivesTest, OneCloseAtAPointClosesAndRemovesEveryTipThereKeepingTheOthers) {
  player->QueueTip("Tutorial_Pod", Point(3, 3));
  player->QueueTip("Tutorial_Fire", Point(1, 1));
  // A permanent tip shares the tile, and the close must take it along with the ordinary one.
  player->QueuePermanentTip("Tutorial_PodDestroyed", Point(3, 3));
  player->QueueTip("Tutorial_Forest", Point(2, 5));
  ASSERT_TRUE(player->HasPendingTips());
  player->CloseTipsAt(Point(3, 3));
  EXPECT_EQ(Keys(player->GetTipQueue()),
            (std::vector<std::string>{"Tutorial_Fire", "Tutorial_Forest"}));
  player->CloseTipsAt(Point(7, 7));
  EXPECT_EQ(player->GetTipQueue().size(), 2u);
  player->CloseAllTips();
  EXPECT_FALSE(player->HasPendingTips());
}

TEST_F(MissionObjectivesTest, QueuedTipsBelongToTheirTileAndTheMissionsBoard) {
  player->QueueTip("Tutorial_Pod", Point(3, 3));
  player->QueuePermanentTip("Tutorial_Fire", Point(1, 1));
  const std::vector<TipBox>& queue = player->GetTipQueue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_FALSE(queue[0].IsPermanent());
  EXPECT_TRUE(queue[1].IsPermanent());
  EXPECT_EQ(queue[0].GetTile(), Point(3, 3));
  // A tip for a tile has no place on the interface, which its anchor shows as (-1, -1).
  EXPECT_EQ(queue[0].GetAnchor(), Point(-1, -1));
}

TEST_F(MissionObjectivesTest, OnlyTheAimingTipOnTouchPointsLeft) {
  struct Row {
    const char* key;
    int mode;  // 0 mouse, 1 touch, 2 gamepad
    bool permanent;
    int arrow;
  };
  // The first row meets all three conditions: the aiming key, touch and a permanent tip. Each
  // other row breaks one of them and must fall back to the automatic arrow.
  const Row rows[] = {
      {"Tutorial_CombatAiming", 1, true, TipArrow::Left},
      {"Tutorial_CombatAiming", 0, true, TipArrow::Automatic},
      {"Tutorial_CombatAiming", 2, true, TipArrow::Automatic},
      {"Tutorial_CombatPush", 1, true, TipArrow::Automatic},
      {"Tutorial_CombatAiming", 1, false, TipArrow::Automatic},
  };
  for (const Row& row : rows) {
    if (row.mode == 1)
      SetTouchMode();
    else if (row.mode == 2)
      SetGamepadMode();
    else
      SetMouseMode();
    // The mode is already set, so it holds both when the tip is queued and when its arrow is read;
    // the empty queue makes back() this row's tip.
    player->CloseAllTips();
    if (row.permanent)
      player->QueuePermanentTip(row.key, Point(2, 2));
    else
      player->QueueTip(row.key, Point(2, 2));
    EXPECT_EQ(player->GetTipQueue().back().GetArrowMode(), row.arrow)
        << row.key << " mode " << row.mode;
  }
  SetMouseMode();
}

TEST_F(MissionObjectivesTest, ScoreCountsOnlyForAWonMission) {
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  Board& board = *player->GetBoard();
  // The civilians saved are the health left in the buildings, not the people shown over them.
  int health = 0;
  bool shown = false;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (board.GetTerrain(x, y) == TERRAIN_BUILDING) {
        health += board.GetHealth(Point(x, y));
        // Only the first building gets a made-up 57 people, to pull the population away from the
        // health total; the assertion below makes sure the two can be told apart.
        if (!shown) board.GetSpace(x, y).SetPopulation(0, 57);
        shown = true;
      }
  ASSERT_GT(health, 0);
  ASSERT_NE(health, board.GetTotalPopulation());
  board.AddEnemyKill();
  board.AddEnemyKill();
  struct Row {
    MissionResult result;
    bool counts;
  };
  for (const Row& row : {Row{BoardPlayer::kRunning, false}, Row{BoardPlayer::kLost, false},
                         Row{BoardPlayer::kWon, true}}) {
    // The result is written straight into the controller, so the same board and the same two kills
    // are scored under each outcome.
    Internals(*player).result = row.result;
    EXPECT_EQ(player->GetRescuedScore(), row.counts ? health : 0) << row.result;
    EXPECT_EQ(player->GetEnemyKillCount(), row.counts ? 2 : 0) << row.result;
  }
}

TEST_F(MissionObjectivesTest, TheMissionsRewardSideChangesNothing) {
  // Called through the interface, as reward code would see a mission: it accepts the effect
  // without changing it, and its other answers are neutral values.
  EffectApplier& applier = *player;
  Effect effect;
  effect.money = 3;
  EXPECT_TRUE(applier.CanApplyEffect(effect));
  EXPECT_EQ(effect.money, 3);
  EXPECT_EQ(applier.GetStat("money"), -1);
  EXPECT_EQ(applier.GetOverflowGain(2), 0);
  EXPECT_EQ(applier.GetReputation(), 0);
  EXPECT_EQ(applier.GetCounterPosition(1), Point(-1, -1));
  EXPECT_EQ(applier.GetPower().GetMax(), 0);
}

TEST_F(MissionObjectivesTest, AHeldTurnLastsOnlyWhileItIsAskedForEveryFrame) {
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  // A mech stands on the board, or the next player turn ends the mission as lost.
  Pawn* mech = Make("PunchMech", TEAM_PLAYER, 3);
  mech->SetMech();
  // Takes the first tile that is not blocked for a ground unit; the mech's own board pointer ends
  // both loops once it is placed.
  for (int x = 0; x < 8 && !mech->GetBoard(); ++x)
    for (int y = 0; y < 8 && !mech->GetBoard(); ++y)
      if (!player->GetBoard()->IsBlocked(Point(x, y), PATH_GROUND))
        player->GetBoard()->AddPawn(mech, Point(x, y));
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  ASSERT_EQ(player->GetState(), BoardPlayer::kEnemyTurn);
  for (int frame = 0; frame < 1500; ++frame) {
    // Asked for before every update, because Update uses the hold up: it is gone again right
    // after.
    player->BlockNextTurn();
    player->Update();
    EXPECT_FALSE(player->IsNextTurnBlocked());
    ASSERT_EQ(player->GetState(), BoardPlayer::kEnemyTurn) << frame;
  }
  // Left alone, the turn must end within the same 1500 frames that the hold outlasted; the bound
  // also keeps a stuck turn from hanging the test.
  for (int frame = 0; frame < 1500 && player->GetState() == BoardPlayer::kEnemyTurn; ++frame)
    player->Update();
  EXPECT_EQ(player->GetState(), BoardPlayer::kPlayerTurn);
}

TEST_F(MissionObjectivesTest, ScriptLinesBecomePanelLinesWithTheUnearnedIconsLost) {
  struct Row {
    int type;
    int reputation;
    int potential;
    int category;
    int lost;
  };
  // Lost is what is offered less what can still be had, but not below zero: 3 - 1 gives 2, while 2
  // - 5 gives 0. The state plays no part in it, as the first two rows share state 0 but lose 0 and
  // 2.
  const Row rows[] = {
      {0, 2, 2, 0, 0},  // all still to be had
      {0, 1, 3, 1, 2},  // two of three gone
      {1, 0, 2, 2, 2},  // failed, nothing left
      {2, 5, 2, 0, 0},  // more than offered: none lost
      {0, 0, 0, 3, 0},  // nothing offered
  };
  for (const Row& row : rows) {
    player->GetObjectives().Clear();
    player->AddObjectiveLine("Obj_KillAll", "4", "", row.type, row.reputation, row.potential,
                             row.category);
    ASSERT_EQ(player->GetObjectives().GetLines().size(), 1u);
    const ObjectiveLine& line = player->GetObjectives().GetLines()[0];
    EXPECT_EQ(line.state, row.type);
    EXPECT_EQ(line.count, row.potential);
    EXPECT_EQ(line.category, row.category);
    EXPECT_EQ(line.lost, row.lost) << row.reputation << " of " << row.potential;
    EXPECT_EQ(line.param1, "4");
  }
  player->AddNote("a note");
  EXPECT_EQ(player->GetObjectives().GetNote(), "a note");
}

TEST_F(MissionObjectivesTest, TheRefreshAsksTheMissionForItsLinesAndTurnsLeft) {
  GameMap map;
  map.missionPlayer = player.get();
  luaLinks.SetGame(gActiveLua, &map);
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  // The panel refreshes once a second, when the board rests.
  const std::vector<ObjectiveLine>& lines = player->GetObjectives().GetLines();
  for (int frame = 0; frame < 400 && lines.empty(); ++frame) player->Update();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Obj_KillAll");
  EXPECT_EQ(lines[1].text, "Obj_GridDamage");
  // The current turn counts as still left: with 4 turns, turn 1 gives 4 and turn 4 gives 1.
  EXPECT_EQ(player->GetObjectives().GetTurnsLeft(), 4 - player->GetCurrentTurn() + 1);
  luaLinks.SetGame(gActiveLua, nullptr);
}

TEST_F(MissionObjectivesTest, TheScriptsReachTheRunningMissionThroughTheMapAndNothingWithout) {
  GameMap map;
  luaLinks.SetGame(gActiveLua, &map);
  player->StartMission("Mission_Kill", MissionKind::kOrdinary, 1, "grass_fields");
  player->StartBattle();
  // Values unlike the map's neutral answers, so the two sources can be told apart: 3 and 1 against
  // 0 and 2.
  player->SetCurrentTurn(3);
  Internals(*player).teamTurn = TEAM_PLAYER;
  // RunString answers with an empty text on success. The two values come back through the Lua
  // global `result`, with "missing" as the fallback.
  const auto ask = [] {
    EXPECT_EQ(gActiveLua.RunString("result = Game:GetTurnCount() .. ' ' .. Game:GetTeamTurn()"),
              "");
    return gActiveLua.GetString("result", "missing");
  };
  // One call of each kind, run first with no mission attached and then with one, so only the map's
  // pointer differs.
  const auto add = [] {
    EXPECT_EQ(gActiveLua.RunString("Game:AddObjective('Obj_Storm', OBJ_FAILED, 0, 2, "
                                   "REWARD_POWER) Game:AddNote('held') "
                                   "Game:AddTip('Tutorial_Pod', Point(3, 3)) "
                                   "Game:AddPermaTip('Tutorial_Fire', Point(3, 3)) "
                                   "Game:BlockNextTurn()"),
              "");
  };

  // Between missions: the neutral answers, and the lines go nowhere.
  EXPECT_EQ(ask(), "0 2");
  player->GetObjectives().Clear();
  add();
  EXPECT_TRUE(player->GetObjectives().GetLines().empty());
  EXPECT_FALSE(player->HasPendingTips());
  EXPECT_FALSE(player->IsNextTurnBlocked());

  map.missionPlayer = player.get();
  EXPECT_EQ(ask(), "3 1");
  add();
  ASSERT_EQ(player->GetObjectives().GetLines().size(), 1u);
  const ObjectiveLine& line = player->GetObjectives().GetLines()[0];
  EXPECT_EQ(line.text, "Obj_Storm");
  EXPECT_EQ(line.state, OBJ_FAILED);
  // REWARD_POWER arrives as 1, and the count is the 2 on offer.
  EXPECT_EQ(line.category, 1);
  EXPECT_EQ(line.count, 2);
  EXPECT_EQ(player->GetObjectives().GetNote(), "held");
  // The shortest forms offer one reward, none of it lost.
  ASSERT_EQ(gActiveLua.RunString("Game:AddObjective('Obj_TestTargets') "
                                 "Game:AddObjective('Obj_KillAll', '4', '', OBJ_COMPLETE)"),
            "");
  ASSERT_EQ(player->GetObjectives().GetLines().size(), 3u);
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(player->GetObjectives().GetLines()[i].count, 1);
    EXPECT_EQ(player->GetObjectives().GetLines()[i].lost, 0);
  }
  EXPECT_EQ(player->GetObjectives().GetLines()[2].state, OBJ_COMPLETE);
  EXPECT_EQ(player->GetTipQueue().size(), 2u);
  EXPECT_TRUE(map.IsTip());
  // Still held, since no Update has run after the script asked.
  EXPECT_TRUE(player->IsNextTurnBlocked());
  // The free close of the tutorial gate reaches the mission through the map.
  map.CloseTipsAt(Point(3, 3));
  EXPECT_FALSE(player->HasPendingTips());
  EXPECT_FALSE(map.IsTip());
  luaLinks.SetGame(gActiveLua, nullptr);
}

TEST_F(MissionObjectivesTest, InterfaceTipsAndVoiceQueriesGoToTheRunningMission) {
  GameMap map;
  VoicePopup line;
  line.pawn = 0;
  line.text = "Holding.";
  QueueVoicePopup(line);
  // Between missions: the map's own list, and the shared queue's answer.
  map.AddInterfaceTip("Tutorial_CombatEnd", Point(200, 80), false);
  map.AddVerticalInterfaceTip("Tutorial_CombatUndo", Point(150, 140), false);
  EXPECT_EQ(map.tips.size(), 2u);
  EXPECT_TRUE(map.IsVoicePopup());

  // From here the same calls land in the mission's queue, and the map's list must stay at two.
  map.missionPlayer = player.get();
  map.AddInterfaceTip("Tutorial_CombatEnd", Point(200, 80), false);
  map.AddVerticalInterfaceTip("Tutorial_CombatUndo", Point(150, 140), true);
  const std::vector<TipBox>& queue = player->GetTipQueue();
  ASSERT_EQ(queue.size(), 2u);
  EXPECT_EQ(queue[0].GetAnchor(), Point(200, 80));
  EXPECT_NE(queue[0].GetArrowMode(), TipArrow::Vertical);
  EXPECT_EQ(queue[1].GetArrowMode(), TipArrow::Vertical);
  EXPECT_TRUE(queue[1].IsPermanent());
  EXPECT_EQ(map.tips.size(), 2u);
  // The mission's radio box is idle, whatever waits in the shared queue.
  EXPECT_FALSE(map.IsVoicePopup());
  // With a mission attached the mission's tips close; the map's own wait for the map.
  map.ClearTips();
  EXPECT_FALSE(player->HasPendingTips());
  EXPECT_EQ(map.tips.size(), 2u);
  // The map's own list is cleared only once it is detached: the same call before went to the
  // mission alone.
  map.missionPlayer = nullptr;
  map.ClearTips();
  EXPECT_TRUE(map.tips.empty());
  // The shared queue outlives the test, so the waiting line is removed.
  ClearVoiceQueue();
}

TEST_F(MissionObjectivesTest, TheTilesetKeepsItsShortNameAndLoadsItsTiles) {
  player->SetTileset("grass");
  EXPECT_EQ(player->GetTilesetName(), "grass");
  // The board spaces get the name with "tiles_" in front, held in one static setting for them all.
  EXPECT_EQ(BoardSpace::GetTileset(), "tiles_grass");
}

}  // namespace
