// One tile: its construction, unit list, terrain tests, building kinds and colours.
#include "board/board_space.h"

#include <gtest/gtest.h>

#include "app/settings.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"

namespace {

using TileTest = BoardTest;

// Tiles in these tests are mostly built bare, with no board around them: a test sets the public
// fields and reads the result through the getters. This one builds twenty, because acid_pool and
// the acid animation's first frame are only known to lie in a range (0 to 3 and 0 to 11), and one
// tile would say little about the bounds.
TEST_F(TileTest, NewTileIsAnEmptyPopulatedRoad) {
  for (int i = 0; i < 20; ++i) {
    BoardSpace tile;
    EXPECT_EQ(tile.GetTerrain(), TERRAIN_ROAD);
    EXPECT_EQ(tile.health.GetValue(), 4);
    EXPECT_EQ(tile.health.GetMax(), 4);
    EXPECT_TRUE(tile.populated);
    EXPECT_EQ(tile.looper, -1);
    // (-1, -1) lies outside any board and marks a tile that has not been given a place.
    EXPECT_EQ(tile.location, Point(-1, -1));
    EXPECT_EQ(tile.GetSpace(), Point(-1, -1));
    EXPECT_TRUE(tile.pawns.empty());
    EXPECT_GE(tile.acid_pool, 0);
    EXPECT_LE(tile.acid_pool, 3);
    EXPECT_GE(tile.acidAnim.GetFrame(), 0);
    EXPECT_LE(tile.acidAnim.GetFrame(), 11);
    EXPECT_EQ(tile.GetTeam(), TEAM_ENEMY);
    EXPECT_EQ(tile.mountainVariant, -1);
  }
}

// Other code picks these animations by index, so the names prove that each slot holds the right
// one.
TEST_F(TileTest, AnimationsAreBuiltInTheirPlacesAndStates) {
  BoardSpace tile;
  EXPECT_EQ(tile.selectedDirs[DIR_UP].GetName(), "Selected_Up");
  EXPECT_EQ(tile.selectedDirs[DIR_RIGHT].GetName(), "Selected_Right");
  EXPECT_EQ(tile.selectedDirs[DIR_DOWN].GetName(), "Selected_Down");
  EXPECT_EQ(tile.selectedDirs[DIR_LEFT].GetName(), "Selected_Left");
  // The second three repeat the first three in the same order, so the "_cb" partner of entry i is
  // entry i + 3.
  const char* fire[6] = {"FireFront",    "FireBack",    "FireForest",
                         "FireFront_cb", "FireBack_cb", "FireForest_cb"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tile.fireAnims[i].GetName(), fire[i]);
  const char* falls[4] = {"Waterfall_U", "Waterfall_R", "Waterfall_D", "Waterfall_L"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tile.waterfalls[i].GetName(), falls[i]);
  // These are built in advance but must not run until something starts them.
  for (const Animation* a :
       {&tile.splashAnim, &tile.mountainCollapse, &tile.emergeStartAnim, &tile.tentacleGrab,
        &tile.tentacleGrabFront, &tile.smokeAppear, &tile.destroyedAnim})
    EXPECT_FALSE(a->tracker.active) << a->GetName();
  EXPECT_TRUE(tile.selectedBack.tracker.active);
  EXPECT_TRUE(tile.selectedFront.tracker.active);
  // Unlike the animations above, these two have nothing valid in them on a new tile.
  EXPECT_FALSE(tile.iceBlock.IsValid());
  EXPECT_FALSE(tile.shieldBubble.IsValid());
  for (const AnimTracker& t : tile.pulseTimers) {
    EXPECT_TRUE(t.active);
    EXPECT_TRUE(t.loop);
  }
  EXPECT_FALSE(tile.populationPopupTimer.active);
  EXPECT_FALSE(tile.pingTimer.active);
}

// A new tile has all three colours white. SetTileColor moves the current colour into lastTileColor
// before storing the new one, so after one call the pair reads white, then red.
TEST_F(TileTest, ColoursStartWhiteAndCompareWithoutAlpha) {
  BoardSpace tile;
  for (const GL_Color& c : {tile.tileColor, tile.lastTileColor, tile.baseTileColor}) {
    EXPECT_EQ(c.r, 255.0f);
    EXPECT_EQ(c.a, 255.0f);
  }
  EXPECT_TRUE(IsSameColor(GL_Color(255, 255, 255, 255), COLOR_WHITE));
  // A difference of one in blue is enough to make two colours differ; alpha does not count.
  EXPECT_FALSE(IsSameColor(GL_Color(255, 255, 254, 1), COLOR_WHITE));
  tile.SetTileColor(COLOR_RED);
  EXPECT_TRUE(IsSameColor(tile.lastTileColor, COLOR_WHITE));
  EXPECT_TRUE(IsSameColor(tile.tileColor, COLOR_RED));
}

// A tint that changes is handed to the unit standing there, which outlines itself in it; the
// same colour again leaves the unit's own colour alone.
TEST_F(TileTest, ANewTintReachesTheOccupant) {
  Board board;
  board.SetSize(Point(8, 8));
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  board.AddPawn(unit, Point(2, 3));
  board.MarkSpaceColor(Point(2, 3), COLOR_RED);
  EXPECT_TRUE(IsSameColor(unit->GetTeamColor(), COLOR_RED));
  // Gives the unit a colour of its own, so that a tint handed over again would show by overwriting
  // the yellow.
  unit->SetHighlightColor(COLOR_YELLOW);
  // The same red with another alpha. Alpha is left out of the comparison, so this is no change and
  // the unit is not told.
  board.MarkSpaceColor(Point(2, 3), GL_Color(255, 50, 50, 0.5f));
  EXPECT_TRUE(IsSameColor(unit->GetTeamColor(), COLOR_YELLOW));
  board.ClearBoard();
}

// Null means "the last one added", and on an empty list it does nothing.
TEST_F(TileTest, RemovePawnWithoutAUnitTakesTheLast) {
  BoardSpace tile;
  tile.RemovePawn(nullptr);
  EXPECT_TRUE(tile.pawns.empty());
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  Pawn* b = Make("Hornet1", TEAM_ENEMY);
  tile.AddPawn(a);
  tile.AddPawn(b);
  // AddPawn raised the flag; it is lowered here so that the check below sees only what RemovePawn
  // does.
  tile.pawnsChanged = false;
  tile.RemovePawn(nullptr);
  EXPECT_EQ(tile.pawns, std::vector<Pawn*>{a});
  EXPECT_TRUE(tile.pawnsChanged);
  // Unit b has already been taken off, so asking for it again must not remove the unit that is
  // left.
  tile.RemovePawn(b);
  EXPECT_EQ(tile.pawns, std::vector<Pawn*>{a});
}

// The list never holds a unit twice, yet pawnsChanged is raised even when the list stays the same.
TEST_F(TileTest, AddingAListedUnitOnlyMarksTheChange) {
  BoardSpace tile;
  Pawn* a = Make("Scorpion1", TEAM_ENEMY);
  tile.AddPawn(a);
  tile.pawnsChanged = false;
  tile.AddPawn(a);
  EXPECT_EQ(tile.pawns, std::vector<Pawn*>{a});
  EXPECT_TRUE(tile.pawnsChanged);
}

// An empty tile answers with null, TEAM_NONE and an empty type. A unit made with 0 health counts
// for IsPawnSpace(false) but not for IsPawnSpace(true), until SetMech makes it a mech, whose wreck
// still holds the tile.
TEST_F(TileTest, OccupantIsTheFirstLivingUnitOrCorpse) {
  BoardSpace tile;
  EXPECT_EQ(tile.GetPawn(), nullptr);
  EXPECT_EQ(tile.GetPawnTeam(), TEAM_NONE);
  EXPECT_EQ(tile.GetPawnType(), "");
  Pawn* wreck = Make("Scorpion1", TEAM_PLAYER, 0);
  tile.AddPawn(wreck);
  EXPECT_TRUE(tile.IsPawnSpace(false));
  EXPECT_FALSE(tile.IsPawnSpace(true));
  wreck->SetMech();
  EXPECT_TRUE(tile.IsPawnSpace(true));
  EXPECT_EQ(tile.GetPawn(), wreck);
  EXPECT_EQ(tile.GetPawnType(), "Scorpion1");
  // The tile's own frozen flag is not touched: IsFrozen and IsShielded also answer for the unit
  // standing on it.
  wreck->state.bFrozen = true;
  EXPECT_TRUE(tile.IsFrozen());
  wreck->state.bForceField = true;
  EXPECT_TRUE(tile.IsShielded());
}

// The tentacle holds its prey above the water through its first fifteen frames.
TEST_F(TileTest, WaterIsNotWaterWhileTheTentacleGrabHolds) {
  BoardSpace tile;
  tile.state.terrain = TERRAIN_WATER;
  tile.lava = true;
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_WATER));
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_LAVA));
  ASSERT_TRUE(tile.tentacleGrab.IsValid());
  tile.tentacleGrab.Start(true);
  tile.tentacleGrab.SetFrame(3);
  EXPECT_FALSE(tile.IsTerrain(TERRAIN_WATER));
  EXPECT_FALSE(tile.IsTerrain(TERRAIN_LAVA));
  // Frame 15 is the first one past the hold: frames 0 to 14 hide the water, and from here the tile
  // is water again.
  tile.tentacleGrab.SetFrame(15);
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_WATER));
  tile.tentacleGrab.SetFrame(3);
  // The frame alone is not enough. At frame 3 with the tracker stopped, the tile counts as water.
  tile.tentacleGrab.tracker.Stop(false);
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_WATER));
}

// Cracked ice is ice with 1 health; a new tile has 4, so the first check fails. TERRAIN_CRACKED is
// a separate test that reads state.cracked.
TEST_F(TileTest, SpecialTerrainTests) {
  BoardSpace tile;
  tile.state.terrain = TERRAIN_ICE;
  EXPECT_FALSE(tile.IsTerrain(TERRAIN_CRACKED_ICE));
  tile.health.SetValue(1);
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_CRACKED_ICE));
  EXPECT_FALSE(tile.IsTerrain(TERRAIN_CRACKED));
  tile.state.cracked = true;
  EXPECT_TRUE(tile.IsTerrain(TERRAIN_CRACKED));
  // The lava flag counts only on water terrain, and this tile is ice.
  tile.lava = true;
  EXPECT_FALSE(tile.IsTerrain(TERRAIN_LAVA));
}

// One row of the table below; name becomes the end of the test's name, so it must be unique and
// made of letters and digits, as gtest requires.
struct KindCase {
  const char* name;
  const char* unique;
  int terrain;
  bool frozen;
  int kind;
};

class BuildingKind : public BoardTest, public testing::WithParamInterface<KindCase> {};

// The kind depends on the unique name, the terrain and the frozen flag together, so all three are
// set before asking.
TEST_P(BuildingKind, ChoosesTheShieldShape) {
  BoardSpace tile;
  tile.unique = GetParam().unique;
  tile.state.terrain = GetParam().terrain;
  tile.frozen = GetParam().frozen;
  EXPECT_EQ(tile.GetBuildingKind(), GetParam().kind);
}

// Tower and FrozenTower show the order of the rules: being frozen wins and turns a tower's 2 into
// 1. Mountains get 1 without a unique name, and a building that matches no rule gets 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BuildingKind,
    testing::Values(KindCase{"Tower", "str_tower2", TERRAIN_BUILDING, false, 2},
                    KindCase{"Power", "str_power1", TERRAIN_BUILDING, false, 1},
                    KindCase{"Mountain", "", TERRAIN_MOUNTAIN, false, 1},
                    KindCase{"FrozenTower", "str_tower1", TERRAIN_BUILDING, true, 1},
                    KindCase{"Solar", "str_solar1", TERRAIN_BUILDING, false, 0},
                    KindCase{"Plain", "", TERRAIN_BUILDING, false, 0}),
    [](const testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

TEST_F(TileTest, WallsHolesAndPower) {
  BoardSpace tile;
  // Direction 4 asks HasWall about any side: false with no walls, true once the left one stands.
  EXPECT_FALSE(tile.HasWall(4));
  tile.SetWall(true, DIR_LEFT);
  EXPECT_TRUE(tile.HasWall(4));
  EXPECT_TRUE(tile.HasWall(DIR_LEFT));
  EXPECT_FALSE(tile.HasWall(DIR_UP));
  tile.neighborTerrain[DIR_DOWN] = TERRAIN_HOLE;
  EXPECT_TRUE(tile.IsHoleAt(DIR_DOWN));
  // Here 4 does not mean any side; the answer is false although the tile below is a hole.
  EXPECT_FALSE(tile.IsHoleAt(4));
  tile.state.terrain = TERRAIN_BUILDING;
  EXPECT_TRUE(tile.IsPowered());
  // An ordinary building needs people to have power; the str_power1 building has it without them.
  tile.populated = false;
  EXPECT_FALSE(tile.IsPowered());
  tile.unique = "str_power1";
  EXPECT_TRUE(tile.IsPowered());
  // One point off the full 4 is enough to cut the power.
  tile.health.Change(-1);
  EXPECT_FALSE(tile.IsPowered());
}

// FLT_MAX in all four parts stands for "no colour", a value no real colour uses, so a caller can
// tell it from black or clear.
TEST_F(TileTest, HighlightColourIsUnsetWithoutAHighlight) {
  BoardSpace tile;
  const GL_Color c = tile.GetHighlightColor();
  EXPECT_EQ(c.r, FLT_MAX);
  EXPECT_EQ(c.g, FLT_MAX);
  EXPECT_EQ(c.b, FLT_MAX);
  EXPECT_EQ(c.a, FLT_MAX);
}

// The third call has the same two directions as the first, so the list stays at two and that piece
// keeps slot 0 and is not added at the end. Adding pieces also leaves the tile queued.
TEST_F(TileTest, PathPiecesKeepTheirPlace) {
  BoardSpace tile;
  tile.AddPathPiece(DIR_NONE, DIR_RIGHT, 1, 0);
  tile.AddPathPiece(DIR_UP, DIR_DOWN, 0, 1);
  tile.AddPathPiece(DIR_NONE, DIR_RIGHT, 0, 2);
  ASSERT_EQ(tile.pathPieces.size(), 2u);
  EXPECT_EQ(tile.pathPieces[0].danger, 0);
  EXPECT_EQ(tile.pathPieces[0].colour, 0);
  EXPECT_TRUE(tile.queued);
}

// An item by its name alone is not dangerous, not even a mine: IsDangerousItem looks at the item's
// damage, here DAMAGE_DEATH.
TEST_F(TileTest, AlertAndDangerousItem) {
  BoardSpace tile;
  tile.ShowAlert("Alert_Threat");
  EXPECT_EQ(tile.alert.GetText(), "Alert_Threat");
  EXPECT_EQ(tile.alert.GetOffset(), Point(0, 0));
  tile.state.item = "Item_Mine";
  EXPECT_FALSE(tile.IsDangerousItem());
  tile.itemDamage.iDamage = DAMAGE_DEATH;
  EXPECT_TRUE(tile.IsDangerousItem());
}

}  // namespace
