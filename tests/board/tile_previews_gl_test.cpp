// The marks of an aimed turn on one of our maps, with the game's own pictures: a mech's move path,
// a straight shot crossing three tiles, an artillery arc (drawn by the board) with its side arrows,
// damage previews on units (a push into another unit, an armored beetle, a kill, a heal), on a
// building (its grid pips) and on terrain (forest, cracked ground), and the tooltip of a burning
// tile drawn from its entries. The picture is saved beside the test program (tile_previews.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "board/placed_draws.h"
#include "core/constants.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/screen_shot.h"
#include "skills/weapon_animation.h"
#include "text/print.h"
#include "units/pawn.h"

namespace {

constexpr int kTilePreviewsW = 1280;
constexpr int kTilePreviewsH = 720;

class TilePreviewsScreen : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGame(kTilePreviewsW, kTilePreviewsH);
    GameEventLog::Reset();
    FrameTimer::UpdateAt(1000.0, 1000.0);
    BoardSpace::LoadTileset("tiles_grass");
  }
  void TearDown() override {
    board_.reset();
    units_.clear();
    BoardScreenBase::TearDown();
  }

  Pawn* Put(const std::string& type, int team, Point at) {
    units_.push_back(std::make_unique<Pawn>(type, team));
    Pawn* p = units_.back().get();
    if (type.find("Mech") != std::string::npos) p->SetMech();
    board_->AddPawn(p, at);
    return p;
  }

  Point FindTerrain(int terrain) const {
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y)
        if (board_->GetSpace(x, y).GetTerrain() == terrain && !board_->IsPawnSpace(Point(x, y)))
          return Point(x, y);
    return Point(-1, -1);
  }

  void Build() {
    board_ = std::make_unique<Board>();
    ASSERT_TRUE(board_->LoadMap("grass_city"));
    BoardSpace::LoadTileset("tiles_grass");
    Board& b = *board_;
    for (int x = 0; x < 8; ++x)
      for (int y = 0; y < 8; ++y) {
        BoardSpace& t = b.GetSpace(x, y);
        for (int d = 0; d < 4; ++d)
          if (t.neighbors[d]) t.neighbors[d]->neighborTerrain[(d + 2) % 4] = t.GetTerrain();
      }
    // A mech's move path along the open row, then down between two buildings.
    Put("PunchMech", TEAM_PLAYER, Point(0, 3));
    b.MarkPath({Point(0, 3), Point(1, 3), Point(2, 3), Point(2, 4)}, false, 0);

    // A straight shot from the mech at (5, 7) up to the scorpion at (5, 3), which it pushes into
    // the hornet at (5, 2).
    Put("BulwarkMech", TEAM_PLAYER, Point(5, 7));
    for (int y = 6; y >= 3; --y) b.AddSpaceIcon(Point(5, y), DIR_UP, y == 3 ? 0 : 1);
    Put("Scorpion1", TEAM_ENEMY, Point(5, 3));
    Put("Hornet1", TEAM_ENEMY, Point(5, 2));
    b.MarkSpaceDamage(SpaceDamage(Point(5, 3), 2, DIR_UP));

    // An artillery shell from (0, 1) to the armored beetle at (3, 1).
    Put("LobberMech", TEAM_PLAYER, Point(0, 1));
    Put("Beetle1", TEAM_ENEMY, Point(3, 1));
    b.AddArtilleryPreview(Point(0, 1), Point(3, 1), 0, COLOR_YELLOW);
    b.AddArtilleryPreview(Point(0, 1), Point(3, 1), 1, COLOR_YELLOW);
    b.MarkSpaceDamage(SpaceDamage(Point(3, 1), 3));

    // A kill and a heal.
    Put("Scorpion1", TEAM_ENEMY, Point(6, 6));
    b.MarkSpaceDamage(SpaceDamage(Point(6, 6), DAMAGE_DEATH));
    Pawn* hurt = Put("PunchMech", TEAM_PLAYER, Point(4, 6));
    hurt->state.health.SetValue(1);
    b.MarkSpaceDamage(SpaceDamage(Point(4, 6), -2));

    // A building hit, and the terrain: a forest that would burn and cracked ground that breaks.
    const Point building = FindTerrain(TERRAIN_BUILDING);
    ASSERT_NE(building, Point(-1, -1));
    b.GetSpace(building).SetSelected(true);
    b.MarkSpaceDamage(SpaceDamage(building, 1));
    const Point forest = FindTerrain(TERRAIN_FOREST);
    if (forest.x >= 0) b.MarkSpaceDamage(SpaceDamage(forest, 1));
    b.GetSpace(7, 5).state.cracked = true;
    b.MarkSpaceDamage(SpaceDamage(Point(7, 5), 1));

    // The hovered tile burns: its tooltip is drawn.
    hovered_ = Point(6, 7);
    b.GetSpace(hovered_).state.fire = FireState::kBurning;
  }

  // The tooltip of the hovered tile, its entries one under another.
  void DrawTooltip() {
    const auto entries = board_->GetSpace(hovered_).GetTooltip();
    int y = 40;
    for (const auto& [title, text] : entries) {
      DrawRect(40, static_cast<float>(y), 380, 58, GL_Color(13, 15, 23, 0.9f));
      PrintString(12, title, 50, y + 6, COLOR_YELLOW);
      PrintStringWrapped(9, 360, text, 50, y + 26, COLOR_WHITE);
      y += 64;
    }
    tooltipEntries_ = entries.size();
  }

  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(kTilePreviewsW, kTilePreviewsH);
    GL_PushMatrix();
    GL_Translate(board_->GetOrigin(-1));
    board_->Draw(0);
    board_->DrawForeground();
    GL_PopMatrix();
    DrawTooltip();
    return SaveScreen(kTilePreviewsW, kTilePreviewsH, file);
  }

  std::unique_ptr<Board> board_;
  std::vector<std::unique_ptr<Pawn>> units_;
  Point hovered_{-1, -1};
  size_t tooltipEntries_ = 0;
};

TEST_F(TilePreviewsScreen, AnAimedTurnOnTheCity) {
  Build();
  const auto image = Shoot("tile_previews.png");
  EXPECT_EQ(tooltipEntries_, 1u);
  // The shot's tiles and the path's tiles hold their marks.
  EXPECT_TRUE(board_->GetSpace(5, 5).IsTargeted());
  EXPECT_TRUE(board_->GetSpace(2, 3).IsTargeted());
  EXPECT_EQ(board_->GetSpace(0, 1).artilleryMarks[DIR_RIGHT], 1);
  EXPECT_EQ(board_->GetSpace(3, 1).artilleryMarks[DIR_RIGHT], 2);
  // The push bumps the hornet behind the scorpion.
  EXPECT_EQ(board_->GetPawn(Point(5, 2))->previewDamage, 1);
  // The yellow path crosses (1, 3); the aimed shot's arrow and the push mark are yellow too.
  const Point s = board_->TileToScreen(Point(1, 3));
  int yellow = 0;
  for (int dy = -15; dy <= 15; ++dy)
    for (int dx = -20; dx <= 20; ++dx) {
      const unsigned char* px = &image[((s.y + dy) * kTilePreviewsW + s.x + dx) * 3];
      if (px[0] > 200 && px[1] > 200 && px[2] < 120) ++yellow;
    }
  EXPECT_GT(yellow, 20);

  // The board draws the artillery arc: the same picture without the preview lacks a trail of
  // yellow dots between the lobber and the beetle, lifted over the ground in the middle.
  board_->projectileAnimations.clear();
  const auto without = Shoot("tile_previews_without_arc.png");
  const Point from = board_->TileToScreen(Point(0, 1));
  const Point to = board_->TileToScreen(Point(3, 1));
  auto isDot = [](const unsigned char* px) { return px[0] > 230 && px[1] > 230 && px[2] < 60; };
  int dots = 0;
  int lifted = 0;
  bool outside = false;
  for (int y = 0; y < kTilePreviewsH; ++y)
    for (int x = 0; x < kTilePreviewsW; ++x) {
      const std::size_t at = (static_cast<std::size_t>(y) * kTilePreviewsW + x) * 3;
      if (!isDot(&image[at]) || isDot(&without[at])) continue;
      ++dots;
      outside = outside || x < from.x - 10 || x > to.x + 10;
      // The straight line between the two tiles at this x; the arc runs above it.
      const float t = static_cast<float>(x - from.x) / static_cast<float>(to.x - from.x);
      if (y < from.y + t * static_cast<float>(to.y - from.y) - 10.0f) ++lifted;
    }
  EXPECT_GT(dots, 60);
  EXPECT_FALSE(outside);
  EXPECT_GT(lifted, dots / 2);
}

TEST_F(TilePreviewsScreen, TheCasualtyNumberMovesLeftFromOneHundred) {
  ASSERT_TRUE(g_FontControl.IsLoaded(9));
  board_ = std::make_unique<Board>();
  board_->SetSize(Point(8, 8));
  BoardSpace& tile = board_->GetSpace(5, 5);
  std::vector<float> firstX;
  for (int lost : {99, 100}) {
    tile.peopleLost = lost;
    tile.populationLossTimer.Start(0.5f);
    PlacedRecorder rec;
    tile.DrawIcons();
    ASSERT_FALSE(rec.translations.empty()) << "the number is printed";
    firstX.push_back(rec.translations.front().first);
  }
  EXPECT_FLOAT_EQ(firstX[1] - firstX[0], -5.0f);
}

// A simple mark's arrow on an empty tile is moved half a tile back along its push.
TEST_F(TilePreviewsScreen, ASimpleMarksArrowOnAnEmptyTileIsShifted) {
  board_ = std::make_unique<Board>();
  board_->SetSize(Point(8, 8));
  BoardSpace& tile = board_->GetSpace(3, 3);
  auto arrowAt = [&](bool simple) {
    tile.previewDamage = SpaceDamage(Point(3, 3), 2, DIR_UP);
    tile.previewDamage.bSimpleMark = simple;
    PlacedRecorder rec;
    tile.DrawPushArrow(DIR_UP, 1.0f);
    EXPECT_EQ(rec.translations.size(), 1u);
    return rec.translations.empty() ? std::make_pair(0.0f, 0.0f) : rec.translations[0];
  };
  const auto full = arrowAt(false);
  const auto simple = arrowAt(true);
  EXPECT_FLOAT_EQ(simple.first - full.first, -20.0f);
  EXPECT_FLOAT_EQ(simple.second - full.second, 15.0f);
}

}  // namespace
