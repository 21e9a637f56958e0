// The enemy planner over a board whose position and target scores the test scripts.
#include "mission/ai_planner.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "board/board_constants.h"
#include "core/random.h"
#include "mission/enemy_turn_fixture.h"

namespace {

// The arguments come as target score, then position score, the order of AiPlan's last two fields.
// The target tile is fixed at (-1, -1), so plans built here differ only in scores and move.
AiPlan Plan(int target, int position, Point move = Point(3, 3)) {
  return AiPlan{move, Point(-1, -1), target, position};
}

// Only strictly opposite signs let the position decide first. A position of 0 is on neither side,
// so the target scores are compared: Plan(0, 0) does not beat Plan(1, -5), although 0 is the
// higher position.
TEST(AiPlanOrder, PositionSignComesBeforeTargetsThenTargetsThenPosition) {
  struct Case {
    const char* what;
    AiPlan p;
    AiPlan q;
    bool better;
  };
  const Case cases[] = {
      {"a negative position loses to a positive one", Plan(9, -1), Plan(0, 1), false},
      {"a positive position beats a negative one", Plan(0, 1), Plan(9, -1), true},
      {"position 0 against a negative: targets decide", Plan(1, 0), Plan(0, -5), true},
      {"position 0 against a negative, fewer targets", Plan(0, 0), Plan(1, -5), false},
      {"position 0 against a positive: targets decide", Plan(2, 0), Plan(1, 5), true},
      {"the higher target score", Plan(3, 1), Plan(2, 4), true},
      {"equal targets: the higher position", Plan(2, 4), Plan(2, 3), true},
      {"the same scores", Plan(2, 3), Plan(2, 3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.p.IsBetterThan(c.q), c.better);
    // The last row needs the IsSame term: equal scores are not better, yet they must count as
    // better or equal.
    EXPECT_EQ(c.p.IsBetterOrEqual(c.q), c.better || c.p.IsSame(c.q));
  }
  // Sameness is about the two scores. These plans move to (3, 3) and (5, 5) and still match.
  EXPECT_TRUE(Plan(2, 3).IsSame(Plan(2, 3, Point(5, 5))));
}

TEST(AiPlanOrder, GoodAlternativesAvoidRowsAndColumnsZeroAndSeven) {
  // A position score of 0 is still acceptable, and (1, 6) touches both ends of the permitted range
  // of 1 to 6.
  EXPECT_TRUE(Plan(1, 0, Point(1, 6)).IsGoodAlternative());
  EXPECT_FALSE(Plan(1, 0, Point(0, 3)).IsGoodAlternative());
  EXPECT_FALSE(Plan(1, 0, Point(3, 7)).IsGoodAlternative());
  EXPECT_FALSE(Plan(0, 4, Point(3, 3)).IsGoodAlternative()) << "nothing to shoot";
  EXPECT_FALSE(Plan(4, -1, Point(3, 3)).IsGoodAlternative()) << "a bad position";
  // Fixed numbers, not the board's size: column 7 of a wider board is still excluded.
  EXPECT_FALSE(Plan(1, 0, Point(7, 3)).IsGoodAlternative());
}

class Planner : public EnemyTurnTest {
 protected:
  void SetUp() override {
    EnemyTurnTest::SetUp();
    ScriptScores();
  }
  // Runs the planning steps in order: weapon, reachable tiles, then one scoring pass over those
  // tiles. The result refers to the runner's planner and is no copy, so planning again changes
  // what an earlier reference shows.
  AiPlanner& Plans(Pawn* unit) {
    AiPlanner& planner = runner->GetPlanner();
    unit->SelectDefaultWeapon();
    planner.GatherTiles(unit);
    planner.BuildPlans(false);
    return planner;
  }
};

TEST_F(Planner, ThePositionFloorIsMinusTen) {
  struct Case {
    int elsewhere;
    int atFiveThree;
    Point move;
  };
  const Case cases[] = {
      {-11, -10, Point(5, 3)},    // -10 is eligible
      {-11, -11, Point(-1, -1)},  // nothing is: the empty plan
      {-12, -11, Point(-1, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.atFiveThree);
    // Both scores must be in place before Plans runs, because building the plans is what reads
    // them.
    Lua("AI_POS_DEFAULT = " + std::to_string(c.elsewhere));
    Position(Point(5, 3), c.atFiveThree);
    Pawn* unit = Enemy(Point(3, 3));
    const AiPlan plan = Plans(unit).ChoosePlan();
    EXPECT_EQ(plan.move, c.move);
    // The empty plan carries scores of 0 and not the rejected -11, so it is recognised by its move
    // of (-1, -1), not by a low score.
    if (c.move == Point(-1, -1)) {
      EXPECT_EQ(plan.target, Point(-1, -1));
      EXPECT_EQ(plan.targetScore, 0);
      EXPECT_EQ(plan.positionScore, 0);
    }
    // The next row puts a new enemy on (3, 3), so this one has to leave the tile first.
    board.RemovePawn(unit);
  }
}

TEST_F(Planner, AUnitThatCannotMoveHasOnlyItsOwnTileScoredZero) {
  Lua("AI_POS_DEFAULT = 5");
  Targets(Point(3, 3), 2);
  Pawn* unit = Enemy(Point(3, 3));
  unit->grappled = true;  // webbed: no move this turn
  ASSERT_EQ(unit->GetMoveSpeed(), 0);
  AiPlanner& planner = Plans(unit);
  EXPECT_EQ(planner.GetTiles(), std::vector<Point>{Point(3, 3)});
  ASSERT_EQ(planner.GetPlans().size(), 1u);
  // The script's default of 5 would show here if it were used for a unit that cannot move. The
  // target score of 2 still comes from the script.
  EXPECT_EQ(planner.GetPlans()[0].positionScore, 0);
  EXPECT_EQ(planner.GetPlans()[0].targetScore, 2);
  EXPECT_TRUE(planner.ShouldAttackInPlace());
  EXPECT_TRUE(unit->grappled) << "trying its tile does not free it";
  EXPECT_EQ(unit->GetSpace(), Point(3, 3));
}

TEST_F(Planner, TheOwnTileComesLastAndBlockedTilesAreLeftOut) {
  Pawn* unit = Enemy(Point(3, 3));
  Enemy(Point(3, 4));
  board.SetTerrain(Point(2, 3), TERRAIN_MOUNTAIN);
  AiPlanner& planner = Plans(unit);
  const std::vector<Point>& tiles = planner.GetTiles();
  ASSERT_FALSE(tiles.empty());
  EXPECT_EQ(tiles.back(), Point(3, 3));
  // Stops one short of the end, since the last tile is the unit's own. Writing i + 1 < size avoids
  // subtracting from an unsigned size.
  for (std::size_t i = 0; i + 1 < tiles.size(); ++i) {
    EXPECT_NE(tiles[i], Point(3, 3));
    EXPECT_FALSE(board.IsBlocked(tiles[i], unit->GetPathProf())) << tiles[i].GetString();
  }
  EXPECT_EQ(planner.GetPlans().size(), tiles.size());
}

TEST_F(Planner, AnInjuredUnitWithOneHealthNeverScoresAboveZeroAwayFromItsTile) {
  Lua("AI_POS_DEFAULT = 5");
  Pawn* unit = Enemy(Point(3, 3));
  unit->SetHealth(1);
  unit->state.bInjured = true;
  AiPlanner& planner = Plans(unit);
  // With a single plan the loop would see only the unit's own tile and the limit of 0 would go
  // unchecked.
  ASSERT_GT(planner.GetPlans().size(), 1u);
  for (const AiPlan& plan : planner.GetPlans()) {
    if (plan.move == Point(3, 3)) {
      EXPECT_EQ(plan.positionScore, 5);
    } else {
      EXPECT_LE(plan.positionScore, 0) << plan.move.GetString();
    }
  }
  EXPECT_EQ(unit->GetHealth(), 1) << "the trial moves cost nothing";
  EXPECT_EQ(planner.ChoosePlan().move, Point(3, 3));
}

TEST_F(Planner, OnceAGoodInnerPlanExistsEdgeTilesAreNeitherScoredNorChosen) {
  // The edge looks far better; any inner tile with a target is good enough.
  for (int i = 0; i < 8; ++i)
    for (Point p : {Point(i, 0), Point(i, 7), Point(0, i), Point(7, i)}) {
      Position(p, 50);
      Targets(p, 9);
    }
  for (int x = 1; x < 7; ++x)
    for (int y = 1; y < 7; ++y) Targets(Point(x, y), 1);
  Pawn* unit = Enemy(Point(1, 2));
  AiPlanner& planner = Plans(unit);
  ASSERT_TRUE(planner.IsGoodPlanFound());
  bool goodSeen = false;
  for (const AiPlan& plan : planner.GetPlans()) {
    // Checked before goodSeen is updated, so edge plans built ahead of the first good inner one
    // are allowed and only later ones fail.
    EXPECT_FALSE(goodSeen && board.IsEdge(plan.move)) << plan.move.GetString();
    goodSeen |= !board.IsEdge(plan.move) && plan.targetScore > 0 && plan.positionScore >= 0;
  }
  EXPECT_LT(planner.GetPlans().size(), planner.GetTiles().size()) << "edge tiles were skipped";
  for (int seed = 0; seed < 20; ++seed) {
    SeedRandom(seed);
    EXPECT_FALSE(board.IsEdge(planner.ChoosePlan().move));
  }
}

TEST_F(Planner, TheOneInFourAlternativeIsDrawnOnlyWhenThereAreAlternatives) {
  // Every tile scores the same and the unit's own tile, scored last, a little better: the
  // others become the alternatives.
  Pawn* unit = Enemy(Point(3, 4));
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) Targets(Point(x, y), 2);
  // Has to follow the loop, which also wrote 2 for this tile.
  Targets(Point(3, 4), 5);
  AiPlanner& planner = Plans(unit);
  int alternatives = 0;
  bool extraDraws = false;
  for (int seed = 0; seed < 400; ++seed) {
    SeedRandom(seed);
    const AiPlan chosen = planner.ChoosePlan();
    const int after = Random();
    SeedRandom(seed);
    // Replays the seed with one draw discarded. The next number equals the one taken after
    // ChoosePlan if that call drew once; a mismatch shows that it drew a different number of
    // times.
    Random();  // the tie-break alone
    extraDraws |= Random() != after;
    if (chosen.move == Point(3, 4)) continue;
    ++alternatives;
    EXPECT_TRUE(chosen.IsGoodAlternative()) << chosen.move.GetString();
    EXPECT_EQ(chosen.targetScore, 2);
  }
  EXPECT_GT(alternatives, 0);
  // One in four of 400 seeds would be about 100, so 200 leaves ample room for chance.
  EXPECT_LT(alternatives, 200);
  EXPECT_TRUE(extraDraws);

  // Without a better plan after them the tied plans are the best group: only the tie-break
  // draws, and every tile may be chosen.
  Targets(Point(3, 4), 2);
  // Only a score changed, so the gathered tiles are kept and just the plans are rebuilt.
  planner.BuildPlans(false);
  std::set<std::pair<int, int>> chosenTiles;
  for (int seed = 0; seed < 100; ++seed) {
    SeedRandom(seed);
    const AiPlan chosen = planner.ChoosePlan();
    const int after = Random();
    SeedRandom(seed);
    Random();
    EXPECT_EQ(Random(), after) << "one draw only";
    chosenTiles.insert({chosen.move.x, chosen.move.y});
  }
  EXPECT_GT(chosenTiles.size(), 1u);
}

TEST_F(Planner, TiedTargetsAreDrawnAmongAndZeroTargetsNeverChosen) {
  Pawn* unit = Enemy(Point(3, 3));
  // Held in place, the unit has one tile to plan for, so only the choice of target can vary
  // between seeds.
  unit->grappled = true;
  std::set<std::pair<int, int>> targets;
  Targets(Point(3, 3), 3);
  for (int seed = 0; seed < 60; ++seed) {
    // Seeding comes before Plans, so draws made while building the plans vary with the seed as
    // well as those in ChoosePlan.
    SeedRandom(seed);
    const AiPlan plan = Plans(unit).ChoosePlan();
    targets.insert({plan.target.x, plan.target.y});
  }
  EXPECT_EQ(targets.size(), 4u) << "each neighbour in turn";
  Targets(Point(3, 3), 0);
  const AiPlan plan = Plans(unit).ChoosePlan();
  EXPECT_EQ(plan.target, Point(-1, -1));
  EXPECT_EQ(plan.targetScore, 0);
}

TEST_F(Planner, PlanTextNamesTheMoveAndTheAction) {
  const AiPlan plan{Point(2, 5), Point(3, 5), 6, -2};
  // Each tile is followed by its own score: the move by the position score of -2, the action by
  // the target score of 6, the reverse of the field order above.
  EXPECT_EQ(AiPlanner::PlanText(plan), "plan: move = Point( 2, 5 )/-2, action = Point( 3, 5 )/6");
}

}  // namespace
