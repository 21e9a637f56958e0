// The themed boxes, the button plate and the window header, seen through the draw recorder:
// where each part lands, in which colour, and the named boxes of the text layer drawn through
// the toolkit.
#include "ui/ui_box.h"

#include <gtest/gtest.h>

#include "render/gl_primitives.h"
#include "text/print.h"
#include "text/ui_box_hook.h"
#include "ui/widget_fixture.h"
#include "ui/window_header.h"

namespace {

using UiBoxTest = WidgetTest;

// Compares primitive mode, vertex count, positions and alpha. Red, green, blue and textured
// vertices are not looked at, so equal results mean equal shapes, not equal colours. The floats
// are compared exactly, which suits two runs of the same drawing with the same arguments.
bool SameVertices(const std::vector<RecordedDraw>& a, const std::vector<RecordedDraw>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].mode != b[i].mode || a[i].colored.size() != b[i].colored.size()) return false;
    for (size_t k = 0; k < a[i].colored.size(); ++k)
      if (a[i].colored[k].x != b[i].colored[k].x || a[i].colored[k].y != b[i].colored[k].y ||
          a[i].colored[k].a != b[i].colored[k].a)
        return false;
  }
  return true;
}

TEST_F(UiBoxTest, ASmallBoxShrinksItsFrameButNotItsFill) {
  DrawUiBox(Rect2D(100, 50, 10, 10));
  ASSERT_EQ(rec.draws.size(), 2u);
  const Bounds fill = BoundsOf(rec.draws[0]);
  EXPECT_FLOAT_EQ(fill.x0, 100);
  EXPECT_FLOAT_EQ(fill.y0, 50);
  EXPECT_FLOAT_EQ(fill.x1, 110);
  EXPECT_FLOAT_EQ(fill.y1, 60);
  EXPECT_COLOUR(ColourOf(rec.draws[0]), GL_Color(13, 15, 23, 0.95f));
  // The frame lies 4 inside the fill on each side, from 100 + 4 = 104 to 110 - 4 = 106, which
  // leaves 2 pixels of a box 10 wide.
  const Bounds frame = BoundsOf(rec.draws[1]);
  EXPECT_FLOAT_EQ(frame.x0, 104);
  EXPECT_FLOAT_EQ(frame.y0, 54);
  EXPECT_FLOAT_EQ(frame.x1, 106);
  EXPECT_FLOAT_EQ(frame.y1, 56);
  EXPECT_COLOUR(ColourOf(rec.draws[1]), GL_Color(73, 92, 121, 1));
}

TEST_F(UiBoxTest, AFrameIsOpaqueAndDarkensOnRequest) {
  for (bool darken : {false, true}) {
    // The recorder keeps adding draws, so without this the second round would find the first
    // round's shapes at the indices below.
    rec.draws.clear();
    DrawUiFrame(Point(10, 20), Point(100, 50), darken);
    // Darkening adds one half-transparent black shape on top of the fill and the frame. It reaches
    // the bottom of the frame, 20 + 50 = 70.
    ASSERT_EQ(rec.draws.size(), darken ? 3u : 2u);
    EXPECT_COLOUR(ColourOf(rec.draws[0]), GL_Color(13, 15, 23, 1));
    EXPECT_COLOUR(ColourOf(rec.draws[1]), GL_Color(73, 92, 121, 1));
    EXPECT_FLOAT_EQ(BoundsOf(rec.draws[1]).x1 - BoundsOf(rec.draws[1]).x0, 100);
    if (darken) {
      EXPECT_COLOUR(ColourOf(rec.draws[2]), GL_Color(0, 0, 0, 0.5f));
      EXPECT_FLOAT_EQ(BoundsOf(rec.draws[2]).y1, 70);
    }
  }
}

TEST_F(UiBoxTest, ThePlateLeavesItsCornerPixelsOutAndPointsInsideThem) {
  const float x = 10, y = 19, w = 30, h = 12;  // the edge starts one pixel above the rectangle
  // Halves red alone, so a part that ignored the tint would show twice the red expected here: 48
  // instead of 24 in the fill, 193 instead of 96.5 in the edge.
  GL_PushTint(GL_Color(0.5f, 1.0f, 1.0f, 1.0f));
  DrawButtonPlate(Rect2D(10, 20, 30, 12), false);
  GL_PopTint();
  ASSERT_EQ(rec.draws.size(), 3u);
  // The fill lies 2 inside the outline on every side: 10 + 2 = 12, 19 + 2 = 21, 40 - 2 = 38 and 31
  // - 2 = 29.
  const Bounds fill = BoundsOf(rec.draws[0]);
  EXPECT_FLOAT_EQ(fill.x0, 12);
  EXPECT_FLOAT_EQ(fill.y0, 21);
  EXPECT_FLOAT_EQ(fill.x1, 38);
  EXPECT_FLOAT_EQ(fill.y1, 29);
  EXPECT_COLOUR(ColourOf(rec.draws[0]), GL_Color(24, 61, 81, 1));  // the fill follows the tint

  const RecordedDraw& lines = rec.draws[1];
  EXPECT_EQ(lines.mode, static_cast<unsigned>(GL_LINES));
  // Each side from the centre of its first pixel to 0.75 past its last pixel's centre: the
  // pixels between the corners, whichever way the rasterizer treats the ends.
  const float ends[8][2] = {{x + 1.5f, y + 0.5f},         {x + w - 0.75f, y + 0.5f},
                            {x + w - 0.5f, y + 1.5f},     {x + w - 0.5f, y + h - 0.75f},
                            {x + w - 1.5f, y + h - 0.5f}, {x + 0.75f, y + h - 0.5f},
                            {x + 0.5f, y + h - 1.5f},     {x + 0.5f, y + 0.75f}};
  // Four sides of two ends each, going round clockwise from the top left. The top side runs from
  // 11.5 to 39.25: its last pixel has its centre at 38.5, and 0.75 more stops short of the corner
  // pixel's centre at 39.5.
  ASSERT_EQ(lines.colored.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    EXPECT_FLOAT_EQ(lines.colored[i].x, ends[i][0]) << i;
    EXPECT_FLOAT_EQ(lines.colored[i].y, ends[i][1]) << i;
  }
  EXPECT_COLOUR(ColourOf(lines), GL_Color(96.5f, 161, 91, 1));  // so does the edge

  const RecordedDraw& points = rec.draws[2];
  EXPECT_EQ(points.mode, static_cast<unsigned>(GL_POINTS));
  const float corners[4][2] = {{x + 1.5f, y + 1.5f},
                               {x + w - 1.5f, y + 1.5f},
                               {x + w - 1.5f, y + h - 1.5f},
                               {x + 1.5f, y + h - 1.5f}};
  // Each point is the centre of the pixel diagonally inside a left-out corner, the first at (11.5,
  // 20.5), so the outline looks rounded without a gap.
  ASSERT_EQ(points.colored.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(points.colored[i].x, corners[i][0]) << i;
    EXPECT_FLOAT_EQ(points.colored[i].y, corners[i][1]) << i;
  }

  rec.draws.clear();
  // The tint is popped by now, so this is the plain colour of the plate's other state.
  DrawButtonPlate(Rect2D(10, 20, 30, 12), true);
  EXPECT_COLOUR(ColourOf(rec.draws[0]), GL_Color(77, 80, 83, 1));
}

TEST_F(UiBoxTest, HeadersSitAboveTheRectangleAndAnswerTheTabSize) {
  // Here above is the distance from the bar's top to the rectangle's top, bar and tab are heights,
  // and margin is the width added to the title's. The bar is taller than above, so it reaches into
  // the rectangle: by 5 for style 1, by 2 for the others.
  struct Case {
    int style;
    int above, bar, tab, margin;
    GL_Color frame;
  };
  const Case cases[] = {
      {1, 20, 25, 32, 20, GL_Color(217, 199, 136, 1)},
      {0, 38, 40, 50, 10, GL_Color(73, 92, 121, 1)},
      {2, 38, 40, 50, 10, GL_Color(217, 199, 136, 1)},
  };
  const Rect2D rect(100, 200, 400, 300);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << c.style);
    rec.draws.clear();
    const Point tab = DrawWindowHeader(rect, "abcde", "", c.style, 7, 3);
    // The last two arguments, 7 and 3, widen the tab next to the 50 pixels of the five letters and
    // the margin: 80 for style 1, 70 for the others.
    EXPECT_EQ(tab, Point(7 + 3 + 50 + c.margin, c.tab));
    EXPECT_EQ(GetHeaderFontSize(c.style), c.style == 1 ? 12 : 18);
    // The checks go by drawing order: shape 0 is the bar, 2 the tab and 3 its angled end. A change
    // of that order in the header needs new indices here and in the Arabic test.
    const std::vector<RecordedDraw> shapes = Coloured();
    ASSERT_GE(shapes.size(), 5u);
    const Bounds bar = BoundsOf(shapes[0]);
    EXPECT_FLOAT_EQ(bar.y0, static_cast<float>(rect.y - c.above));
    EXPECT_FLOAT_EQ(bar.y1 - bar.y0, static_cast<float>(c.bar));
    EXPECT_FLOAT_EQ(bar.x1 - bar.x0, static_cast<float>(rect.w));
    const Bounds tabRect = BoundsOf(shapes[2]);
    // The tab starts 10 above the bar, at 200 - 38 - 10 = 152 for style 0.
    EXPECT_FLOAT_EQ(tabRect.y0, static_cast<float>(rect.y - c.above - 10));
    EXPECT_FLOAT_EQ(tabRect.x1 - tabRect.x0, static_cast<float>(tab.x));
    EXPECT_FLOAT_EQ(tabRect.y1 - tabRect.y0, static_cast<float>(tab.y));
    EXPECT_COLOUR(ColourOf(shapes[2]), c.frame);
    // The angled end is half as wide as the tab is high: 100 + 70 + 50 / 2 = 195 for style 0.
    EXPECT_FLOAT_EQ(BoundsOf(shapes[3]).x1, static_cast<float>(rect.x + tab.x + tab.y / 2))
        << "the angled end";
  }
}

TEST_F(UiBoxTest, InArabicTheTabStandsOnTheRightWithItsEndOnTheLeft) {
  const Rect2D rect(100, 200, 400, 300);
  SetLanguageIndex(GetLanguageIndex("arabic"));
  ASSERT_TRUE(IsArabic());
  // Measured after the switch to Arabic and in size 18, the size style 0 uses.
  const int width = static_cast<int>(GetTextSize(18, 1000, "abcde").x);
  const Point arabic = DrawWindowHeader(rect, "abcde", "", 0, 0, 0);
  EXPECT_EQ(arabic.x, width + 10 + 10) << "ten more for the Arabic title";
  const std::vector<RecordedDraw> shapes = Coloured();
  ASSERT_GE(shapes.size(), 5u);
  const Bounds tab = BoundsOf(shapes[2]);
  // The tab is laid out from the rectangle's right side at 100 + 400 = 500. A title 50 wide would
  // give a tab from 430 to 500, with the angled end starting another 25 to the left at 405.
  EXPECT_FLOAT_EQ(tab.x1, static_cast<float>(rect.x + rect.w));
  EXPECT_FLOAT_EQ(tab.x0, static_cast<float>(rect.x + rect.w - arabic.x));
  EXPECT_FLOAT_EQ(BoundsOf(shapes[3]).x0, static_cast<float>(rect.x + rect.w - arabic.x - 25))
      << "the angled end on the left";
  EXPECT_FLOAT_EQ(BoundsOf(shapes[4]).x0, static_cast<float>(rect.x + rect.w - arabic.x - 25));
}

TEST_F(UiBoxTest, ATooWideTitleStepsDownAndMovesByTheHeightItLost) {
  // Only size 18 gets the wide letters. The title's 200 pixels do not fit the rectangle's 150, so
  // the header falls back to size 15, where the ten letters take 100.
  g_FontControl.fonts[18] = MakeSyntheticFont(20.0f, 10.0f, 24.0f);  // 10 letters: 200 wide
  const std::string title = "abcdefghij";
  const Rect2D rect(100, 200, 150, 100);
  const PointF big = GetTextSize(18, 1000, title);
  const PointF small = GetTextSize(15, 1000, title);
  const int lost = static_cast<int>(big.y - small.y);
  // With no height lost, the title would not move and the comparison below would show nothing
  // about the shift.
  ASSERT_GT(lost, 0);

  const Point tab = DrawWindowHeader(rect, title, "", 0, 0, 0);
  EXPECT_EQ(tab.x, 100 + 10) << "measured in the smaller font";
  const std::vector<RecordedDraw> drawn = Glyphs();
  rec.draws.clear();
  // Inset (15, 13) from the tab's corner, 48 above the rectangle.
  PrintStringOutlined(15, Point(100 + 15 + lost, 200 - 48 + 13 + lost), title, COLOR_WHITE,
                      kUiHeaderFill);
  // The reference title is printed by hand at (115 + lost, 165 + lost), moved right as well as
  // down by the lost height. The header's own glyphs were copied before the recorder was cleared.
  const std::vector<RecordedDraw> expected = Glyphs();
  ASSERT_FALSE(expected.empty());
  ASSERT_EQ(drawn.size(), expected.size());
  // The first vertex of each glyph is enough, as both runs print the same text in the same size.
  for (size_t i = 0; i < drawn.size(); ++i) {
    ASSERT_EQ(drawn[i].textured.size(), expected[i].textured.size());
    EXPECT_FLOAT_EQ(drawn[i].textured[0].x, expected[i].textured[0].x);
    EXPECT_FLOAT_EQ(drawn[i].textured[0].y, expected[i].textured[0].y);
  }
}

TEST_F(UiBoxTest, TheNamedBoxesOfTheTextLayerDrawTheThemedBoxes) {
  // The link is given this object's address, so it has to be alive during the CallDraw calls
  // below.
  ThemedUiBoxes boxes;
  EngineLink<UiBoxes>::Install(&boxes);
  CallDrawUiBox(10, 20, 200, 100);
  CallDrawUiFrame(Point(10, 20), Point(200, 100), true);
  const std::vector<RecordedDraw> linked = rec.draws;
  rec.draws.clear();
  DrawUiBox(10, 20, 200, 100);
  DrawUiFrame(Point(10, 20), Point(200, 100), true);
  // Two shapes from the box and three from the darkened frame. The count also rules out two empty
  // recordings, which SameVertices would call equal.
  ASSERT_EQ(linked.size(), 5u);
  EXPECT_TRUE(SameVertices(linked, rec.draws));
}

}  // namespace
