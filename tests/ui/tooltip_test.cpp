// Tooltip boxes: their metrics at two text sizes, where they land near the screen's edges,
// beside a rectangle, the colour they leave pushed, the shadow's pieces, and the two-text box
// with its label tab.
#include "ui/tooltip.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "render/gl_stacks.h"
#include "text/print.h"
#include "tooltip_fixture.h"
#include "ui/tooltip_box.h"
#include "ui/tooltip_shadow.h"

namespace {

// Forty four-letter words: one line is far wider than any wrap width.
std::string LongText() {
  // The space goes before each word but the first, so the text has 40 * 4 + 39 = 199 characters
  // and no trailing space.
  std::string text;
  for (int i = 0; i < 40; ++i) text += i ? " word" : "word";
  return text;
}

class TooltipTest : public TooltipFixture {};

TEST_F(TooltipTest, MetricsFollowTheTextSizeStep) {
  struct Case {
    int step, wrap, padding, extraW, extraH;
  };
  // The extra size is twice the padding plus 7 across and 3 down: 2 * 12 + 7 = 31 and 2 * 12 + 3 =
  // 27 at step 0, 2 * 16 + 7 = 39 and 2 * 16 + 3 = 35 at step 2.
  const Case cases[] = {{0, 280, 12, 31, 27}, {2, 340, 16, 39, 35}};
  for (const Case& c : cases) {
    SetStep(c.step);
    const int font = 12 + c.step;
    EXPECT_EQ(GetTooltipWrapWidth(), c.wrap);
    EXPECT_EQ(GetTooltipPadding(), Point(c.padding, c.padding));
    const PointF text = GetTextSize(font, c.wrap, LongText());
    // Makes sure the text really wrapped, since the box is expected to follow the wrapped width
    // and not the wrap limit itself.
    ASSERT_LT(text.x, static_cast<float>(c.wrap) + 1.0f);
    const Rect2D box = MeasureTooltip(LongText(), "", 0, 0);
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.w, static_cast<int>(text.x) + c.extraW) << c.step;
    EXPECT_EQ(box.h, static_cast<int>(text.y) + c.extraH) << c.step;
  }
  // The two wrap widths give different boxes for the same text.
  SetStep(0);
  // Taking off each step's own extra width, 31 here and 39 below, leaves the text widths alone, so
  // the comparison cannot pass merely because the padding grew.
  const int narrow = MeasureTooltip(LongText(), "", 0, 0).w - 31;
  SetStep(2);
  EXPECT_GT(MeasureTooltip(LongText(), "", 0, 0).w - 39, narrow);
}

TEST_F(TooltipTest, ATitleAddsItsHeightAndTenAndCanWidenTheBox) {
  const PointF title = GetTextSize(kFont, 280, "A much longer title line");
  const PointF text = GetTextSize(kFont, 280, "Short");
  const Rect2D box = MeasureTooltip("Short", "A much longer title line", 0, 0);
  // The wider of the two texts sets the width, here the title. The heights are added as floats
  // with the gap of 10 and cut to an integer once, so rounding each part by itself could come out
  // a pixel short.
  EXPECT_EQ(box.w, static_cast<int>(title.x) + 31);
  EXPECT_EQ(box.h, static_cast<int>(title.y + 10 + text.y) + 27);
}

TEST_F(TooltipTest, AlignmentOffsetsTheBox) {
  const PointF text = GetTextSize(kFont, 280, "Centred text");
  const Rect2D across = MeasureTooltip("Centred text", "", 1, 0);
  // Alignment 1 moves the box left by half the text's width and alignment 2 moves it up by half of
  // the last argument plus the text's height; a text 20 high gives -(40 + 20) / 2 = -30. The
  // padding takes no part, and the cast cuts towards zero.
  EXPECT_EQ(across.x, static_cast<int>(-text.x / 2));
  EXPECT_EQ(across.y, 0);
  const Rect2D down = MeasureTooltip("Centred text", "", 2, 40);
  EXPECT_EQ(down.x, 0);
  EXPECT_EQ(down.y, static_cast<int>(-(40 + text.y) / 2));
}

TEST_F(TooltipTest, TheBoxStaysTenPixelsInsideTheScreensSides) {
  const int w = MeasureTooltip("Hi", "", 0, 0).w;
  struct Case {
    int x, expected;
  };
  // The right side is limited to 1280 - 10 = 1270: a box 51 wide asked for at 1220 would end at
  // 1271 and moves to 1219. The left side differs, as only a negative x is moved to 10, while 0
  // stays although it is closer to the edge than 10.
  const Case cases[] = {
      {1270 - w + 1, 1270 - w},  // one pixel over: ends 10 from the edge
      {1270 - w, 1270 - w},      // exactly at the limit: kept
      {1275, 1270 - w},          //
      {-1, 10},                  // starting left of 0: starts at 10
      {-300, 10},                //
      {0, 0},                    //
      {100, 100},
  };
  for (const Case& c : cases) {
    const Rect2D box = DrawTooltip(Point(c.x, 650), "Hi", "", 0, COLOR_WHITE);
    EXPECT_EQ(box.x, c.expected) << c.x;
    EXPECT_EQ(box.y, 650) << "the vertical position is not changed";
    EXPECT_EQ(box.w, w);
  }
}

TEST_F(TooltipTest, BesideARectangleNearTheRightEdgeGoesLeftAndKeepsItsTopInside) {
  const Rect2D size = MeasureTooltip("Hi", "Title", 0, 0);
  struct Case {
    Rect2D rect;
    bool forceLeft;
    Point expected;
  };
  // The box starts 10 right of the rectangle and must end before 1280 - 20 = 1260. With a box 81
  // wide this gives 1168: the box runs from 1178 to 1259. A rectangle ending at 1169 would make it
  // end at 1260, so it goes left.
  const int right = 1280 - 20 - 10 - size.w - 1;  // the last rectangle end that keeps it right
  // The first two rows straddle that limit and the third forces the left side with room to spare
  // on the right. The others keep x at 200 + 100 + 10 = 310 and test the height: the top is held
  // at 20 or lower, and the bottom at 720 - 20 = 700 or higher.
  const Case cases[] = {
      {{right - 100, 300, 100, 40}, false, {right + 10, 300}},
      {{right - 99, 300, 100, 40}, false, {right - 99 - size.w - 10, 300}},
      {{200, 300, 100, 40}, true, {200 - size.w - 10, 300}},
      {{200, 19, 100, 40}, false, {310, 20}},
      {{200, -50, 100, 40}, false, {310, 20}},
      {{200, 20, 100, 40}, false, {310, 20}},
      {{200, 700 - size.h - 1, 100, 40}, false, {310, 700 - size.h - 1}},
      {{200, 700 - size.h, 100, 40}, false, {310, 700 - size.h}},
      {{200, 710, 100, 40}, false, {310, 700 - size.h}},
  };
  for (const Case& c : cases) {
    const Rect2D box = DrawTooltipBeside(c.rect, "Hi", "Title", c.forceLeft);
    EXPECT_EQ(Point(box.x, box.y), c.expected) << c.rect.x << "," << c.rect.y;
  }
}

TEST_F(TooltipTest, LeftOfAPointEndsAtIt) {
  const Rect2D box = DrawTooltipLeftOf(Point(600, 200), "Hi", "");
  EXPECT_EQ(box.x + box.w, 600);
  EXPECT_EQ(box.y, 200);
}

TEST_F(TooltipTest, KeyFormsLookUpTheTipTexts) {
  const Rect2D box = DrawTooltipForKeyAt(Point(100, 100), "Grid");
  // One look-up for the text and one for the title. The fixture's GetText answers with the key
  // itself, so the prefixed keys can be measured below as if they were the printed texts.
  EXPECT_EQ(Lookups(), 2);
  EXPECT_EQ(box.w, MeasureTooltip("TipText_Grid", "TipTitle_Grid", 0, 0).w);
}

TEST_F(TooltipTest, DrawingLeavesWhitePushedForTheCaller) {
  // Red lies under the tooltip's colour, so a green of 0 after a single pop shows that the
  // caller's own colour is back on top. Callers have to pop once for each tooltip drawn.
  GL_PushColor(GL_Color(1.0f, 0.0f, 0.0f, 1.0f));
  DrawTooltip(Point(100, 100), "Hi", "Title", 0, COLOR_WHITE);
  const GL_Color now = GL_GetColor();
  EXPECT_EQ(now.g, 1.0f);
  EXPECT_EQ(now.b, 1.0f);
  GL_PopColor();
  EXPECT_EQ(GL_GetColor().g, 0.0f) << "exactly one colour pushed";
}

TEST_F(TooltipTest, TheShadowRunsAlongTheBottomAndTheRightSide) {
  const int sizes[5][2] = {{23, 24}, {4, 24}, {18, 24}, {18, 4}, {18, 19}};
  for (int i = 0; i < 5; ++i)
    AddPicture("ui/tooltipshadow_" + std::to_string(i) + ".png", sizes[i][0], sizes[i][1]);
  DrawTooltipShadow(Rect2D(50, 40, 200, 100));
  struct Expected {
    float left, top, right, bottom;
  };
  // The box covers x 50 to 250 and y 40 to 140. Corner pieces keep their picture size (50 + 23 =
  // 73, 250 + 18 = 268, 140 + 24 = 164), and the top-right piece starts 4 below the box's top, 44
  // + 19 = 63. The two pieces that are 4 pixels long are stretched over what remains.
  const Expected expected[5] = {
      {50, 140, 73, 164},    // bottom-left corner
      {73, 140, 250, 164},   // bottom edge, to x 250
      {250, 140, 268, 164},  // bottom-right corner
      {250, 63, 268, 140},   // right side, y 63 to 140
      {250, 44, 268, 63},    // top-right piece
  };
  for (int i = 0; i < 5; ++i) {
    const std::vector<Extent> draws = DrawsOf("ui/tooltipshadow_" + std::to_string(i) + ".png");
    // Exactly one draw each: the edges are stretched, not tiled.
    ASSERT_EQ(draws.size(), 1u) << i;
    EXPECT_EQ(draws[0].left, expected[i].left) << i;
    EXPECT_EQ(draws[0].top, expected[i].top) << i;
    EXPECT_EQ(draws[0].right, expected[i].right) << i;
    EXPECT_EQ(draws[0].bottom, expected[i].bottom) << i;
  }
}

TEST_F(TooltipTest, TwoTextBoxTakesTheLargerTextWithItsOffset) {
  const PointF first = GetTextSize(kFont, 300, "Name");
  const PointF second = GetTextSize(kFont, 300, "A much wider spoken line");
  ASSERT_GT(second.x, first.x);
  const Rect2D box = DrawTooltipBox(Point(100, 200), "Name", "A much wider spoken line", kFont, 300,
                                    2, COLOR_WHITE, 0, 0, Point(0, 0), Point(4, 26), false, "");
  EXPECT_EQ(box.x, 100);
  EXPECT_EQ(box.y, 200);
  // The offset (4, 26) of the second text counts towards the size along with the fixed 37 and 35.
  // The first text has no offset and is narrower, so it decides neither side.
  EXPECT_EQ(box.w, static_cast<int>(second.x + 37 + 4));
  EXPECT_EQ(box.h, static_cast<int>(second.y + 35 + 26));
  const Rect2D one = GetTooltipBoxRect(Point(5, 6), "Name", kFont, 300, 0);
  EXPECT_EQ(Point(one.x, one.y), Point(5, 6));
  EXPECT_EQ(Point(one.w, one.h),
            Point(static_cast<int>(first.x + 37), static_cast<int>(first.y + 35)));
}

TEST_F(TooltipTest, AnEmptyLabelKeyDrawsNoTabAndLooksNothingUp) {
  // Counts untextured shapes that start above the given line; text and pictures have no coloured
  // vertices and drop out. The calls pass 199 for a box at 200, so a shape that starts one pixel
  // above the box is not taken for a tab.
  const auto above = [this](int top) {
    int n = 0;
    for (const RecordedDraw& d : rec_.draws)
      if (!d.colored.empty() && ExtentOf(d).top < static_cast<float>(top)) ++n;
    return n;
  };
  DrawTooltipBox(Point(100, 200), "Name", "Line", kFont, 300, 2, COLOR_WHITE, 0, 0, Point(0, 0),
                 Point(0, 20), false, "");
  EXPECT_EQ(Lookups(), 0);
  EXPECT_EQ(above(199), 0);

  // Neither the recorder nor the look-up counter is cleared in between. Both stood at 0 after the
  // first box, so the totals below belong to this call alone.
  DrawTooltipBox(Point(100, 200), "Name", "Line", kFont, 300, 2, COLOR_WHITE, 0, 0, Point(0, 0),
                 Point(0, 20), false, "Radio_Label");
  EXPECT_EQ(Lookups(), 1);
  EXPECT_EQ(above(199), 2) << "the tab and its slanted end, above the box";
}

}  // namespace
