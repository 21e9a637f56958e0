// The themed buttons through the draw recorder: frame widths and colours in every state and
// input mode, label anchors by font and language, and the continue button's size, growth and
// slanted hit area.
#include "ui/kaiju_button.h"

#include <gtest/gtest.h>

#include "ui/widget_fixture.h"

namespace {

using KaijuButtonTest = WidgetTest;

// The height of a frame's top side: its thickness.
float Thickness(const RecordedDraw& outline) {
  // The first six vertices are the two triangles of the top side. Taking in more would reach the
  // other sides and give the height of the whole frame.
  float y0 = 1e9f, y1 = -1e9f;
  for (size_t i = 0; i < 6; ++i) {
    y0 = std::min(y0, outline.colored[i].y);
    y1 = std::max(y1, outline.colored[i].y);
  }
  return y1 - y0;
}

// The frame draws of a style-0 button: fill and outer outline come as one fill (6 vertices)
// and one outline (24); an inner frame is a second outline.
std::vector<RecordedDraw> Outlines(const std::vector<RecordedDraw>& coloured) {
  // Four sides of six vertices make 24, which keeps the six-vertex fill out. The draw order is
  // kept, so the outer outline comes first and the inner one second.
  std::vector<RecordedDraw> out;
  for (const RecordedDraw& d : coloured)
    if (d.colored.size() == 24) out.push_back(d);
  return out;
}

// At 25 wide the border of 3 is one frame of 3 while inactive, and splits into 1 outside and 2
// inside while active. At 24 the outer frame is 2 in both states, and the inner one stays 2.
TEST_F(KaijuButtonTest, ANarrowButtonKeepsATwoPixelFrame) {
  struct Case {
    int width;
    bool active;
    float outer;
    size_t frames;
  };
  const Case cases[] = {{24, true, 2, 2}, {25, true, 1, 2}, {24, false, 2, 1}, {25, false, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, active " << c.active);
    rec.draws.clear();
    KaijuButton b(Rect2D(10, 10, c.width, 30));
    b.SetBorderWidth(3);
    b.SetActive(c.active);
    b.Draw();
    const std::vector<RecordedDraw> frames = Outlines(Coloured());
    ASSERT_EQ(frames.size(), c.frames);
    EXPECT_FLOAT_EQ(Thickness(frames[0]), c.outer);
    if (c.frames == 2) {
      EXPECT_FLOAT_EQ(Thickness(frames[1]), 2);
    }
  }
}

TEST_F(KaijuButtonTest, ColoursFollowHoverInputModeAndTheActiveFlag) {
  struct Case {
    const char* what;
    bool gamepad, hovered, active;
    GL_Color frame, fill;
  };
  const GL_Color setFrame(90, 10, 10, 1), setFill(10, 90, 10, 1);
  // The selected fill is exactly half of the selected frame colour: 217, 199, 136 becomes 108.5,
  // 99.5, 68. The colours set on the button show only in the inactive rows; an active button keeps
  // the theme's.
  const Case cases[] = {
      {"mouse, resting", false, false, true, GL_Color(73, 92, 121, 1), GL_Color(24, 28, 41, 1)},
      {"mouse, hovered", false, true, true, GL_Color(217, 235, 200, 1), GL_Color(35, 42, 59, 1)},
      {"gamepad, resting", true, false, true, GL_Color(73, 92, 121, 1), GL_Color(24, 28, 41, 1)},
      {"gamepad, selected", true, true, true, GL_Color(217, 199, 136, 1),
       GL_Color(108.5f, 99.5f, 68, 1)},
      {"inactive", false, false, false, setFrame, setFill},
      {"inactive, highlighted", false, true, false, setFrame, setFill},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.draws.clear();
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    KaijuButton b("", Rect2D(10, 10, 100, 30));
    b.SetColours(setFrame, setFill);
    b.SetActive(c.active);
    // The point (50, 20) lies inside the button and (0, 0) outside. Active rows are never marked
    // selected, so their highlight comes from the pointer alone, in gamepad mode too.
    b.OnMouseMove(c.hovered ? 50 : 0, c.hovered ? 20 : 0);
    b.SetSelected(c.hovered && !c.active);  // a highlight an inactive button must ignore
    b.SetAlpha(0.5f);
    b.Draw();
    const std::vector<RecordedDraw> shapes = Coloured();
    // The fill is drawn first, then the outer frame, then the inner one. The count is asserted
    // before the first two are indexed.
    ASSERT_GE(shapes.size(), 2u);
    EXPECT_COLOUR(ColourOf(shapes[0]), c.fill.WithAlpha(0.5f));
    EXPECT_COLOUR(ColourOf(shapes[1]), c.frame.WithAlpha(0.5f));
    EXPECT_EQ(shapes.size(), c.active ? 3u : 2u) << "an inner frame only while active";
  }
}

TEST_F(KaijuButtonTest, LabelAnchorsFollowTheFontAndLanguage) {
  // The odd sizes pin down the rounding: 81 / 2 gives 40 and 41 / 2 gives 20. Font 12 then sits at
  // (+1, -6) from the centre, and the caller's offset (3, 4) makes that (144, 68).
  const Rect2D r(100, 50, 81, 41);  // centre (140, 70)
  struct Case {
    int font;
    Point anchor;
  };
  const Case cases[] = {{12, Point(141, 64)}, {15, Point(142, 64)}, {18, Point(142, 58)},
                        {20, Point(142, 50)}, {9, Point(142, 62)},  {13, Point(142, 62)}};
  for (const Case& c : cases)
    EXPECT_EQ(GetCenteredTextPos(c.font, r, Point(3, 4)), c.anchor + Point(3, 4)) << c.font;
  for (const char* language : {"japanese", "chinese_simplified", "korean", "thai", "arabic"}) {
    // For these languages font 20 sits 15 above the centre instead of 20, so its labels are 5
    // lower than in the table above.
    SetLanguageIndex(GetLanguageIndex(language));
    EXPECT_EQ(GetCenteredTextPos(20, r, Point(0, 0)), Point(142, 55)) << language;
  }
}

// Only style 1 draws the bullet, 8 below the button's top, but the label starts 28.5 from the left
// edge in both styles. Both also report a selection bar, which a button of the default style does
// not.
TEST_F(KaijuButtonTest, FramelessStylesShowABulletAndALeftLabel) {
  for (int style : {1, 2}) {
    SCOPED_TRACE(testing::Message() << "style " << style);
    rec.draws.clear();
    KaijuButton b("abc", Rect2D(100, 50, 200, 30));
    b.SetStyle(style);
    EXPECT_TRUE(b.ShowsSelectionBar());
    b.OnMouseMove(150, 60);
    b.Draw();
    const std::vector<RecordedDraw> shapes = Coloured();
    ASSERT_EQ(shapes.size(), style == 1 ? 1u : 0u) << "no frame";
    if (style == 1) {
      const Bounds bullet = BoundsOf(shapes[0]);
      EXPECT_FLOAT_EQ(bullet.x0, 100);
      EXPECT_FLOAT_EQ(bullet.y0, 58);
      EXPECT_FLOAT_EQ(bullet.x1 - bullet.x0, 10);
      EXPECT_COLOUR(ColourOf(shapes[0]), GL_Color(217, 199, 136, 1));
    }
    const std::vector<RecordedDraw> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 1u);
    EXPECT_FLOAT_EQ(BoundsOf(glyphs[0]).x0, 128.5f);
  }
  KaijuButton framed(Rect2D(0, 0, 10, 10));
  EXPECT_FALSE(framed.ShowsSelectionBar());
}

class KaijuContinueTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The continue buttons take their starting rectangle from this script function, so it has to
    // exist before a test builds one. The numbers in the tests below follow from x 400, y 300 and
    // size 150 by 50.
    Lua("function GetButton() return Button(Rect2D(400, 300, 150, 50), '') end");
  }
};

TEST_F(KaijuContinueTest, ALargeButtonIsAtLeast200By79) {
  KaijuContinue b("continue");
  b.SetLarge(true);
  Rect2D r = b.GetRect();
  EXPECT_EQ(r.w, 200);
  EXPECT_EQ(r.h, 79);
  // The width becomes the text's 300 plus 25, and the left edge stays at 400, so the button grows
  // to the right.
  b.SetText(std::string(30, 'x'));  // 300 wide
  r = b.GetRect();
  EXPECT_EQ(r.w, 325);
  EXPECT_EQ(r.x, 400);
  b.SetLarge(false);
  b.SetText("");
  EXPECT_EQ(b.GetRect().w, 325) << "the size stays once set";
}

// With only 30 to spare the panel gets 20 wider, from 150 to 170, around a fixed right end at 400
// + 150 = 550. The growth applies to that drawing only: without the glyph the next draw starts at
// 400 again.
TEST_F(KaijuContinueTest, WithTheGlyphANearlyFullButtonGrowsToTheLeft) {
  KaijuContinue b("continue");
  b.SetGamepadGlyph(true);
  b.SetText(std::string(12, 'x'));  // 120 wide in a 150 panel: 30 to spare
  b.Draw();
  const Bounds panel = BoundsOf(Coloured().at(0));
  EXPECT_FLOAT_EQ(panel.x1, 550) << "the right end stays";
  EXPECT_FLOAT_EQ(panel.x0, 550 - 170);
  EXPECT_FLOAT_EQ(panel.y0, 301);

  rec.draws.clear();
  b.SetGamepadGlyph(false);
  b.Draw();
  EXPECT_FLOAT_EQ(BoundsOf(Coloured().at(0)).x0, 400);
}

TEST_F(KaijuContinueTest, TheSlantedEndIsHitOnceDrawn) {
  KaijuContinue b("continue");
  // This point lies left of the rectangle, which starts at 400, so it misses until a draw has set
  // up the slanted end. The second point is inside the rectangle and hits at once.
  EXPECT_FALSE(b.ContainsPoint(390, 305));
  EXPECT_TRUE(b.ContainsPoint(420, 320));
  b.Draw();
  // The slant runs from (350, 301) down to (400, 351).
  EXPECT_TRUE(b.ContainsPoint(390, 305));
  // The slant falls one pixel per pixel to the right. At x 360 it is at y 311, so 345 lies below
  // it; at x 390 it is at 341, so 305 lies above and hits.
  EXPECT_FALSE(b.ContainsPoint(360, 345)) << "below the slant";
  b.OnMouseMove(390, 305);
  EXPECT_TRUE(b.IsHovered());
}

TEST_F(KaijuContinueTest, ColoursOfTheContinuePanel) {
  struct Case {
    bool hovered, active;
    GL_Color frame, fill;
  };
  const Case cases[] = {
      {false, true, GL_Color(73, 92, 121, 1), GL_Color(24, 28, 41, 1)},
      {true, true, GL_Color(217, 235, 200, 1), GL_Color(35, 42, 59, 1)},
      {true, false, GL_Color(35, 42, 59, 1), GL_Color(13, 15, 23, 1)},
  };
  for (const Case& c : cases) {
    rec.draws.clear();
    KaijuContinue b("continue");
    b.SetActive(c.active);
    // Each case has a new button that has not been drawn, so the hovering point (450, 320) must
    // lie in the plain rectangle and not in the slanted end.
    b.OnMouseMove(c.hovered ? 450 : 0, c.hovered ? 320 : 0);
    b.Draw();
    const std::vector<RecordedDraw> shapes = Coloured();
    // Index 2 is the first outer line, after the panel and the slant, which is why the frame
    // colour is read there and not at index 1 as for the ordinary buttons.
    ASSERT_EQ(shapes.size(), 2u + 8u) << "panel, slant, four outer and four inner lines";
    EXPECT_COLOUR(ColourOf(shapes[0]), c.fill);
    EXPECT_COLOUR(ColourOf(shapes[2]), c.frame);
  }
}

}  // namespace
