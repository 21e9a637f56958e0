// The board view: its outline and the clamp to it, the gamepad cursor under the stick and the
// d-pad, snapping to highlighted tiles, the console's "joymode", and the hover tile in mouse
// and gamepad mode.
#include "mission/board_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_fixture.h"
#include "core/console_commands.h"
#include "render/draw_recorder.h"
#include "render/resource_control.h"
#include "support/script_error_log.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"

namespace {

// A BoardManager whose Start only counts its calls, so the view can be tested without a mission
// behind it.
class View : public BoardManager {
 public:
  void Start() override { ++starts; }
  int starts = 0;
};

// Fixture with an 8 x 8 board on a 1280 x 720 screen. Tests choose mouse or gamepad mode, place
// the cursor and then feed it input: StickFrame for the stick, StepCursor for the d-pad, the
// global mouse for pointing. The input mode, settings, clock, screen size, mouse and gamepad are
// shared by the whole process, so TearDown puts them back for the next test.
class BoardViewTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    // The screen and board sizes are set before the view receives the board, so nothing is placed
    // by a previous test's measures.
    StoreWindowSize(Point(1280, 720));
    StoreRenderSize(Point(1280, 720));
    FrameTimer::Reset();
    board.SetSize(Point(8, 8));
    view.SetBoardAndStart(&board);
    gGamepad = Gamepad();
  }
  void TearDown() override {
    gGamepad = Gamepad();
    gMouse.SetPosition(-1, -1);
    SetMouseMode();
    ResetSettings();
    FrameTimer::Reset();
    ResetScreenMetrics();
    BoardTest::TearDown();
  }

  // A 25 ms frame (0.4 ticks) with the stick at (x, y), then the cursor update.
  void StickFrame(int x, int y) {
    // The clock moves first, then the stick, then the cursor, so the cursor step uses this frame's
    // time and stick position. The clock counts milliseconds while the stick takes seconds, hence
    // 25.0 and 0.025.
    now_ += 25.0;
    FrameTimer::UpdateAt(now_, now_);
    gGamepad.UpdateStick(x, y, 0.025f);
    view.UpdateCursor(false);
  }
  // TileToScreen gives whole pixels; they are turned into floats to compare with the cursor's
  // position.
  PointF Centre(Point tile) const {
    const Point s = board.TileToScreen(tile);
    return PointF(static_cast<float>(s.x), static_cast<float>(s.y));
  }

  // Declared before the view that points to it, so it is destroyed after the view.
  Board board;
  View view;
  double now_ = 0.0;
};

TEST_F(BoardViewTest, SettingTheBoardStartsTheView) {
  EXPECT_EQ(view.GetBoard(), &board);
  EXPECT_EQ(view.starts, 1);
}

// The outline is empty until RebuildOutline is called, and with no outline there is nothing to
// clamp to. Tests that move the stick therefore build it first.
TEST_F(BoardViewTest, ClampBeforeTheOutlineExistsKeepsThePoint) {
  ASSERT_TRUE(view.GetBoardOutline().empty());
  const PointF far(-500.0f, 5000.0f);
  const PointF clamped = view.ClampToBoard(far);
  EXPECT_EQ(clamped.x, far.x);
  EXPECT_EQ(clamped.y, far.y);
}

// The corners run top, right, bottom, left. Each is the centre of a corner tile moved outward by
// 16 pixels vertically or 23 horizontally, times the scale: at scale 2 the top corner lies 32
// pixels above the centre of tile (0, 0).
TEST_F(BoardViewTest, TheOutlineRunsRoundTheCornerTiles) {
  for (int k : {1, 2}) {
    board.SetBoardScale(k);
    view.RebuildOutline();
    const Point a = board.TileToScreen(Point(0, 0));
    const Point b = board.TileToScreen(Point(7, 0));
    const Point c = board.TileToScreen(Point(7, 7));
    const Point d = board.TileToScreen(Point(0, 7));
    const std::vector<Point> expected = {Point(a.x, a.y - 16 * k), Point(b.x + 23 * k, b.y),
                                         Point(c.x, c.y + 16 * k), Point(d.x - 23 * k, d.y)};
    EXPECT_EQ(view.GetBoardOutline(), expected) << k;
  }
}

TEST_F(BoardViewTest, ClampTakesTheNearestEdgePoint) {
  view.RebuildOutline();
  const std::vector<Point>& o = view.GetBoardOutline();
  const PointF inside = Centre(Point(3, 4));
  const PointF kept = view.ClampToBoard(inside);
  EXPECT_EQ(kept.x, inside.x);
  EXPECT_EQ(kept.y, inside.y);
  // Far above the top corner: the corner itself.
  const PointF top = view.ClampToBoard(PointF(static_cast<float>(o[0].x), -300.0f));
  EXPECT_EQ(top.x, o[0].x);
  EXPECT_EQ(top.y, o[0].y);
  // Out beyond the middle of the first edge: a point of that edge, truncated to whole pixels.
  const PointF mid((o[0].x + o[1].x) / 2.0f + 40.0f, (o[0].y + o[1].y) / 2.0f - 50.0f);
  const PointF onEdge = view.ClampToBoard(mid);
  EXPECT_EQ(onEdge.x, std::trunc(onEdge.x));
  // The cross product divided by the edge's length is the distance from the edge. Truncating moves
  // each coordinate by less than one pixel, so the point can be off by at most about 1.42, which
  // is under the limit of 1.5.
  const float cross =
      (o[1].x - o[0].x) * (onEdge.y - o[0].y) - (o[1].y - o[0].y) * (onEdge.x - o[0].x);
  const float length =
      std::hypot(static_cast<float>(o[1].x - o[0].x), static_cast<float>(o[1].y - o[0].y));
  EXPECT_LT(std::fabs(cross / length), 1.5f) << "within a pixel of the edge";
}

TEST_F(BoardViewTest, TheFirstStickStepFromRestIsThreeTimesLonger) {
  struct Case {
    int snapNone;
    float firstStep;
  };
  // 0.4 ticks at a speed of 7 + 1.2, times 3 on the first step unless "snap_none" is 1.
  const Case cases[] = {{0, 0.4f * 8.2f * 3.0f}, {1, 0.4f * 8.2f}};
  for (const Case& c : cases) {
    SetSetting("snap_none", c.snapNone);
    SetGamepadMode();
    view.RebuildOutline();
    view.SetCursorTile(Point(3, 4));
    StickFrame(0, 0);  // at rest: speed 7
    ASSERT_EQ(view.GetStickSpeed(), 7.0f);
    const PointF start = view.GetCursorPosition();
    StickFrame(32767, 0);
    EXPECT_NEAR(view.GetCursorPosition().x - start.x, c.firstStep, 1e-3f) << c.snapNone;
    EXPECT_EQ(view.GetCursorPosition().y, start.y);
    const PointF second = view.GetCursorPosition();
    StickFrame(32767, 0);
    // The speed has grown by another 1.2 to 9.4, so this step is 3.76 pixels with either setting.
    EXPECT_NEAR(view.GetCursorPosition().x - second.x, 0.4f * 9.4f, 1e-3f)
        << "no boost once moving";
    // Back to rest, so that the next case starts at speed 7 and its first step counts as a first
    // one again.
    StickFrame(0, 0);
  }
}

TEST_F(BoardViewTest, AHeldStickAcceleratesToFifteen) {
  SetGamepadMode();
  view.RebuildOutline();
  view.SetCursorTile(Point(0, 7));  // the left corner: room to move right
  StickFrame(0, 0);
  // 3 per tick: 1.2 more each 0.4-tick frame, up to 15.
  for (int i = 1; i <= 10; ++i) {
    StickFrame(32767, 0);
    // The sixth frame reaches 14.2; the seventh would give 15.4 and is held at 15.
    EXPECT_NEAR(view.GetStickSpeed(), std::min(7.0f + 1.2f * i, 15.0f), 1e-4f) << i;
  }
  const PointF before = view.GetCursorPosition();
  StickFrame(32767, 0);
  EXPECT_NEAR(view.GetCursorPosition().x - before.x, 0.4f * 15.0f, 1e-3f);
  StickFrame(0, 0);
  // Letting go drops the speed to 7 at once instead of slowing down gradually.
  EXPECT_EQ(view.GetStickSpeed(), 7.0f);
  EXPECT_FALSE(view.IsStickMoving());
}

TEST_F(BoardViewTest, AStickAlmostAlongAnAxisMovesExactlyAlongIt) {
  struct Case {
    int x, y;
    bool locked;
  };
  // In the locked rows the smaller part is at most about 0.15 of the larger one; at 0.4 and above
  // the stick moves the cursor freely.
  const Case cases[] = {{32767, 3000, true},
                        {-32767, -5000, true},
                        {4000, 32767, true},
                        {30000, 12000, false},
                        {20000, -20000, false}};
  for (const Case& c : cases) {
    SetGamepadMode();
    view.RebuildOutline();
    view.SetCursorTile(Point(3, 4));
    StickFrame(0, 0);
    const PointF start = view.GetCursorPosition();
    StickFrame(c.x, c.y);
    const PointF moved = view.GetCursorPosition();
    // Locked means that exactly one coordinate changed. A diagonal move changes both and makes
    // both flags false.
    const bool alongX = moved.y == start.y && moved.x != start.x;
    const bool alongY = moved.x == start.x && moved.y != start.y;
    EXPECT_EQ(alongX || alongY, c.locked) << c.x << "," << c.y;
    StickFrame(0, 0);
  }
}

// While tiles are highlighted the cursor itself still moves freely, but the hovered tile must be
// the highlighted one nearest to it. It starts on (6, 1), which is not in the area.
TEST_F(BoardViewTest, AimingKeepsTheHoverTileOnAHighlightedTile) {
  SetGamepadMode();
  view.RebuildOutline();
  const std::vector<Point> area = {Point(2, 2), Point(2, 3), Point(5, 5)};
  view.SetHighlightedTiles(area);
  view.SetCursorTile(Point(6, 1));
  StickFrame(0, 0);
  const int sticks[][2] = {{32767, 0}, {0, 32767}, {-32767, 0}, {0, -32767}, {20000, 20000}};
  for (const auto& s : sticks) {
    for (int i = 0; i < 15; ++i) {
      StickFrame(s[0], s[1]);
      const Point hover = view.GetHoverTile();
      EXPECT_NE(std::find(area.begin(), area.end(), hover), area.end())
          << hover.x << "," << hover.y;
      // The one nearest the cursor.
      float best = 1e9f;
      // Finds the smallest distance by trying each tile, independently of the view's own search.
      // The allowance of 1 below lets near ties pass.
      for (Point t : area)
        best = std::min(best, Centre(t).DistanceSquared(view.GetCursorPosition()));
      EXPECT_LE(Centre(hover).DistanceSquared(view.GetCursorPosition()), best + 1.0f);
    }
  }
  EXPECT_EQ(view.NearestAreaTile(Centre(Point(5, 5))), Point(5, 5));
}

TEST_F(BoardViewTest, TheDpadStepsAlongTheBoardOrTheScreen) {
  struct Case {
    int dpadSelect, button;
    Point expected;
  };
  // With "dpad_select" 0, button 11 goes from (3, 3) to (2, 3); with 1 it goes to (3, 2). Buttons
  // 0 and 25 are no directions and leave the tile alone.
  const Case cases[] = {
      {0, 11, {2, 3}}, {0, 12, {4, 3}}, {0, 13, {3, 4}}, {0, 14, {3, 2}}, {1, 11, {3, 2}},
      {1, 12, {3, 4}}, {1, 13, {2, 3}}, {1, 14, {4, 3}}, {0, 0, {3, 3}},  {1, 25, {3, 3}},
  };
  SetGamepadMode();
  for (const Case& c : cases) {
    SetSetting("dpad_select", c.dpadSelect);
    view.SetCursorTile(Point(3, 3));
    view.StepCursor(c.button);
    EXPECT_EQ(view.GetHoverTile(), c.expected) << c.dpadSelect << " " << c.button;
    // A step moves the hovered tile, the remembered tile and the cursor's position together.
    EXPECT_EQ(view.GetRememberedTile(), c.expected);
    EXPECT_EQ(view.GetCursorPosition().x, Centre(c.expected).x);
  }
  // Off the board: no step.
  view.SetCursorTile(Point(0, 3));
  SetSetting("dpad_select", 0);
  view.StepCursor(11);
  EXPECT_EQ(view.GetHoverTile(), Point(0, 3));
}

TEST_F(BoardViewTest, JoymodeFreezesTheStickCursorAndHidesItsDot) {
  ConsoleCommands commands;
  RegisterBoardViewCommands(commands);
  ConsoleReplies replies;
  // Registered under a texture number of the test's choice, by which the dot is recognised among
  // the recorded draws.
  gResourceControl.AddImage("img/combat/artillery_dot.png", 4242, 14, 14);
  // Draws the board once and returns how many of its draws used the dot's texture.
  const auto dots = [this] {
    ScopedDrawRecorder rec;
    testing::internal::CaptureStdout();
    view.DrawBoard();
    DiscardCapturedStdout();
    int n = 0;
    for (const RecordedDraw& d : rec.draws) n += d.texture == 4242;
    return n;
  };
  SetGamepadMode();
  view.RebuildOutline();
  view.SetCursorTile(Point(3, 4));
  StickFrame(0, 0);
  EXPECT_EQ(dots(), 1);

  EXPECT_TRUE(commands.Answer("joymode 1", replies));
  EXPECT_EQ(view.GetJoyMode(), 1);
  const PointF start = view.GetCursorPosition();
  StickFrame(32767, 0);
  EXPECT_EQ(view.GetCursorPosition().x, start.x);
  // The target is checked as well as the position: a moved target would pull the cursor along
  // later.
  EXPECT_EQ(view.GetCursorTarget().x, start.x);
  EXPECT_EQ(dots(), 0);

  commands.Answer("joymode", replies);
  EXPECT_EQ(view.GetJoyMode(), 1) << "no number: unchanged";
  commands.Answer("joymode 0", replies);
  StickFrame(32767, 0);
  EXPECT_GT(view.GetCursorPosition().x, start.x);
  EXPECT_EQ(dots(), 1);
  gResourceControl.FreeImages();
}

TEST_F(BoardViewTest, InMouseModeOffTheBoardNothingIsHovered) {
  const Point on = board.TileToScreen(Point(3, 5));
  gMouse.SetPosition(on.x, on.y);
  view.UpdateCursor(false);
  EXPECT_EQ(view.GetHoverTile(), Point(3, 5));
  EXPECT_TRUE(board.IsHighlighted(Point(3, 5)));
  // With true the hover is cleared although the mouse still points at the tile, and the tile left
  // is kept as the previous one.
  view.UpdateCursor(true);
  EXPECT_EQ(view.GetHoverTile(), Point(-1, -1));
  EXPECT_EQ(view.GetPreviousHoverTile(), Point(3, 5));
  // Points near two opposite corners of the screen, and the negative position that TearDown leaves
  // the mouse at.
  for (Point off : {Point(5, 5), Point(1270, 700), Point(-1, -1)}) {
    gMouse.SetPosition(off.x, off.y);
    view.UpdateCursor(false);
    EXPECT_EQ(view.GetHoverTile(), Point(-1, -1)) << off.x << "," << off.y;
  }
}

TEST_F(BoardViewTest, InGamepadModeTheCursorComesBackToTheRememberedTileOrTheMiddle) {
  SetGamepadMode();
  // No tile has been remembered yet, so the cursor goes to the middle of the 8 x 8 board, (4, 4).
  view.UpdateCursor(false);
  EXPECT_EQ(view.GetHoverTile(), Point(4, 4));
  EXPECT_EQ(view.GetCursorPosition().x, Centre(Point(4, 4)).x);
  view.SetCursorTile(Point(2, 5));
  // This clears the hovered tile but not the remembered one, so the next normal update returns to
  // (2, 5).
  view.UpdateCursor(true);
  EXPECT_EQ(view.GetHoverTile(), Point(-1, -1));
  view.UpdateCursor(false);
  EXPECT_EQ(view.GetHoverTile(), Point(2, 5));
  EXPECT_TRUE(view.IsCursorUpdated());
}

TEST_F(BoardViewTest, AtRestTheDotGlidesOntoTheTileAndFades) {
  gResourceControl.AddImage("img/combat/artillery_dot.png", 4242, 14, 14);
  // Draws without looking at the result; here drawing serves to advance the dot's fade.
  const auto draw = [this] {
    ScopedDrawRecorder rec;
    testing::internal::CaptureStdout();
    view.DrawBoard();
    DiscardCapturedStdout();
  };
  SetGamepadMode();
  view.RebuildOutline();
  view.SetCursorTile(Point(3, 4));
  StickFrame(0, 0);
  for (int i = 0; i < 4; ++i) {
    StickFrame(32767, 0);
    draw();
  }
  const float shown = view.GetCursorAlpha();
  // The dot fades in at 10 per second: four drawn frames of 0.025 s just reach 1.
  EXPECT_NEAR(shown, std::min(4 * 0.025f * 10.0f, 1.0f), 1e-4f);
  StickFrame(0, 0);
  const PointF target = Centre(view.GetHoverTile());
  EXPECT_EQ(view.GetCursorTarget().x, target.x);
  float gap = std::fabs(view.GetCursorPosition().x - target.x);
  // Makes sure there is a distance left to close, or the glide below could not be measured.
  ASSERT_GT(gap, 1.0f);
  for (int i = 0; i < 5; ++i) {
    StickFrame(0, 0);
    draw();
    const float now = std::fabs(view.GetCursorPosition().x - target.x);
    // Each frame closes 0.025 x 7 = 0.175 of the remaining gap, so the dot slows down as it nears
    // the tile.
    EXPECT_NEAR(now, gap * (1.0f - 0.025f * 7.0f), 1e-3f);
    gap = now;
  }
  // Fading out goes at 3 per second, so five drawn frames take off 0.375. The stick frame at rest
  // before the loop was not drawn and does not count.
  EXPECT_NEAR(view.GetCursorAlpha(), shown - 5 * 0.025f * 3.0f, 1e-4f);
  gResourceControl.FreeImages();
}

// The calls build on each other: the first two placements are refused, one for mouse mode and one
// for a tile off the board, so the hover stays at (-1, -1) until (6, 6) is set.
TEST_F(BoardViewTest, SnappingAndPlacingTheCursor) {
  view.SetCursorTile(Point(2, 2));
  EXPECT_EQ(view.GetHoverTile(), Point(-1, -1)) << "only in gamepad mode";
  SetGamepadMode();
  view.SetCursorTile(Point(9, 2));
  EXPECT_EQ(view.GetHoverTile(), Point(-1, -1)) << "only on the board";
  view.SetCursorTile(Point(6, 6));
  view.SetHighlightedTiles({Point(1, 1), Point(5, 6)});
  // From (6, 6), tile (5, 6) is one step away and (1, 1) is far across the board, so the cursor
  // goes to (5, 6). With an empty area it stays put.
  view.SnapCursorToArea();
  EXPECT_EQ(view.GetHoverTile(), Point(5, 6));
  view.SetHighlightedTiles({});
  view.SnapCursorToArea();
  EXPECT_EQ(view.GetHoverTile(), Point(5, 6));
}

}  // namespace
