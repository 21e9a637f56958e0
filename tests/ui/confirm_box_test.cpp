// The confirm dialog driven by synthetic input: answers by pointer, keys and gamepad, the
// titles, which events it takes while open and closed, where it lays out its buttons and an item's
// picture, the toggle that a gamepad hides, and the never-again toggle that only a left press
// flips.
#include "ui/confirm_box.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>

#include "app/languages.h"
#include "render/image_data.h"
#include "ui/widget_fixture.h"

namespace {

class ConfirmBoxTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Again, so that the layout script places its buttons for 1280 x 720.
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << log;
    Lua("function GetText(key) return key end");
    // Only the test question has a title of its own.
    Lua("function IsText(key) return key == 'Skip_Units_Title' end");
    // The text styles: the body is "TooltipText" three sizes up, the prompts "TooltipTitle".
    g_FontControl.styleCache["TooltipText"] = StyleInfo("classic", 12);
    g_FontControl.styleCache["TooltipTitle"] = StyleInfo("classic", 13);
    for (int id : {13, 15}) g_FontControl.fonts[id] = MakeSyntheticFont();
    box = std::make_unique<ConfirmBox>();
    SetSetting("no_confirm", 0);
    ResetHotkeys();
  }
  void TearDown() override {
    SetSetting("no_confirm", 0);
    ResetHotkeys();
    box.reset();
    WidgetTest::TearDown();
  }

  // Shown and drawn once, so that the box and its buttons have their places.
  void Open(bool toggle) {
    box->Show("Skip_Units", toggle, true);
    box->Draw();
  }
  // The middle of the Yes (side -1), No (1) or OK (0) button.
  Point Answer(int side) const {
    const Rect2D r = box->GetBoxRect();
    const int row = r.y + r.h - 44 - 20 - (box->IsToggleShown() ? 50 : 0);
    if (side == 0) return Point(640, row + 22);  // the layout script centres OK
    return Point(side < 0 ? r.x + r.w / 2 - 160 - 25 + 80 : r.x + r.w / 2 + 25 + 80, row + 22);
  }
  void Click(Point p) {
    box->OnMouseMove(p.x, p.y);
    box->OnMouseButton(1, 1);
    box->OnMouseButton(2, 1);
  }

  std::unique_ptr<ConfirmBox> box;
};

TEST_F(ConfirmBoxTest, APressAnswersByWhereThePointerIs) {
  struct Case {
    const char* what;
    bool message;
    Point at;  // (0, 0): the Yes, No or OK button by `side`
    int side;
    int result;
    bool open;
  };
  const Case cases[] = {
      {"Yes", false, Point(0, 0), -1, 0, true},
      {"No", false, Point(0, 0), 1, 1, true},
      {"outside the box", false, Point(5, 5), 0, 1, true},
      {"inside the box, off the buttons", false, Point(640, 300), 0, 2, true},
      {"OK", true, Point(0, 0), 0, 0, false},
      {"outside a message", true, Point(5, 5), 0, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.message)
      box->ShowMessage("Skip_Units");
    else
      box->Show("Skip_Units", false, true);
    box->Draw();
    Click(c.at == Point(0, 0) ? Answer(c.side) : c.at);
    EXPECT_EQ(box->GetResult(), c.result);
    EXPECT_EQ(box->IsOpen(), c.open);
    box->Close();
  }
  // On a message Escape acknowledges it, as OK does, and closes it.
  box->ShowMessage("Skip_Units");
  box->OnKey(1, SDLK_ESCAPE);
  EXPECT_EQ(box->GetResult(), 0);
  EXPECT_FALSE(box->IsOpen());
}

TEST_F(ConfirmBoxTest, KeysAndGamepadButtons) {
  enum Kind { kKey, kPad, kMouse };
  struct Case {
    const char* what;
    Kind kind;
    int state;
    int code;
    int result;
    bool open;
  };
  // "Deselect" has the middle mouse button besides Q.
  SetHotkey(HotkeyIndex::Deselect, HotkeyInput::MouseButton(2), 1);
  const Case cases[] = {
      {"Escape answers No, as the No button does", kKey, 1, SDLK_ESCAPE, 1, true},
      {"back answers No", kKey, 1, SDLK_AC_BACK, 1, true},
      {"the Deselect key answers No and closes", kKey, 1, SDLK_q, 1, false},
      {"Return answers Yes", kKey, 1, SDLK_RETURN, 0, true},
      {"a released Return does nothing", kKey, 2, SDLK_RETURN, 2, true},
      {"button 0 answers Yes", kPad, 1, 0, 0, true},
      {"button 1 answers No", kPad, 1, 1, 1, true},
      {"a released button does nothing", kPad, 2, 0, 2, true},
      {"the middle button, bound to Deselect, answers No and closes", kMouse, 1, 2, 1, false},
      {"its release does nothing", kMouse, 2, 2, 2, true},
      {"a side button bound to nothing does nothing", kMouse, 1, 4, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(false);
    if (c.kind == kKey)
      box->OnKey(c.state, c.code);
    else if (c.kind == kPad)
      box->OnGamepadButton(c.state, c.code);
    else
      box->OnMouseButton(c.state, c.code);
    EXPECT_EQ(box->GetResult(), c.result);
    EXPECT_EQ(box->IsOpen(), c.open);
    box->Close();
  }
}

// The owners offer every event to the box first and go on only when it was not taken: while
// open it takes each kind of event, whether it answers or not; closed it takes none and its
// answer stays.
TEST_F(ConfirmBoxTest, TheBoxTakesEveryEventWhileOpenAndNoneWhileClosed) {
  struct Case {
    const char* what;
    bool (*give)(ConfirmBox&);
  };
  const Case cases[] = {
      {"a pointer move", [](ConfirmBox& b) { return b.OnMouseMove(1, 1); }},
      {"a left press outside", [](ConfirmBox& b) { return b.OnMouseButton(1, 1); }},
      {"a right release", [](ConfirmBox& b) { return b.OnMouseButton(2, 3); }},
      {"a middle press", [](ConfirmBox& b) { return b.OnMouseButton(1, 2); }},
      {"the wheel", [](ConfirmBox& b) { return b.OnWheel(FocusWindow::kWheelDown); }},
      {"Return", [](ConfirmBox& b) { return b.OnKey(1, SDLK_RETURN); }},
      {"a key it has no use for", [](ConfirmBox& b) { return b.OnKey(1, SDLK_x); }},
      {"button 0", [](ConfirmBox& b) { return b.OnGamepadButton(1, 0); }},
      {"a released button", [](ConfirmBox& b) { return b.OnGamepadButton(2, 5); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(false);
    EXPECT_TRUE(c.give(*box));
    box->Close();
    const int answer = box->GetResult();
    EXPECT_FALSE(c.give(*box));
    EXPECT_EQ(box->GetResult(), answer);
    EXPECT_FALSE(box->IsOpen());
  }
}

TEST_F(ConfirmBoxTest, Titles) {
  box->Show("Skip_Units", false, true);
  EXPECT_EQ(box->GetTitleKey(), "Skip_Units_Title");
  box->Show("Reset_Turn", false, true);
  EXPECT_EQ(box->GetTitleKey(), "Confirm_Header") << "a key without a title of its own";
  box->ShowMessage("Skip_Units");
  EXPECT_EQ(box->GetTitleKey(), "Warn_Header") << "whatever the key";
  EXPECT_TRUE(box->IsMessageMode());
}

TEST_F(ConfirmBoxTest, SizeAndButtonRowFollowTheLayout) {
  Open(false);
  const Rect2D r = box->GetBoxRect();
  EXPECT_EQ(r.w, 400 + 30) << "the layout box's width + 30";
  EXPECT_EQ(r.x, 640 - r.w / 2);
  EXPECT_EQ(r.y, 360 - r.h / 2);
  box->ShowMessage("Skip_Units");
  box->Draw();
  EXPECT_EQ(box->GetBoxRect().w, 400 + 30 + 320);
  // With the toggle the box grows by 40 and the row moves up by 50: Yes is still where
  // Answer expects it.
  Open(true);
  Click(Answer(-1));
  EXPECT_EQ(box->GetResult(), 0);
}

TEST_F(ConfirmBoxTest, AGamepadHidesTheToggleForTheRestOfTheShowing) {
  Open(true);
  ASSERT_TRUE(box->IsToggleShown());
  const int height = box->GetBoxRect().h;
  SetGamepadMode();
  box->Draw();
  SetMouseMode();
  box->Draw();
  EXPECT_FALSE(box->IsToggleShown());
  EXPECT_EQ(box->GetBoxRect().h, height - 40);
  Open(true);
  EXPECT_TRUE(box->IsToggleShown()) << "the next showing has it again";
}

// A click on the toggle used to flip "no_confirm" on the press and again on the release, and
// the wheel over it flipped it too; no other button flips it.
TEST_F(ConfirmBoxTest, OnlyALeftPressOnTheToggleFlipsNoConfirm) {
  Open(true);
  const Rect2D t = box->GetToggle().GetBoxRect();
  box->OnMouseMove(t.x + t.w / 2, t.y + t.h / 2);
  struct Step {
    int state, button;
    int setting;  // afterwards
  };
  const Step steps[] = {{1, 1, 1}, {2, 1, 1}, {1, 2, 1}, {2, 2, 1}, {1, 3, 1},
                        {2, 3, 1}, {1, 4, 1}, {1, 5, 1}, {1, 1, 0}, {2, 1, 0}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "state " << s.state << ", button " << s.button);
    box->OnMouseButton(s.state, s.button);
    box->OnWheel(FocusWindow::kWheelUp);
    box->OnWheel(FocusWindow::kWheelDown);
    EXPECT_EQ(GetSetting("no_confirm", -1), s.setting);
    EXPECT_EQ(box->GetResult(), 2) << "the toggle gives no answer";
  }
  box->Draw();
  box->OnMouseButton(1, 1);
  box->Draw();
  EXPECT_TRUE(box->GetToggle().IsChecked()) << "checked while the setting is 1";

  // Hidden, it flips nothing.
  box->Show("Skip_Units", false, true);
  box->Draw();
  box->OnMouseMove(t.x + t.w / 2, t.y + t.h / 2);
  box->OnMouseButton(1, 1);
  EXPECT_EQ(GetSetting("no_confirm", -1), 1);
}

// The store's side: a picture for the item and a record of the tooltips asked for.
class PictureView : public ConfirmItemView {
 public:
  ImageData* GetItemPicture(const StoreEntry&) override { return &picture; }
  void DrawEntryTooltip(StoreEntry&, Point point) override { tooltips.push_back(point); }
  ImageData picture{0, 20, 16};
  std::vector<Point> tooltips;
};

TEST_F(ConfirmBoxTest, AnItemShowsItsPictureAtTwiceItsSizeAndItsTooltipOnHover) {
  PictureView view;
  EngineLink<ConfirmItemView>::Install(&view);
  // The store's items exist above the toolkit; the view above never looks at the item.
  int storage = 0;
  auto* item = reinterpret_cast<StoreEntry*>(&storage);
  box->ShowWithItem("Skip_Units", item);
  box->Draw();
  const Rect2D r = box->GetBoxRect();
  EXPECT_EQ(r.w, 400 + 30 + 120);
  EXPECT_EQ(r.h, 2 * 16 + 120);
  const Rect2D p = box->GetPictureRect();
  EXPECT_EQ(p.x, r.x + 30);
  EXPECT_EQ(p.y, r.y + 50 - 8);
  EXPECT_EQ(p.w, 40);
  EXPECT_EQ(p.h, 32);
  EXPECT_TRUE(view.tooltips.empty());
  box->OnMouseMove(p.x + 10, p.y + 10);
  box->Draw();
  ASSERT_EQ(view.tooltips.size(), 1u);
  EXPECT_EQ(view.tooltips[0], Point(p.x + p.w + 10, p.y));
}

// Without a picture the store draws the item as one of its entries, beside the picture's place.
class EntryView : public ConfirmItemView {
 public:
  Rect2D DrawEntry(StoreEntry&, Point position) override {
    entries.push_back(position);
    return Rect2D(position, 90, 60);
  }
  void DrawEntryTooltip(StoreEntry&, Point point) override { tooltips.push_back(point); }
  std::vector<Point> entries;
  std::vector<Point> tooltips;
};

TEST_F(ConfirmBoxTest, AnItemWithoutAPictureIsDrawnAsAStoreEntry) {
  EntryView view;
  EngineLink<ConfirmItemView>::Install(&view);
  int storage = 0;
  auto* item = reinterpret_cast<StoreEntry*>(&storage);
  box->ShowWithItem("Skip_Units", item);
  box->Draw();
  const Rect2D r = box->GetBoxRect();
  EXPECT_EQ(r.h, 65 + 120);
  ASSERT_EQ(view.entries.size(), 1u);
  EXPECT_EQ(view.entries[0], Point(r.x + 30 + 25, r.y + 50));
  EXPECT_EQ(box->GetPictureRect().w, 90) << "the entry's rectangle is the one that hovers";
  box->OnMouseMove(r.x + 60, r.y + 60);
  box->Draw();
  ASSERT_EQ(view.tooltips.size(), 1u);
  EXPECT_EQ(view.tooltips[0], Point(r.x + 55 + 90 + 10, r.y + 50));
}

}  // namespace
