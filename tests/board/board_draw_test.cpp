// The board's screen geometry and transitions: projection and its inverse, origin and scale,
// the transition alpha, the final bomb's beep; and the board drawn with its tileset pictures
// into a recorder, in each of its modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_draw_scene.h"
#include "board/board_fixture.h"
#include "board/board_rows.h"
#include "board/recorded_screen.h"
#include "skills/weapon_animation.h"

namespace {

// Checks the board's mapping from tiles to pixels to the screen and back, its origin and scale,
// its transitions and the bomb's beep, then draws a whole board in every mode. The geometry tests
// rest on a fixed 1280 by 720 window and a fixed frame step, so positions and times come out as
// plain numbers. Timers are run by hand, one update per frame, and read through the board's own
// fields. The drawing tests build a board from text rows, open a frame, draw, and then check the
// board's state instead of pixels.
class BoardGeometryTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    FrameTimer::Reset();
    // 1/32 s per frame.
    FrameTimer::UpdateAt(1000.0, 1000.0);
    board.SetSize(Point(8, 8));
  }
  // The frame clock and the screen sizes are global, so they are put back here; otherwise the next
  // test would start from this one's numbers.
  void TearDown() override {
    FrameTimer::Reset();
    ResetScreenMetrics();
    BoardTest::TearDown();
  }
  Board board;
};

TEST_F(BoardGeometryTest, TileToPixelCorners) {
  struct Case {
    Point tile, pixel;
  };
  // From (256, 22) a step along x goes 28 right and 21 down, a step along y 28 left and 21 down.
  // Tile (7, 0) is 256 + 7 * 28 = 452 across and 22 + 7 * 21 = 169 down.
  const Case cases[] = {{{0, 0}, {256, 22}},
                        {{7, 0}, {452, 169}},
                        {{0, 7}, {60, 169}},
                        {{7, 7}, {256, 316}},
                        {{1, 0}, {284, 43}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile.GetString());
    EXPECT_EQ(board.TileToPixel(c.tile), c.pixel);
    const PointF f = board.TileToPixelF(PointF(c.tile.x, c.tile.y));
    EXPECT_EQ(Point(static_cast<int>(f.x), static_cast<int>(f.y)), c.pixel);
  }
  EXPECT_EQ(board.TileDeltaToPixel(Point(3, 3), Point(0, -1)), Point(28, -21));
  EXPECT_EQ(Board::GetBoardPixelSize(), Point(512, 403));
}

TEST_F(BoardGeometryTest, ScreenToTileInvertsTileToScreenOnEveryPoint) {
  ASSERT_EQ(board.GetEffectiveScale(), 1.0f);
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y) {
      const Point s = board.TileToScreen(Point(x, y));
      EXPECT_EQ(board.ScreenToTile(Point(s.x, s.y + 10)), Point(x, y)) << x << "," << y;
    }
}

TEST_F(BoardGeometryTest, OriginIsCentredAndDroppedUnlessFixed) {
  EXPECT_EQ(board.GetOrigin(1.0f), Point((1280 - 512) / 2, (720 - 403) / 2 + 32));
  // At scale 2 the board is taller than the window, so its top lies above the screen: (720 - 806)
  // * 0.5 + 32 = -11. The drop of 32 does not grow with the scale.
  EXPECT_EQ(board.GetOrigin(2.0f),
            Point((1280 - 1024) / 2, static_cast<int>((720 - 806) * 0.5f + 32)));
  board.fixedOrigin = Point(100, 50);
  // Taken while the scale is still 1, as the reference for the doubled distance below.
  const Point before = board.TileToScreen(Point(0, 0));
  board.SetBoardScale(2);
  EXPECT_EQ(board.GetEffectiveScale(), 2.0f);
  EXPECT_EQ(board.GetOrigin(-1), Point(100, 50));
  // A fixed origin wins over the scale passed in as well as over the board's own.
  EXPECT_EQ(board.GetOrigin(1.0f), Point(100, 50));
  // The origin stays put; only the distances from it grow.
  const Point after = board.TileToScreen(Point(0, 0));
  EXPECT_EQ(after.x - 100, (before.x - 100) * 2);
}

TEST_F(BoardGeometryTest, PixelToTileTruncatesNegativesDownwards) {
  EXPECT_EQ(Board::PixelToTile(Point(0, 0)), Point(0, 0));
  EXPECT_EQ(Board::PixelToTile(Point(0, 10)), Point(0, 0));
  EXPECT_EQ(Board::PixelToTile(Point(-10, 10)), Point(0, 0));
  // Left of the board's top corner: x is negative, so it goes one further before truncation.
  EXPECT_EQ(Board::PixelToTile(Point(-40, 10)), Point(-1, 0));
  // With tile steps of 28 by 21 pixels this point works out at exactly -1 along x, and the extra
  // step down makes it -2, where a plain floor would stay at -1.
  EXPECT_EQ(Board::PixelToTile(Point(-56, 0)), Point(-2, 1));
  EXPECT_EQ(Board::PixelToTile(Point(0, -21)), Point(-1, -1));
}

TEST_F(BoardGeometryTest, ScaleTwoShiftsTheMouseFivePixels) {
  board.SetBoardScale(2);
  for (Point p : {Point(0, 0), Point(3, 5), Point(7, 7)}) {
    const Point s = board.TileToScreen(p);
    // Ten screen pixels are only five board pixels at this scale.
    EXPECT_EQ(board.ScreenToTile(Point(s.x, s.y + 10)), p) << p.GetString();
  }
}

void RunOut(AnimTracker& t) {
  // The cap of 1000 frames is about 31 s at 1/32 s each, far beyond the 2 s of the longest
  // transition here, so a timer that never stops fails the checks instead of hanging the test.
  for (int i = 0; i < 1000 && t.active; ++i) t.Update();
}

TEST_F(BoardGeometryTest, FloatOutEndsTransparentAndDropInOpaque) {
  board.PlayBoardTransition(false);
  EXPECT_TRUE(board.transitionTimer.reverse);
  EXPECT_FLOAT_EQ(board.transitionTimer.duration, 1.0f);
  EXPECT_EQ(board.GetSpace(0, 0).bounceMode, 3);
  EXPECT_EQ(board.GetSpace(0, 0).bounceAmount, -35);
  RunOut(board.transitionTimer);
  EXPECT_EQ(board.GetTransitionAlpha(), 0.0f);

  board.PlayBoardTransition(true);
  EXPECT_FLOAT_EQ(board.transitionTimer.duration, 2.0f);
  EXPECT_EQ(board.GetSpace(7, 7).bounceMode, 2);
  EXPECT_EQ(board.GetTransitionAlpha(), 0.0f);  // first half of a drop-in
  RunOut(board.transitionTimer);
  EXPECT_EQ(board.GetTransitionAlpha(), 1.0f);

  board.Slide(true);
  EXPECT_EQ(board.GetTransitionAlpha(), 1.0f);
}

TEST_F(BoardGeometryTest, TransitionDurationsShrinkEveryEighthTileAndDelaysGrow) {
  board.PlayBoardTransition(true);
  // Tiles count as x * 8 + y. The duration takes a factor of 0.95 at every eighth tile: numbers 0
  // to 6 keep 0.6 s, number 7 is the first to shrink, and number 63 has shrunk eight times, to
  // about 0.4 s.
  EXPECT_FLOAT_EQ(board.GetSpace(0, 0).bounceMotion.duration, 0.6f);
  EXPECT_FLOAT_EQ(board.GetSpace(0, 6).bounceMotion.duration, 0.6f);
  EXPECT_FLOAT_EQ(board.GetSpace(0, 7).bounceMotion.duration, 0.6f * 0.95f);
  EXPECT_FLOAT_EQ(board.GetSpace(7, 7).bounceMotion.duration, 0.6f * std::pow(0.95f, 8));
  EXPECT_FLOAT_EQ(board.GetSpace(0, 0).bounceDelay.duration, 0.0f);
  // The delay grows by 0.01 s per tile, so tile (1, 0), number 8, waits 0.08 s.
  EXPECT_NEAR(board.GetSpace(1, 0).bounceDelay.duration, 0.08f, 1e-5);
  EXPECT_NEAR(board.GetSpace(7, 7).bounceDelay.duration, 0.63f, 1e-4);
}

TEST_F(BoardGeometryTest, BombBeepShrinksToAFloor) {
  board.bombPoint = Point(3, 3);
  board.bombBeepTimer.SetDuration(1.0f);
  board.bombBeepTimer.Start(0.0f);
  float expected = 1.0f;
  // Sixty beeps go well past the floor: 0.945 to the power of 33 is still about 0.155, and the
  // 34th beep is the first one held at 0.15.
  for (int beep = 0; beep < 60; ++beep) {
    for (int i = 0; i < 1000; ++i) {
      const float before = board.bombBeepTimer.duration;
      board.UpdateBomb();
      if (board.bombBeepTimer.duration != before) break;
      // At the floor the duration no longer changes, so a beep is recognised by the timer standing
      // at 0 again.
      if (before == 0.15f && board.bombBeepTimer.time == 0.0f) break;
    }
    expected = std::max(expected * 0.945f, 0.15f);
    ASSERT_NEAR(board.bombBeepTimer.duration, expected, 1e-5) << "beep " << beep;
    EXPECT_TRUE(board.bombBeepTimer.active);
  }
  EXPECT_FLOAT_EQ(board.bombBeepTimer.duration, 0.15f);
}

// ---- The board drawn ---------------------------------------------------------------------------

class BoardScreenTest : public RecordedScreenBase {
 protected:
  void SetUp() override {
    Open(1280, 720, BoardDrawPictures());
    FrameTimer::UpdateAt(1000.0, 1000.0);
  }

  static void Build(Board& board) {
    BuildBoardFromRows(board, kBoardDrawMap);
    // A marked tile beside the pod, to show the mark square and its border lines.
    board.GetSpace(4, 3).SetTileColor(GL_Color(255, 50, 50, 1));
  }
};

// A weapon animation that only counts how often it is drawn.
class CountedAnimation : public WeaponAnimation {
 public:
  explicit CountedAnimation(int& draws) : draws_(draws) {}
  bool IsActive() const override { return true; }
  void Draw() override { ++draws_; }
  bool IsBusy() const override { return false; }
  void SetImpactSound(const SoundRequest&) override {}
  void Update() override {}

 private:
  // Refers to the test's own counter, because the board owns the animation once it is handed over.
  int& draws_;
};

TEST_F(BoardScreenTest, EveryModeDrawsTheWeaponAnimationsAndOnlyTheMinimapAdvancesTheTiles) {
  Board board;
  Build(board);
  int draws = 0;
  board.weaponAnimations.push_back(std::make_unique<CountedAnimation>(draws));
  BoardSpace& tile = board.GetSpace(2, 2);
  tile.Ping(GL_Color(255, 255, 255, 1));
  for (const int mode : {0, 1, 2, 3}) {
    SCOPED_TRACE(mode);
    // Read anew for each mode, so the advance made in mode 1 does not count for modes 2 and 3.
    const float before = tile.pingTimer.time;
    BeginFrame(1280, 720);
    board.Draw(mode);
    EXPECT_EQ(tile.pingTimer.time > before, mode == 1) << "the tile's ping advanced";
  }
  // One draw for each of the four modes.
  EXPECT_EQ(draws, 4);
}

// The region minimap shows the queued emerge marks at once and quietly: the marker's looping
// animation runs, its rising start does not.
TEST_F(BoardScreenTest, TheMinimapShowsItsEmergeMarksQuietlyWithTheirAnimation) {
  Board board;
  Build(board);
  board.emergeMarks.push_back(Point(3, 3));
  BeginFrame(1280, 720);
  board.Draw(1);
  const BoardSpace& tile = board.GetSpace(3, 3);
  EXPECT_TRUE(tile.emerging);
  EXPECT_TRUE(tile.emergeAnim.tracker.active);
  EXPECT_FALSE(tile.emergeStartAnim.tracker.active);
  // Drawing uses up the queue, so a mark is put on its tile once.
  EXPECT_TRUE(board.emergeMarks.empty());
}

// The final bomb's blast without its picture (a mod's archive) draws nothing instead of failing.
TEST_F(BoardScreenTest, TheBombsBlastWithoutItsPictureDrawsNothing) {
  Board board;
  Build(board);
  board.bombPoint = Point(3, 3);
  board.bombTimer.Start(0.0f);
  BeginFrame(1280, 720);
  board.Draw(0);
  // The blast was still running after the draw, so the draw did not pass simply because the bomb
  // had ended.
  EXPECT_TRUE(board.bombTimer.active);
}

}  // namespace
