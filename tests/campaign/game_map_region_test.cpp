// The least campaign map's one region: a new run starts our first mission with the squad, the
// map's update runs it, and the run ends with it (1 won, 2 lost); the running mission goes into
// the run save as "player" and comes back from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_event_log.h"
#include "campaign/game_map.h"
#include "mission/mission_fixture.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_globals.h"
#include "script/save_text.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class GameMapRegion : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    map = std::make_unique<GameMap>();
  }
  void TearDown() override {
    map.reset();
    MissionTest::TearDown();
  }
  // The squad the least main menu gives a new run.
  static Squad OurSquad() { return Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}); }

  std::unique_ptr<GameMap> map;
};

TEST_F(GameMapRegion, ANewRunStartsMissionKillWithTheThreeMechs) {
  map->StartNewGame(OurSquad());
  EXPECT_EQ(map->GetMission(), nullptr);
  map->Update();
  BoardPlayer* mission = map->GetMission();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(mission->GetMission(), "Mission_Kill");
  EXPECT_EQ(mission->GetGameMap(), map.get());
  EXPECT_EQ(mission->GetPowerBar(), &map->power);
  EXPECT_EQ(mission->GetBoard()->GetTeamPawns(TEAM_MECH).size(), 3u);
  EXPECT_FALSE(map->StartTutorialMission()) << "a mission runs already";
  EXPECT_EQ(map->CheckGameOver(), 0);
  // The map's update runs the mission: set-up gives way to deployment on an idle board.
  for (int i = 0; i < 400 && mission->GetState() != BoardPlayer::kDeployment; ++i) map->Update();
  EXPECT_EQ(mission->GetState(), BoardPlayer::kDeployment);
}

TEST_F(GameMapRegion, TheClosedMissionEndsTheRunWithItsResult) {
  struct Case {
    int forced;
    bool killMechs;
    int gameOver;
  };
  for (const Case c : {Case{BoardPlayer::kWon, false, 1}, Case{BoardPlayer::kRunning, true, 2}}) {
    map = std::make_unique<GameMap>();
    map->StartNewGame(OurSquad());
    map->Update();
    BoardPlayer* mission = map->GetMission();
    ASSERT_NE(mission, nullptr);
    mission->GetBoard()->PlaceMechs(PointList());
    mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    if (c.killMechs) mission->GetBoard()->KillPawns(TEAM_MECH);
    mission->forcedResult = c.forced;
    if (c.killMechs) mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 2000 && map->GetMission() != nullptr; ++i) map->Update();
    EXPECT_EQ(map->GetMission(), nullptr) << "the closed mission was left";
    EXPECT_EQ(map->CheckGameOver(), c.gameOver);
  }
}

TEST_F(GameMapRegion, TheRunningMissionIsSavedAsPlayerAndComesBack) {
  map->StartNewGame(OurSquad());
  map->Update();
  BoardPlayer* mission = map->GetMission();
  ASSERT_NE(mission, nullptr);
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  const std::string text = map->GetSaveText();
  EXPECT_NE(text.find("[\"player\"] = {"), std::string::npos) << text;
  EXPECT_NE(text.find("Mission_Kill"), std::string::npos);

  ASSERT_EQ(gActiveLua.RunString(text), "") << text;
  GameMap loaded;
  loaded.LoadSave();
  BoardPlayer* back = loaded.GetMission();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetMission(), "Mission_Kill");
  EXPECT_EQ(back->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_EQ(back->GetCurrentTurn(), mission->GetCurrentTurn());
  EXPECT_EQ(back->GetBoard()->GetTeamPawns(TEAM_MECH).size(), 3u);
  EXPECT_EQ(back->iUndoTurn, mission->iUndoTurn);
  EXPECT_TRUE(back->GetBoard()->IsUsingBoardScale())
      << "a loaded battle is drawn at the size of a started one";

  // Loaded in the frame after a turn reset asked for it: one reset fewer.
  GameEventLog::AddEvent(GameEvent::ResetTurn, 1);
  GameEventLog::EndFrame();
  GameMap reset;
  reset.LoadSave();
  ASSERT_NE(reset.GetMission(), nullptr);
  EXPECT_EQ(reset.GetMission()->iUndoTurn, std::max(mission->iUndoTurn - 1, 0));
  Lua("GameData, RegionData = nil, nil");
}

// A run continued after the program restarted: the tips closed before stay closed (the seen
// list comes back with the run), and the battle's music starts again, but not when the load is
// a turn reset's, during which it plays on.
TEST_F(GameMapRegion, AContinuedRunKeepsItsTipsSeenAndStartsTheBattleMusic) {
  map->StartNewGame(OurSquad());
  map->Update();
  BoardPlayer* mission = map->GetMission();
  ASSERT_NE(mission, nullptr);
  mission->GetBoard()->PlaceMechs(PointList());
  mission->ChangeTurn(BoardPlayer::kPlayerTurn);
  MarkTutorialSeen("Tutorial_CombatMove");
  MarkTutorialSeen("Tutorial_CombatEnd");
  const std::string text = map->GetSaveText();
  ResetProgressState();
  ASSERT_FALSE(IsTutorialSeen("Tutorial_CombatMove"));

  ASSERT_EQ(gActiveLua.RunString(text), "") << text;
  testing::internal::CaptureStdout();
  GameMap loaded;
  loaded.LoadSave();
  const std::string continued = testing::internal::GetCapturedStdout();
  ASSERT_NE(loaded.GetMission(), nullptr);
  EXPECT_TRUE(IsTutorialSeen("Tutorial_CombatMove")) << text;
  EXPECT_TRUE(IsTutorialSeen("Tutorial_CombatEnd")) << text;
  EXPECT_FALSE(IsTutorialSeen("Tutorial_CombatUndo"));
  EXPECT_EQ(Count(continued, "Starting Battle Music!"), 1) << continued;

  GameEventLog::AddEvent(GameEvent::ResetTurn, 1);
  GameEventLog::EndFrame();
  testing::internal::CaptureStdout();
  GameMap reset;
  reset.LoadSave();
  const std::string afterReset = testing::internal::GetCapturedStdout();
  EXPECT_EQ(Count(afterReset, "Starting Battle Music!"), 0) << afterReset;
  Lua("GameData, RegionData = nil, nil");
}

// A run save written by hand may hold anything in the seen list: only its strings count.
TEST_F(GameMapRegion, TheSeenTipsOfARunSaveTakeOnlyStrings) {
  Lua("GameData = { tutorials = { 'Tutorial_Fire', 7, {}, 'Tutorial_Acid' } }");
  GameMap loaded;
  loaded.LoadSave();
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Fire"));
  EXPECT_TRUE(IsTutorialSeen("Tutorial_Acid"));
  EXPECT_EQ(GetSessionProgress().SeenTutorials().size(), 2u);
  Lua("GameData = nil");
}

}  // namespace
