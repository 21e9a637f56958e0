// The board's per-frame update: teleporter pads, emerge points, what waits for a quiet board,
// move previews and the neighbour terrain.
#include <gmock/gmock.h>

#include "board/playback_fixture.h"
#include "skills/weapon_animation.h"

using ::testing::ElementsAre;

namespace {

// Steps a board frame by frame and checks what one update changes on tiles, units and lists. Most
// tests set board state by hand, run a few frames and read the result, because the work is spread
// over frames: one frame notices a condition and queues an effect, and a later one plays it. Much
// of that work is held back while something is in flight, so the number and order of frames
// matter. Pads are tracked through a history with one entry per pad, holding the id of the unit
// last sent or known there, or -1.
TEST_F(PlaybackTest, AUnitSteppingOnAPadIsSentOnceAndDoesNotBounceBack) {
  board.AddTeleport(Point(1, 1), Point(6, 6));
  EXPECT_EQ(board.GetSpace(1, 1).teleporter, 1);
  board.AddTeleport(Point(2, 1), Point(2, 6));
  EXPECT_EQ(board.GetSpace(2, 6).teleporter, 2);
  // Two pairs make four entries: pads 0 and 1 belong to pair 1, pads 2 and 3 to pair 2.
  ASSERT_EQ(board.tele_history.size(), 4u);

  Pawn* unit = Put(Point(1, 1));
  Frame();
  // The unit stands on pad 0, but its id goes into the entry of pad 1, where it will arrive. That
  // entry is what later tells the board that it has already been sent.
  EXPECT_EQ(board.GetTeleHistory(1), unit->GetId());
  EXPECT_EQ(board.GetTeleHistory(0), -1);
  Frame();  // the queued teleport plays
  EXPECT_EQ(unit->queuedMove, Point(6, 6)) << "sent through the rift";
  unit->SetSpace(Point(6, 6));  // where the teleport puts it
  // Pad 1 already holds this unit's id, so five more frames queue nothing. If it were sent back,
  // queuedMove would change to (1, 1).
  Frame(5);
  EXPECT_EQ(unit->queuedMove, Point(6, 6)) << "not sent back";
  EXPECT_EQ(board.GetTeleHistory(0), -1);
  EXPECT_EQ(board.GetTeleHistory(1), unit->GetId());
}

// Undoing a move puts the pads back as they were: a unit back on its pad is not sent again,
// and a unit swapped through the pads returns to its pad.
TEST_F(PlaybackTest, UndoingAMoveRestoresThePadsAndTheSwappedUnit) {
  board.AddTeleport(Point(1, 1), Point(6, 6));
  Pawn* mech = Put(Point(1, 1), TEAM_PLAYER);
  // With its own id in entry 0 the mech counts as already arrived, so standing on the pad does not
  // send it.
  board.SetTeleHistory(0, mech->GetId());  // it arrived there earlier
  // The state has to be saved before the move, while entry 0 still holds the mech's id. The next
  // frame sees the pad empty and sets the entry to -1.
  mech->SaveUndoState(Point(3, 3));
  mech->MoveToSpace(Point(3, 3), true);
  Frame();
  ASSERT_EQ(board.GetTeleHistory(0), -1);
  mech->UndoMove();
  // One frame to scan the pads and one to play a queued teleport would be enough to show a second
  // sending, so three frames cover it.
  Frame(3);
  EXPECT_EQ(mech->GetSpace(), Point(1, 1));
  EXPECT_EQ(mech->queuedMove, Point(-1, -1)) << "not sent through the pad again";
  EXPECT_TRUE(board.effectQueue.empty());

  Pawn* waiting = Put(Point(6, 6));
  board.SetTeleHistory(1, waiting->GetId());
  // The mech steps off the pads first, so that the undo saved next leads back to (3, 3).
  mech->MoveToSpace(Point(3, 3), true);
  mech->SaveUndoState(Point(1, 1));
  mech->MoveToSpace(Point(1, 1), true);
  // Clearing entry 0 makes the mech a new arrival on pad 0, which starts the swap.
  board.SetTeleHistory(0, -1);
  Frame(64);  // the two swap
  ASSERT_EQ(mech->GetSpace(), Point(6, 6));
  ASSERT_EQ(waiting->GetSpace(), Point(1, 1));
  // One undo has to take back both moves and the history. If entry 1 were not restored, the
  // waiting unit would look like a new arrival at (6, 6) and be sent off again.
  mech->UndoMove();
  EXPECT_EQ(mech->GetSpace(), Point(3, 3));
  EXPECT_EQ(waiting->GetSpace(), Point(6, 6));
  EXPECT_EQ(board.GetTeleHistory(1), waiting->GetId());
  Frame(3);
  EXPECT_TRUE(board.effectQueue.empty());
  EXPECT_EQ(waiting->GetSpace(), Point(6, 6));
}

// Entry 1 starts with the waiting unit's id, so only the arrival on pad 0 sets off the exchange.
// Afterwards the entries are crossed: each holds the unit that was sent to that pad, so neither is
// sent again.
TEST_F(PlaybackTest, TwoUnitsOnPairedPadsSwap) {
  board.AddTeleport(Point(1, 1), Point(6, 6));
  Pawn* arriving = Put(Point(1, 1));
  Pawn* waiting = Put(Point(6, 6));
  board.SetTeleHistory(1, waiting->GetId());
  Frame(3);
  EXPECT_EQ(arriving->queuedMove, Point(6, 6));
  EXPECT_EQ(waiting->queuedMove, Point(1, 1));
  EXPECT_EQ(board.GetTeleHistory(0), waiting->GetId());
  EXPECT_EQ(board.GetTeleHistory(1), arriving->GetId());
}

TEST_F(PlaybackTest, APadWhosePartnerIsWaterAHoleOrCrackedMovesNothing) {
  const std::vector<std::function<void(BoardSpace&)>> spoil = {
      [](BoardSpace& t) { t.state.terrain = TERRAIN_WATER; },
      [](BoardSpace& t) { t.state.terrain = TERRAIN_HOLE; },
      [](BoardSpace& t) { t.state.cracked = true; },
  };
  for (std::size_t i = 0; i < spoil.size(); ++i) {
    SCOPED_TRACE(i);
    // Each case gets its own board, so the damage done to the partner pad by one case does not
    // carry over to the next.
    Board fresh;
    fresh.SetSize(Point(8, 8));
    fresh.AddTeleport(Point(1, 1), Point(6, 6));
    spoil[i](fresh.GetSpace(6, 6));
    Pawn* unit = Make("Scorpion1", TEAM_ENEMY, 3);
    fresh.AddPawn(unit, Point(1, 1));
    // The first update scans the pads and the second would play a teleport if one had been queued.
    fresh.Update();
    fresh.Update();
    EXPECT_EQ(fresh.GetTeleHistory(1), unit->GetId()) << "the partner still learns the unit";
    EXPECT_TRUE(fresh.effectQueue.empty());
    EXPECT_EQ(unit->queuedMove, Point(-1, -1)) << "not sent";
  }
}

TEST_F(PlaybackTest, TeleportStepWithALonePadChangesNothing) {
  board.teleports = {Point(1, 1), Point(6, 6), Point(3, 3)};  // a damaged list: pad 2 alone
  // There are two entries for three pads, so pad 2 has neither a partner at index 3 nor a history
  // entry of its own.
  board.tele_history = {-1, -1};
  Put(Point(3, 3));
  // The three calls cover a pad without a partner, an index past the end and a negative index.
  board.TeleportStep(2);
  board.TeleportStep(7);
  board.TeleportStep(-1);
  EXPECT_TRUE(board.effectQueue.empty());
  Frame(2);  // the update's pad scan reads and writes only entries that exist
  EXPECT_TRUE(board.effectQueue.empty());
}

TEST_F(PlaybackTest, AnEmergePointTurnedToWaterLeavesBothListsInTheSameFrame) {
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  Pawn* b = Make("Hornet1", TEAM_ENEMY);
  Pawn* c = Make("Beetle1", TEAM_ENEMY);
  // The two lists run in parallel: the unit at index i comes up at the point at index i. Dropping
  // (2, 2) must also drop b, or c would be matched with the wrong point.
  board.emergePoints = {Point(1, 1), Point(2, 2), Point(3, 3)};
  board.emergeQueue = {a, b, c};
  board.GetSpace(2, 2).state.terrain = TERRAIN_WATER;
  Frame();
  EXPECT_THAT(board.emergePoints, ElementsAre(Point(1, 1), Point(3, 3)));
  EXPECT_THAT(board.emergeQueue, ElementsAre(a, c));
  EXPECT_TRUE(board.GetSpace(1, 1).emerging);
  EXPECT_FALSE(board.GetSpace(2, 2).emerging);
}

TEST_F(PlaybackTest, WhileAProjectileFliesTheBoardSettlesNothing) {
  board.AddTeleport(Point(1, 1), Point(6, 6));
  Pawn* unit = Put(Point(1, 1));
  board.GetSpace(5, 5).lava = true;  // a road tile: loses its lava in its update
  unit->deathBlastPending = true;    // its death effects wait for a quiet board
  LastAction action;
  action.pawn = unit->GetId();
  action.action = "Prime_Punchmech";
  GameEventLog::SetLastAction(action);
  SkillEffect fx;
  // The shot has no source: it still lands once its row reaches the target's.
  fx.AddProjectile(SpaceDamage(Point(7, 7), 1), "shot", NO_DELAY);
  board.PlayWeaponEffect(fx, 0);
  const float idleBefore = unit->idleTracker.time;

  Frame();
  EXPECT_EQ(board.GetBusyState(), 8);
  EXPECT_TRUE(Calls(unit).empty());
  EXPECT_TRUE(unit->deathBlastPending);
  EXPECT_EQ(board.GetTeleHistory(1), -1) << "teleports wait";
  EXPECT_TRUE(GameEventLog::HasLastAction()) << "the last action waits";
  EXPECT_FALSE(board.GetSpace(5, 5).lava) << "tiles still update";
  EXPECT_GT(unit->idleTracker.time, idleBefore) << "units still update";

  // The cap of 400 frames ends the loop even if the shot does not land, and the checks below then
  // fail instead of the test hanging.
  for (int i = 0; i < 400 && board.GetBusyState() == 8; ++i) Frame();  // the shot lands
  Frame();
  EXPECT_FALSE(unit->deathBlastPending);
  EXPECT_EQ(board.GetTeleHistory(1), unit->GetId());
  EXPECT_TRUE(GameEventLog::HasLastAction()) << "the teleport it started plays first";
  Frame(64);  // the rift carries the unit over
  EXPECT_EQ(unit->GetSpace(), Point(6, 6));
  EXPECT_FALSE(GameEventLog::HasLastAction());
  // The action was held over many frames and through the teleport, yet it is raised a single time.
  EXPECT_EQ(GameEventLog::GetRaisedLastActionCount(), 1);
}

TEST_F(PlaybackTest, MovePreviewsShowTheUnitAtItsTargetAndPutItBack) {
  Pawn* mover = Put(Point(1, 1), TEAM_PLAYER);
  Put(Point(5, 5));
  Put(Point(6, 6));
  board.highlightedPoint = Point(6, 6);
  auto frameWithPreview = [&](Point to) {
    // The record is added again before each frame because the update uses up the list.
    board.AddMoveRecord(Point(1, 1), to);
    Frame();
  };
  frameWithPreview(Point(1, 3));
  EXPECT_EQ(board.GetSpace(1, 3).previewPawn, mover);
  EXPECT_TRUE(board.GetSpace(1, 1).previewFlag);
  EXPECT_EQ(mover->GetSpace(), Point(1, 1)) << "moved back";
  EXPECT_EQ(board.GetPawn(Point(1, 1)), mover);
  frameWithPreview(Point(1, 3));
  frameWithPreview(Point(2, 3));
  EXPECT_TRUE(board.moveRecords.empty());
}

TEST_F(PlaybackTest, MoveRecordsCompareTheirPointsOnly) {
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  Pawn* b = Make("Scorpion1", TEAM_ENEMY);
  // Two units making the same move give equal records, while an end point that differs only in y,
  // 2 against 3, does not.
  EXPECT_EQ((MoveRecord{a, Point(1, 1), Point(2, 2)}), (MoveRecord{b, Point(1, 1), Point(2, 2)}));
  EXPECT_FALSE((MoveRecord{a, Point(1, 1), Point(2, 2)}) ==
               (MoveRecord{a, Point(1, 1), Point(2, 3)}));
}

TEST_F(PlaybackTest, TilesLearnTheirNeighboursTerrainWhenUnitsMove) {
  Frame();  // the new grid's tiles have been laid out
  board.GetSpace(3, 2).state.terrain = TERRAIN_WATER;
  board.GetSpace(4, 3).state.terrain = TERRAIN_HOLE;
  Frame();
  // Changing a tile's terrain does not by itself refresh what its neighbours remember; putting a
  // unit on the board below does.
  EXPECT_EQ(board.GetSpace(3, 3).neighborTerrain[DIR_UP], TERRAIN_ROAD) << "nothing changed yet";
  Put(Point(0, 0));
  Frame();
  const BoardSpace& tile = board.GetSpace(3, 3);
  // Up is one less in y, so (3, 2) lies above (3, 3); right is one more in x, so (4, 3) lies
  // beside it.
  EXPECT_EQ(tile.neighborTerrain[DIR_UP], TERRAIN_WATER);
  EXPECT_EQ(tile.neighborTerrain[DIR_RIGHT], TERRAIN_HOLE);
  EXPECT_TRUE(tile.IsHoleAt(DIR_RIGHT));
  // Nothing lies above row 0, so the tile remembers the terrain of the sentinel space instead.
  EXPECT_EQ(board.GetSpace(0, 0).neighborTerrain[DIR_UP], board.sentinelSpace.GetTerrain());
}

TEST_F(PlaybackTest, VoiceEventsAskedForByScriptsPlayOnce) {
  board.pendingVoiceEvents = {"Mission_Start", "Bldg_Destroyed"};
  // The second frame would repeat both lines if the first did not empty the list.
  Frame(2);
  EXPECT_THAT(links.calls, ElementsAre("voice Mission_Start -1", "voice Bldg_Destroyed -1"));
}

// The radio lines as the board speaks them once it has settled: the acting unit answers what
// the rules ask (a mech, an enemy of the default faction, a bot) and the tileset is the board's.
class HeardRadio : public RadioLink {
 public:
  // Only the event name and the first id are kept, in the form "XenoKilled 5".
  void TriggerVoiceEvent(const std::string& event, int id1, int, int) override {
    heard.push_back(event + " " + std::to_string(id1));
  }
  std::vector<std::string> heard;
};

TEST_F(PlaybackTest, TheSettledBoardSpeaksTheLastActionsRadioLine) {
  HeardRadio radio;
  EngineLink<RadioLink>::Install(&radio);
  Pawn* mech = Put(Point(1, 1), TEAM_PLAYER);
  mech->SetMech();
  Pawn* xeno = Put(Point(5, 5));
  Pawn* bot = Put(Point(6, 6));
  bot->iFaction = FACTION_BOTS;
  struct Case {
    const char* what;
    Pawn* actor;
    const char* tileset;
    int event;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"a mech kills a Xeno",
       mech,
       "tiles_grass",
       GameEvent::XenoKilled,
       {"XenoKilled " + std::to_string(mech->GetId())}},
      {"a Xeno hits a building",
       xeno,
       "tiles_grass",
       GameEvent::BuildingDamaged,
       {"BldgDamaged_Enemy -1"}},
      {"a Xeno hits a building on lava", xeno, "tiles_lava", GameEvent::BuildingDamaged, {}},
      {"a bot kills a Xeno", bot, "tiles_grass", GameEvent::XenoKilled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    radio.heard.clear();
    BoardSpace::SetTileset(c.tileset);
    LastAction action;
    action.pawn = c.actor->GetId();
    action.team = c.actor->GetTeam();
    action.action = "Prime_Punchmech";
    GameEventLog::SetLastAction(action);
    GameEventLog::AddEvent(c.event, kAnyEventValue);
    // Nothing keeps the board busy, so one frame both speaks the line and drops the last action,
    // leaving none for the next case.
    Frame();
    EXPECT_EQ(radio.heard, c.heard);
    EXPECT_FALSE(GameEventLog::HasLastAction());
  }
  BoardSpace::ResetTileset();
  // The link points at a local object, so it has to be reset before the test returns; the tileset
  // is shared by all tiles and is put back for the same reason.
  EngineLink<RadioLink>::Reset();
}

}  // namespace
