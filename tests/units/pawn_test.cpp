// What the board's unit registry reads of a unit: ids, team filters, death and corpses, and
// the occupancy that follows a move.
#include "units/pawn.h"

#include <gtest/gtest.h>

#include "board/board.h"
#include "support/script_error_log.h"

namespace {

// The counter is shared by all units, hence the reset first. The units get 5 and 6; SetId(40) then
// lifts the counter so that the next one is 42. SetId(3) lies below the counter and leaves it
// alone, so the following unit is 43 and no id is handed out twice.
TEST(PawnIds, FirstUnitIsFiveAndAHigherIdRaisesTheCounter) {
  Pawn::ResetIdCounter();
  Pawn first("Scorpion1", TEAM_ENEMY);
  EXPECT_EQ(first.GetId(), 5);
  Pawn loaded("Scorpion1", TEAM_ENEMY);
  loaded.SetId(40);
  Pawn next("Scorpion1", TEAM_ENEMY);
  EXPECT_EQ(next.GetId(), 42);
  loaded.SetId(3);
  Pawn after("Scorpion1", TEAM_ENEMY);
  EXPECT_EQ(after.GetId(), 43);
}

// One row of the filter table: kind is the value passed to MatchesTeam(), and the other fields
// before matches describe the unit.
struct TeamCase {
  int team;
  bool neutral;
  bool mech;
  int faction;
  int kind;
  bool matches;
};

class MatchesTeam : public testing::TestWithParam<TeamCase> {};

TEST_P(MatchesTeam, FollowsTheFilter) {
  // "Unit" is no type of the scripts: the unit's reads of its type fail and say so.
  ExpectScriptErrorsInThisTest();
  const TeamCase& c = GetParam();
  Pawn p("Unit", c.team);
  p.SetNeutral(c.neutral);
  if (c.mech) p.SetMech();
  p.iFaction = c.faction;
  EXPECT_EQ(p.MatchesTeam(c.kind), c.matches);
}

// Some kinds are more than a team number. Kind 4 needs a mech, 5 turns away a neutral unit, 6
// accepts teams 6 and 8, 7 accepts team 6 until a faction is set, and 8 accepts team 8 or a unit
// of team 1 with faction 1. Kind -1 does not match team 6.
INSTANTIATE_TEST_SUITE_P(
    Table, MatchesTeam,
    testing::Values(TeamCase{1, false, false, 0, 1, true}, TeamCase{6, false, false, 0, 1, false},
                    TeamCase{6, false, false, 0, 2, true}, TeamCase{1, false, true, 0, 4, true},
                    TeamCase{1, false, false, 0, 4, false}, TeamCase{1, false, false, 0, 5, true},
                    TeamCase{1, true, false, 0, 5, false}, TeamCase{6, false, false, 0, 6, true},
                    TeamCase{8, false, false, 0, 6, true}, TeamCase{6, false, false, 0, 7, true},
                    TeamCase{6, false, false, 1, 7, false}, TeamCase{1, false, false, 1, 8, true},
                    TeamCase{8, false, false, 0, 8, true}, TeamCase{6, false, false, 0, -1, false},
                    TeamCase{3, false, false, 0, 3, true}, TeamCase{6, false, false, 0, 3, false}));

TEST(Pawn, DeadCorpsesAndControl) {
  // A type no script defines: every type value is absent, whether or not scripts are loaded,
  // and each read says so.
  ExpectScriptErrorsInThisTest();
  Pawn p("NoSuchType", TEAM_PLAYER);
  EXPECT_TRUE(p.IsDead());
  p.state.health = ValueBar(3);
  EXPECT_FALSE(p.IsDead());
  EXPECT_TRUE(p.IsControllable());
  p.SetNeutral(true);
  EXPECT_FALSE(p.IsControllable());
  EXPECT_FALSE(p.IsCorpse());
  p.SetMech();
  // The unit has 3 health here, so IsCorpse() does not ask whether it is dead. Being a mech is
  // what turned the answer, and death states 2, 3 and 4 turn it back.
  EXPECT_TRUE(p.IsCorpse());
  for (int state : {2, 3, 4}) {
    p.deathState = state;
    EXPECT_FALSE(p.IsCorpse()) << state;
  }
}

// Two states that differ in the boosted, injured and infected flags and in the state bonus still
// compare as equal. Code that relies on this comparison to notice a change will not see those
// fields.
TEST(PawnState, ComparesStatusAndHealthOnly) {
  PawnState a;
  a.health = ValueBar(3);
  PawnState b = a;
  b.bBoosted = b.bInjured = b.bInfected = true;
  b.iStateBonus = 4;
  EXPECT_FALSE(a != b);
  // Member pointers let one loop set a single flag at a time, so each of the five has to make a
  // difference on its own.
  for (bool PawnState::*flag : {&PawnState::bFrozen, &PawnState::bAcid, &PawnState::bGuard,
                                &PawnState::bForceField, &PawnState::bOnFire}) {
    PawnState c = a;
    c.*flag = true;
    EXPECT_TRUE(a != c);
  }
  b.health.Change(-1);
  EXPECT_TRUE(a != b);
}

// On a board SetSpace() moves the entry from the old tile to the new one. After RemovePawn() it
// still updates the unit's location and last_location, but the board's tiles stay as they are.
TEST(PawnMove, TheBoardsTilesFollowTheUnit) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn p("Scorpion1", TEAM_ENEMY);
  p.state.health = ValueBar(2);
  board.AddPawn(&p, Point(1, 1));
  p.SetSpace(Point(2, 1));
  EXPECT_EQ(p.GetSpace(), Point(2, 1));
  EXPECT_EQ(p.last_location, Point(1, 1));
  EXPECT_TRUE(board.GetSpace(1, 1).pawns.empty());
  EXPECT_EQ(board.GetPawn(Point(2, 1)), &p);
  board.RemovePawn(&p);
  p.SetSpace(Point(3, 3));
  EXPECT_EQ(p.last_location, Point(2, 1));
  EXPECT_EQ(board.GetPawn(Point(3, 3)), nullptr);
}

}  // namespace
