// The profile selector drawn with the game's scripts, texts, pictures and fonts over a real
// profile store: the list page with one, two and three profiles, the create page with a usable
// name and with each of its messages, the delete question, and both pages' gamepad hint lines.
// Each is saved beside the test program (selector_*.png) for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_screen.h"
#include "menus/profile_selector.h"
#include "profiles/profile_store.h"
#include "sound/sound_state.h"
#include "support/fresh_game_state.h"
#include "support/temp_home.h"
#include "text/print.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/text_field.h"

namespace {

class SelectorScreen : public BoardScreenBase {
 protected:
  // The window's size; a fixture for another screen gives its own.
  virtual Point WindowSize() const { return Point(1280, 720); }
  void SetUp() override {
    const Point size = WindowSize();
    OpenGameWithFontStyles(size.x, size.y);
    StartFreshGameState();
    selector = std::make_unique<ProfileSelector>();
  }
  void TearDown() override {
    selector.reset();
    ResetTextFields();
    EndFreshGameState();
    BoardScreenBase::TearDown();
  }

  // A frame of the selector over a dark screen, saved as `file`.
  std::vector<unsigned char> Shoot(const std::string& file) {
    BeginFrame(width_, height_);
    selector->Draw();
    return Save(file);
  }
  // Opened and drawn once, so that the buttons have their places.
  void OpenAndDraw() {
    selector->Open();
    BeginFrame(width_, height_);
    selector->Draw();
  }
  // A frame, so that the buttons take their places, then the pointer at p.
  void PointAt(Point p) {
    BeginFrame(width_, height_);
    selector->Draw();
    gMouse.SetPosition(p.x, p.y);
    selector->OnMouseMove(p.x, p.y);
  }
  // Pixels within 24 of the colour.
  static int CountColour(const std::vector<unsigned char>& rgb, int r, int g, int b) {
    int n = 0;
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
      if (std::abs(rgb[i] - r) <= 24 && std::abs(rgb[i + 1] - g) <= 24 &&
          std::abs(rgb[i + 2] - b) <= 24)
        ++n;
    return n;
  }
  // Pixels of the rectangle within 24 of the colour.
  int CountColourIn(const std::vector<unsigned char>& rgb, const Rect2D& r, int red, int green,
                    int blue) const {
    int n = 0;
    ForEachPixel(rgb, r, [&](const unsigned char* c) {
      if (std::abs(c[0] - red) <= 24 && std::abs(c[1] - green) <= 24 && std::abs(c[2] - blue) <= 24)
        ++n;
    });
    return n;
  }
  // Pixels of the rectangle with a channel above 120: text and glyphs over the dark screen.
  int CountLitIn(const std::vector<unsigned char>& rgb, const Rect2D& r) const {
    int n = 0;
    ForEachPixel(rgb, r, [&](const unsigned char* c) {
      if (c[0] > 120 || c[1] > 120 || c[2] > 120) ++n;
    });
    return n;
  }
  // Pixels of the rectangle with every channel above 200: white text and lit frames.
  int CountBrightIn(const std::vector<unsigned char>& rgb, const Rect2D& r) const {
    int n = 0;
    ForEachPixel(rgb, r, [&](const unsigned char* c) {
      if (c[0] > 200 && c[1] > 200 && c[2] > 200) ++n;
    });
    return n;
  }
  template <class F>
  void ForEachPixel(const std::vector<unsigned char>& rgb, const Rect2D& r, F f) const {
    for (int y = std::max(0, r.y); y < std::min(height_, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(width_, r.x + r.w); ++x)
        f(&rgb[(static_cast<size_t>(y) * width_ + x) * 3]);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }

  std::unique_ptr<ProfileSelector> selector;
};

class SelectorScreen1024 : public SelectorScreen {
 protected:
  Point WindowSize() const override { return Point(1024, 768); }
};

TEST_F(SelectorScreen, TheListPageWithOneTwoAndThreeProfiles) {
  const char* names[] = {"Alpha", "Rook Two", "Kestrel"};
  for (int count = 1; count <= 3; ++count) {
    ASSERT_TRUE(CreateProfile(names[count - 1], true));
    OpenAndDraw();
    // The pointer on the first row lights it.
    PointAt(Centre(selector->GetRowButton(0).GetRect()));
    const std::vector<unsigned char> rgb = Shoot("selector_list_" + std::to_string(count) + ".png");
    ASSERT_FALSE(rgb.empty());
    // Each profile's delete button shows its white cross.
    EXPECT_GT(CountColour(rgb, 255, 255, 255), 100 * count) << count;
    selector->Close();
  }
}

TEST_F(SelectorScreen, TheCreatePageWithItsMessages) {
  ASSERT_TRUE(CreateProfile("Rook Two", true));
  OpenAndDraw();
  PointAt(Centre(selector->GetRowButton(1).GetRect()));
  selector->OnMouseButton(1, 1);
  ASSERT_TRUE(selector->IsCreating());
  PointAt(Point(0, 0));  // the field takes its place
  struct Case {
    const char* text;
    const char* file;
    bool message;
  };
  for (const Case& c :
       {Case{"Alpha", "selector_create.png", false}, Case{"", "selector_create_unnamed.png", true},
        Case{"Rook Two", "selector_create_exists.png", true}}) {
    SCOPED_TRACE(c.file);
    selector->GetNameField().SetText(c.text);
    // The pointer over the field lights its outline.
    PointAt(Centre(selector->GetNameRect()));
    const std::vector<unsigned char> rgb = Shoot(c.file);
    ASSERT_FALSE(rgb.empty());
    EXPECT_EQ(CountColour(rgb, 255, 50, 50) > 20, c.message);
    EXPECT_GT(CountColour(rgb, 217, 199, 136), 100) << "the lit outline";
  }
}

// A name of fourteen wide letters is drawn in a smaller font that fits the field, inside it, and
// never over the "Name" label to its left; the full field says that names stop there.
TEST_F(SelectorScreen, WideNamesFitTheField) {
  OpenAndDraw();
  PointAt(Centre(selector->GetRowButton(0).GetRect()));
  selector->OnMouseButton(1, 1);
  ASSERT_TRUE(selector->IsCreating());
  PointAt(Point(0, 0));
  const Rect2D field = selector->GetNameRect();
  for (const char* name : {"WWWWWWWWWWWWWW", "MMMMMMMMMMMMMM", "Alpha"}) {
    SCOPED_TRACE(name);
    selector->GetNameField().SetText(name);
    const std::vector<unsigned char> rgb =
        Shoot(std::string("selector_create_wide_") + name[0] + ".png");
    ASSERT_FALSE(rgb.empty());
    EXPECT_LE(GetTextSize(selector->GetNameFont(), INT_MAX, name).x,
              static_cast<float>(field.w - 16));
    EXPECT_EQ(selector->ShowsNameLimit(), std::string(name).size() == 14);
  }
  EXPECT_EQ(selector->GetNameFont(), 18) << "a short name keeps the large font";
  selector->GetNameField().SetText("WWWWWWWWWWWWWW");
  BeginFrame(width_, height_);
  selector->Draw();
  EXPECT_GT(GetTextSize(18, INT_MAX, "WWWWWWWWWWWWWW").x, static_cast<float>(field.w - 16))
      << "the case needs a name wider than the field in the large font";
}

TEST_F(SelectorScreen, TheDeleteQuestion) {
  ASSERT_TRUE(CreateProfile("Alpha", true));
  ASSERT_TRUE(CreateProfile("Rook Two", true));
  OpenAndDraw();
  PointAt(Centre(selector->GetDeleteButton(1).GetRect()));
  selector->OnMouseButton(1, 1);
  ASSERT_TRUE(selector->GetConfirmBox().IsOpen());
  PointAt(Centre(selector->GetConfirmBox().GetYesButton().GetRect()));
  PointAt(Centre(selector->GetConfirmBox().GetYesButton().GetRect()));
  const std::vector<unsigned char> rgb = Shoot("selector_delete_question.png");
  ASSERT_FALSE(rgb.empty());
  // Both answers stand in the question, over the dimmed list.
  const Rect2D yes = selector->GetConfirmBox().GetYesButton().GetRect();
  const Rect2D no = selector->GetConfirmBox().GetNoButton().GetRect();
  EXPECT_GT(CountBrightIn(rgb, yes), 20);
  EXPECT_GT(CountBrightIn(rgb, no), 20);
  // The question dims the list behind it: the second row's delete cross is no longer white.
  const Rect2D cross = selector->GetDeleteButton(1).GetRect();
  EXPECT_EQ(CountColourIn(rgb, cross, 255, 255, 255), 0);
}

TEST_F(SelectorScreen, TheGamepadHintLines) {
  ASSERT_TRUE(CreateProfile("Alpha", true));
  ASSERT_TRUE(CreateProfile("Rook Two", true));
  // With the mouse nothing stands below the window.
  selector->Open();
  const Rect2D box = selector->GetWindowRect();
  const Rect2D below(box.x, box.y + box.h + 5, box.w, 60);
  EXPECT_EQ(CountLitIn(Shoot("selector_list_mouse.png"), below), 0);
  selector->Close();
  SetGamepadMode();
  selector->Open();
  EXPECT_GT(CountLitIn(Shoot("selector_list_gamepad.png"), below), 200) << "the list's hints";
  selector->OnGamepadButton(1, kButtonDirDown);
  selector->OnGamepadButton(1, 0);
  ASSERT_TRUE(selector->IsCreating());
  const std::vector<unsigned char> named = Shoot("selector_create_gamepad.png");
  const Rect2D create = selector->GetCreateRect();
  const Rect2D hints(create.x, create.y + create.h + 5, create.w, 60);
  EXPECT_GT(CountLitIn(named, hints), 200) << "the create page's hints";
  EXPECT_LE(CountColour(named, 255, 50, 50), 20) << "no message";
  selector->GetNameField().SetText("");
  const std::vector<unsigned char> unnamed = Shoot("selector_create_gamepad_unnamed.png");
  EXPECT_GT(CountLitIn(unnamed, hints), 200);
  EXPECT_GT(CountColour(unnamed, 255, 50, 50), 20) << "the message for a missing name";
  SetMouseMode();
}

// At 1024 x 768 the list leaves no empty column right of its rows: the delete buttons stand in
// a column right of the rows only beside profiles, and without any (no profile yet, or the
// gamepad) the rows fill the window's width; the right margin is the left one. Saved as
// selector_1024_*.png.
TEST_F(SelectorScreen1024, TheRowsLeaveNoEmptyColumn) {
  struct Case {
    int profiles;
    bool gamepad;
    const char* file;
  };
  const char* names[] = {"Alpha", "Rook Two"};
  int made = 0;
  for (const Case& c :
       {Case{0, false, "selector_1024_none.png"}, Case{2, false, "selector_1024_two.png"},
        Case{2, true, "selector_1024_gamepad.png"}}) {
    SCOPED_TRACE(c.file);
    for (; made < c.profiles; ++made) ASSERT_TRUE(CreateProfile(names[made], true));
    if (c.gamepad)
      SetGamepadMode();
    else
      SetMouseMode();
    OpenAndDraw();
    ASSERT_FALSE(Shoot(c.file).empty());
    const Rect2D box = selector->GetWindowRect();
    ASSERT_GT(box.w, 0);
    const bool column = !c.gamepad && c.profiles > 0;
    const Rect2D remove = selector->GetDeleteButton(0).GetRect();
    for (int i = 0; i < ProfileSelector::kRows; ++i) {
      SCOPED_TRACE(i);
      const Rect2D row = selector->GetRowButton(i).GetRect();
      const int right = column ? remove.x + remove.w : row.x + row.w;
      if (column) {
        EXPECT_GT(remove.x, row.x + row.w);
      }
      EXPECT_EQ(box.x + box.w - right, row.x - box.x);
    }
    selector->Close();
  }
  SetMouseMode();
}

}  // namespace
