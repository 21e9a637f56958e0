// Our mission scripts fill a real board through the class Board: each BaseStart runs without a
// script error and leaves its enemies, marked tiles, tags and weather on the board.
#include <gmock/gmock.h>

#include <algorithm>

#include "app/settings.h"
#include "board/death_fixture.h"
#include "script/lua_call.h"

using ::testing::ElementsAre;

namespace {

class Missions : public DeathTestBase {
 protected:
  void SetUp() override {
    DeathTestBase::SetUp();
    int y = 2;
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = Make(type, TEAM_PLAYER, 3);
      mech->SetMech();
      board.AddPawn(mech, Point(1, y++));
    }
    CallLuaFunction<void>(gActiveLua, "SetBoard", &board);
  }
  void TearDown() override {
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
    DeathTestBase::TearDown();
  }
  bool HasTag(const std::string& tag) const {
    const std::vector<std::string> tags = board.GetTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
  }
  // Runs the mission's BaseStart on the board: no script error, its tag set.
  void Start(const char* id, const char* tag) {
    testing::internal::CaptureStdout();
    CallLuaMethod<void>(gActiveLua, id, "BaseStart");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "") << "no script error";
    EXPECT_EQ(gActiveLua.GetError(), "");
    gActiveLua.ClearError();
    EXPECT_TRUE(HasTag(tag));
    EXPECT_EQ(CallLuaMethod<std::string>(gActiveLua, id, "GetID"), id);
  }
  int ItemCount() {
    int n = 0;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) n += board.IsItem(Point(x, y)) ? 1 : 0;
    return n;
  }
};

TEST_F(Missions, KillEnemies) {
  Start("Mission_Kill", "kill");
  EXPECT_EQ(board.emergeQueue.size(), 3u) << "three emerge";
  EXPECT_EQ(board.GetEnemyCount(), 1) << "one stands";
  EXPECT_EQ(ItemCount(), 1) << "a mine";
}

TEST_F(Missions, Teleporters) {
  Start("Mission_Teleport", "teleport");
  EXPECT_THAT(board.teleports, ElementsAre(Point(2, 3), Point(5, 4)));
  EXPECT_TRUE(board.IsDangerous(Point(5, 4)));
  EXPECT_EQ(board.emergeQueue.size(), 3u);
}

TEST_F(Missions, TimedRain) {
  Start("Mission_Storm", "storm");
  EXPECT_EQ(board.GetRainType(), 0) << "rain";
  EXPECT_EQ(board.GetEnemyCount(), 3);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(board.spawnBlocks[Point(x, 0)], 1) << x;
}

TEST_F(Missions, TestDriveBoard) {
  Start("Mission_Test", "test");
  EXPECT_THAT(board.GetBuildings().items, ElementsAre(Point(3, 1)));
  EXPECT_EQ(board.GetTerrain(6, 6), TERRAIN_WATER);
  EXPECT_EQ(board.GetEnemyCount(), 2);
  EXPECT_EQ(CallLuaMethod<int>(gActiveLua, "Mission_Test", "GetTurnLimit"), -1);
}

TEST_F(Missions, BuildingHealthSharesByDifficulty) {
  const int before = GetDifficulty();
  for (int difficulty = 0; difficulty <= 3; ++difficulty) {
    SCOPED_TRACE(difficulty);
    SetDifficulty(difficulty);
    const std::vector<int> shares = CallLuaFunctionList<int>(gActiveLua, "getBuildingHealth", 1);
    ASSERT_EQ(shares.size(), 4u);
    int total = 0;
    for (int s : shares) total += s;
    EXPECT_EQ(total, 100);
  }
  SetDifficulty(before);
}

// The objective of a unit that must stand (the dynamo) or fall (the final cave's heart) follows
// that very unit: met or failed only by its own fate on the board.
TEST_F(Missions, AGuardedOrHuntedUnitDecidesItsObjective) {
  struct Case {
    const char* mission;
    const char* unit;
    int team;
    const char* standing;  // the panel's state while it stands, then at a won mission's end
    const char* standingAtEnd;
    const char* fallen;
  };
  const Case cases[] = {
      {"Mission_Dynamo", "Dynamo1", TEAM_PLAYER, "standard", "complete", "failed"},
      {"Mission_FinalCave", "Boss_Core", TEAM_ENEMY, "standard", "failed", "complete"},
  };
  ASSERT_EQ(gActiveLua.RunString(
                "function ObjectiveState(id, ended)\n"
                "  local s = _G[id]:GetObjectives()[1].State(_G[id], ended)\n"
                "  return s == OBJ_COMPLETE and 'complete' or s == OBJ_FAILED and 'failed' or\n"
                "         s == OBJ_STANDARD and 'standard' or 'other'\n"
                "end"),
            "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mission);
    Pawn* unit = Put(c.unit, Point(4, 4), c.team, 2);
    EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "ObjectiveState", c.mission, false),
              c.standing);
    EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "ObjectiveState", c.mission, true),
              c.standingAtEnd);
    unit->Kill(true);
    EXPECT_EQ(CallLuaFunction<std::string>(gActiveLua, "ObjectiveState", c.mission, false),
              c.fallen);
    EXPECT_EQ(gActiveLua.GetError(), "");
  }
}

}  // namespace
