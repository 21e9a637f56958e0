// The pointer, tooltips, glyph hints and the board view with its gamepad cursor, drawn with the
// game's own pictures and fonts on a virtual display. Each picture is saved beside the test
// program for a person to look at: pointer_tooltips.png, glyph_hints.png, board_cursor.png.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_screen.h"
#include "mission/board_manager.h"
#include "render/gl_primitives.h"
#include "render/gl_stacks.h"
#include "render/resource_control.h"
#include "render/screen_shot.h"
#include "support/script_error_log.h"
#include "text/print.h"
#include "ui/gamepad.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "ui/tooltip_box.h"

namespace {

constexpr int kPointerScreensW = 1280;
constexpr int kPointerScreensH = 720;
const GL_Color kFrame(73, 92, 121, 1);

class PointerScreens : public BoardScreenBase {
 protected:
  void SetUp() override {
    OpenGameWithFontStyles(kPointerScreensW, kPointerScreensH);
    testing::internal::CaptureStdout();
    for (std::string name : {"mouse/pointer.png", "mouse/pointer_info.png"})
      gResourceControl.LoadSingleImage(name);
    DiscardCapturedStdout();
    FrameTimer::Reset();
  }
  void TearDown() override {
    gGamepad = Gamepad();
    gMouse = Mouse();
    SetMouseMode();
    ResetSettings();
    BoardScreenBase::TearDown();
  }
  void Background() {
    BeginFrame(kPointerScreensW, kPointerScreensH);
    DrawRect(0, 0, kPointerScreensW, kPointerScreensH, GL_Color(38, 48, 58, 1));
  }
  double now_ = 0.0;
  void Tick() {
    now_ += 25.0;
    FrameTimer::UpdateAt(now_, now_);
  }
};

TEST_F(PointerScreens, TooltipsBoxesAndTheDrawnPointer) {
  Background();
  // With and without a title.
  const Rect2D titled = DrawTooltip(Point(40, 40), "Deals 2 damage and pushes the target one tile.",
                                    "Titan Fist", 0, COLOR_WHITE);
  const Rect2D plain = DrawTooltip(
      Point(40, 240), "A plain tooltip, no title: its outline is thinner.", "", 0, COLOR_WHITE);
  // Beside a rectangle near the right edge: it goes to the left of it.
  const Rect2D rect(1150, 90, 90, 60);
  DrawRectOutline(rect, 2, kFrame, GL_Color(13, 15, 23, 1));
  const Rect2D beside = DrawTooltipBeside(
      rect, "Too close to the right edge, so the box sits on the left.", "Beside", false);
  // A two-text box with its label tab.
  const Rect2D box =
      DrawTooltipBox(Point(560, 420), "Commander", "Hold the line, the grid is failing!", 12, 300,
                     2, kFrame, 0, 0, Point(0, 0), Point(0, 24), false, "Deployment_Title");
  // The drawn pointer, rested over a control that asks for a tooltip.
  gMouse.SetSoftwareCursor(true);
  for (int i = 0; i < 10; ++i) {
    Tick();
    gMouse.BeginFrame();
    if (i == 0) gMouse.SetPosition(300, 520);
    gMouse.SetPointerMode(Mouse::kInfo);
    gMouse.SetTooltipText("The drawn pointer shows its tooltip after a short rest.");
    gMouse.UpdateHoverTime();
  }
  gMouse.Draw();
  EXPECT_FALSE(gMouse.GetLastShownText().empty());
  const auto image = Save("pointer_tooltips.png");

  EXPECT_EQ(beside.x + beside.w + 10, rect.x);
  EXPECT_GT(titled.h, plain.h);
  EXPECT_GT(box.w, 300);
  // The boxes' dark fill, inside each.
  const auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * kPointerScreensW + x) * 3;
    return std::array<int, 3>{image[i], image[i + 1], image[i + 2]};
  };
  EXPECT_LT(at(plain.x + 4, plain.y + plain.h - 4)[0], 30);
  EXPECT_LT(at(beside.x + 4, beside.y + beside.h - 4)[0], 30);
  // The label tab above the two-text box and its slanted end, in the frame colour.
  EXPECT_EQ(at(box.x + 3, box.y - 3)[2], 121);
  int slant = box.x + 4;
  while (slant < box.x + box.w && at(slant, box.y - 3)[2] == 121) ++slant;
  while (slant < box.x + box.w && at(slant, box.y - 3)[2] != 121) ++slant;
  EXPECT_EQ(at(slant, box.y - 3)[2], 121) << "the slanted end, beyond the label";
}

TEST_F(PointerScreens, HintLinesWithTwoGlyphsInEachFamily) {
  Background();
  const char* families[] = {"Xbox", "PlayStation", "Nintendo", "Xbox 360"};
  const int allGlyphs[] = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 22, 23, 24};
  for (int family = 0; family < 4; ++family) {
    SetSetting("gamepad_image", family);
    const int y = 40 + family * 170;
    PrintString(12, families[family], 40, y, COLOR_WHITE);
    int x = 40;
    for (int glyph : allGlyphs) {
      ImageData* image = GetGamepadButtonImage(glyph);
      ASSERT_NE(image, nullptr);
      EXPECT_FALSE(image->missing) << GetGamepadButtonImageName(glyph);
      image->Render(x, y + 30, false, COLOR_WHITE);
      x += image->texture->width + 12;
    }
    const std::vector<GlyphTextLine> lines = {
        GlyphTextLine(0, "Move", 1),
        GlyphTextLine(22, "End Turn"),
        GlyphTextLine(9, GetGamepadButtonName(9), -1, false),
    };
    DrawTextLines(Point(kPointerScreensW / 2, y + 90), lines, true, -1);
  }
  Save("glyph_hints.png");
}

class CursorView : public BoardManager {};

TEST_F(PointerScreens, TheBoardWithTheGamepadCursorDot) {
  Board board;
  ASSERT_TRUE(board.LoadMap("grass_city"));
  BoardSpace::LoadTileset("tiles_grass");
  CursorView view;
  view.SetBoardAndStart(&board);
  SetGamepadMode();
  gGamepad.SetControllerPresent(true);
  // An open tile near the middle, where the dot is easy to see.
  Point open(-1, -1);
  for (Point p : {Point(4, 4), Point(3, 4), Point(4, 3), Point(5, 4), Point(4, 5), Point(5, 5)})
    if (open.x < 0 && board.GetSpace(p).GetTerrain() == TERRAIN_ROAD) open = p;
  ASSERT_GE(open.x, 0);
  view.SetCursorTile(open);
  // A light push on the stick: the cursor creeps across the tile and its dot fades in.
  for (int i = 0; i < 12; ++i) {
    Tick();
    gGamepad.UpdateStick(11000, 0, 0.025f);
    view.UpdateCursor(false);
    BeginFrame(kPointerScreensW, kPointerScreensH);
    view.DrawBoard();
  }
  const auto image = Save("board_cursor.png");
  EXPECT_EQ(view.GetCursorAlpha(), 1.0f);
  EXPECT_EQ(view.GetHoverTile(), open);
  // The yellow dot at the cursor.
  const PointF c = view.GetCursorPosition();
  const size_t i = (static_cast<size_t>(c.y + 5) * kPointerScreensW + static_cast<size_t>(c.x)) * 3;
  EXPECT_GT(image[i], 200);
  EXPECT_GT(image[i + 1], 200);
  EXPECT_LT(image[i + 2], 120);
  BoardSpace::ResetTileset();
}

}  // namespace
