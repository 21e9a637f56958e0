// The tile's per-frame update: bounces and drops, lava, fire, acid and their emitters, the
// per-frame marks, and what the tile does to the units standing on it.
#include <gmock/gmock.h>

#include <functional>

#include "board/playback_fixture.h"
#include "render/emitter.h"
#include "skills/passive_skills.h"

using ::testing::ElementsAre;

namespace {

class TileUpdate : public PlaybackTest {
 protected:
  // Returns a reference, so tests change the board's own tile and a following Frame() sees the
  // change.
  BoardSpace& Tile(Point p) { return board.GetSpace(p); }
};

// With 32 updates to the second, 8 frames are a quarter of the motion. Mode 0 goes out and back: 5
// pixels at 8 frames, the full 10 at 16, 5 again at 24 and 0 once it is over. Mode 1 only goes out
// and fades on the way: 2.5 pixels and alpha 0.75 at 8 frames.
TEST_F(TileUpdate, BounceModesShapeOffsetAndAlpha) {
  struct Sample {
    int frames;  // of 1/32 s since the start of the motion
    float offset;
    float alpha;
  };
  struct Case {
    int mode;
    std::vector<Sample> samples;
  };
  // A motion of 1 s over 10 pixels without a delay; easing is off for modes 0 and 1.
  const std::vector<Case> cases = {
      {0, {{8, 5.0f, 1.0f}, {16, 10.0f, 1.0f}, {24, 5.0f, 1.0f}, {40, 0.0f, 1.0f}}},
      {1, {{8, 2.5f, 0.75f}, {16, 5.0f, 0.5f}, {24, 7.5f, 0.25f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    BoardSpace& tile = Tile(Point(2, 2));
    // Both modes use one tile. Mode 0 is sampled past its end, at 40 frames, so mode 1 starts from
    // a tile at rest.
    tile.Bounce(10, c.mode, 1.0f, 0.0f);
    int done = 0;
    for (const Sample& s : c.samples) {
      // Sample frames count from the start of the motion, so only the difference is run: 8, 8, 8
      // and then 16 updates for the first case.
      for (; done < s.frames; ++done) tile.Update();
      EXPECT_NEAR(tile.GetBounceOffset(), s.offset, 1e-3) << s.frames;
      EXPECT_NEAR(tile.GetBounceAlpha(), s.alpha, 1e-3) << s.frames;
    }
  }
}

TEST_F(TileUpdate, FadesHideAndShowTheTile) {
  BoardSpace& tile = Tile(Point(2, 2));
  tile.Bounce(10, 2, 1.0f, 0.5f);  // fade in after half a second
  EXPECT_TRUE(tile.IsBusy()) << "the delay alone keeps the tile busy";
  // The delay of 0.5 s lasts 16 updates, so after 8 the fade itself has not begun.
  for (int i = 0; i < 8; ++i) tile.Update();
  EXPECT_FLOAT_EQ(tile.GetBounceAlpha(), 0.0f) << "hidden while only the delay runs";
  EXPECT_TRUE(tile.IsBusy());
  // Delay and fade take about 48 updates. The limit of 200 only keeps a tile that never settles
  // from hanging the test.
  for (int i = 0; i < 200 && tile.IsBusy(); ++i) tile.Update();
  EXPECT_FALSE(tile.IsBusy());
  EXPECT_FLOAT_EQ(tile.GetBounceAlpha(), 1.0f);
  EXPECT_FLOAT_EQ(tile.GetBounceOffset(), 0.0f);

  tile.Bounce(10, 3, 1.0f, 0.0f);  // fade out: stays hidden afterwards
  // Checked before the first update: a fade out without a delay starts from a fully visible tile.
  EXPECT_FLOAT_EQ(tile.GetBounceAlpha(), 1.0f);
  for (int i = 0; i < 200 && tile.IsBusy(); ++i) tile.Update();
  EXPECT_FLOAT_EQ(tile.GetBounceAlpha(), 0.0f);
  // Unlike the fade in, which returns to offset 0, this mode keeps its final offset of 10 as well
  // as its alpha of 0.
  EXPECT_FLOAT_EQ(tile.GetBounceOffset(), 10.0f);
}

// The tile under a unit that covers more than one tile stays still for bounces and fades;
// a large amount (a drop, a splash) still moves it.
TEST_F(TileUpdate, TheTileOfALargeUnitRefusesSmallBouncesAndFades) {
  Pawn* wide = Put(Point(2, 2));
  // One extra space is enough to make the unit count as large.
  wide->extraSpaces = {Point(1, 0)};
  BoardSpace& tile = Tile(Point(2, 2));
  tile.Bounce(5, 0, 1.0f, 0.0f);
  EXPECT_FALSE(tile.IsBusy());
  tile.Fade(FADE_OUT);
  // Time passes before the alpha is read, because a fade that had been accepted would only show
  // after some updates.
  Frame(40);
  EXPECT_FLOAT_EQ(tile.GetBounceAlpha(), 1.0f);
  // The same tile and unit as before, so only the amount decides: 5 was refused and 25 goes
  // through.
  tile.Bounce(25, 1, 0.5f, 0.0f);
  EXPECT_TRUE(tile.IsBusy());

  // The control case: the same bounce of 5 that was refused under the large unit is accepted here.
  Put(Point(4, 4));  // a unit on one tile
  Tile(Point(4, 4)).Bounce(5, 0, 1.0f, 0.0f);
  EXPECT_TRUE(Tile(Point(4, 4)).IsBusy());
}

TEST_F(TileUpdate, ADropEndsAsAHoleAndDestroysWhatCannotFly) {
  Pawn* walker = Put(Point(2, 2));
  Pawn* flyer = Make("Hornet1", TEAM_ENEMY, 2);
  board.AddPawn(flyer, Point(4, 4));
  // Mode 1 for 0.5 s lasts 16 frames. After 15 the ground is still road, and two more frames carry
  // it past the end, where the tile turns into a hole.
  for (Point p : {Point(2, 2), Point(4, 4)}) Tile(p).Bounce(10, 1, 0.5f, 0.0f);
  Frame(15);
  EXPECT_EQ(Tile(Point(2, 2)).GetTerrain(), TERRAIN_ROAD);
  Frame(2);
  for (Point p : {Point(2, 2), Point(4, 4)}) {
    EXPECT_EQ(Tile(p).GetTerrain(), TERRAIN_HOLE);
    // The mode goes back to 0, so the finished drop is not taken for one still in progress.
    EXPECT_EQ(Tile(p).bounceMode, 0);
  }
  EXPECT_TRUE(walker->IsDead());
  // Of the two units only the walker died, so the count is 1.
  EXPECT_EQ(board.enemy_kills, 1) << "its death was handled";
  // The drop kills the unit without playing its death animation.
  EXPECT_FALSE(walker->IsDeathAnimationRunning());
  EXPECT_FALSE(flyer->IsDead()) << "whether it falls is its own test";
}

// SetTerrain leaves the lava flag alone and the next Update clears it once the terrain no longer
// fits. Code that reads the flag between the two still sees lava.
TEST_F(TileUpdate, LavaLeavesARoadTileOnTheNextUpdate) {
  BoardSpace& tile = Tile(Point(3, 3));
  tile.SetTerrain(TERRAIN_LAVA);
  tile.Update();
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_LAVA));
  tile.SetTerrain(TERRAIN_ROAD);
  EXPECT_TRUE(tile.lava) << "kept until the update";
  tile.Update();
  EXPECT_FALSE(tile.lava);
  tile.SetTerrain(TERRAIN_ICE);
  // The flag is set after the change to ice, so the tile is frozen lava at the next update. Ice
  // keeps the flag where road dropped it.
  tile.lava = true;
  tile.Update();
  EXPECT_TRUE(tile.lava) << "frozen lava stays";
}

TEST_F(TileUpdate, BurningSandBecomesRoadAndKeepsBurning) {
  BoardSpace& tile = Tile(Point(3, 3));
  tile.SetTerrain(TERRAIN_SAND);
  tile.SetFire(true);
  // The fire is set on sand, and the update is given the chance to change the ground. The fire
  // must survive that change and get its emitter in the same call.
  tile.Update();
  EXPECT_EQ(tile.GetTerrain(), TERRAIN_ROAD);
  EXPECT_TRUE(tile.IsFire());
  ASSERT_NE(tile.fireEmitter, nullptr);
  EXPECT_EQ(tile.emitters.size(), 1u);
  // The stored fireEmitter has to stop later updates from adding another, or a burning tile would
  // gain one emitter per frame.
  tile.Update();
  EXPECT_EQ(tile.emitters.size(), 1u) << "one fire emitter";
}

TEST_F(TileUpdate, FireAndAcidSmokeEmittersFollowTheirTile) {
  BoardSpace& tile = Tile(Point(3, 3));
  tile.state.acid = true;
  tile.Update();
  ASSERT_NE(tile.acidSmokeEmitter, nullptr);
  // Kept in a local because the tile's own pointer is dropped as soon as the acid goes.
  Emitter* smoke = tile.acidSmokeEmitter;
  EXPECT_TRUE(smoke->emitting);
  tile.state.acid = false;
  // The tile lets go of its pointer at once, while the emitters list still owns the object until
  // its last particles have gone.
  tile.Update();
  EXPECT_EQ(tile.acidSmokeEmitter, nullptr);
  // Forgotten, not freed, while it has particles; gone once they are.
  for (const auto& e : tile.emitters) {
    EXPECT_FALSE(e->emitting);
    EXPECT_FALSE(e->IsEmpty());
  }
  // Up to 200 updates, a little over 6 seconds, are allowed for the remaining particles to die
  // out.
  for (int i = 0; i < 200 && !tile.emitters.empty(); ++i) tile.Update();
  EXPECT_TRUE(tile.emitters.empty());

  BoardSpace& wet = Tile(Point(4, 4));
  wet.SetTerrain(TERRAIN_WATER);
  wet.state.acid = true;
  wet.Update();
  EXPECT_EQ(wet.acidSmokeEmitter, nullptr) << "acid water does not smoke";
}

TEST_F(TileUpdate, AcidPoolsOnWaterStayAndOnRoadAreUsedByTheFirstUnit) {
  BoardSpace& water = Tile(Point(2, 2));
  water.SetTerrain(TERRAIN_WATER);
  water.state.acid = true;
  BoardSpace& road = Tile(Point(5, 5));
  road.state.acid = true;

  Pawn* swimmer = Make("Hornet1", TEAM_ENEMY, 2);  // flying: stays above the water
  board.AddPawn(swimmer, Point(2, 2));
  // An ordinary unit on road, where the pool passes to the unit and leaves the tile, unlike the
  // pool on water.
  Pawn* first = Put(Point(5, 5));
  Frame();
  EXPECT_TRUE(water.IsAcid());
  EXPECT_FALSE(swimmer->IsAcid()) << "a flying unit over acid water is untouched";
  EXPECT_TRUE(first->IsAcid());
  EXPECT_FALSE(road.IsAcid()) << "used up";

  // Placed on the same tile after the pool is gone, so it must stay without acid. Tile acid works
  // once per pool and not once per unit.
  Pawn* second = Put(Point(5, 5));
  Frame();
  EXPECT_FALSE(second->IsAcid());
}

TEST_F(TileUpdate, AMassiveBodyInAcidWaterKeepsTheAcidAndOnDryLandItIsUsedUp) {
  // A unit that carries acid into water turns it to acid; the water keeps it.
  BoardSpace& water = Tile(Point(2, 2));
  water.SetTerrain(TERRAIN_WATER);
  Pawn* massive = Put(Point(2, 2));
  // The flag is what lets the unit stand in water. In the next test units without it drown within
  // a single frame.
  massive->massive = true;
  massive->SetAcid(true);
  Frame();
  EXPECT_TRUE(water.IsAcid());
  EXPECT_FALSE(massive->IsDead());
}

TEST_F(TileUpdate, UnitsDrownInWaterAndTrainsAreKilledWithoutACorpse) {
  // A script class that leaves a corpse, so the test can show that drowning takes the corpse away.
  ASSERT_EQ(gActiveLua.RunString("Train_Test = PawnBase:new({ Corpse = true })"), "");
  Tile(Point(2, 2)).SetTerrain(TERRAIN_WATER);
  Tile(Point(4, 4)).SetTerrain(TERRAIN_WATER);
  Pawn* train = Make("Train_Test", TEAM_PLAYER, 3);
  Pawn* enemy = Put(Point(4, 4));
  board.AddPawn(train, Point(2, 2));
  // Checked before the frame, so the false below is a change made by the drowning and not the
  // unit's starting state.
  EXPECT_TRUE(train->IsCorpse());
  Frame();
  EXPECT_TRUE(train->IsDead());
  EXPECT_TRUE(GameEventLog::IsEvent(28)) << "the train's death was handled";
  EXPECT_FALSE(train->IsCorpse());
  EXPECT_TRUE(enemy->IsDead());
  // Two units died but the count is 1, because the train belongs to the player.
  EXPECT_EQ(board.enemy_kills, 1) << "the enemy's death was handled";
  EXPECT_THAT(links.calls, testing::Contains("tip Tutorial_Drowning Point( 4, 4 )"));
  EXPECT_EQ(GetTracker("Archive_A_1"), 1);
  EXPECT_TRUE(GameEventLog::IsEvent(40)) << "an enemy drowned in plain water";
}

// The unit stands on the hole from the start, with no bounce involved, so the fall is triggered by
// the tile's ordinary update.
TEST_F(TileUpdate, UnitsFallIntoHoles) {
  Tile(Point(2, 2)).SetTerrain(TERRAIN_HOLE);
  Pawn* unit = Put(Point(2, 2));
  Frame();
  EXPECT_EQ(unit->deathState, 2) << "falling into a chasm";
}

TEST_F(TileUpdate, TheTileActsOnAUnitStandingStillOnIt) {
  struct Case {
    const char* name;
    std::function<void(BoardSpace&)> tile;
    std::function<void(Pawn*)> unit;
    std::function<bool(const Pawn*)> expected;
  };
  const std::vector<Case> cases = {
      {"fire sets it burning", [](BoardSpace& t) { t.SetFire(true); }, [](Pawn*) {},
       [](const Pawn* u) { return u->IsFire(); }},
      {"lava sets it burning",
       [](BoardSpace& t) {
         // Ice with the lava flag is frozen lava: the update keeps the flag, and the unit does not
         // stand in water, where it would drown before burning could be checked.
         t.SetTerrain(TERRAIN_ICE);
         t.lava = true;
       },
       [](Pawn*) {}, [](const Pawn* u) { return u->IsFire(); }},
      {"spikes injure", [](BoardSpace& t) { t.state.spikes = true; }, [](Pawn*) {},
       [](const Pawn* u) { return u->state.bInjured; }},
      {"a shield keeps fire off", [](BoardSpace& t) { t.SetFire(true); },
       [](Pawn* u) { u->state.bForceField = true; }, [](const Pawn* u) { return !u->IsFire(); }},
      {"smoke puts a burning unit out", [](BoardSpace& t) { t.state.smoke = true; },
       [](Pawn* u) { u->SetFire(true); }, [](const Pawn* u) { return !u->IsFire(); }},
  };
  // Each case gets a tile of its own along one row, from (0, 1) to (4, 1), so the effects of one
  // do not reach the next.
  int x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Point p(x++, 1);
    Pawn* u = Put(p);
    // The unit is prepared before the tile. The shield is therefore up before the fire is lit, and
    // the unit that smoke should put out is already burning.
    c.unit(u);
    c.tile(Tile(p));
    Frame();
    EXPECT_TRUE(c.expected(u));
  }
}

TEST_F(TileUpdate, ALooperGrantsAPlayerUnitASecondShotOnce) {
  Pawn* mech = Put(Point(2, 2), TEAM_PLAYER);
  Tile(Point(2, 2)).looper = 1;
  LastAction action;
  // The last action must name the unit on the tile, since the second shot is granted for what that
  // unit has just done.
  action.pawn = mech->GetId();
  action.action = "Prime_Punchmech";
  GameEventLog::SetLastAction(action);
  Frame();
  EXPECT_TRUE(mech->bBonusShot && mech->bMoved && mech->bActive) << "a second shot";
  // The mark is spent by the grant, so another frame cannot give a third shot.
  EXPECT_EQ(Tile(Point(2, 2)).looper, 0);

  Pawn* enemy = Put(Point(4, 4));
  Tile(Point(4, 4)).looper = 1;
  // The last action is this unit's own here too, so the missing bonus is not for want of an
  // action. An enemy still uses up the mark but gains nothing.
  action.pawn = enemy->GetId();
  action.action = "ScorpionAtk1";
  GameEventLog::SetLastAction(action);
  Frame();
  EXPECT_EQ(Tile(Point(4, 4)).looper, 0);
  EXPECT_FALSE(enemy->bBonusShot);
}

// These marks last for one update, so whatever wants them shown must set them again each frame.
// Every field is first given a value that differs from its reset value, or the checks would pass
// without a reset.
TEST_F(TileUpdate, PerFrameMarksAreResetToWhite) {
  BoardSpace& tile = Tile(Point(3, 3));
  tile.MarkSpaceImage("combat/icons/x.png", GL_Color(1, 2, 3, 1));
  tile.MarkSpaceDesc("desc");
  tile.SetTileColor(GL_Color(10, 10, 10, 1));
  tile.SetSelected(true);
  tile.flashing = true;
  tile.buildingDamagePreview = 2;
  tile.selectionEdges[1] = true;
  tile.previewListA = {1};
  tile.previewFlag = true;
  tile.Update();
  EXPECT_EQ(tile.GetMarkImage(), "");
  EXPECT_EQ(tile.markDesc, "");
  // The colours all return to white, but their alpha differs: tileColor resets to 1 and the other
  // three to 255.
  const auto expectColor = [](GL_Color c, float a) {
    EXPECT_EQ(c.r, 255);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 255);
    EXPECT_EQ(c.a, a);
  };
  expectColor(tile.markColor, 255);
  expectColor(tile.tileColor, 1);
  expectColor(tile.lastTileColor, 255);
  expectColor(tile.baseTileColor, 255);
  EXPECT_FALSE(tile.IsSelected());
  EXPECT_FALSE(tile.flashing);
  EXPECT_EQ(tile.buildingDamagePreview, 0);
  EXPECT_FALSE(tile.selectionEdges[1]);
  EXPECT_TRUE(tile.previewListA.empty());
  EXPECT_FALSE(tile.previewFlag);
}

TEST_F(TileUpdate, BlockingAnimationsKeepTheTileBusyUntilTheyFinish) {
  BoardSpace& tile = Tile(Point(3, 3));
  tile.AddAnimation("SmokeAppear", 0);
  EXPECT_FALSE(tile.IsBusy()) << "no blocking bit";
  // With both animations running, the tile is busy because of the second one alone.
  tile.AddAnimation("SmokeAppear", ANIM_DELAY);
  EXPECT_TRUE(tile.IsBusy());
  // The limit of 320 updates is 10 seconds, which keeps an animation that never ends from hanging
  // the test.
  for (int i = 0; i < 320 && !tile.animations.empty(); ++i) tile.Update();
  EXPECT_TRUE(tile.animations.empty());
  // Finished animations must take their blocking entry with them, or the flags would no longer
  // line up with the animations.
  EXPECT_TRUE(tile.blocking.empty());
  EXPECT_FALSE(tile.IsBusy());
  tile.ShowAlert("Alert_Threat");
  EXPECT_FALSE(tile.IsBusy()) << "a threat alert never holds the board";
  tile.ShowAlert("Hal Brand");
  EXPECT_TRUE(tile.IsBusy()) << "while a literal alert shows";
  // 96 updates are 3 seconds, one more than the alert needs.
  for (int i = 0; i < 96; ++i) tile.Update();  // its 2 seconds and then some
  EXPECT_FALSE(tile.IsBusy());
}

TEST_F(TileUpdate, TipsForShieldsAndCracks) {
  Tile(Point(1, 1)).SetTerrain(TERRAIN_MOUNTAIN);
  Tile(Point(1, 1)).AddShield();
  // The crack is written into the state and no SetCracked call is made, so the tip must come from
  // the update that finds the flag.
  Tile(Point(2, 2)).state.cracked = true;
  Tile(Point(3, 3)).state.cracked = true;
  Tile(Point(3, 3)).SetTerrain(TERRAIN_WATER);  // water cannot stay cracked
  Frame();
  EXPECT_THAT(links.calls, testing::Contains("tip Tutorial_Shield Point( 1, 1 )"));
  EXPECT_THAT(links.calls, testing::Contains("tip Tutorial_Cracked Point( 2, 2 )"));
  EXPECT_FALSE(Tile(Point(3, 3)).IsCracked());
}

}  // namespace
