// Our scripts' scores as the enemy planner reads them: what an enemy weapon gains by a hit, and
// how good a tile is to stand on.
#include <gtest/gtest.h>

#include <string>

#include "board/board_constants.h"
#include "mission/enemy_turn_fixture.h"
#include "script/lua_call.h"

namespace {

using EnemyScores = EnemyTurnTest;

TEST_F(EnemyScores, EnemyWeaponsWantMechsThenBuildingsAndNotTheirOwn) {
  Put("PunchMech", TEAM_PLAYER, Point(3, 4));
  Put("Dynamo1", TEAM_PLAYER, Point(5, 5));
  board.SetBuilding(Point(4, 3), 2);
  Enemy(Point(2, 3));
  struct Case {
    Point p;
    int score;
  };
  // A player's mech scores 6, a building 5 and another player unit 4, so a weapon with a choice
  // prefers them in that order. Its own side, empty ground and (9,9), which lies off the 8 x 8
  // board, score 0.
  const Case cases[] = {{Point(3, 4), 6}, {Point(5, 5), 4}, {Point(4, 3), 5},
                        {Point(2, 3), 0}, {Point(3, 2), 0}, {Point(9, 9), 0}};
  for (const char* weapon : {"ScorpionAtk1", "HornetAtk1", "BeetleAtk1"})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(weapon) + " " + c.p.GetString());
      EXPECT_EQ(CallLuaMethod<int>(gActiveLua, weapon, "GetTargetScore", Point(3, 3), c.p),
                c.score);
    }
}

TEST_F(EnemyScores, PositionsLoseForDangersAndWaterIsNeverTakenByWalkers) {
  board.SetTerrain(Point(5, 2), TERRAIN_WATER);
  board.SetFire(Point(2, 2), true);
  board.SetAcid(Point(2, 5), true);
  Pawn* walker = Enemy(Point(6, 6));
  Pawn* flyer = Enemy(Point(6, 5), "Hornet1");
  // Asks the script for one unit on one tile without moving it there, so the same tile can be
  // tried with both units.
  auto score = [](Point p, Pawn* unit) {
    return CallLuaFunction<int>(gActiveLua, "ScorePositioning", p, unit);
  };
  EXPECT_EQ(score(Point(3, 3), walker), 6) << "open on four sides, off the edge";
  // Against the 6 of plain ground, fire costs four points and acid three.
  EXPECT_EQ(score(Point(2, 2), walker), 2) << "fire";
  EXPECT_EQ(score(Point(2, 5), walker), 3) << "acid";
  // Water is not just a low score: it falls below the planner's floor for a position.
  EXPECT_LT(score(Point(5, 2), walker), AiPlanner::kPositionFloor) << "it would drown";
  EXPECT_GE(score(Point(5, 2), flyer), 0) << "a flyer does not";
}

TEST_F(EnemyScores, AScorpionWalksUpToAMechAndQueuesItsSting) {
  Pawn* mech = Put("PunchMech", TEAM_PLAYER, Point(3, 6));
  Pawn* scorpion = Enemy(Point(3, 2));
  board.SetTerrain(Point(2, 5), TERRAIN_WATER);
  runner->Start(1);
  ASSERT_NE(FramesUntil([&] { return runner->IsDone(); }), -1);
  const Point at = scorpion->GetSpace();
  // The scorpion starts four tiles away and must end exactly one step from the mech, not
  // diagonally. The attack is then queued, not yet carried out.
  EXPECT_EQ(std::abs(at.x - 3) + std::abs(at.y - 6), 1) << at.GetString();
  ASSERT_TRUE(scorpion->HasQueuedShot());
  EXPECT_EQ(scorpion->GetQueuedTarget(), mech->GetSpace());
}

}  // namespace
