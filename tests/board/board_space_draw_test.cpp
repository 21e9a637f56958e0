// The ground layer of a tile, seen through the draw recorder: every picture of the store has a
// texture id of its own, so each recorded draw tells which picture was drawn, in which colour
// and where (the model-view translation at the time of the draw).
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/placed_draws.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"

namespace {

// Draws single tiles of an 8 x 8 board against a store of stand-alone pictures and checks what
// came out: which picture, in which colour, at which place. SetUp gives each picture its own
// texture id and notes it in names_; DrawTile records the draws of one layer and turns the ids
// back into names, and the tests narrow that list with Only. Terrain goes through SetTerrain
// before a draw, because a tile reads its sides from its own copy of the neighbours' terrain. Mark
// colours are given as 0 to 255 with alpha 0 to 1, while recorded colours run from 0 to 1.
class GroundLayerTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    for (const char* name :
         {"combat/square.png", "combat/square_hole.png", "combat/square_small.png",
          "combat/waterfall.png", "combat/square_line_u.png", "combat/square_line_l.png",
          "combat/square_line.png", "combat/push_box.png", "combat/queued_shot.png",
          "ui/overlay/overlay_5.png", "ui/overlay/overlay_F.png", "ui/overlay/overlay_1.png",
          "ui/overlay/overlay_A.png", "combat/tiles_drawtest/ground_0.png",
          "combat/tiles_drawtest/water_0.png", "combat/tiles_drawtest/ice_1.png",
          "combat/tiles_drawtest/ice_2.png"}) {
      // Each id must be new: names_ is keyed by it, so a shared id would report two pictures under
      // one name.
      const unsigned id = nextId_++;
      gResourceControl.AddImage(std::string("img/") + name, id, 56, 42);
      names_[id] = name;
    }
    ClearAnimDefCache();
    // Comes after the loop, so the combat/tiles_drawtest pictures are in the store by the time the
    // tileset is loaded.
    BoardSpace::LoadTileset("tiles_drawtest");
    board_ = std::make_unique<Board>();
    board_->SetSize(Point(8, 8));
  }
  void TearDown() override {
    // The board goes while everything BoardTest set up is still there; the base teardown runs
    // last, the reverse of SetUp.
    board_.reset();
    ResetBattleModelState();
    BoardTest::TearDown();
  }

  BoardSpace& Tile(int x, int y) { return board_->GetSpace(x, y); }
  // Sets the terrain and tells the four neighbours, which each keep a copy for the side facing
  // this tile. Only terrain is passed on; acid and lava are set on the tile itself.
  void SetTerrain(int x, int y, int terrain) {
    Tile(x, y).state.terrain = terrain;
    for (int d = 0; d < 4; ++d) {
      BoardSpace* n = Tile(x, y).neighbors[d];
      // The neighbour in direction d sees this tile from the opposite side: for d = 3 that is
      // entry (3 + 2) % 4 = 1. Tiles at the edge have null neighbours, hence the check.
      if (n) n->neighborTerrain[(d + 2) % 4] = terrain;
    }
  }

  // Draws one layer of a tile at its board pixel, as the board does, and names the pictures.
  std::vector<Seen> DrawTile(int x, int y, int layer, bool forPanel = false) {
    PlacedRecorder rec;
    // Both depths are taken before the draw and compared after it, so every test that draws a tile
    // also checks that the tile pops what it pushes.
    const int matrices = GL_GetMatrixStack().Count();
    const int tints = GL_GetTintDepth();
    GL_PushMatrix();
    // Puts the tile's board position into the recorded translation, which the coordinate test
    // compares between two draws.
    GL_Translate(board_->TileToPixel(Point(x, y)));
    Tile(x, y).Draw(layer, forPanel);
    GL_PopMatrix();
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    EXPECT_EQ(GL_GetTintDepth(), tints);
    return rec.Named(names_);
  }

  std::unique_ptr<Board> board_;
  // Texture id to picture name, without the "img/" the store's names begin with.
  std::map<unsigned, std::string> names_;
  unsigned nextId_ = 7000;
};

// Three sides are water terrain but only two falls are expected: lava is water terrain with a
// flag, and the lava side shows none.
TEST_F(GroundLayerTest, HoleShowsWaterfallsFromWaterSides) {
  SetTerrain(3, 3, TERRAIN_HOLE);
  SetTerrain(2, 3, TERRAIN_WATER);  // left
  SetTerrain(3, 2, TERRAIN_WATER);  // up, acid
  Tile(3, 2).state.acid = true;
  SetTerrain(4, 3, TERRAIN_WATER);  // right, lava
  Tile(4, 3).lava = true;
  const auto falls = Only(DrawTile(3, 3, 0), "combat/waterfall.png");
  ASSERT_EQ(falls.size(), 2u);
  // Left first, in white; then up, in green.
  EXPECT_FLOAT_EQ(falls[0].g, 1.0f);
  EXPECT_FLOAT_EQ(falls[0].r, 1.0f);
  // An acid fall has a red of 50 out of 255, recorded as about 0.196.
  EXPECT_NEAR(falls[1].r, 50 / 255.0f, 1e-5);
  EXPECT_FLOAT_EQ(falls[1].g, 1.0f);
  EXPECT_TRUE(Tile(3, 3).IsWaterfallDrawn());

  // The water sides stay as they are; only the tile's own terrain changes. IsWaterfallDrawn must
  // follow the latest draw and not stay true from the hole.
  SetTerrain(3, 3, TERRAIN_ROAD);
  EXPECT_TRUE(Only(DrawTile(3, 3, 0), "combat/waterfall.png").empty());
  EXPECT_FALSE(Tile(3, 3).IsWaterfallDrawn());
}

// A road tile at rest hides the fall from its water side, as the end of the test above shows; in a
// bounce it appears. The ground fades with the bounce, the fall does not.
TEST_F(GroundLayerTest, DroppingTileShowsItsWaterfallsUnfaded) {
  SetTerrain(2, 3, TERRAIN_WATER);
  BoardSpace& t = Tile(3, 3);
  t.Bounce(10, 1, 1.0f, 0.0f);
  // Setting the time by hand fixes the bounce at an exact point without running the frame timer.
  t.bounceMotion.time = 0.5f;  // half-way: the tile is half transparent
  const auto seen = DrawTile(3, 3, 0);
  const auto falls = Only(seen, "combat/waterfall.png");
  ASSERT_EQ(falls.size(), 1u);
  EXPECT_FLOAT_EQ(falls[0].a, 1.0f);
  const auto ground = Only(seen, "combat/tiles_drawtest/ground_0.png");
  ASSERT_EQ(ground.size(), 1u);
  EXPECT_NEAR(ground[0].a, 0.5f, 1e-4);
}

TEST_F(GroundLayerTest, SinkingTileWithAFlyerKeepsTheStacksBalanced) {
  Pawn* flyer = Make("PunchMech", TEAM_ENEMY);
  flyer->flying = true;
  board_->AddPawn(flyer, Point(4, 4));
  BoardSpace& t = Tile(4, 4);
  for (int amount : {10, 100}) {
    t.Bounce(amount, 1, 1.0f, 0.0f);
    t.bounceMotion.time = 0.5f;
    // Without a real drop, the balance checks below would say nothing about a sunken tile.
    ASSERT_GT(t.GetBounceOffset(), 3.0f);
    for (int layer = 0; layer < 4; ++layer) DrawTile(4, 4, layer);  // checks the stacks
  }
  // A bounce that does not fade the tile leaves the caller's tint alone.
  t.Bounce(10, 0, 1.0f, 0.0f);
  t.bounceMotion.time = 0.5f;
  ASSERT_EQ(t.GetBounceAlpha(), 1.0f);
  // DrawTile compares only the depth of the tint stack. Reading the top value afterwards also
  // catches a tint that was replaced while the depth stayed the same.
  GL_PushTint(GL_Color(1, 1, 1, 0.3f));
  DrawTile(4, 4, 0);
  EXPECT_FLOAT_EQ(GL_GetTint().a, 0.3f);
  GL_PopTint();
}

// Two marks with no draw between them: the second becomes tileColor and pushes the first into
// lastTileColor. The draw then uses two pictures, the ring in the new green and the centre in the
// old red, in place of the full square.
TEST_F(GroundLayerTest, RemarkedTileShowsNewRingAndOldCentre) {
  BoardSpace& t = Tile(2, 2);
  t.SetTileColor(GL_Color(255, 50, 50, 1));
  t.SetTileColor(GL_Color(50, 255, 50, 1));
  const auto seen = DrawTile(2, 2, 0);
  EXPECT_TRUE(Only(seen, "combat/square.png").empty());
  const auto ring = Only(seen, "combat/square_hole.png");
  const auto centre = Only(seen, "combat/square_small.png");
  ASSERT_EQ(ring.size(), 1u);
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_FLOAT_EQ(ring[0].g, 1.0f);
  EXPECT_FLOAT_EQ(ring[0].a, 0.5f);
  EXPECT_FLOAT_EQ(centre[0].r, 1.0f);
  EXPECT_FLOAT_EQ(centre[0].a, 0.5f);
  // The halved alpha is stored in the tile as well: the mark was given with alpha 1.
  EXPECT_FLOAT_EQ(t.lastTileColor.a, 0.5f);
  // The square sits on the tile's surface: (-27, 2) from the corner.
  EXPECT_FLOAT_EQ(ring[0].x, -27.0f);
  EXPECT_FLOAT_EQ(ring[0].y, 2.0f);
}

TEST_F(GroundLayerTest, IceHalvesTheMarkColour) {
  SetTerrain(5, 5, TERRAIN_ICE);
  Tile(5, 5).SetTileColor(GL_Color(200, 100, 50, 1));
  // Marked once, the tile still has white as its last colour, so the full square is drawn and not
  // the ring and centre.
  const auto squares = Only(DrawTile(5, 5, 0), "combat/square.png");
  ASSERT_EQ(squares.size(), 1u);
  EXPECT_NEAR(squares[0].r, 100 / 255.0f, 1e-5);
  EXPECT_NEAR(squares[0].g, 50 / 255.0f, 1e-5);
  EXPECT_NEAR(squares[0].b, 25 / 255.0f, 1e-5);
  EXPECT_FLOAT_EQ(squares[0].a, 0.75f);
  // The square's usual 2 plus the ice offset of 4 gives 6.
  EXPECT_FLOAT_EQ(squares[0].y, 6.0f);  // surface offset 4 on ice
}

TEST_F(GroundLayerTest, CoordinatesOnlyAlongTheLastRowAndColumnAndStill) {
  // The flag is static, so it holds for all tiles at once.
  BoardSpace::showGrid = true;
  struct Case {
    int x, y;
    std::vector<std::string> labels;
  };
  // The numbers fit 8 - x along the last row (x = 3 gives 5, x = 7 gives 1); the letters count
  // back from H down the last column (y = 2 gives F, y = 7 gives A).
  const Case cases[] = {{3, 7, {"ui/overlay/overlay_5.png"}},
                        {7, 2, {"ui/overlay/overlay_F.png"}},
                        {7, 7, {"ui/overlay/overlay_1.png"}},
                        {3, 3, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(Point(c.x, c.y).GetString());
    std::vector<std::string> labels;
    for (const Seen& s : DrawTile(c.x, c.y, 0))
      if (s.image.rfind("ui/overlay/", 0) == 0) labels.push_back(s.image);
    // The corner lies on both edges and carries two labels, so it is checked by count.
    if (c.x == 7 && c.y == 7) {
      EXPECT_EQ(labels.size(), 2u);  // the number and the letter
    } else {
      EXPECT_EQ(labels, c.labels);
    }
  }
  // Taken before the bounce, as the place to compare with; at(0) throws and fails the test if no
  // label was drawn.
  const Seen still = Only(DrawTile(3, 7, 0), "ui/overlay/overlay_5.png").at(0);
  Tile(3, 7).Bounce(10, 0, 1.0f, 0.0f);
  Tile(3, 7).bounceMotion.time = 0.5f;
  ASSERT_NE(Tile(3, 7).GetBounceOffset(), 0.0f);
  const Seen bounced = Only(DrawTile(3, 7, 0), "ui/overlay/overlay_5.png").at(0);
  // The tile has moved, as the assert above makes sure, but the label keeps its translation.
  EXPECT_FLOAT_EQ(bounced.ty, still.ty);
  EXPECT_FLOAT_EQ(bounced.tx, still.tx);
}

TEST_F(GroundLayerTest, PanelPictureHasNoMarks) {
  BoardSpace::showGrid = true;
  SetTerrain(7, 6, TERRAIN_ROAD);
  BoardSpace& t = Tile(7, 7);
  t.SetTileColor(GL_Color(255, 50, 50, 1));
  t.selected = true;
  t.previewDamage.iPush = DIR_UP;
  t.markImage = "combat/push_box.png";
  // Drawn normally first, to show that each mark really is set; only then does their absence from
  // the panel picture mean anything.
  const auto normal = DrawTile(7, 7, 0);
  EXPECT_FALSE(Only(normal, "combat/square.png").empty());
  EXPECT_FALSE(Only(normal, "combat/push_box.png").empty());
  EXPECT_FALSE(Only(normal, "combat/square_line.png").empty());
  EXPECT_FALSE(Only(normal, "ui/overlay/overlay_1.png").empty());
  for (const Seen& s : DrawTile(7, 7, 0, true))
    EXPECT_EQ(s.image, "combat/tiles_drawtest/ground_0.png");
}

TEST_F(GroundLayerTest, WholeBoardLeavesTheStacksBalanced) {
  SetTerrain(1, 1, TERRAIN_WATER);
  SetTerrain(2, 1, TERRAIN_HOLE);
  Tile(3, 3).Bounce(-35, 3, 1.0f, 0.0f);
  Tile(3, 3).bounceMotion.time = 0.9f;
  // A running transition and a bouncing tile are set up together, so the draws below go through
  // both.
  board_->PlayBoardTransition(true);
  PlacedRecorder rec;
  // Taken once, before the loop: each mode and the foreground must come back to the same depth, so
  // nothing can build up from one pass to the next.
  const int matrices = GL_GetMatrixStack().Count();
  const int tints = GL_GetTintDepth();
  for (int mode = 0; mode < 3; ++mode) {
    board_->Draw(mode);
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    EXPECT_EQ(GL_GetTintDepth(), tints);
  }
  board_->DrawForeground();
  EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
  EXPECT_EQ(GL_GetTintDepth(), tints);
}

}  // namespace

namespace {

// Works on bare tiles, without a board or a draw. The two values are separate: water lowers the
// surface by 7 but does not sink the walker, ice gives 4 and 5, and the flood.png picture gives 7
// and 8 even on road. A flyer never sinks in these cases.
TEST_F(GroundLayerTest, SurfaceOffsetAndUnitSink) {
  struct Case {
    int terrain;
    std::string custom;
    int rubble;
    int surface, sink;
  };
  const Case cases[] = {{TERRAIN_ROAD, "", 0, 0, 0},          {TERRAIN_WATER, "", 0, 7, 0},
                        {TERRAIN_HOLE, "", 0, 7, 0},          {TERRAIN_ICE, "", 0, 4, 5},
                        {TERRAIN_ROAD, "flood.png", 0, 7, 8}, {TERRAIN_BUILDING, "", 2, 7, 0}};
  Pawn* walker = Make("PunchMech", TEAM_ENEMY);
  Pawn* flyer = Make("PunchMech", TEAM_ENEMY);
  flyer->flying = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terrain);
    // A new tile for each case, so no custom picture or rubble carries over.
    BoardSpace t;
    t.state.terrain = c.terrain;
    t.custom = c.custom;
    t.rubble_type = c.rubble;
    EXPECT_EQ(t.GetSurfaceOffset(), Point(0, c.surface));
    EXPECT_EQ(t.GetUnitSink(walker), Point(0, c.sink));
    EXPECT_EQ(t.GetUnitSink(flyer), Point(0, 0));
  }
}

// Brightness rises and falls twice per pulse, with peaks at 0.25 and 0.75. Red is 156 + 99 *
// brightness: 205.5 at progress 0.125 and 255 at 0.25. Green and alpha stay fixed.
TEST_F(GroundLayerTest, FlashingDangerBrightensRedTwicePerPulse) {
  BoardSpace t;
  t.terrainPulseTimer.Start(0.0f);
  struct Case {
    float progress, t;
  };
  for (const Case& c : {Case{0.125f, 0.5f}, Case{0.25f, 1.0f}, Case{0.375f, 0.5f},
                        Case{0.625f, 0.5f}, Case{0.75f, 1.0f}}) {
    SCOPED_TRACE(c.progress);
    // Scaled by the timer's own duration, so the table holds for any pulse length.
    t.terrainPulseTimer.time = c.progress * t.terrainPulseTimer.duration;
    const GL_Color col = t.GetFlashingDangerColor();
    EXPECT_NEAR(col.r, 156 + 99 * c.t, 1e-3);
    EXPECT_FLOAT_EQ(col.g, 76.0f);
    EXPECT_FLOAT_EQ(col.a, 1.0f);
  }
  // In colourblind mode red and green are fixed and the pulse moves into alpha: progress 0.125
  // gives 0.5, the same brightness as in the table.
  SetSetting("colorblind", 1);
  ASSERT_TRUE(IsColorblind());
  t.terrainPulseTimer.time = 0.125f * t.terrainPulseTimer.duration;
  const GL_Color cb = t.GetFlashingDangerColor();
  SetSetting("colorblind", 0);
  EXPECT_FLOAT_EQ(cb.r, 242.0f);
  EXPECT_FLOAT_EQ(cb.g, 110.0f);
  EXPECT_NEAR(cb.a, 0.5f, 1e-5);
}

}  // namespace
