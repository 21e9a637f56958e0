// What stands on a tile (its objects layer) and the units themselves, seen through the draw
// recorder: every picture of the store has a texture id of its own (its outline another), so
// each recorded draw tells which picture was drawn, in which colour and where. Every draw
// checks that the matrix and tint stacks are left as they were found.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_fixture.h"
#include "board/placed_draws.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_lookups.h"
#include "units/pilot.h"

namespace {

// Pictures with an outline: units, buildings, mountains, the armor icon.
const char* const kOutlined[] = {
    "units/mech_punch.png", "units/scorpion.png", "combat/tiles_drawtest/building_sheet.png",
    "combat/tiles_drawtest/mountain_0.png", "combat/icons/icon_armor.png"};
// These get no outline texture, so a drawn outline can only come from the list above. SetUp
// numbers both lists in one run: the five outlined pictures take 9000 to 9004 and these 32 go on
// from 9005 to 9036. A path that a test looks for must be in one of the two lists, or its draw has
// no name to be found by.
const char* const kPlain[] = {"combat/tiles_drawtest/ice_1.png",
                              "combat/tiles_drawtest/water_0.png",
                              "effects/hold_0.png",
                              "effects/hold_1.png",
                              "effects/hold_2.png",
                              "effects/hold_3.png",
                              "effects/hold_back.png",
                              "effects/hold_front.png",
                              "effects/fire_tile.png",
                              "effects/smoke_tile.png",
                              "combat/shield_back.png",
                              "combat/shield_front.png",
                              "combat/shield2_back.png",
                              "combat/shield2_front.png",
                              "combat/shielddam_back.png",
                              "combat/shielddam_front.png",
                              "combat/shieldtrain_back.png",
                              "combat/shieldtrain_front.png",
                              "combat/joy_box.png",
                              "effects/fence_0.png",
                              "effects/fence_1.png",
                              "effects/laser1_pole.png",
                              "combat/iceblock.png",
                              "combat/icons/icon_acid.png",
                              "effects/poweron_back.png",
                              "effects/poweron_front.png",
                              "combat/status.png",
                              "combat/pod/secret_mountain.png",
                              "combat/pod/secret_water.png",
                              "combat/pod/secret_rubble.png",
                              "combat/tiles_drawtest/forest_0_front.png",
                              "combat/tiles_drawtest/forest_0.png"};

// Fixture with a fresh 8 by 8 board per test. SetUp ties texture ids to picture paths in names_,
// and the draw helpers use that map to turn recorded draws into a list in drawing order, so a test
// can ask for the place, colour or count of a picture by its path.
class ObjectsLayerTest : public GameBoardTest {
 protected:
  // The two script pilots are defined once for the suite, and tests refer to them by name. One
  // carries the skill Disable_Immunity, the other Freeze_Walk.
  static void SetUpTestSuite() {
    GameBoardTest::SetUpTestSuite();
    ASSERT_EQ(
        gActiveLua.RunString("Pilot_TestImmune = PilotBase:new({ Skill = 'Disable_Immunity' })\n"
                             "Pilot_TestWalker = PilotBase:new({ Skill = 'Freeze_Walk' })"),
        "");
  }

  void SetUp() override {
    BoardTest::SetUp();
    unsigned id = 9000;
    for (const char* name : kOutlined) {
      ImageData* image = gResourceControl.AddImage(std::string("img/") + name, id, 624, 48);
      // The outline's id lies 500 above the body's, for example 9000 and 9500. That keeps the two
      // draws of one unit apart, as long as the two lists together stay below 500 pictures.
      image->outlineTexture = new Texture{id + 500, 624, 48};
      names_[id] = name;
      names_[id + 500] = std::string(name) + "#outline";
      ++id;
    }
    for (const char* name : kPlain) {
      gResourceControl.AddImage(std::string("img/") + name, id, 56, 42);
      names_[id++] = name;
    }
    ClearAnimDefCache();
    BoardSpace::LoadTileset("tiles_drawtest");
    board_ = std::make_unique<Board>();
    board_->SetSize(Point(8, 8));
  }
  // The input mode and the colour-blind setting are global and some tests change them. Putting
  // them back here, not at the end of those tests, also covers a test that stops early at a failed
  // ASSERT. The board goes before the state under it is reset.
  void TearDown() override {
    SetMouseMode();
    SetSetting("colorblind", 0);
    board_.reset();
    ResetBattleModelState();
    BoardTest::TearDown();
  }

  BoardSpace& Tile(int x, int y) { return board_->GetSpace(x, y); }

  // One layer of a tile at its board pixel, as the board draws it.
  std::vector<Seen> DrawTile(Point p, int layer = 1, bool forPanel = false) {
    // The recorder has to exist before the draw and stays alive until its names are read. The
    // stack depths are taken before the push here, so the checks after the pop fail if the tile's
    // own drawing leaves a matrix or a tint behind.
    PlacedRecorder rec;
    const int matrices = GL_GetMatrixStack().Count();
    const int tints = GL_GetTintDepth();
    GL_PushMatrix();
    // Although the tile is moved to its board pixel, tests expect positions relative to the tile:
    // the fence test finds the same pole offsets on different tiles.
    GL_Translate(board_->TileToPixel(p));
    Tile(p.x, p.y).Draw(layer, forPanel);
    GL_PopMatrix();
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    EXPECT_EQ(GL_GetTintDepth(), tints);
    return rec.Named(names_);
  }

  // The unit alone at the origin.
  std::vector<Seen> DrawUnit(Pawn* unit, bool ghost = false, int waterMode = -1) {
    // No translation is pushed here, and the unit needs no tile. The depth checks run on each
    // call, so a test may call this just to prove that the unit's tints are balanced.
    PlacedRecorder rec;
    const int matrices = GL_GetMatrixStack().Count();
    const int tints = GL_GetTintDepth();
    unit->Draw(ghost, waterMode);
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    EXPECT_EQ(GL_GetTintDepth(), tints);
    return rec.Named(names_);
  }

  // Index of the first (or last) draw of the picture; -1 when it is not drawn.
  static int First(const std::vector<Seen>& all, const std::string& image) {
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i].image == image) return static_cast<int>(i);
    return -1;
  }
  static int Last(const std::vector<Seen>& all, const std::string& image) {
    // The index is unsigned, so the test comes before the decrement: with three draws the body
    // sees 2, 1, 0 and then the loop ends. An empty list gives -1 without touching an element.
    for (size_t i = all.size(); i-- > 0;)
      if (all[i].image == image) return static_cast<int>(i);
    return -1;
  }

  // Hands the unit back so that making it and placing it fit in one line.
  Pawn* Place(Pawn* unit, Point p) {
    board_->AddPawn(unit, p);
    return unit;
  }

  std::unique_ptr<Board> board_;
  // Texture id to picture path. An outline has the path of its body with "#outline" added.
  std::map<unsigned, std::string> names_;
};

// Paths here leave out the "img/" that SetUp puts in front when it adds the picture to the store.
const std::string kMech = "units/mech_punch.png";
const std::string kMechOutline = "units/mech_punch.png#outline";

// Puts everything that can surround a unit on one tile and checks the order from back to front:
// web, back of the hold, body, front of the hold, trees, front smoke. The shield encloses the body
// with a back and a front half.
TEST_F(ObjectsLayerTest, UnitStandsBetweenWebsUnderFrontsSmokeAndShield) {
  const Point at(3, 3);
  Tile(3, 3).state.terrain = TERRAIN_FOREST;
  Tile(3, 3).state.smoke = true;
  Tile(3, 3).grappled = 1;
  // One web towards DIR_RIGHT; its picture is the hold_1 looked for below.
  Tile(3, 3).grapple_targets = {DIR_RIGHT};
  Pawn* mech = Place(Mech(), at);
  mech->state.bForceField = true;
  const auto seen = DrawTile(at);
  const int web = First(seen, "effects/hold_1.png");
  const int back = First(seen, "effects/hold_back.png");
  const int body = First(seen, kMech);
  const int front = First(seen, "effects/hold_front.png");
  const int forest = First(seen, "combat/tiles_drawtest/forest_0_front.png");
  // Smoke is drawn both behind and in front of the unit under the same picture. Last finds the
  // front one, and First, further down, the one behind.
  const int smoke = Last(seen, "effects/smoke_tile.png");
  const int shield = First(seen, "combat/shield_front.png");
  // Without this, a missing body would have index -1, which is less than any real index and would
  // let the checks that the body comes before something pass.
  ASSERT_NE(body, -1);
  EXPECT_LT(web, back);
  EXPECT_LT(back, body);
  EXPECT_LT(body, front);
  EXPECT_LT(front, forest);
  EXPECT_LT(forest, smoke);
  EXPECT_LT(body, shield);
  EXPECT_LT(First(seen, "combat/shield_back.png"), body);
  EXPECT_LT(First(seen, "effects/smoke_tile.png"), body);  // the smoke behind

  // A burning tile shows the fire in front of the unit instead of the trees.
  Tile(3, 3).state.fire = FireState::kBurning;
  // The terrain is still forest here, so the missing trees are due to the fire alone.
  const auto burning = DrawTile(at);
  EXPECT_EQ(First(burning, "combat/tiles_drawtest/forest_0_front.png"), -1);
  EXPECT_GT(Last(burning, "effects/fire_tile.png"), First(burning, kMech));
}

// A unit in flight or on its way out must not appear in its tile's objects layer, where it would
// be drawn a second time or at the wrong depth. The leaving unit turns up in layer 0 of the same
// tile instead.
TEST_F(ObjectsLayerTest, ProjectileAndLeavingUnitsAreDrawnElsewhere) {
  Pawn* leaper = Place(Mech(), Point(2, 2));
  leaper->projectile.InitArtillery(board_.get(), Point(2, 2), Point(4, 2), "");
  EXPECT_EQ(First(DrawTile(Point(2, 2)), kMech), -1);

  Pawn* falling = Place(Mech(), Point(5, 5));
  falling->SetDeathState(2);
  // Confirms that death state 2 counts as leaving, which the two checks below depend on.
  ASSERT_TRUE(falling->IsLeaving());
  EXPECT_EQ(First(DrawTile(Point(5, 5)), kMech), -1);
  EXPECT_NE(First(DrawTile(Point(5, 5), 0), kMech), -1);
}

TEST_F(ObjectsLayerTest, SmokeIsHalfSeenAroundAnUnitIgnoringImmunity) {
  Tile(4, 4).state.smoke = true;
  Pawn* mech = Place(Mech(), Point(4, 4));
  for (const char* pilot : {"Pilot_Original", "Pilot_TestImmune"}) {
    SCOPED_TRACE(pilot);
    mech->SetPilot(std::make_shared<Pilot>(pilot));
    // The expected alpha follows the skill the unit really reports, so the same check serves both
    // pilots: 0.5 with Disable_Immunity, 1.0 without.
    const float expected = mech->IsAbility("Disable_Immunity") ? 0.5f : 1.0f;
    const auto smoke = Only(DrawTile(Point(4, 4)), "effects/smoke_tile.png");
    // Two draws, the smoke behind the unit and the smoke in front; both must have the same alpha.
    ASSERT_EQ(smoke.size(), 2u);
    for (const Seen& s : smoke) EXPECT_FLOAT_EQ(s.a, expected);
  }
}

// Drawing a tile with a preview sets highlightColor on the unit standing there, and the unit's
// outline then takes that colour. The table covers the choice for weak or simple marks; a full
// mark with damage is checked after the loop.
TEST_F(ObjectsLayerTest, PreviewColoursTheUnits) {
  struct Case {
    const char* name;
    int damage;
    int push;
    bool simple;
    bool guarding;
    GL_Color expected;
  };
  const GL_Color grey(190, 190, 190, 1);
  const Case cases[] = {
      {"effect, no damage, no push", 0, DIR_NONE, false, false, grey},
      {"push on a guard", 0, DIR_UP, false, true, grey},
      {"push on a pushable unit", 0, DIR_UP, false, false, COLOR_YELLOW},
      {"simple mark with damage", 2, DIR_NONE, true, false, COLOR_RED},
      {"simple mark without damage", 0, DIR_UP, true, false, COLOR_WHITE},
  };
  Pawn* unit = Place(Make("Scorpion1", TEAM_ENEMY), Point(2, 5));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One unit serves all the cases, so the colour left by the previous one is wiped before the
    // next draw.
    unit->highlightColor = COLOR_WHITE;
    unit->pushable = !c.guarding;
    BoardSpace& t = Tile(2, 5);
    t.previewDamage = SpaceDamage(Point(2, 5), c.damage);
    t.previewDamage.iPush = c.push;
    // With neither damage nor push the preview would hold no effect at all, so fire is added. This
    // happens in the first case alone, where damage is 0 and push is DIR_NONE.
    t.previewDamage.iFire = c.damage == 0 && c.push == DIR_NONE ? 1 : 0;
    t.previewDamage.bSimpleMark = c.simple;
    const auto seen = DrawTile(Point(2, 5));
    EXPECT_TRUE(IsSameColor(unit->highlightColor, c.expected));
    // The outline of the unit takes that colour.
    const auto outline = Only(seen, "units/scorpion.png#outline");
    // White stands for no highlight: the unit gets no outline draw instead of a white one.
    if (IsSameColor(c.expected, COLOR_WHITE)) {
      EXPECT_TRUE(outline.empty());
    } else {
      ASSERT_EQ(outline.size(), 1u);
      // GL_Color holds its channels as 0 to 255 while recorded draws use 0 to 1, hence the
      // division.
      EXPECT_NEAR(outline[0].r, c.expected.r / 255, 1e-5);
      EXPECT_NEAR(outline[0].g, c.expected.g / 255, 1e-5);
    }
  }
  // A full mark with damage flashes in the tile's danger colour.
  BoardSpace& t = Tile(2, 5);
  t.previewDamage = SpaceDamage(Point(2, 5), 1);
  DrawTile(Point(2, 5));
  // The colour changes with time, so it is compared with what the tile itself reports, not with a
  // constant.
  EXPECT_TRUE(IsSameColor(unit->highlightColor, t.GetFlashingDangerColor()));
}

// With damage shown, the outline switches between two colours as the pulse timer runs. The timer
// is set by hand to a point on each side: 0.25 gives the danger colour, 0.75 the pale one (217,
// 199, 136).
TEST_F(ObjectsLayerTest, FlashingBuildingAlternatesItsOutlineWhenHit) {
  BoardSpace& t = Tile(1, 1);
  t.state.terrain = TERRAIN_BUILDING;
  t.health = ValueBar(2);
  t.flashing = true;
  t.previewDamage = SpaceDamage(Point(1, 1), 1);
  const std::string sheetOutline = "combat/tiles_drawtest/building_sheet.png#outline";
  t.pulseTimers[0].time = 0.25f;
  auto early = Only(DrawTile(Point(1, 1)), sheetOutline);
  ASSERT_EQ(early.size(), 1u);
  // Normalize brings the channels into the 0 to 1 range of the recorded draws.
  const GL_Color danger = t.GetFlashingDangerColor().Normalize();
  EXPECT_NEAR(early[0].r, danger.r, 1e-5);
  EXPECT_NEAR(early[0].g, danger.g, 1e-5);
  t.pulseTimers[0].time = 0.75f;
  auto late = Only(DrawTile(Point(1, 1)), sheetOutline);
  ASSERT_EQ(late.size(), 1u);
  EXPECT_NEAR(late[0].r, 217 / 255.0f, 1e-5);
  EXPECT_NEAR(late[0].g, 199 / 255.0f, 1e-5);
  EXPECT_NEAR(late[0].b, 136 / 255.0f, 1e-5);
  EXPECT_FLOAT_EQ(late[0].a, 1.0f);
  // Without shown damage the outline pulses in that colour.
  t.previewDamage = SpaceDamage();
  // At this point of the timer the pulse is at full alpha.
  t.pulseTimers[0].time = 0.5f;
  auto pulse = Only(DrawTile(Point(1, 1)), sheetOutline);
  ASSERT_EQ(pulse.size(), 1u);
  EXPECT_NEAR(pulse[0].a, 1.0f, 1e-5);
  // One quad per building: two of them.
  EXPECT_EQ(Only(DrawTile(Point(1, 1)), "combat/tiles_drawtest/building_sheet.png").size(), 1u);
}

TEST_F(ObjectsLayerTest, BuildingBeingBuiltIsLeftToItsAnimation) {
  BoardSpace& t = Tile(6, 1);
  t.state.terrain = TERRAIN_BUILDING;
  t.health = ValueBar(1);
  // Shows that the sheet is drawn without the animation, so its absence below can be put down to
  // the animation.
  EXPECT_EQ(Only(DrawTile(Point(6, 1)), "combat/tiles_drawtest/building_sheet.png").size(), 1u);
  t.animations.emplace_back("Tower_AddBuilding");
  EXPECT_TRUE(Only(DrawTile(Point(6, 1)), "combat/tiles_drawtest/building_sheet.png").empty());
}

// A straight fence has one pole at each end and none in between. A run of down sides starts with
// the left pole on (2, 3) and ends with the down pole on (4, 3); a run of right sides starts with
// the right pole on (5, 1) and ends with the down pole on (5, 3).
TEST_F(ObjectsLayerTest, FencePolesStandAtTheEndsOfEachLine) {
  // A fence along the down sides of (2, 3) .. (4, 3) and along the right sides of (5, 1) ..
  // (5, 3); (7, 7) has both alone.
  for (int x = 2; x <= 4; ++x) Tile(x, 3).walls[DIR_DOWN] = true;
  for (int y = 1; y <= 3; ++y) Tile(5, y).walls[DIR_RIGHT] = true;
  // Two fences of length one on the same tile. Their four ends need three poles, because both end
  // at the down corner and share the pole there.
  Tile(7, 7).walls[DIR_DOWN] = true;
  Tile(7, 7).walls[DIR_RIGHT] = true;
  const Point left = GetImageLoc("fence_pole_left");
  const Point right = GetImageLoc("fence_pole_right");
  const Point down = GetImageLoc("fence_pole_down");
  // The poles are told apart by position alone since they share one picture, so equal offsets
  // would make the table below meaningless.
  ASSERT_NE(left, right);
  ASSERT_NE(left, down);
  struct Case {
    Point tile;
    std::vector<Point> poles;
    int fences;
  };
  const Case cases[] = {
      {Point(2, 3), {left}, 1},
      {Point(3, 3), {}, 1},
      {Point(4, 3), {down}, 1},
      {Point(5, 1), {right}, 1},
      {Point(5, 2), {}, 1},
      {Point(5, 3), {down}, 1},
      {Point(7, 7), {left, right, down}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile.GetString());
    const auto seen = DrawTile(c.tile);
    std::vector<Point> poles;
    for (const Seen& s : Only(seen, "effects/laser1_pole.png"))
      poles.emplace_back(static_cast<int>(s.x), static_cast<int>(s.y));
    // Vectors are compared in order, so the poles must also be drawn as left, right, down.
    EXPECT_EQ(poles, c.poles);
    // A fence may show either of its two pictures, so both are counted together.
    EXPECT_EQ(static_cast<int>(Only(seen, "effects/fence_0.png").size() +
                               Only(seen, "effects/fence_1.png").size()),
              c.fences);
  }
}

// In gamepad mode the selected tile shows its box twice: opaque as the very first draw and at half
// alpha as the very last, so it stays visible through whatever stands there. In mouse mode the
// same selected tile has no box.
TEST_F(ObjectsLayerTest, GamepadSelectionBoxUnderAndOver) {
  Tile(3, 6).selected = true;
  Place(Mech(), Point(3, 6));
  EXPECT_TRUE(Only(DrawTile(Point(3, 6)), "combat/joy_box.png").empty());
  SetGamepadMode();
  const auto seen = DrawTile(Point(3, 6));
  const auto boxes = Only(seen, "combat/joy_box.png");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FLOAT_EQ(boxes[0].a, 1.0f);
  EXPECT_FLOAT_EQ(boxes[1].a, 0.5f);
  EXPECT_EQ(First(seen, "combat/joy_box.png"), 0);
  // The last index of the list, meaning nothing is drawn over the second box.
  EXPECT_EQ(Last(seen, "combat/joy_box.png"), static_cast<int>(seen.size()) - 1);
  EXPECT_FLOAT_EQ(boxes[0].x, -28.0f);
  EXPECT_FLOAT_EQ(boxes[0].y, 1.0f);
}

TEST_F(ObjectsLayerTest, DeploymentModesDrawNoBody) {
  Pawn* mech = Mech();
  for (int mode : {1, 3, 4}) {
    SCOPED_TRACE(mode);
    mech->SetHighlightMode(mode);
    // The whole list must be empty, so outlines and other pictures known to names_ are ruled out
    // along with the body.
    EXPECT_TRUE(DrawUnit(mech).empty());
  }
  // Back in mode 0 the same unit shows its body again, which proves the modes above hid it.
  mech->SetHighlightMode(0);
  EXPECT_FALSE(Only(DrawUnit(mech), kMech).empty());
}

TEST_F(ObjectsLayerTest, DeadUnitLeavesWithoutFadeAndLivingOneFades) {
  Pawn* mech = Mech();
  mech->SetDeathState(2);
  mech->deathTracker.time = 0.5f * mech->deathTracker.duration;
  // Alive: the body fades with 2 (1 - p) = 1 and sinks 85 p.
  const auto alive = Only(DrawUnit(mech), kMech);
  ASSERT_FALSE(alive.empty());
  EXPECT_FLOAT_EQ(alive[0].a, 1.0f);
  // 85 times 0.5 is 42.5, cut to the whole pixel 42.
  EXPECT_EQ(mech->GetTransitionOffset(), 42);
  mech->deathTracker.time = 0.75f * mech->deathTracker.duration;
  // At three quarters of the way the alpha is 2 (1 - 0.75) = 0.5.
  EXPECT_NEAR(Only(DrawUnit(mech), kMech).at(0).a, 0.5f, 1e-5);
  // Dead: the same fall, no tint.
  mech->SetHealth(0);
  // The tracker still stands at 0.75, where the living unit was at half alpha, so full alpha here
  // can only come from its health being 0.
  const auto dead = DrawUnit(mech);
  ASSERT_FALSE(dead.empty());
  for (const Seen& s : dead) EXPECT_FLOAT_EQ(s.a, 1.0f);
  // Time travelled and alive: the tint of the transition is taken off again.
  mech->SetHealth(3);
  mech->timeTravelDone = true;
  // The result is not looked at: the check is the tint depth comparison inside DrawUnit.
  DrawUnit(mech);
}

// Samples the vertical offset and the fade for each death state at a set progress p. The rows of
// state 0 fit an offset of -85 (1 - p) with alpha 2p up to 1: at p = 0.25 that is -63.75, cut to
// -63, and 0.5. States 2 and 3 move by 85 p down and up, and fade by 2 (1 - p).
TEST_F(ObjectsLayerTest, ArrivalAndLeavingOffsets) {
  struct Case {
    int state;
    float progress;
    int dy;
    float alpha;
  };
  const Case cases[] = {{0, 0.5f, -42, 1.0f}, {0, 0.25f, -63, 0.5f}, {1, 0.5f, 27, 1.0f},
                        {2, 0.75f, 63, 0.5f}, {3, 0.75f, -63, 0.5f}, {4, 0.5f, 0, 1.0f},
                        {4, 0.85f, 42, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " at " << c.progress);
    // A new unit for each case, so no state or tracker time carries over from the one before.
    Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
    unit->SetDeathState(c.state);
    unit->deathTracker.time = c.progress * unit->deathTracker.duration;
    const auto body = Only(DrawUnit(unit), "units/scorpion.png");
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(unit->GetTransitionOffset(), c.dy);
    EXPECT_NEAR(body[0].a, c.alpha, 1e-5);
  }
}

// Update and Draw both run in a frame, but the buff's clock may advance just once. If both moved
// it, 24 frames would count as 1.5 seconds and the buff would be over before the check.
TEST_F(ObjectsLayerTest, ABuffRunsItsWholeSecondOnAUnitUpdatedAndDrawnEachFrame) {
  FrameTimer::Reset();
  // 1000 / 32 = 31.25 ms a frame, so 24 frames make 0.75 s. The frame length is global, hence the
  // Reset before this and at the end.
  FrameTimer::UpdateAt(1000.0 / 32.0, 1000.0 / 32.0);  // every frame lasts 1/32 s
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  unit->ShowBuff("acid", true, COLOR_NONE);
  for (int i = 0; i < 24; ++i) {  // three quarters of a second
    unit->Update();
    DrawUnit(unit);
  }
  EXPECT_TRUE(unit->buffTracker.active);
  // The tolerance of 0.05 s allows the clock to be one frame (0.03125 s) off, but not two.
  EXPECT_NEAR(unit->buffTracker.time, 0.75f, 0.05f);
  FrameTimer::Reset();
}

TEST_F(ObjectsLayerTest, UnitUnderWaterDrawsNoBodyNorBuff) {
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  unit->ShowBuff("acid", true, COLOR_NONE);
  // Without a running buff, the missing icon below would prove nothing.
  ASSERT_TRUE(unit->buffTracker.active);
  // The last argument is the water mode: with 1 the unit counts as under water.
  auto seen = DrawUnit(unit, false, 1);
  EXPECT_TRUE(Only(seen, "units/scorpion.png").empty());
  EXPECT_TRUE(Only(seen, "combat/icons/icon_acid.png").empty());
  // The index is set even though no body was drawn, yet DrawOutline must still stay silent.
  EXPECT_EQ(unit->drawnAnimIndex, 9);
  // DrawOutline right after draws nothing.
  {
    // The extra scope ends this recorder before DrawUnit creates its own.
    PlacedRecorder rec;
    unit->DrawOutline(COLOR_RED);
    EXPECT_TRUE(rec.draws.empty());
  }
  // A pilot that walks over water keeps the body.
  unit->SetPilot(std::make_shared<Pilot>("Pilot_TestWalker"));
  // Same unit, same water mode and the same buff, still running. With only the pilot changed, both
  // body and icon come back.
  seen = DrawUnit(unit, false, 1);
  EXPECT_FALSE(Only(seen, "units/scorpion.png").empty());
  EXPECT_FALSE(Only(seen, "combat/icons/icon_acid.png").empty());
}

// A unit previewed on water whose pilot freezes the water it walks on shows the water as ice.
TEST_F(ObjectsLayerTest, AFreezeWalkerPreviewedOnWaterShowsIce) {
  Tile(3, 3).state.terrain = TERRAIN_WATER;
  Pawn* unit = Mech();
  // The unit is previewed on the tile without being added to the board.
  Tile(3, 3).SetPreviewPawn(unit);
  // With its first pilot the unit leaves the water as it is, so the ice below is the new pilot's
  // doing.
  EXPECT_TRUE(Only(DrawTile(Point(3, 3), 0), "combat/tiles_drawtest/ice_1.png").empty());
  unit->SetPilot(std::make_shared<Pilot>("Pilot_TestWalker"));
  const std::vector<Seen> seen = DrawTile(Point(3, 3), 0);
  EXPECT_FALSE(Only(seen, "combat/tiles_drawtest/water_0.png").empty()) << "the water below";
  EXPECT_FALSE(Only(seen, "combat/tiles_drawtest/ice_1.png").empty());
}

TEST_F(ObjectsLayerTest, OutlineBeforeAnyDrawIsNothing) {
  Pawn* unit = Mech();
  // -1 marks a unit that has not been drawn yet. The outline repeats the last drawn picture, so
  // before the first draw there is nothing to trace.
  EXPECT_EQ(unit->drawnAnimIndex, -1);
  PlacedRecorder rec;
  unit->DrawOutline(COLOR_RED);
  EXPECT_TRUE(rec.draws.empty());
}

TEST_F(ObjectsLayerTest, FrozenAcidUnitShowsTheIceTwiceTheSecondGreen) {
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  unit->state.bFrozen = true;
  unit->state.bAcid = true;
  const auto ice = Only(DrawUnit(unit), "combat/iceblock.png");
  // The first block is drawn untinted and the second with red lowered to 50 of 255 while green
  // stays full, which gives the acid look on top of the ice.
  ASSERT_EQ(ice.size(), 2u);
  EXPECT_FLOAT_EQ(ice[0].g, 1.0f);
  EXPECT_FLOAT_EQ(ice[0].r, 1.0f);
  EXPECT_NEAR(ice[1].r, 50 / 255.0f, 1e-5);
  EXPECT_FLOAT_EQ(ice[1].g, 1.0f);
}

// The team colour of a selected enemy turns from red to a pink (242, 110, 225) with the setting
// on. The drawn outline must follow it, not just the getter.
TEST_F(ObjectsLayerTest, SelectedEnemyOutlineFollowsColourBlindSetting) {
  Pawn* unit = Make("Scorpion1", TEAM_ENEMY);
  unit->SetSelected(true);
  EXPECT_TRUE(IsSameColor(unit->GetTeamColor(), COLOR_RED));
  SetSetting("colorblind", 1);
  EXPECT_TRUE(IsSameColor(unit->GetTeamColor(), GL_Color(242, 110, 225, 1)));
  const auto outline = Only(DrawUnit(unit), "units/scorpion.png#outline");
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_NEAR(outline[0].r, 242 / 255.0f, 1e-5);
  EXPECT_NEAR(outline[0].b, 225 / 255.0f, 1e-5);
}

// Two colours depend on team, highlight mode and selection. In these rows an unselected unit has a
// white team colour. In mode 0 the box colour goes by team, in mode 1 it is green for a selected
// unit and yellow for an unselected one, and mode 3 gives the selected player unit one colour for
// both.
TEST_F(ObjectsLayerTest, TeamAndBoxColours) {
  struct Case {
    int team;
    int mode;
    bool selected;
    GL_Color team_colour;
    GL_Color box;
  };
  const GL_Color white = COLOR_WHITE;
  const Case cases[] = {
      {TEAM_PLAYER, 0, false, white, GL_Color(178, 186, 154, 1)},
      {TEAM_ENEMY, 0, false, white, GL_Color(144, 150, 179, 1)},
      {TEAM_PLAYER, 0, true, COLOR_GREEN, GL_Color(178, 186, 154, 1)},
      {TEAM_PLAYER, 3, true, GL_Color(255, 155, 141, 1), GL_Color(255, 155, 141, 1)},
      {TEAM_PLAYER, 1, true, COLOR_GREEN, COLOR_GREEN},
      {TEAM_NONE, 1, false, white, COLOR_YELLOW},
      {TEAM_NONE, 1, true, COLOR_YELLOW, COLOR_GREEN},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << " mode " << c.mode << " " << c.selected);
    // The same unit type in all rows, so differences come from the team and not from the type.
    Pawn* unit = Make("PunchMech", c.team);
    unit->SetHighlightMode(c.mode);
    unit->SetSelected(c.selected);
    EXPECT_TRUE(IsSameColor(unit->GetTeamColor(), c.team_colour));
    EXPECT_TRUE(IsSameColor(unit->GetHighlightBoxColor(), c.box));
  }
}

// The trail is kept by drawing: each draw during a straight charge may add to it, and the first
// draw after the stop empties it. Twenty draws are well beyond the limit of eight.
TEST_F(ObjectsLayerTest, ChargeTrailNeverHoldsMoreThanEight) {
  Pawn* mech = Place(Mech(), Point(1, 6));
  mech->projectile.InitStraight(board_.get(), Point(1, 6), Point(1, 2), "");
  for (int frame = 0; frame < 20; ++frame) {
    DrawUnit(mech);
    EXPECT_LE(mech->leapTrail.size(), 8u);
  }
  // Guards the limit check above, which an always empty trail would pass as well.
  EXPECT_FALSE(mech->leapTrail.empty());
  // A leap (an arc) leaves none; the trail goes once the projectile stops.
  mech->projectile.Stop();
  DrawUnit(mech);
  EXPECT_TRUE(mech->leapTrail.empty());
  mech->projectile.InitArtillery(board_.get(), Point(1, 6), Point(1, 2), "");
  DrawUnit(mech);
  EXPECT_TRUE(mech->leapTrail.empty());
}

TEST_F(ObjectsLayerTest, ArmoredHealthBarHasADarkBackAndAFrame) {
  struct Rect {
    float x, y, r, g, b;
  };
  // Lists the untextured coloured shapes of the bar in drawing order, each by the position and
  // colour of its first vertex.
  auto rects = [](Pawn* unit) {
    ScopedDrawRecorder rec;
    unit->DrawHealthBar(Point(100, 50), COLOR_GREEN, COLOR_BLUE_LIGHT);
    std::vector<Rect> out;
    for (const RecordedDraw& d : rec.draws)
      if (!d.colored.empty())
        out.push_back(
            {d.colored[0].x, d.colored[0].y, d.colored[0].r, d.colored[0].g, d.colored[0].b});
    return out;
  };
  Pawn* plain = Make("Scorpion1", TEAM_ENEMY, 3);
  const auto bar = rects(plain);
  // Frame, inner background, one pip per point of health.
  ASSERT_EQ(bar.size(), 5u);
  // Index 0 is the frame and 1 the background, so the pips of the three health points are 2 to 4,
  // green as asked for in the call.
  EXPECT_NEAR(bar[0].r, 73 / 255.0f, 1e-5);
  EXPECT_NEAR(bar[2].g, 1.0f, 1e-5);

  Pawn* armored = Make("Beetle1", TEAM_ENEMY, 3);
  // The rest of the test needs a unit type that really is armored.
  ASSERT_TRUE(armored->IsArmored());
  const auto framed = rects(armored);
  // Five shapes for the dark bar at the back (0 to 4), the black and light grey frames (5 and 6),
  // then the five of the bar once more (7 to 11).
  ASSERT_EQ(framed.size(), 12u);
  EXPECT_NEAR(framed[0].r, 75 / 255.0f, 1e-5);  // dark grey back
  EXPECT_FLOAT_EQ(framed[5].r, 0.0f);           // the black frame, 2 pixels out
  EXPECT_FLOAT_EQ(framed[5].x, framed[0].x - 2);
  EXPECT_FLOAT_EQ(framed[5].y, framed[0].y - 2);
  EXPECT_NEAR(framed[6].r, 190 / 255.0f, 1e-5);  // light grey inside it
  EXPECT_FLOAT_EQ(framed[6].x, framed[0].x - 1);
  EXPECT_NEAR(framed[7].r, 75 / 255.0f, 1e-5);  // and the bar again on top
}

TEST_F(ObjectsLayerTest, PingGlowsTwiceBehindAndInFront) {
  BoardSpace& t = Tile(4, 1);
  t.Ping(COLOR_RED);
  // Stops the ping halfway, where the expected alpha is 1 - 0.3 / 0.8 = 0.625.
  t.pingTimer.time = 0.5f * t.pingTimer.duration;
  const auto seen = DrawTile(Point(4, 1));
  for (const char* image : {"effects/poweron_back.png", "effects/poweron_front.png"}) {
    SCOPED_TRACE(image);
    const auto glow = Only(seen, image);
    ASSERT_EQ(glow.size(), 2u);
    for (const Seen& g : glow) {
      EXPECT_FLOAT_EQ(g.r, 1.0f);
      EXPECT_NEAR(g.g, 50 / 255.0f, 1e-5);
      EXPECT_NEAR(g.a, 1.0f - 0.3f / 0.8f, 1e-5);
    }
  }
  // The last back glow comes before the first front glow, so the two pairs do not mix.
  EXPECT_LT(Last(seen, "effects/poweron_back.png"), First(seen, "effects/poweron_front.png"));
  // The panel's picture of the tile leaves the glow out although the ping is still running.
  EXPECT_TRUE(Only(DrawTile(Point(4, 1), 1, true), "effects/poweron_back.png").empty());
}

// Which device shows depends on both terrain and secret state. A hidden one is seen on a mountain
// or on ice, a revealed one on water or rubble, while a hidden one on a road or a used one shows
// nothing. Ice and water share a picture and a position.
TEST_F(ObjectsLayerTest, SecretDevicesByTerrain) {
  struct Case {
    int terrain;
    SecretState secret;
    std::string image;
    Point at;
  };
  const Case cases[] = {
      {TERRAIN_MOUNTAIN, SecretState::kHidden, "combat/pod/secret_mountain.png", Point(-3, 16)},
      {TERRAIN_ICE, SecretState::kHidden, "combat/pod/secret_water.png", Point(-8, 24)},
      {TERRAIN_WATER, SecretState::kRevealed, "combat/pod/secret_water.png", Point(-8, 24)},
      {TERRAIN_RUBBLE, SecretState::kRevealed, "combat/pod/secret_rubble.png", Point(-6, 18)},
      {TERRAIN_ROAD, SecretState::kHidden, "", Point()},
      {TERRAIN_RUBBLE, SecretState::kUsed, "", Point()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.terrain << " " << SecretStateNumber(c.secret));
    // The same tile serves all rows, which works because each row sets both fields the choice
    // depends on.
    BoardSpace& t = Tile(2, 2);
    t.state.terrain = c.terrain;
    t.state.secret = c.secret;
    std::vector<Seen> secrets;
    // Searching backwards from position 0 can match only at the start, so this keeps the pictures
    // whose path begins with the prefix, whichever device it is. A wrong device therefore shows up
    // in the checks below and is not overlooked.
    for (const Seen& s : DrawTile(Point(2, 2)))
      if (s.image.rfind("combat/pod/secret_", 0) == 0) secrets.push_back(s);
    if (c.image.empty()) {
      EXPECT_TRUE(secrets.empty());
      continue;
    }
    ASSERT_EQ(secrets.size(), 1u);
    EXPECT_EQ(secrets[0].image, c.image);
    EXPECT_EQ(Point(static_cast<int>(secrets[0].x), static_cast<int>(secrets[0].y)), c.at);
    // Only a lower bound is checked for the alpha: the device must be at least half visible.
    EXPECT_GE(secrets[0].a, 0.5f);
  }
}

// The same unit type with the same shield gets the shield2 shape once it is frozen.
TEST_F(ObjectsLayerTest, ShieldShapes) {
  struct Case {
    const char* type;
    bool frozen;
    std::string back;
  };
  const Case cases[] = {{"PunchMech", false, "combat/shield_back.png"},
                        {"PunchMech", true, "combat/shield2_back.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Pawn* unit = Make(c.type, TEAM_PLAYER);
    unit->state.bForceField = true;
    unit->state.bFrozen = c.frozen;
    const auto seen = DrawUnit(unit);
    // Exactly one draw of the back half, so the shield is neither missing nor doubled.
    EXPECT_EQ(Only(seen, c.back).size(), 1u);
  }
}

}  // namespace
