// Buttons seen through the draw recorder: hovering and its sound and tooltip, the picture shown
// in each state, label sizes, moving, the layout read from the scripts and read again after a
// change, the language of the pictures, copies, and a layout script that fails.
#include "ui/button.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/frame_timer.h"
#include "render/image_data.h"
#include "ui/focus_window.h"
#include "ui/gamepad.h"
#include "ui/widget_fixture.h"

namespace {

// Makes the protected picture rectangle reachable, to change it behind the button's back.
struct ProbeButton : Button {
  using Button::Button;
  Rect2D& PictureRect() { return imageRect_; }
};

// Each test builds its own buttons and checks them through the recorded draws or the button's own
// queries. The picture tests call AddPictures first, because a button named "ui/test/b" finds its
// pictures by that path plus a state suffix.
class ButtonTest : public WidgetTest {
 protected:
  // Pictures of 40 x 20 ("_off" 11, "_on" 12, "_select" 13) and a Chinese "_on" (22).
  void AddPictures() {
    gResourceControl.AddImage("img/ui/test/b_off.png", 11, 40, 20);
    gResourceControl.AddImage("img/ui/test/b_on.png", 12, 40, 20);
    gResourceControl.AddImage("img/ui/test/b_select.png", 13, 40, 20);
    gResourceControl.AddImage("img/ui/test/b_on_ch.png", 22, 40, 20);
  }
  // The texture and the top-left corner of the one picture the button drew.
  unsigned DrawnPicture(Button& b, Point* at = nullptr) {
    // Draws recorded earlier are dropped here, so the result belongs to this one Draw; a test that
    // still needs older records must read them first.
    rec.draws.clear();
    b.Draw();
    // Plates and covers carry texture 0 and labels the glyph texture, so the first draw left over
    // is the picture.
    for (const RecordedDraw& d : rec.draws)
      if (d.texture != 0 && d.texture != kGlyphTexture) {
        if (at) *at = Point(static_cast<int>(BoundsOf(d).x0), static_cast<int>(BoundsOf(d).y0));
        return d.texture;
      }
    // With no picture drawn the answer is 0 and the caller's point keeps its old value.
    return 0;
  }
};

TEST_F(ButtonTest, OnlyPointsStrictlyInsideTheRectangleHover) {
  struct Case {
    int x, y;
    bool hovered;
  };
  // The rectangle spans x 10 to 50 and y 10 to 30. Points on an edge (x = 10 or 50, y = 10 or 30)
  // miss, and one pixel further in hits. Outside and inside alternate on a single button, so each
  // miss must also end the hover before it.
  const Case cases[] = {{10, 15, false}, {11, 15, true}, {50, 15, false}, {49, 15, true},
                        {30, 10, false}, {30, 11, true}, {30, 30, false}, {30, 29, true}};
  Button b("Label", Rect2D(10, 10, 40, 20));
  for (const Case& c : cases) {
    b.OnMouseMove(c.x, c.y);
    EXPECT_EQ(b.IsHovered(), c.hovered) << c.x << ", " << c.y;
    EXPECT_EQ(b.IsHighlighted(), c.hovered) << c.x << ", " << c.y;
  }
}

TEST_F(ButtonTest, AnInactiveButtonIsNeitherHoveredNorShowsItsTooltip) {
  for (bool always : {false, true}) {
    ResetSoundState();
    Sound().initialised = true;
    // The tooltip text lives in the global mouse, so text from earlier would otherwise survive
    // into the check below.
    gMouse.SetTooltipText("");
    Button b("Label", Rect2D(0, 0, 40, 20));
    b.SetTooltip("Tip_Key");
    b.SetActive(false);
    b.SetHoverSoundAlways(always);
    b.OnMouseMove(5, 5);
    EXPECT_FALSE(b.IsHovered());
    EXPECT_FALSE(b.ShouldDrawHighlight());
    EXPECT_EQ(gMouse.GetTooltipText(), "");
    // The inactive button is silent by default; with the flag set, entering it still plays its one
    // sound.
    EXPECT_EQ(Played().size(), always ? 1u : 0u) << "hoverSoundAlways " << always;
    // No pointer move comes between the two states, so IsHovered has to combine a remembered hover
    // with the active flag as it stands when asked.
    b.SetActive(true);
    EXPECT_TRUE(b.IsHovered()) << "the hover was kept while inactive";
  }
  // The counterpart: the same key and move on an active button do set the tooltip, so the empty
  // text above is due to the inactive state.
  Button active("Label", Rect2D(0, 0, 40, 20));
  active.SetTooltip("Tip_Key");
  active.OnMouseMove(5, 5);
  EXPECT_EQ(gMouse.GetTooltipText(), "Tip_Key");
}

TEST_F(ButtonTest, EnteringPlaysTheHoverSoundOnceEachTime) {
  Button b("Label", Rect2D(0, 0, 40, 20));
  // The counts are running totals. Entering at (5, 5) gives 1, moving within adds nothing, leaving
  // to x = 80 is silent, and coming back makes 2.
  const std::pair<Point, size_t> steps[] = {
      {Point(5, 5), 1}, {Point(6, 7), 1}, {Point(80, 5), 1}, {Point(5, 6), 2}};
  for (const auto& [at, sounds] : steps) {
    b.OnMouseMove(at.x, at.y);
    EXPECT_EQ(Played().size(), sounds) << at.x << ", " << at.y;
  }
  EXPECT_EQ(Played(), (std::vector<std::string>(2, "event:/ui/general/highlight_button")));
}

TEST_F(ButtonTest, EachStateShowsItsPicture) {
  AddPictures();
  struct Case {
    bool active, hovered, selected, noHighlight;
    unsigned texture;
    bool highlight;
  };
  // Selected shows 13 even on an inactive button. Otherwise an inactive button shows 11 whether or
  // not the pointer is over it, and an active one shows 13 when hovered and 12 when not. The
  // no-highlight flag turns off the highlight but leaves picture 13 in place.
  const Case cases[] = {
      {true, false, false, false, 12, false},  {true, true, false, false, 13, true},
      {false, false, false, false, 11, false}, {false, true, false, false, 11, false},
      {false, false, true, false, 13, true},   {false, false, true, true, 13, false},
      {true, true, false, true, 13, false},
  };
  for (const Case& c : cases) {
    Button b("ui/test/b", Point(100, 50), false);
    b.SetActive(c.active);
    b.SetSelected(c.selected);
    b.SetNoHighlight(c.noHighlight);
    b.OnMouseMove(c.hovered ? 110 : 0, c.hovered ? 60 : 0);
    SCOPED_TRACE(testing::Message()
                 << "active " << c.active << " hovered " << c.hovered << " selected " << c.selected
                 << " no highlight " << c.noHighlight);
    Point at;
    EXPECT_EQ(DrawnPicture(b, &at), c.texture);
    EXPECT_EQ(at, Point(100, 50));
    EXPECT_EQ(b.ShouldDrawHighlight(), c.highlight);
  }
}

TEST_F(ButtonTest, TheShoulderQueryNeedsHighlightGamepadModeAndTheButtonHeld) {
  struct Case {
    bool selected, gamepad;
    int shoulder;  // 1 held, 2 released
    bool expected;
  };
  // The first row meets all three conditions and each later row breaks exactly one. Selection
  // provides the highlight here, so no pointer move is needed.
  const Case cases[] = {{true, true, 1, true},
                        {false, true, 1, false},
                        {true, false, 1, false},
                        {true, true, 2, false}};
  for (const Case& c : cases) {
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    gGamepad.SetButtonState(c.shoulder, 9);
    Button b("Label", Rect2D(0, 0, 40, 20));
    b.SetSelected(c.selected);
    EXPECT_EQ(b.IsHighlightedAndShoulderDown(), c.expected)
        << c.selected << c.gamepad << c.shoulder;
  }
  // The gamepad is global; a fresh one keeps button 9's state from reaching later tests.
  gGamepad = Gamepad();
}

TEST_F(ButtonTest, AnEmptyLabelTakesNoWidth) {
  Button empty("", Rect2D(0, 0, 40, 20));
  EXPECT_EQ(empty.GetTextWidth(), 0);
  EXPECT_EQ(empty.GetTextHeight(), 0);
  EXPECT_EQ(empty.GetHeight(), 25);
  Button label("abc", Rect2D(0, 0, 40, 20));
  // Three letters of 10 plus a margin of 25. The empty label above gets no margin either, hence
  // its plain 0.
  EXPECT_EQ(label.GetTextWidth(), 30 + 25);
}

TEST_F(ButtonTest, MovingAPictureButtonMovesItsHitRectangleAndNothingElse) {
  AddPictures();
  ProbeButton b("ui/test/b", Point(100, 50), false);
  // Widened behind its back: only a rebuild of the quads would show the new width.
  b.PictureRect().w = 400;
  // The quads are kept between draws, and setting the position the button already has must not
  // rebuild them. The right edge stays at 100 + 40 = 140; a rebuild with the widened rectangle
  // would put it at 500.
  b.SetPosition(100, 50);
  rec.draws.clear();
  b.Draw();
  ASSERT_FALSE(rec.draws.empty());
  EXPECT_FLOAT_EQ(BoundsOf(rec.draws[0]).x1, 140.0f) << "the same position rebuilt the quads";

  // The true width goes back before the real move, which does rebuild the quads and whose hit
  // rectangle is checked below.
  b.PictureRect().w = 40;
  const Rect2D before = b.GetRect();
  b.SetPosition(110, 50);
  const Rect2D after = b.GetRect();
  EXPECT_EQ(after.x, before.x + 10);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(b.GetPosition(), Point(110, 50));
  Point at;
  DrawnPicture(b, &at);
  EXPECT_EQ(at, Point(110, 50));
  // x = 105 lay inside the old span of 100 to 140 and is left of the new one, 110 to 150; x = 145
  // is the reverse.
  EXPECT_FALSE(b.ContainsPoint(105, 60));
  EXPECT_TRUE(b.ContainsPoint(145, 60));

  // The list operations of a screen leave a button alone.
  OptionsItem& item = b;
  item.SetPosition(Point(500, 500));
  item.SetWidth(7);
  EXPECT_EQ(b.GetPosition(), Point(110, 50));
  EXPECT_EQ(b.GetRect().w, 40);
}

TEST_F(ButtonTest, TheLayoutKeepsAPositionOfZeroAndAMissingCorner) {
  Lua(R"lua(
    function GetButton(name)
      if name == "zero" then return Button(Rect2D(0, 0, 50, 20), "Script_Label") end
      if name == "nocorner" then return Button(Rect2D(-1, -1, 60, 30), "Script_Label", 12) end
      return Button(Rect2D(300, 200, 70, 40), "Script_Label")
    end
  )lua");
  // Nothing was set in code here, so the script's rectangle and label are both taken.
  Button placed("placed");
  EXPECT_EQ(placed.GetRect().x, 300);
  EXPECT_EQ(placed.GetRect().w, 70);
  EXPECT_EQ(placed.GetText(), "Script_Label");

  // Both the corner (0, 0) and the corner (-1, -1) leave the position set in code alone when the
  // layout is read again.
  for (const char* name : {"zero", "nocorner"}) {
    Button b(name);
    b.SetPosition(100, 50);
    b.SetText("Code_Label");
    b.LoadLayoutFromLua();
    EXPECT_EQ(b.GetPosition(), Point(100, 50)) << name;
    EXPECT_EQ(b.GetText(), "Code_Label") << name << ": a label set in code wins";
  }
  // A missing corner holds back the position alone: width, height and font still come from the
  // script.
  Button corner("nocorner");
  corner.SetPosition(100, 50);
  corner.LoadLayoutFromLua();
  EXPECT_EQ(corner.GetRect().w, 60);
  EXPECT_EQ(corner.GetRect().h, 30);
  EXPECT_EQ(corner.GetFont(), 12);
  EXPECT_EQ(gActiveLua.GetError(), "");
}

TEST_F(ButtonTest, TheLayoutIsReadAgainAfterAResizeOrAReload) {
  // LAYOUT_X is looked up on each call of GetButton, so changing the global later reveals whether
  // the button has read its layout again.
  Lua("LAYOUT_X = 300 function GetButton() return Button(Rect2D(LAYOUT_X, 40, 50, 20), 'L') end");
  struct Case {
    const char* what;
    int event;  // raised in the previous frame; -1 for none
    Point renderSize;
    bool refresh;
  };
  const Case cases[] = {
      {"nothing changed", -1, Point(1280, 720), false},
      {"the UI size changed", -1, Point(1024, 768), true},
      {"the scripts were reloaded", GameEvent::ScriptsReloaded, Point(1280, 720), true},
      {"the layout ran again", GameEvent::LayoutReloaded, Point(1280, 720), true},
      {"another event", GameEvent::InputModeChanged, Point(1280, 720), false},
  };
  // Follows LAYOUT_X through the rows. In the first, the button reads 300, the script moves on to
  // 301 and the button must stay at x - 1 = 300; in the second it reads 301, the script says 302
  // and the button must follow to x.
  int x = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Size and event log are reset before the button is built, so that the row's own change is the
    // one difference it can notice.
    StoreRenderSize(Point(1280, 720));
    GameEventLog::Reset();
    Button b("moving");
    ASSERT_EQ(b.GetRect().x, x);
    Lua("LAYOUT_X = " + std::to_string(++x));
    StoreRenderSize(c.renderSize);
    if (c.event >= 0) GameEventLog::AddEvent(c.event, kAnyEventValue);
    // Buttons look at the events of the previous frame, so the frame has to end before the draw.
    GameEventLog::EndFrame();
    b.Draw();
    EXPECT_EQ(b.GetRect().x, c.refresh ? x : x - 1);
    // Rows with an event are not judged, since that event still belongs to the previous frame and
    // may ask for another reading.
    EXPECT_FALSE(b.RefreshLayoutIfResized() && c.event < 0) << "the size is remembered";
  }
}

TEST_F(ButtonTest, APictureButtonShowsTheNewLanguagesPicturesFromItsNextDraw) {
  AddPictures();
  Button b("ui/test/b", Point(0, 0), true);
  EXPECT_EQ(DrawnPicture(b), 12u);
  SetLanguageIndex(GetLanguageIndex("chinese_simplified"));
  ASSERT_EQ(GetLanguageName(), "Chinese_Simplified");
  EXPECT_EQ(DrawnPicture(b), 22u);
  b.SetActive(false);
  EXPECT_EQ(DrawnPicture(b), 11u) << "no Chinese picture: the plain one";
  SetLanguageIndex(1);
  b.SetActive(true);
  EXPECT_EQ(DrawnPicture(b), 12u);

  Button plain("ui/test/b", Point(0, 0), false);
  SetLanguageIndex(GetLanguageIndex("chinese_simplified"));
  EXPECT_EQ(DrawnPicture(plain), 12u) << "not localised";
}

TEST_F(ButtonTest, CopiesOwnTheirDrawBatches) {
  AddPictures();
  // Held by pointer so that it can be destroyed before its copies draw; a copy that leaned on the
  // original's batches would fail then.
  auto original = std::make_unique<Button>("ui/test/b", Point(20, 30), false);
  Button copy(*original);
  Button assigned;
  assigned = *original;
  original.reset();
  Point at;
  EXPECT_EQ(DrawnPicture(copy, &at), 12u);
  EXPECT_EQ(at, Point(20, 30));
  EXPECT_EQ(DrawnPicture(assigned), 12u);
  // This time the target already has batches of its own, which the assignment must replace without
  // tying it to the source.
  assigned = copy;
  copy.SetPosition(60, 30);
  EXPECT_EQ(DrawnPicture(assigned, &at), 12u);
  EXPECT_EQ(at, Point(20, 30)) << "moving one copy moved the other";
}

TEST_F(ButtonTest, APlainButtonDrawsItsPlateLabelAndInactiveCover) {
  Button b("abc", Rect2D(100, 40, 80, 30));
  b.Draw();
  const std::vector<RecordedDraw> glyphs = Glyphs();
  ASSERT_EQ(glyphs.size(), 1u);
  // Centred on x = 100 + 40 + 1, top at 40 + 15 - 8.
  EXPECT_NEAR(BoundsOf(glyphs[0]).x0, 141 - 15 + 0.5f, 0.01f);
  EXPECT_EQ(Coloured().size(), 3u) << "plate fill, edge lines, corner points";

  rec.draws.clear();
  b.SetActive(false);
  b.Draw();
  // The cover is the last coloured draw, half-transparent black over the plate. It reaches from
  // one pixel above the top, 40 - 1 = 39, down to 40 + 30 = 70.
  const RecordedDraw cover = Coloured().back();
  EXPECT_COLOUR(ColourOf(cover), GL_Color(0, 0, 0, 0.5f));
  const Bounds c = BoundsOf(cover);
  EXPECT_FLOAT_EQ(c.y0, 39.0f);
  EXPECT_FLOAT_EQ(c.y1, 70.0f);
}

// A dialog with two buttons, routed the way windows route: pointer moves to every button, and a
// left press acted on by asking which button is hovered.
struct TwoButtonDialog : FocusWindow {
  Button yes{"Yes", Rect2D(10, 10, 50, 20)};
  Button no{"No", Rect2D(70, 10, 50, 20)};
  std::string answer;
  bool OnMouseMove(int x, int y) override {
    // Both buttons get each move, because the one the pointer leaves must learn of it to drop its
    // hover.
    yes.OnMouseMove(x, y);
    no.OnMouseMove(x, y);
    return true;
  }
  bool OnMouseButton(int state, int button) override {
    if (state != 1 || button != 1) return true;
    if (yes.IsHovered()) answer = "yes";
    if (no.IsHovered()) answer = "no";
    return true;
  }
};

TEST_F(ButtonTest, AWindowActsOnTheButtonHoveredWhenThePressArrives) {
  TwoButtonDialog dialog;
  dialog.OnMouseMove(20, 20);
  dialog.Open();  // the pointer rests on "yes", but nothing counts as hovered until it moves
  // The hover gained before Open does not carry over, so this press finds no button.
  dialog.OnMouseButton(1, 1);
  EXPECT_EQ(dialog.answer, "");
  dialog.OnMouseMove(80, 20);
  dialog.OnMouseButton(2, 1);
  EXPECT_EQ(dialog.answer, "") << "a release";
  dialog.OnMouseButton(1, 1);
  EXPECT_EQ(dialog.answer, "no");
  dialog.no.SetActive(false);
  // The earlier "no" would otherwise still stand there and hide whether this press answered.
  dialog.answer.clear();
  dialog.OnMouseButton(1, 1);
  EXPECT_EQ(dialog.answer, "") << "an inactive button is never hovered";
}

// A broken layout script used to escape from the button's draw and end the program; now the
// failure is the scripts' last error and the button keeps its layout.
TEST_F(ButtonTest, ABrokenLayoutScriptKeepsThePreviousLayout) {
  scriptErrors.Expect();
  // Four ways to fail: the function raises an error, returns a number, returns an object of
  // another type, or does not exist. All must end in the same error text.
  const char* scripts[] = {
      "function GetButton() error('no layout') end",
      "function GetButton() return 12 end",
      "function GetButton() return Rect2D(1, 2, 3, 4) end",
      "GetButton = nil",
  };
  for (const char* script : scripts) {
    SCOPED_TRACE(script);
    gActiveLua.ClearError();
    // The round before left a broken GetButton behind, so a working one is put back for the
    // constructor to read.
    Lua("function GetButton() return Button(Rect2D(300, 200, 70, 40), 'Good') end");
    Button b("dialog");
    // Moved off the script's corner, so the check below shows that the current position survives
    // and not merely the one first read.
    b.SetPosition(310, 210);
    Lua(script);
    // The new size is what makes Draw read the layout again; without it the broken script would
    // not be called.
    StoreRenderSize(Point(1024, 768));
    testing::internal::CaptureStdout();
    b.Draw();
    const std::string printed = testing::internal::GetCapturedStdout();
    StoreRenderSize(Point(1280, 720));
    EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in function GetButton");
    EXPECT_NE(printed.find(gActiveLua.GetError()), std::string::npos) << printed;
    EXPECT_EQ(b.GetPosition(), Point(310, 210));
    EXPECT_EQ(b.GetRect().w, 70);
    EXPECT_EQ(b.GetText(), "Good");
  }
}

}  // namespace
