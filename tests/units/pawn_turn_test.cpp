// A unit's turn: firing rules, turn start bonuses, turn effects, activation, overlays and the
// undo of a move with the tile's undo copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board_constants.h"
#include "board/board_rows.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "units/unit_fixture.h"

namespace {

// Eight rows of eight characters, one for each tile of an 8 by 8 board with nothing special on it.
const char* const kOpen[8] = {"........", "........", "........", "........",
                              "........", "........", "........", "........"};

// The board is a member shared by a whole test. SetUp() fills it after the base fixture is ready,
// and TearDown() empties it before the base fixture ends. Tests fire a unit's skills by number, 0
// for the move and 1 for the punch, and then read the flags that say what it may still do this
// turn.
class PawnTurn : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    BuildBoardFromRows(board, kOpen);
    // The turn rules here, not the walk: no script board, so a move only marks its target.
    CallLuaFunction<void>(gActiveLua, "SetBoard", lua_call_detail::LuaNil());
  }
  void TearDown() override {
    // Settings outlive a single test, so the one changed by the overlay test is put back here,
    // even when that test fails.
    SetSetting("colorblind", 0);
    board.ClearBoard();  // before the factory's units go
    UnitTest::TearDown();
  }
  // A squad mech with its move and punch, on the board and active.
  Pawn* Active(Point p) {
    Pawn* m = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
    m->SetMech();
    board.AddPawn(m, p);
    // The flag is set directly and StartTurn() is not called, so the unit is ready to act without
    // any bonus from the start of a turn.
    m->bActive = true;
    return m;
  }

  Board board;
};

// FireWeapon() returns 0 when it refuses, and a frozen unit is refused for its move, its punch and
// the invalid index -1 alike. The repair skill has the number 50 and is aimed at the unit's own
// tile.
TEST_F(PawnTurn, AFrozenUnitFiresOnlyTheRepairSkill) {
  Pawn* m = Active(Point(2, 2));
  Seat(m, "");
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY, 3), Point(3, 2));
  m->SetFrozen(true);
  for (int weapon : {0, 1, -1}) EXPECT_EQ(m->FireWeapon(Point(3, 2), weapon), 0) << weapon;
  EXPECT_EQ(m->FireWeapon(Point(2, 2), 50), 1) << "the repair skill is used";
}

// The first shot leaves the unit active but marks it as moved, so the extra action replaces the
// move. bBonusShot records that the extra has been granted; the second shot clears it and ends the
// turn, so the grant cannot repeat.
TEST_F(PawnTurn, ADoubleShotPilotFiringBeforeMovingGetsOneSecondAction) {
  Pawn* m = Active(Point(2, 2));
  Seat(m, "Double_Shot");
  board.AddPawn(Make("Scorpion1", TEAM_ENEMY, 5), Point(3, 2));
  ASSERT_EQ(m->FireWeapon(Point(3, 2), 1), 1);
  EXPECT_TRUE(m->bActive);
  EXPECT_TRUE(m->bMoved);
  EXPECT_TRUE(m->bBonusShot);
  EXPECT_EQ(m->GetArmedSkill(), -1) << "the skill is disarmed";
  ASSERT_EQ(m->FireWeapon(Point(3, 2), 1), 1);
  EXPECT_FALSE(m->bActive) << "a second shot grants nothing more";
  EXPECT_FALSE(m->bBonusShot);
}

TEST_F(PawnTurn, ShiftyAndPostMoveGrantAMoveAfterAnAction) {
  struct Case {
    const char* ability;
    bool fullMove;
  };
  int y = 1;
  for (const Case& c : {Case{"Shifty", false}, Case{"Post_Move", true}}) {
    SCOPED_TRACE(c.ability);
    // y becomes 4 and then 7, so the second pair stands clear of the first, and the move to y - 1
    // goes to a free tile (3 and 6).
    y += 3;
    Pawn* m = Active(Point(2, y));
    Seat(m, c.ability);
    board.AddPawn(Make("Scorpion1", TEAM_ENEMY, 5), Point(3, y));
    ASSERT_EQ(m->FireWeapon(Point(3, y), 1), 1);
    // Shifty grants a single tile, Post_Move the unit's whole base move.
    EXPECT_EQ(m->iBonusShift, c.fullMove ? m->GetBaseMove() : 1);
    EXPECT_TRUE(m->bActive);
    EXPECT_FALSE(m->CanUseWeapons()) << "only a move is left";
    // The move consumes the bonus shift and ends the unit's turn.
    ASSERT_EQ(m->FireWeapon(Point(2, y - 1), 0), 1);
    EXPECT_EQ(m->iBonusShift, 0);
    EXPECT_FALSE(m->bActive);
  }
}

TEST_F(PawnTurn, KickoffBoosterGivesNeighbouringMechsABonusThatDoesNotAddUp) {
  for (bool upgraded : {false, true}) {
    SCOPED_TRACE(upgraded);
    SetPassives(upgraded ? std::vector<std::string>{"Kickoff_Booster_A"}
                         : std::vector<std::string>{"Kickoff_Booster"});
    // The second trio is placed on row 5, away from the first on row 1, so the units left from the
    // first pass are not neighbours of the second.
    const int y = upgraded ? 5 : 1;
    Pawn* left = Active(Point(1, y));
    Pawn* middle = Active(Point(2, y));
    Pawn* right = Active(Point(3, y));
    Pawn* enemy = Make("Scorpion1", TEAM_ENEMY, 3);
    board.AddPawn(enemy, Point(2, y + 1));
    const int bonus = upgraded ? 2 : 1;
    middle->StartTurn(5);
    EXPECT_EQ(left->temp_move, bonus);
    EXPECT_EQ(right->temp_move, bonus);
    EXPECT_EQ(enemy->temp_move, 0) << "only mechs";
    left->StartTurn(5);
    right->StartTurn(5);
    // The middle mech has a booster on either side and still gets 1, or 2 when upgraded, and not
    // the sum of both.
    EXPECT_EQ(middle->temp_move, bonus) << "two sources replace, not add";
  }
}

// ApplyTurnEffects() is called with one kind of effect at a time, here 1 for fire, 2 for smoke and
// 4 for the psion, and returns whether it had something to do.
TEST_F(PawnTurn, TurnEffects) {
  Pawn* burning = Active(Point(1, 1));
  Seat(burning, "Pain_Immunity");
  // The bar starts at 2 of 3, so there is room for the healing to show.
  burning->state.health = ValueBar(2, 3);
  burning->state.bOnFire = true;
  EXPECT_TRUE(burning->ApplyTurnEffects(1));
  EXPECT_EQ(burning->GetHealth(), 3) << "pain immunity heals instead";
  EXPECT_FALSE(burning->ApplyTurnEffects(4)) << "no psion";

  SetPassives({"Electric_Smoke"});
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY, 3);
  board.AddPawn(enemy, Point(4, 4));
  board.GetSpace(Point(4, 4)).state.smoke = true;
  // The shield absorbs the first hit, leaving health at 3, and the second hit lowers it to 2. The
  // tracker goes up both times, so it counts hits and not health lost.
  enemy->SetShield(true);
  EXPECT_TRUE(enemy->ApplyTurnEffects(2));
  EXPECT_FALSE(enemy->IsShield()) << "the shield takes the hit";
  EXPECT_EQ(enemy->GetHealth(), 3);
  EXPECT_EQ(GetTracker("Rust_A_2"), 1) << "a hit on the shield counts";
  EXPECT_TRUE(enemy->ApplyTurnEffects(2));
  EXPECT_EQ(enemy->GetHealth(), 2);
  EXPECT_EQ(GetTracker("Rust_A_2"), 2);

  // Burning alone is not enough: a unit that is on no board gets no turn effects, and its health
  // stays at 3.
  Pawn* offBoard = Make("Scorpion1", TEAM_ENEMY, 3);
  offBoard->state.bOnFire = true;
  EXPECT_FALSE(offBoard->ApplyTurnEffects(1));
  EXPECT_EQ(offBoard->GetHealth(), 3);
}

// A landing mech's blast holds the board until it has played, as every blast does.
TEST_F(PawnTurn, ALandingMechsBlastHoldsItsTiles) {
  Pawn* mech = Active(Point(3, 3));
  FrameTimer::Reset();
  // The frame time is given by hand, so the landing advances by the same amount on each update,
  // whatever the speed of the machine.
  FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);
  mech->SpawnAnimation();
  // The limit of 600 updates turns a landing that never ends into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 600 && mech->deathTracker.active; ++i) mech->Update();
  ASSERT_FALSE(mech->deathTracker.active);
  // The blast goes to the four tiles beside the landing spot, and each must hold exactly one
  // blocking entry that is still in force.
  for (int d = DIR_UP; d <= DIR_LEFT; ++d) {
    const BoardSpace& tile = board.GetSpace(Point(3, 3) + DIR_VECTORS[d]);
    ASSERT_EQ(tile.blocking.size(), 1u) << d;
    EXPECT_TRUE(tile.blocking[0]) << d;
  }
  // The timer is global, so the fixed time is cleared for the tests that follow.
  FrameTimer::Reset();
}

// With a fire psion on the board a burning unit takes no damage: the alert says so and its
// health bar flashes.
TEST_F(PawnTurn, AFirePsionsBurningUnitFlashesItsHealthBar) {
  Pawn* enemy = Make("Scorpion1", TEAM_ENEMY, 3);
  board.AddPawn(enemy, Point(4, 4));
  enemy->SetMutation(LEADER_FIRE);
  enemy->state.bOnFire = true;
  ASSERT_TRUE(enemy->HasMutationEffect(LEADER_FIRE));
  EXPECT_TRUE(enemy->ApplyTurnEffects(1));
  EXPECT_EQ(enemy->GetHealth(), 3);
  // One change record of 0 lets the bar react although its value stays at 3; an empty list would
  // mean no flash.
  EXPECT_EQ(enemy->state.health.GetChanges(), std::vector<int>{0}) << "a flash without change";
}

// With the move as its one skill and a speed of 0 the unit could do nothing, so SetActive(true) is
// refused. Raising the speed to 3 is enough for it to be accepted.
TEST_F(PawnTurn, SetActiveKeepsAOneSkillUnitThatCannotMoveInactive) {
  Pawn* stuck = Make("Scorpion1", TEAM_ENEMY, 3);
  stuck->AddWeapon("Move");
  stuck->SetMoveSpeed(0);
  stuck->SetActive(true);
  EXPECT_FALSE(stuck->bActive);
  stuck->SetMoveSpeed(3);
  stuck->SetActive(true);
  EXPECT_TRUE(stuck->bActive);
  // bActive and IsActive() part ways here: SetActive() leaves the flag of an unpowered unit alone,
  // while IsActive() takes the power into account and says no.
  stuck->SetPowered(false);
  stuck->SetActive(false);
  EXPECT_TRUE(stuck->bActive) << "an unpowered unit keeps its flag";
  EXPECT_FALSE(stuck->IsActive());
}

TEST_F(PawnTurn, UndoIsPossibleOnlyForControllablePlayerUnits) {
  struct Case {
    const char* type;
    int team;
    bool neutral;
    bool possible;
  };
  const Case cases[] = {{"PunchMech", TEAM_PLAYER, false, true},
                        {"PunchMech", TEAM_PLAYER, true, false},
                        {"Scorpion1", TEAM_ENEMY, false, false}};
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + std::string(c.neutral ? " neutral" : ""));
    Pawn* u = Make(c.type, c.team, 3);
    u->SetNeutral(c.neutral);
    board.AddPawn(u, Point(x++, 0));
    // x has already been raised, so the saved destination lies in another column than the unit:
    // the first stands on (0, 0) and aims for (1, 5).
    u->SaveUndoState(Point(x, 5));
    EXPECT_EQ(u->IsUndoPossible(), c.possible);
    u->ClearUndo();
    EXPECT_FALSE(u->IsUndoPossible());
  }
}

TEST_F(PawnTurn, UndoingAMoveRestoresTheUnitTheTileAndItsNeighbours) {
  Pawn* m = Active(Point(1, 1));
  m->state.health = ValueBar(2, 3);
  m->state.bAcid = true;
  m->iBonusShift = 2;
  Pawn* neighbour = Make("Scorpion1", TEAM_ENEMY, 3);
  board.AddPawn(neighbour, Point(4, 2));
  const PawnState unitBefore = m->GetState();
  const PawnState neighbourBefore = neighbour->GetState();

  // The copy is taken before the move and is told the destination, since that tile and the units
  // beside it have to be restored along with the unit.
  m->SaveUndoState(Point(4, 1));
  EXPECT_EQ(m->undo_state.iStateBonus, 2) << "the bonus shift rides in the state bonus";
  ASSERT_EQ(m->FireWeapon(Point(4, 1), 0), 1);
  // The walk itself is the movement's business: the unit arrives at once.
  m->movePath.clear();
  // The move skill has marked the target without a walk, so the test drops the path and places the
  // unit itself. By now the bonus shift has been spent.
  m->MoveToSpace(Point(4, 1), true);
  ASSERT_EQ(m->GetSpace(), Point(4, 1));
  EXPECT_EQ(m->iBonusShift, 0);
  // What happened during the move.
  m->ModifyHealth(1, true, 0);
  m->state.bAcid = false;
  m->SetFire(true);
  board.GetSpace(Point(4, 1)).state.acid = true;
  neighbour->ModifyHealth(-2, true, 0);
  // Calls and progress are cleared just before the undo, so the trackers of -1 below are what
  // UndoMove() books by itself.
  host.calls.clear();
  ResetProgressState();

  m->UndoMove();
  EXPECT_EQ(m->GetSpace(), Point(1, 1));
  EXPECT_EQ(board.GetPawn(Point(1, 1)), m);
  EXPECT_EQ(board.GetPawn(Point(4, 1)), nullptr);
  EXPECT_EQ(m->GetState(), unitBefore);
  EXPECT_TRUE(m->state.bAcid);
  EXPECT_FALSE(m->IsFire());
  EXPECT_EQ(m->state.health.GetMax(), 3);
  EXPECT_EQ(m->state.iStateBonus, 2);
  // The saved state bonus is turned back into the bonus shift, so the move that had spent it can
  // be made again.
  EXPECT_EQ(m->iBonusShift, 2);
  EXPECT_FALSE(m->bMoved);
  // The copy is used up by the undo, so a second one cannot follow.
  EXPECT_FALSE(m->IsUndoPossible());
  EXPECT_FALSE(board.GetSpace(Point(4, 1)).IsAcid());
  EXPECT_EQ(neighbour->GetState(), neighbourBefore);
  EXPECT_EQ(neighbour->GetHealth(), 3);
  EXPECT_EQ(GetTracker("Squad_Mist_1"), -1);
  EXPECT_EQ(GetTracker("Detritus_B_1"), -1);
  EXPECT_EQ(m->iMissionDamage, 1);
}

// The setting is read again whenever UpdateStatusAnims() runs, so a unit that is already burning
// changes to the "_cb" pictures without being set alight anew.
TEST_F(PawnTurn, TheFireOverlayFollowsTheColourBlindSetting) {
  Pawn* m = Active(Point(2, 2));
  m->SetFire(true);
  m->UpdateStatusAnims();
  ASSERT_EQ(m->fireAnims.size(), 2u);
  EXPECT_EQ(m->fireAnims[0].GetName(), "UnitFire0");
  EXPECT_EQ(m->fireAnims[1].GetName(), "UnitFire1");
  SetSetting("colorblind", 1);
  m->UpdateStatusAnims();
  ASSERT_EQ(m->fireAnims.size(), 2u);
  EXPECT_EQ(m->fireAnims[0].GetName(), "UnitFire0_cb");
  EXPECT_EQ(m->fireAnims[1].GetName(), "UnitFire1_cb");
  m->state.bOnFire = false;
  m->state.bAcid = m->state.bInfected = true;
  m->UpdateStatusAnims();
  // The lists follow the flags on each update: the fire pictures go as soon as the flag is off,
  // and acid and infection get two pictures each.
  EXPECT_TRUE(m->fireAnims.empty());
  EXPECT_EQ(m->acidAnims.size(), 2u);
  EXPECT_EQ(m->infectedAnims.size(), 2u);
  EXPECT_EQ(m->acidAnims[1].GetName(), "UnitAcid1");
}

// Update() is where the smoke is noticed. The first call, without smoke, must keep the queued
// shot, which shows that it is the smoke on the attacker's own tile that cancels it in the second.
TEST_F(PawnTurn, AQueuedShotIsCancelledInSmokeWithAnAlert) {
  Pawn* enemy = gPawnFactory.CreatePawn("Scorpion1", TEAM_ENEMY);
  board.AddPawn(enemy, Point(2, 2));
  board.AddPawn(Make("PunchMech", TEAM_PLAYER, 3), Point(3, 2));
  enemy->QueueShot(Point(3, 2), 1);
  ASSERT_TRUE(enemy->HasQueuedShot());
  enemy->Update();
  EXPECT_TRUE(enemy->HasQueuedShot());
  board.GetSpace(Point(2, 2)).state.smoke = true;
  enemy->Update();
  EXPECT_FALSE(enemy->HasQueuedShot());
  EXPECT_EQ(enemy->alert.GetText(), "Alert_Cleared");
  // Out of the smoke again (pushed, say), the attack stays cancelled: the smoke cancels it as it
  // reaches the unit, not when the attack would resolve. The texts say so.
  board.GetSpace(Point(2, 2)).state.smoke = false;
  enemy->Update();
  EXPECT_FALSE(enemy->HasQueuedShot());
}

TEST_F(PawnTurn, TheEndOfAMissionResetsTheMechsBattleState) {
  Pawn* m = Active(Point(2, 2));
  Seat(m, "Self_Shield");
  m->state.health = ValueBar(2, 3);
  // The animated change leaves a record behind, so the later check for an empty list has something
  // to prove.
  m->state.health.ChangeAnimated(-1);
  m->state.bOnFire = m->state.bAcid = true;
  m->iTurnCount = 4;
  m->iMissionDamage = 3;
  m->bMoved = true;
  m->deathState = 2;
  m->SaveUndoState(Point(2, 3));
  m->Reset();
  EXPECT_FALSE(m->IsFire() || m->IsAcid());
  EXPECT_TRUE(m->state.health.GetChanges().empty()) << "the change records are dropped";
  EXPECT_EQ(m->state.health.GetMax(), m->ComputeMaxHealth());
  EXPECT_EQ(m->iTurnCount, 0);
  EXPECT_EQ(m->iMissionDamage, 0);
  EXPECT_EQ(m->deathState, 5);
  EXPECT_FALSE(m->bMoved);
  EXPECT_FALSE(m->undo_ready);
  // The saved point goes back to (-1, -1), off the board, along with the ready mark, so an undo
  // from the last battle cannot be used in the next.
  EXPECT_EQ(m->undo_point, Point(-1, -1));
  // The shield has to be raised after the old state has been cleared, or the reset would wipe it
  // out again.
  EXPECT_TRUE(m->IsShield()) << "a self-shielding pilot starts shielded";
}

// Selecting a unit makes it the scripts' Pawn; a webbed player unit shows its tip when it
// becomes selected; the pilot's selection buff shows once a turn, on the first turn only.
TEST_F(PawnTurn, SelectingAUnitSetsTheScriptsPawnAndShowsItsTipAndBuffOnce) {
  Pawn* mech = Active(Point(2, 2));
  Seat(mech, "Youth_Move");
  mech->iTurnCount = 1;
  mech->grappled = true;
  mech->SetSelected(true);
  EXPECT_TRUE(mech->IsSelected());
  // The comparison runs inside Lua, so it sees the global that the scripts themselves would read.
  Define("assert(Pawn:GetId() == " + std::to_string(mech->GetId()) + ")");
  EXPECT_TRUE(host.Called("tip Tutorial_Webbed"));
  EXPECT_EQ(mech->buffName, "youthful");

  host.calls.clear();
  // Emptying the name shows whether the buff is started again, since the same name would otherwise
  // look unchanged.
  mech->buffName.clear();
  mech->SetSelected(true);  // already selected: no tip
  mech->SetSelected(false);
  mech->SetSelected(true);  // again this turn: the tip, but no buff
  // Three calls leave one entry: selecting a selected unit and deselecting it show nothing, and
  // the new selection shows the tip again.
  EXPECT_EQ(host.calls, std::vector<std::string>{"tip Tutorial_Webbed"});
  EXPECT_EQ(mech->buffName, "");

  Pawn* other = Active(Point(4, 4));
  Seat(other, "Youth_Move");
  other->iTurnCount = 2;  // not the first turn
  other->SetSelected(true);
  Define("assert(Pawn:GetId() == " + std::to_string(other->GetId()) + ")");
  EXPECT_EQ(other->buffName, "");
  // The calls were not cleared after the first mech, so the count of 1 is its tip and the second
  // unit has added none.
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "tip Tutorial_Webbed"), 1)
      << "an unwebbed unit shows no tip";
}

}  // namespace
