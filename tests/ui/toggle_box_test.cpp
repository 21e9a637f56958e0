// The check box through the draw recorder: what a bound setting shows, what takes a click, the
// inactive box, its height, and the mirrored box of a right-to-left language.
#include "ui/toggle_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/languages.h"
#include "app/settings.h"
#include "text/print.h"
#include "ui/widget_fixture.h"

namespace {

class ToggleBoxTest : public WidgetTest {
 protected:
  void TearDown() override {
    ResetSettings();
    WidgetTest::TearDown();
  }

  // Whether the last draw filled the box's inside (the "on" mark), and in which colour.
  bool DrawsOn(const ToggleBox& box) {
    const Rect2D b = box.GetBoxRect();
    for (const RecordedDraw& d : Coloured()) {
      const Bounds r = BoundsOf(d);
      if (d.colored.size() == 6 && r.x0 == b.x + 4 && r.y0 == b.y + 4 && r.x1 == b.x + b.w - 4 &&
          r.y1 == b.y + b.h - 4)
        return true;
    }
    return false;
  }
  bool DrawAndCheck(ToggleBox& box) {
    rec.draws.clear();
    box.Draw();
    return DrawsOn(box);
  }
  // A left press with the pointer at p.
  static bool ClickAt(ToggleBox& box, Point p) {
    box.OnMouseMove(p.x, p.y);
    return box.OnMouseButton(1, 1);
  }
};

TEST_F(ToggleBoxTest, AConfirmBoxShowsTheOppositeOfItsSettingAndFlipsIt) {
  SetSetting("no_confirm", 0);
  ToggleBox box("Toggle_ConfirmPrompts", Point(100, 100));
  box.SetCentred(false);
  box.SetPosition(Point(100, 100));
  box.BindSetting("no_confirm");
  EXPECT_TRUE(DrawAndCheck(box));
  EXPECT_TRUE(ClickAt(box, Point(110, 110)));
  EXPECT_EQ(GetSetting("no_confirm", 0), 1);
  EXPECT_FALSE(DrawAndCheck(box));
  EXPECT_EQ(Played(), (std::vector<std::string>{"event:/ui/general/button_confirm",
                                                "event:/ui/general/highlight_button"}));
  // "no_limit" is the other setting shown inverted; an ordinary one is shown as it is.
  for (const char* name : {"no_limit", "colorblind"}) {
    SetSetting(name, 0);
    ToggleBox other("Toggle_FrameLimit", Point(100, 200));
    other.BindSetting(name);
    EXPECT_EQ(DrawAndCheck(other), std::string(name) == "no_limit") << name;
  }
}

TEST_F(ToggleBoxTest, ASettingChangedElsewhereShowsAtTheNextDraw) {
  SetSetting("colorblind", 0);
  ToggleBox box("Toggle_Colorblind", Point(100, 100));
  box.BindSetting("colorblind");
  EXPECT_FALSE(DrawAndCheck(box));
  SetSetting("colorblind", 1);
  EXPECT_TRUE(DrawAndCheck(box));
  EXPECT_TRUE(box.IsChecked());
}

TEST_F(ToggleBoxTest, TheLabelAndTheExtraAreaTakeClicksAsTheBoxDoes) {
  struct Case {
    const char* what;
    Point at;
    bool toggles;
  };
  // The label "Toggle_Colorblind" (17 characters of 10 pixels) is printed at (135, 106).
  const Case cases[] = {
      {"the box", {112, 112}, true},           {"the label's start", {140, 112}, true},
      {"the label's end", {300, 112}, true},   {"the extra area", {505, 305}, true},
      {"beside the label", {330, 112}, false}, {"the box's edge", {100, 112}, false},
      {"above the box", {112, 90}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToggleBox box("Toggle_Colorblind", Point(100, 100));
    box.SetCentred(false);
    box.SetPosition(Point(100, 100));
    box.SetExtraHitRect(Rect2D(500, 300, 20, 20));
    box.Draw();  // lays out the label's area
    EXPECT_EQ(ClickAt(box, c.at), c.toggles);
    EXPECT_EQ(box.IsChecked(), c.toggles);
  }
}

TEST_F(ToggleBoxTest, AnInactiveBoxIsGreySilentAndKeepsItsState) {
  ToggleBox box("Toggle_Colorblind", Point(100, 100));
  box.SetCentred(false);
  box.SetPosition(Point(100, 100));
  box.SetActive(false);
  box.SetSelected(true);  // the screen's selected item: the confirm button reaches Activate
  box.OnMouseMove(112, 112);
  EXPECT_TRUE(Played().empty());
  EXPECT_FALSE(box.OnMouseButton(1, 1));
  EXPECT_FALSE(box.Activate());
  EXPECT_FALSE(box.IsChecked());
  rec.draws.clear();
  box.Draw();
  const std::vector<RecordedDraw> coloured = Coloured();
  ASSERT_FALSE(coloured.empty());
  EXPECT_COLOUR(ColourOf(coloured.back()), GL_Color(125, 125, 125, 1));
  EXPECT_TRUE(Played().empty());
}

TEST_F(ToggleBoxTest, TheSelectedBoxTogglesByTheConfirmButtonAndHoverPlaysOnce) {
  ToggleBox box("Toggle_Colorblind", Point(100, 100));
  box.SetCentred(false);
  box.SetPosition(Point(100, 100));
  EXPECT_FALSE(box.Activate());  // neither hovered nor selected
  box.SetSelected(true);
  EXPECT_TRUE(box.Activate());
  EXPECT_TRUE(box.IsChecked());
  box.SetSelected(false);
  box.OnMouseMove(110, 110);
  box.OnMouseMove(115, 115);
  EXPECT_EQ(Played(), (std::vector<std::string>{"event:/ui/general/button_confirm",
                                                "event:/ui/general/highlight_button"}));
  // Only a left press clicks.
  EXPECT_FALSE(box.OnMouseButton(2, 1));
  EXPECT_FALSE(box.OnMouseButton(1, 3));
  EXPECT_TRUE(box.IsChecked());
}

TEST_F(ToggleBoxTest, HeightIsTheLabelsAtLeast25) {
  ToggleBox box("Toggle_Colorblind", Point(100, 100));
  box.SetWrapWidth(0);
  EXPECT_EQ(box.GetHeight(), 25);
  // Wrapped into several lines the label decides.
  box.SetLabelText("one two three four five six seven eight nine ten");
  box.SetWrapWidth(60);
  const int lines = static_cast<int>(std::ceil(GetTextSize(12, 60, box.GetLabelText()).y));
  EXPECT_GT(lines, 25);
  EXPECT_EQ(box.GetHeight(), lines);
}

TEST_F(ToggleBoxTest, CentredTheBoxAndItsLabelShareTheCentre) {
  ToggleBox box("Toggle_Colorblind", Point(0, 0));
  box.SetPosition(Point(400, 100));
  // 170 pixels of label: the box starts 85 + 17 left of the centre.
  EXPECT_EQ(box.GetBoxRect().x, 400 - 85 - 17);
  EXPECT_EQ(box.GetPosition(), Point(400 - 85 - 17, 100));
}

TEST_F(ToggleBoxTest, InArabicABoxWithARightAnchorIsMirrored) {
  SetLanguageIndex(17);
  ToggleBox box("Toggle_Colorblind", Point(0, 0));
  box.SetCentred(false);
  box.SetRightAnchor(300);
  box.SetPosition(Point(100, 100));
  EXPECT_TRUE(box.IsMirrored());
  EXPECT_EQ(box.GetBoxRect().x, 100 + 300 - 25);
  EXPECT_EQ(box.GetPosition(), Point(100, 100));
  rec.draws.clear();
  box.Draw();
  // The label ends 10 pixels left of the box, its area 8 pixels further right, and it takes
  // clicks there.
  const Rect2D label = box.GetLabelRect();
  EXPECT_EQ(label.x + label.w, 375 - 10 + 8);
  box.OnMouseMove(368, label.y + label.h / 2);
  EXPECT_TRUE(box.OnMouseButton(1, 1));
  // Without an anchor the box is not mirrored.
  ToggleBox plain("Toggle_Colorblind", Point(0, 0));
  plain.SetCentred(false);
  plain.SetPosition(Point(100, 100));
  EXPECT_FALSE(plain.IsMirrored());
}

}  // namespace
