// Layers 2 and 3 of a tile seen through the draw recorder: path pieces, projectile marks, grid
// power pips, the casualty popup and the damage preview (push arrow, status icon, number).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/board_constants.h"
#include "board/placed_draws.h"
#include "board/tile_fixture.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "script/lua_env.h"
#include "units/pilot.h"

namespace {

// Draws single board tiles into a recorder instead of onto a screen and checks which images came
// out, in which order and with which tint. SetUp registers each picture under a made-up texture id
// and keeps the id's name, so Record can turn recorded draws back into names. Tests put preview
// state on a tile, call one of its draw methods through Record, and compare the resulting list.
// The derived fixture adds helpers for damage previews. Tiles keep their state between cases of
// one test, so loops clear it before setting up the next case.
class TilePreviewDraw : public TileTestBase {
 protected:
  void SetUp() override {
    TileTestBase::SetUp();
    // Draws are recognised by texture id, so a picture a test expects has to be registered here
    // first. A new one needs an entry in these lists before it can be named in an expectation.
    std::vector<std::string> names = {"combat/artillery_dot.png",
                                      "combat/icons/icon_gridpower_glow.png",
                                      "combat/icons/icon_gridpower_glow_inner.png",
                                      "combat/icons/icon_gridpower_glow_ol.png",
                                      "combat/icons/damage_shield.png",
                                      "combat/icons/damage_ice.png",
                                      "combat/icons/damage_armor.png",
                                      "combat/icons/damage_acid.png",
                                      "advanced/combat/icons/damage_KO.png",
                                      "combat/mark_test.png"};
    for (const char* s : {"d", "l", "u", "r"}) {
      names.push_back(std::string("combat/icons/movearrow_") + s + ".png");
      names.push_back(std::string("combat/icons/movearrow_cap_") + s + ".png");
    }
    for (const char* s : {"lr", "du", "corner1", "corner2", "corner3", "corner4"})
      names.push_back(std::string("combat/icons/movearrow_") + s + ".png");
    for (int i = 0; i < 5; ++i)
      names.push_back("combat/projectile_arrow_" + std::to_string(i) + ".png");
    for (int i = 0; i < 6; ++i) names.push_back("combat/melee_" + std::to_string(i) + ".png");
    // Runs to 20 inclusive, giving 21 number images, damage_0 to damage_20.
    for (int i = 0; i <= 20; ++i)
      names.push_back("combat/icons/damage_" + std::to_string(i) + ".png");
    for (const char* k : {"kill", "swap", "swap_off", "injured", "fire", "frozen", "smoke",
                          "shield", "heal", "acid"})
      names.push_back(std::string("combat/icons/icon_") + k + "_glow.png");
    for (const char* k : {"fire", "frozen", "shield"})
      names.push_back(std::string("combat/icons/icon_") + k + "_miss.png");
    names.push_back("combat/icons/icon_crack_glow_off.png");
    // Four kinds times four directions make 16 arrows. The empty kind gives the plain push arrow,
    // such as combat/arrow_up.png.
    for (const char* kind : {"", "_guard", "_hit", "_off"})
      for (const char* dir : {"_up", "_right", "_down", "_left"})
        names.push_back(std::string("combat/arrow") + kind + dir + ".png");
    // The resource is added under "img/", but names_ keeps the path without it, which is why
    // expectations start at "combat/" or "advanced/". All pictures are 20 by 20, so position
    // differences between two images come from the drawing code and not from their sizes.
    for (const std::string& name : names) {
      const unsigned id = nextId_++;
      gResourceControl.AddImage("img/" + name, id, 20, 20);
      names_[id] = name;
    }
  }
  void TearDown() override {
    // A test may hand the board the address of a PowerBar in its own body. That bar is gone by the
    // time TearDown runs, so the board's pointer is dropped before the base class takes anything
    // down.
    board.SetGridBar(nullptr);
    TileTestBase::TearDown();
  }

  // Runs the draw between a matrix push and pop, so its translations can't reach the next
  // recording. The stack depth is compared before and after, which fails the test if the draw
  // leaves an extra push or pop behind. Results keep the order of drawing, and tests rely on that
  // through seen[0] and seen.back().
  template <typename F>
  std::vector<Seen> Record(F draw) {
    PlacedRecorder rec;
    const int matrices = GL_GetMatrixStack().Count();
    GL_PushMatrix();
    draw();
    GL_PopMatrix();
    EXPECT_EQ(GL_GetMatrixStack().Count(), matrices);
    return rec.Named(names_);
  }
  std::vector<Seen> Layer(BoardSpace& tile, int layer, bool forPanel = false) {
    return Record([&] { tile.Draw(layer, forPanel); });
  }
  static std::vector<std::string> Images(const std::vector<Seen>& seen) {
    std::vector<std::string> out;
    for (const Seen& s : seen) out.push_back(s.image);
    return out;
  }
  static bool Has(const std::vector<Seen>& seen, const std::string& image) {
    return !Only(seen, image).empty();
  }
  static bool HasPrefix(const std::vector<Seen>& seen, const std::string& prefix) {
    for (const Seen& s : seen)
      if (s.image.rfind(prefix, 0) == 0) return true;
    return false;
  }

  std::map<unsigned, std::string> names_;
  unsigned nextId_ = 9100;
};

// ---- Path pieces --------------------------------------------------------------------------------

TEST_F(TilePreviewDraw, PathPiecesPickTheirImages) {
  struct Case {
    int in, out;
    const char* image;  // "" for none
  };
  // With only one end set, the image letter is the opposite side: in from DIR_UP gives "d", out to
  // DIR_LEFT gives "cap_r". With both ends set, a straight or corner image is chosen. The same
  // direction twice, no direction at all, or an unknown value such as 7 draws nothing.
  const std::vector<Case> cases = {
      {DIR_UP, DIR_NONE, "movearrow_d.png"},
      {DIR_RIGHT, DIR_NONE, "movearrow_l.png"},
      {DIR_DOWN, DIR_NONE, "movearrow_u.png"},
      {DIR_LEFT, DIR_NONE, "movearrow_r.png"},
      {DIR_NONE, DIR_UP, "movearrow_cap_d.png"},
      {DIR_NONE, DIR_LEFT, "movearrow_cap_r.png"},
      {DIR_LEFT, DIR_RIGHT, "movearrow_lr.png"},
      {DIR_DOWN, DIR_UP, "movearrow_du.png"},
      {DIR_UP, DIR_LEFT, "movearrow_corner2.png"},
      {DIR_LEFT, DIR_DOWN, "movearrow_corner4.png"},
      {DIR_DOWN, DIR_RIGHT, "movearrow_corner1.png"},
      {DIR_RIGHT, DIR_UP, "movearrow_corner3.png"},
      {DIR_UP, DIR_UP, ""},
      {DIR_NONE, DIR_NONE, ""},
      {7, DIR_UP, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.in) + "->" + std::to_string(c.out));
    const auto seen = Record([&] { At(3, 3).DrawMoveArrowPiece(c.in, c.out, 0, 0, 1.0f); });
    if (*c.image == '\0') {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    // Stops the test here on a wrong count, since seen[0] on an empty list would be undefined
    // behaviour.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].image, std::string("combat/icons/") + c.image);
  }
}

TEST_F(TilePreviewDraw, PathPiecesShowThroughTallAndSunkenTerrainAndOverSmoke) {
  struct Case {
    int terrain;
    bool smoke;
    bool forPanel;
    size_t draws;  // movearrow draws in layer 2
  };
  // Road hides nothing, so layer 2 adds no piece there. Mountain, building, water and hole each
  // give two draws, but not in the panel. Smoke gives two draws even on road and in the panel.
  const std::vector<Case> cases = {
      {TERRAIN_ROAD, false, false, 0},     {TERRAIN_MOUNTAIN, false, false, 2},
      {TERRAIN_BUILDING, false, false, 2}, {TERRAIN_WATER, false, false, 2},
      {TERRAIN_HOLE, false, false, 2},     {TERRAIN_MOUNTAIN, false, true, 0},
      {TERRAIN_ROAD, true, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terrain);
    BoardSpace& tile = At(2, 2);
    // The same tile serves each case. Update drops the path pieces of the previous one; otherwise
    // the piece pushed below would add to them and the count of 2 would grow.
    tile.Update();
    tile.state.terrain = c.terrain;
    tile.state.smoke = c.smoke;
    tile.pathPieces.push_back(PathPiece{DIR_NONE, DIR_RIGHT, 0, 0});
    const auto seen = Layer(tile, 2, c.forPanel);
    // Layer 2 can hold other images too, so the movearrow draws are picked out by name. The two
    // draws of a piece needn't share an alpha, so the strongest one is compared: 1.0 over smoke,
    // 0.5 over terrain.
    size_t arrows = 0;
    float most = 0.0f;
    for (const Seen& s : seen) {
      if (s.image.find("movearrow") == std::string::npos) continue;
      ++arrows;
      most = std::max(most, s.a);
    }
    EXPECT_EQ(arrows, c.draws);
    if (arrows > 0) {
      EXPECT_FLOAT_EQ(most, c.smoke ? 1.0f : 0.5f);
    }
  }
}

TEST_F(TilePreviewDraw, TheLastPieceIsOpaqueUnlessTheTileIsQueuedOrTargeted) {
  struct Case {
    const char* name;
    bool queued;
    bool projectile;
    std::vector<float> alphas;
  };
  // Three alphas for two pieces: the first piece, the second piece, then the second again on top.
  // Being queued or holding projectile marks lowers the middle value from 1.0 to 0.75, while the
  // repeat stays at 1.0.
  const std::vector<Case> cases = {
      {"plain", false, false, {0.75f, 1.0f, 1.0f}},
      {"queued", true, false, {0.75f, 0.75f, 1.0f}},
      {"projectile marks", false, true, {0.75f, 0.75f, 1.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoardSpace& tile = At(4, 4);
    tile.Update();
    // The second piece is the first without danger: it is drawn again on top.
    tile.pathPieces = {PathPiece{DIR_NONE, DIR_RIGHT, 1, 1}, PathPiece{DIR_LEFT, DIR_DOWN, 0, 1}};
    tile.queued = c.queued;
    // One entry is enough to make the tile count as targeted; its list of highlights stays empty.
    if (c.projectile) tile.previewListA = {0};
    const auto seen = Record([&] { tile.DrawMoveArrows(1.0f); });
    std::vector<float> alphas;
    for (const Seen& s : seen)
      if (s.image.find("movearrow") != std::string::npos) alphas.push_back(s.a);
    // Green pieces: with danger alpha x 0.75.
    std::vector<float> expected = c.alphas;
    // The table holds the alpha before the danger factor, so the first draw is expected at 0.75 x
    // 0.75 = 0.5625.
    expected[0] *= 0.75f;
    ASSERT_EQ(alphas.size(), expected.size());
    for (size_t i = 0; i < alphas.size(); ++i) EXPECT_FLOAT_EQ(alphas[i], expected[i]) << i;
    // The corner from left to down is the second piece, which shows that the last draw is its
    // repeat and not the first piece.
    EXPECT_EQ(seen.back().image, "combat/icons/movearrow_corner4.png");
  }
}

// ---- Projectile marks ---------------------------------------------------------------------------

TEST_F(TilePreviewDraw, TheAimedProjectileMarkIsRedrawnInYellow) {
  BoardSpace& tile = At(3, 3);
  // The second value decides the repeat: arrow 1 with 1 is drawn once, arrow 3 with 0 is drawn
  // faintly and then again at full alpha. That makes three draws for two marks, with the repeat
  // after both.
  tile.AddSpaceIcon(1, 1);
  tile.AddSpaceIcon(3, 0);
  const auto seen = Record([&] { tile.DrawProjectileMarks(); });
  ASSERT_EQ(Images(seen), (std::vector<std::string>{"combat/projectile_arrow_1.png",
                                                    "combat/projectile_arrow_3.png",
                                                    "combat/projectile_arrow_3.png"}));
  EXPECT_FLOAT_EQ(seen[0].a, 0.25f);
  EXPECT_FLOAT_EQ(seen[1].a, 0.25f) << "the tile is queued";
  EXPECT_FLOAT_EQ(seen[2].g, 1.0f);
  EXPECT_FLOAT_EQ(seen[2].b, 50.0f / 255.0f);
  EXPECT_FLOAT_EQ(seen[2].a, 1.0f);

  // Every mark highlighted elsewhere: nothing is redrawn; a kind 4 arrow never is.
  tile.Update();
  tile.AddSpaceIcon(2, 1);
  tile.AddSpaceIcon(4, 0);
  EXPECT_EQ(Record([&] { tile.DrawProjectileMarks(); }).size(), 2u);
}

TEST_F(TilePreviewDraw, AShortHighlightListReadsAsHighlighted) {
  BoardSpace& tile = At(3, 3);
  // 105 comes out as melee image 5, and 7 as the two dots. The second list covers just the first
  // mark, whose value 2 turns it pink. The other two have no entry and read as highlighted, yet
  // only the melee mark is repeated; the dots are not.
  tile.previewListA = {2, 105, 7};
  tile.previewListB = {2};
  const auto seen = Record([&] { tile.DrawProjectileMarks(); });
  // arrow 2 pink, melee 5 yellow, two close-shot dots, then the melee mark again in yellow.
  ASSERT_EQ(Images(seen),
            (std::vector<std::string>{"combat/projectile_arrow_2.png", "combat/melee_5.png",
                                      "combat/artillery_dot.png", "combat/artillery_dot.png",
                                      "combat/melee_5.png"}));
  EXPECT_FLOAT_EQ(seen[0].g, 133.0f / 255.0f);
  EXPECT_FLOAT_EQ(seen[1].b, 50.0f / 255.0f);
}

// ---- Grid power and casualties ------------------------------------------------------------------

TEST_F(TilePreviewDraw, BuildingPipsAreYellowAndPreviewedLossesPulse) {
  BoardSpace& tile = At(5, 5);
  tile.SetTerrain(TERRAIN_BUILDING);
  // A health of 3 gives three pips, each with its outline. No loss is previewed yet, so the inner
  // image must be missing.
  tile.SetHealth(ValueBar(3));
  tile.SetSelected(true);
  auto seen = Record([&] { tile.DrawBuildingPower(); });
  const auto pips = Only(seen, "combat/icons/icon_gridpower_glow.png");
  ASSERT_EQ(pips.size(), 3u);
  for (const Seen& s : pips) EXPECT_FLOAT_EQ(s.b, 50.0f / 255.0f) << "yellow";
  EXPECT_FALSE(Has(seen, "combat/icons/icon_gridpower_glow_inner.png"));
  EXPECT_EQ(Only(seen, "combat/icons/icon_gridpower_glow_ol.png").size(), 3u);

  PowerBar bar(7, 7);
  board.SetGridBar(&bar);
  // Deselecting leaves the previewed loss as the only reason to draw pips. Losing 1 of 3 health
  // must give exactly one inner pip.
  tile.SetSelected(false);
  tile.PreviewBuildingDamage(1);
  seen = Record([&] { tile.DrawBuildingPower(); });
  const auto inner = Only(seen, "combat/icons/icon_gridpower_glow_inner.png");
  ASSERT_EQ(inner.size(), 1u);
  // The pip blinks with the grid bar's pulse, which stays within 0.2..0.8.
  EXPECT_FLOAT_EQ(inner[0].a, 1.0f - PowerBar::GetBlinkAlpha());
  // The small margin absorbs float rounding: 1.0f - 0.8f comes out slightly below 0.2f.
  EXPECT_GE(inner[0].a, 0.2f - 1e-6f);
  EXPECT_LE(inner[0].a, 0.8f + 1e-6f);

  tile.Update();  // neither selected nor previewed
  EXPECT_TRUE(Record([&] { tile.DrawBuildingPower(); }).empty());
}

// ---- Damage preview -----------------------------------------------------------------------------

class DamagePreviewDraw : public TilePreviewDraw {
 protected:
  std::vector<Seen> Preview(BoardSpace& tile) {
    return Record([&] { tile.DrawDamagePreview(); });
  }
  // Keeps the number images and leaves out icons with the same prefix, such as damage_shield.png.
  // The prefix is 20 characters long, so index 20 is the first character after it: a digit for
  // damage_4.png, a letter for an icon. The cast is needed because isdigit is undefined for
  // negative char values.
  static std::vector<Seen> Numbers(const std::vector<Seen>& seen) {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.image.rfind("combat/icons/damage_", 0) == 0 &&
          std::isdigit(static_cast<unsigned char>(s.image[20])))
        out.push_back(s);
    return out;
  }
};

TEST_F(DamagePreviewDraw, StatusIconsAndNumbers) {
  // Both types must exist in Lua before a case makes them. The blob is given armor on purpose, so
  // that its case can show the damage staying at 2 with no armor icon.
  gActiveLua.RunString(
      "BlobBoss_Test = PawnBase:new({ Health = 3, Armor = true }) "
      "Pilot_Test_Thick = PilotBase:new({ Skill = 'Thick' })");
  struct Case {
    const char* name;
    int damage;
    std::string unit;     // "", "plain", "armored", "acid", "shield", "frozen"
    std::string preview;  // previewPawn: "", "armored", "blob", "thick"
    bool acidTile;
    std::string number;  // "" for none
    GL_Color colour;
    std::vector<std::string> icons;  // further images expected
  };
  const GL_Color yellow = COLOR_YELLOW, green = COLOR_GREEN, white = COLOR_WHITE,
                 acid(0, 255, 0, 1);
  // Armor takes off one point, 3 to 2, and stops at 0. Acid doubles, 2 to 4, and wins over armor:
  // an armored unit on an acid tile shows 4 with the acid icon only in the table. The thick pilot
  // keeps 2 even on acid. Shield and ice show an icon in place of the number, a kill shows no
  // number, and a heal of -2 prints a green 2.
  const std::vector<Case> cases = {
      {"kill", DAMAGE_DEATH, "plain", "", false, "", yellow, {"combat/icons/icon_kill_glow.png"}},
      {"zero", DAMAGE_ZERO, "plain", "", false, "damage_0.png", yellow, {}},
      {"plain", 2, "plain", "", false, "damage_2.png", yellow, {}},
      {"heal", -2, "plain", "", false, "damage_2.png", green, {"combat/icons/icon_heal_glow.png"}},
      {"shielded", 2, "shield", "", false, "", yellow, {"combat/icons/damage_shield.png"}},
      {"frozen", 2, "frozen", "", false, "", yellow, {"combat/icons/damage_ice.png"}},
      {"armored",
       3,
       "armored",
       "",
       false,
       "damage_2.png",
       white,
       {"combat/icons/damage_armor.png"}},
      {"armored never below 0",
       DAMAGE_ZERO,
       "armored",
       "",
       false,
       "damage_0.png",
       white,
       {"combat/icons/damage_armor.png"}},
      {"acid unit", 2, "acid", "", false, "damage_4.png", acid, {"combat/icons/damage_acid.png"}},
      {"previewed armored unit on acid",
       2,
       "",
       "armored",
       true,
       "damage_4.png",
       acid,
       {"combat/icons/damage_acid.png"}},
      {"previewed armored unit",
       2,
       "",
       "armored",
       false,
       "damage_1.png",
       white,
       {"combat/icons/damage_armor.png"}},
      {"blob boss", 2, "", "blob", false, "damage_2.png", yellow, {}},
      {"thick on acid", 2, "", "thick", true, "damage_2.png", yellow, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses tile (3, 3), so acid, the preview pawn and the damage of the case before
    // have to go first.
    board.ResetSpaces();
    BoardSpace& tile = At(3, 3);
    tile.state.acid = c.acidTile;
    Pawn* unit = nullptr;
    if (!c.unit.empty()) {
      unit = Place(Make(c.unit == "armored" ? "Beetle1" : "Scorpion1", TEAM_ENEMY, 5), Point(3, 3));
      if (c.unit == "acid") unit->SetAcid(true);
      if (c.unit == "shield") unit->SetShield(true);
      if (c.unit == "frozen") unit->SetFrozen(true);
    }
    // The previewed unit is never placed on the board, only handed to the tile. These cases
    // therefore show that the number follows the previewed pawn when nobody stands there.
    if (!c.preview.empty()) {
      Pawn* ghost = Make(c.preview == "armored" ? "Beetle1"
                         : c.preview == "blob"  ? "BlobBoss_Test"
                                                : "Scorpion1",
                         TEAM_ENEMY, 5);
      if (c.preview == "thick") ghost->SetPilot(std::make_shared<Pilot>("Pilot_Test_Thick"));
      tile.SetPreviewPawn(ghost);
    }
    // Set straight on the tile, without going through the board, so that only the drawing is under
    // test.
    tile.previewDamage = SpaceDamage(Point(3, 3), c.damage);
    const auto seen = Preview(tile);
    const auto numbers = Numbers(seen);
    if (c.number.empty()) {
      EXPECT_TRUE(numbers.empty()) << (numbers.empty() ? "" : numbers[0].image);
    } else {
      ASSERT_EQ(numbers.size(), 1u);
      EXPECT_EQ(numbers[0].image, "combat/icons/" + c.number);
      // GL_Color holds channels from 0 to 255 while the recorder reports 0 to 1, hence the
      // division. Alpha is not compared.
      EXPECT_FLOAT_EQ(numbers[0].r, c.colour.r / 255.0f);
      EXPECT_FLOAT_EQ(numbers[0].g, c.colour.g / 255.0f);
      EXPECT_FLOAT_EQ(numbers[0].b, c.colour.b / 255.0f);
    }
    for (const std::string& icon : c.icons) EXPECT_TRUE(Has(seen, icon)) << icon;
    if (c.preview == "blob") {
      EXPECT_FALSE(Has(seen, "combat/icons/damage_armor.png"));
    }
    // Frees (3, 3) for the next case's unit. A previewed pawn was not added to the board and needs
    // no removal.
    if (unit) board.RemovePawn(unit);
  }
}

TEST_F(DamagePreviewDraw, TheHealIconSitsTenPixelsFurtherLeft) {
  BoardSpace& tile = At(3, 3);
  tile.previewDamage = SpaceDamage(Point(3, 3), -1);
  const auto heal = Only(Preview(tile), "combat/icons/icon_heal_glow.png");
  ASSERT_EQ(heal.size(), 1u);
  // Assigning a new SpaceDamage also discards the heal, so the second drawing has the smoke icon
  // without it.
  tile.previewDamage = SpaceDamage(Point(3, 3), 0);
  tile.previewDamage.iSmoke = 1;
  const auto smoke = Only(Preview(tile), "combat/icons/icon_smoke_glow.png");
  ASSERT_EQ(smoke.size(), 1u);
  // Comparing two icons on one tile cancels out the tile's own position, leaving only the extra
  // shift.
  EXPECT_FLOAT_EQ(heal[0].x - smoke[0].x, -10.0f);
}

TEST_F(DamagePreviewDraw, PushArrows) {
  struct Case {
    const char* name;
    Point unit;  // (-1, -1): none
    Point blocker;
    bool blockerPushedAway;
    int dir;
    const char* arrow;
  };
  const Point none(-1, -1);
  // The plain arrow needs a unit that can really move: the next tile is free, or its unit is being
  // pushed away too. A unit in the way gives the hit arrow. The board edge and a tile with no unit
  // both give the off arrow.
  const std::vector<Case> cases = {
      {"free push", Point(3, 3), none, false, DIR_RIGHT, "combat/arrow_right.png"},
      {"blocked", Point(3, 3), Point(4, 3), false, DIR_RIGHT, "combat/arrow_hit_right.png"},
      {"blocker pushed away", Point(3, 3), Point(4, 3), true, DIR_RIGHT, "combat/arrow_right.png"},
      {"off the board", Point(0, 3), none, false, DIR_LEFT, "combat/arrow_off_left.png"},
      {"no unit", none, none, false, DIR_UP, "combat/arrow_off_up.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The board is not reset between cases. Without this, the push set on the blocker's tile (4,
    // 3) would carry over into later cases.
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) At(x, y).previewDamage = SpaceDamage();
    std::vector<Pawn*> placed;
    if (c.unit.x >= 0) placed.push_back(Place(Make("Scorpion1", TEAM_ENEMY, 5), c.unit));
    if (c.blocker.x >= 0) placed.push_back(Place(Make("Scorpion1", TEAM_ENEMY, 5), c.blocker));
    // The blocker gets no damage, just a push in the same direction, which is enough to turn the
    // hit arrow back into the plain one.
    if (c.blockerPushedAway)
      board.GetSpace(c.blocker).previewDamage = SpaceDamage(c.blocker, 0, c.dir);
    // With no unit to aim at, the damage goes on the empty tile (3, 3).
    const Point at = c.unit.x >= 0 ? c.unit : Point(3, 3);
    BoardSpace& tile = board.GetSpace(at);
    tile.previewDamage = SpaceDamage(at, 1, c.dir);
    const auto seen = Preview(tile);
    ASSERT_FALSE(seen.empty());
    // The damage is 1, so more than the arrow may be drawn; the arrow comes first in the list.
    EXPECT_EQ(seen[0].image, c.arrow);
    for (Pawn* p : placed) board.RemovePawn(p);
  }
}

TEST_F(DamagePreviewDraw, ASimpleMarkShowsOnlyItsArrowAndImageMark) {
  BoardSpace& tile = At(3, 3);
  // The damage of 2 would normally print a number. The exact list below shows that a simple mark
  // leaves it out, and the arrow is the off kind because no unit stands here.
  tile.previewDamage = SpaceDamage(Point(3, 3), 2, DIR_UP);
  tile.previewDamage.bSimpleMark = true;
  tile.previewDamage.sImageMark = "combat/mark_test.png";
  const auto seen = Preview(tile);
  ASSERT_EQ(Images(seen),
            (std::vector<std::string>{"combat/arrow_off_up.png", "combat/mark_test.png"}));
  EXPECT_FLOAT_EQ(seen[0].a, 0.75f);
  EXPECT_FLOAT_EQ(seen[1].a, 0.75f);
}

}  // namespace
