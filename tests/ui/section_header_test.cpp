// The section header tab: as wide as its text plus 20, closed by a triangle that points away
// from the text, gold only when highlighted in gamepad mode, at the section's right end in a
// right-to-left language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "text/print.h"
#include "ui/widget_fixture.h"
#include "ui/window_header.h"

namespace {

// Checks the label drawn by DrawTabLabel through the draws that the widget fixture records: its
// returned size, its colour, and where its box and triangle lie. One table runs the same text
// through mouse and gamepad mode, highlighting and a right-to-left language, and Tab picks the two
// shapes out of the recording. The input mode and the language outlast a single case, so each case
// sets both before it draws.
class SectionHeaderTest : public WidgetTest {
 protected:
  void TearDown() override {
    SetMouseMode();
    WidgetTest::TearDown();
  }
  // The tab's rectangle and its triangle, the first two coloured draws.
  std::vector<RecordedDraw> Tab() {
    std::vector<RecordedDraw> out;
    for (const RecordedDraw& d : Coloured()) {
      // Draws of one or two vertices are passed over, so a line cannot take the place of a shape.
      if (d.colored.size() == 3 || d.colored.size() >= 4) out.push_back(d);
      if (out.size() == 2) break;
    }
    return out;
  }
};

TEST_F(SectionHeaderTest, TabWidthColourAndPlacement) {
  constexpr GL_Color kBlue(73, 92, 121, 1), kGold(217, 199, 136, 1);
  struct Case {
    const char* what;
    bool gamepad, highlight, rtl;
    GL_Color colour;
  };
  const Case cases[] = {
      {"mouse", false, false, false, kBlue},
      {"highlighted in mouse mode", false, true, false, kBlue},
      {"gamepad", true, false, false, kBlue},
      {"highlighted in gamepad mode", true, true, false, kGold},
      {"right to left", false, false, true, kBlue},
  };
  const Point at(100, 40);
  const int section = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    SetLanguageIndex(c.rtl ? 17 : 1);
    ASSERT_EQ(IsRightToLeftText(), c.rtl);
    // Tab takes the first two shapes recorded, so the previous case's draws have to go first.
    rec.draws.clear();
    const Point size = DrawTabLabel("Pilot", at, section, c.highlight, 12);
    const int text = static_cast<int>(GetTextSize(12, 1000, "Pilot").x);
    if (!c.rtl) {
      EXPECT_EQ(text, 50) << "five letters of 10";
    }
    EXPECT_EQ(size.x, text + 20) << "the text's width plus 20";
    EXPECT_GT(size.y, 0);
    const std::vector<RecordedDraw> tab = Tab();
    ASSERT_EQ(tab.size(), 2u);
    // Three vertices mark the triangle, so the checks hold whichever of the two shapes is drawn
    // first.
    const RecordedDraw& triangle = tab[0].colored.size() == 3 ? tab[0] : tab[1];
    const RecordedDraw& box = tab[0].colored.size() == 3 ? tab[1] : tab[0];
    EXPECT_COLOUR(ColourOf(box), c.colour);
    EXPECT_COLOUR(ColourOf(triangle), c.colour);
    const Bounds b = BoundsOf(box), t = BoundsOf(triangle);
    // Left to right, the box starts at 100 and, being 70 wide, ends at 170. Right to left, its
    // right edge is fixed at 100 + 300 = 400 and a wider text moves the left edge.
    const float left = c.rtl ? static_cast<float>(at.x + section - size.x) : at.x;
    EXPECT_FLOAT_EQ(b.x0, left);
    EXPECT_FLOAT_EQ(b.x1, left + size.x);
    EXPECT_FLOAT_EQ(b.y0, at.y);
    EXPECT_FLOAT_EQ(b.y1, at.y + size.y);
    if (c.rtl) {
      EXPECT_FLOAT_EQ(t.x1, b.x0) << "the triangle points left";
      EXPECT_FLOAT_EQ(t.x0, b.x0 - size.y);
    } else {
      EXPECT_FLOAT_EQ(t.x0, b.x1) << "the triangle closes the tab on its right";
      EXPECT_FLOAT_EQ(t.x1, b.x1 + size.y);
    }
  }
  // The last case leaves the right-to-left language set, and this fixture's own TearDown sets back
  // just the mouse mode.
  SetLanguageIndex(1);
}

}  // namespace
