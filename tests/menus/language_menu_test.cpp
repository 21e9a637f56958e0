// The language window: where it lays out its seventeen buttons (and mirrors them in a
// right-to-left language), the face each label prints with whatever the current language, the
// gamepad's way through its columns, how a pick is applied (at once, or after one frame of the
// loading notice for a language with a script of its own), and what a window that may not be
// left without a choice ignores; with only some languages' texts in the game, that only those
// are offered, and that the language in use gets no mark of its own.
#include "menus/language_menu.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "core/engine_link.h"
#include "menus/menu_window_fixture.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"

namespace {

constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28;
const char* const kHighlight = "event:/ui/general/highlight_button";
const char* const kPause = "event:/ui/general/pause";
const char* const kClose = "event:/ui/map/window_close";

// A game that ships the texts of only some languages.
struct ShippedTexts : LanguageHost {
  std::set<std::string> shipped;
  bool HasTexts(const std::string& name) override { return shipped.count(name) != 0; }
};

class LanguageMenuTest : public MenuWindowTest {
 protected:
  // A window opened and drawn once, so that its buttons have their places.
  static void OpenAndDraw(LanguageMenu& window) {
    window.Open();
    window.Draw();
  }
  // Where button i should be: columns of six from (x + 20, y + 20).
  static Point ExpectedAt(const Rect2D& window, int i, bool mirrored) {
    const int cx = window.x + 20 + (i / 6) * 240;
    const int cy = window.y + 20 + (i % 6) * 60;
    return Point(mirrored ? 2 * window.x + window.w - cx - 220 : cx, cy);
  }

  void SetUp() override {
    MenuWindowTest::SetUp();
    // Built once the scripts run, as the program builds it: its buttons read their layouts.
    menu = std::make_unique<LanguageMenu>(true);
  }
  void TearDown() override {
    menu.reset();
    MenuWindowTest::TearDown();
  }

  std::unique_ptr<LanguageMenu> menu;
};

TEST_F(LanguageMenuTest, LaysOutSixToAColumnCentredAboveTheDoneButton) {
  for (const bool arabic : {false, true}) {
    SCOPED_TRACE(arabic ? "Arabic" : "English");
    SetLanguageIndex(arabic ? 17 : 1);
    rec.draws.clear();
    OpenAndDraw(*menu);
    const int doneHeight = menu->GetDoneButton().GetRect().h;
    ASSERT_GT(doneHeight, 0);
    const Rect2D window = menu->GetWindowRect();
    EXPECT_EQ(window.w, 3 * 240 + 20);
    EXPECT_EQ(window.h, 390);
    EXPECT_EQ(window.x, (1280 - 740) / 2);
    EXPECT_EQ(window.y, (720 - 390 - doneHeight + 20) / 2 + 20);

    // The frame over its dark fill.
    bool framed = false;
    for (const RecordedDraw& d : Coloured()) {
      const Bounds b = BoundsOf(d);
      if (b.x0 == window.x && b.y0 == window.y && b.x1 == window.x + window.w &&
          b.y1 == window.y + window.h)
        framed = true;
    }
    EXPECT_TRUE(framed);

    for (int i = 0; i < LanguageMenu::kLanguageCount; ++i) {
      const Rect2D r = menu->GetLanguageButton(i).GetRect();
      const Point at = ExpectedAt(window, i, arabic);
      EXPECT_EQ(Point(r.x, r.y), at) << LanguageMenu::kLanguages[i].key;
      EXPECT_EQ(Point(r.w, r.h), Point(220, 50)) << LanguageMenu::kLanguages[i].key;
      // Its label in its own language's face from the normal column, never the current
      // language's stand-in.
      const std::vector<unsigned> textures = TexturesIn(r);
      ASSERT_FALSE(textures.empty()) << LanguageMenu::kLanguages[i].key;
      for (unsigned t : textures)
        EXPECT_EQ(t, TextureOf(LanguageMenu::kLanguages[i].font))
            << LanguageMenu::kLanguages[i].key;
    }
    EXPECT_FALSE(g_FontControl.bDirectFontIds);

    // The Done button sits on the window's bottom edge, at its right end.
    const Rect2D done = menu->GetDoneButton().GetRect();
    EXPECT_EQ(Point(done.x, done.y), Point(window.x + window.w - done.w, window.y + window.h - 1));
    menu->Close();
  }
}

TEST_F(LanguageMenuTest, GamepadMovesThroughPagesOfSix) {
  struct Case {
    const char* what;
    int from;
    int key;
    int language;  // the current one
    int to;
  };
  const Case cases[] = {
      {"up from the top row", 0, kUp, 1, 0},
      {"right into the short last column", 10, kRight, 1, 16},
      {"down below the last button", 16, kDown, 1, 16},
      {"left from the last column", 16, kLeft, 1, 10},
      {"right to the next column", 3, kRight, 1, 9},
      {"right in a right-to-left language goes a page back", 3, kRight, 17, 3},
      {"left in a right-to-left language goes a page on", 3, kLeft, 17, 9},
      {"down a row", 3, kDown, 1, 4},
  };
  SetGamepadMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetLanguageIndex(c.language);
    menu->Open();
    menu->Draw();
    // Back to English, then down and on to the start button (on is left in Arabic).
    const int back = c.language == 17 ? kRight : kLeft;
    const int on = c.language == 17 ? kLeft : kRight;
    for (int i = 0; i < 6; ++i) menu->OnGamepadButton(1, kUp);
    for (int i = 0; i < 3; ++i) menu->OnGamepadButton(1, back);
    for (int i = 0; i < c.from % 6; ++i) menu->OnGamepadButton(1, kDown);
    for (int i = 0; i < c.from / 6; ++i) menu->OnGamepadButton(1, on);
    ASSERT_EQ(menu->GetSelected(), c.from);
    ResetSoundState();
    Sound().initialised = true;
    menu->OnGamepadButton(1, c.key);
    menu->OnGamepadButton(2, c.key);  // releases do nothing
    EXPECT_EQ(menu->GetSelected(), c.to);
    EXPECT_EQ(Played(),
              c.to == c.from ? std::vector<std::string>{} : std::vector<std::string>{kHighlight});
    menu->Close();
  }
}

TEST_F(LanguageMenuTest, OpeningSelectsTheCurrentLanguageSilentlyButForThePause) {
  SetGamepadMode();
  for (const auto& [language, index] : {std::pair{0, 0}, {1, 0}, {10, 11}, {13, 10}, {17, 16}}) {
    SetLanguageIndex(language);
    ResetSoundState();
    Sound().initialised = true;
    menu->Open();
    EXPECT_EQ(menu->GetSelected(), index) << language;
    EXPECT_EQ(Played(), std::vector<std::string>{kPause}) << language;
    menu->Close();
  }
}

TEST_F(LanguageMenuTest, FrenchAppliesInTheFrameItIsPickedAndCloses) {
  OpenAndDraw(*menu);
  ForgetSavedSettings();
  Hover(*menu, Centre(menu->GetLanguageButton(3).GetRect()));
  ForgetSounds();
  Press(*menu);
  EXPECT_EQ(menu->GetChosenLanguage(), 3);
  EXPECT_TRUE(menu->IsOpen());
  menu->Draw();
  EXPECT_EQ(GetLanguage(), 3);
  EXPECT_EQ(GetSetting("language", 0), 3);
  EXPECT_FALSE(menu->IsOpen());
  EXPECT_EQ(menu->GetChosenLanguage(), -1);
  EXPECT_TRUE(SettingsSaved());
  EXPECT_EQ(Played(), std::vector<std::string>{kClose});
}

TEST_F(LanguageMenuTest, PickingTheCurrentLanguageStillAppliesAndCloses) {
  SetLanguage(3);
  SetSetting("language", 0);
  SetGamepadMode();
  OpenAndDraw(*menu);
  ASSERT_EQ(menu->GetSelected(), 3);
  menu->OnGamepadButton(1, 0);
  menu->Draw();
  EXPECT_EQ(GetSetting("language", 0), 3);
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LanguageMenuTest, JapaneseFirstShowsOneFrameOfTheLoadingNoticeInItsOwnFace) {
  std::istringstream table("Key,Japanese\nTitle_Loading,読み込み中...\n");
  LoadTextCsv(table, "test", {"Japanese"});
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large fonts" : "normal fonts");
    SetSetting("large_font", large ? 1 : 0);
    SetLanguageIndex(1);
    OpenAndDraw(*menu);
    Click(*menu, Centre(menu->GetLanguageButton(11).GetRect()));
    ASSERT_EQ(menu->GetChosenLanguage(), 10);
    rec.draws.clear();
    menu->Draw();
    EXPECT_EQ(GetLanguage(), 1);
    EXPECT_TRUE(menu->IsOpen());
    EXPECT_TRUE(menu->IsLoadingShown());
    EXPECT_EQ(GetTextLanguage(), 0);

    // The notice's box: the text's size and a margin, centred on the screen.
    const int face = large ? 205 : 202;
    SetTextLanguage(10);
    const PointF text = GetTextSize(face, 1000, "読み込み中...");
    SetTextLanguage(0);
    const Point margin = large ? Point(60, 30) : Point(40, 20);
    const int bw = static_cast<int>(text.x) + margin.x;
    const int bh = static_cast<int>(text.y) + margin.y;
    const Rect2D box((1280 - bw) / 2, (720 - bh) / 2, bw, bh);
    // Its frame, drawn over the window: the text is printed after it.
    size_t boxDraw = rec.draws.size();
    for (size_t i = 0; i < rec.draws.size(); ++i) {
      const RecordedDraw& d = rec.draws[i];
      if (d.colored.empty()) continue;
      const Bounds b = BoundsOf(d);
      if (b.x0 == box.x && b.y0 == box.y && b.x1 == box.x + bw && b.y1 == box.y + bh) boxDraw = i;
    }
    ASSERT_LT(boxDraw, rec.draws.size());
    const std::vector<unsigned> textures = TexturesIn(box, boxDraw);
    ASSERT_FALSE(textures.empty());
    for (unsigned t : textures) EXPECT_EQ(t, TextureOf(face));

    // The next drawn frame applies it.
    menu->Draw();
    EXPECT_EQ(GetLanguage(), 10);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->IsLoadingShown());
  }
}

TEST_F(LanguageMenuTest, AWindowThatIsNotClosableIgnoresEveryWayOut) {
  LanguageMenu fixed(false);
  EXPECT_FALSE(fixed.IsClosable());
  OpenAndDraw(fixed);
  const Rect2D done = fixed.GetDoneButton().GetRect();
  Click(fixed, Centre(done));
  Click(fixed, Point(5, 5));
  fixed.OnKey(1, SDLK_ESCAPE);
  fixed.OnKey(1, SDLK_AC_BACK);
  fixed.OnGamepadButton(1, 1);
  fixed.Draw();
  EXPECT_TRUE(fixed.IsOpen());
  EXPECT_EQ(fixed.GetChosenLanguage(), -1);
  // Only a choice closes it.
  Click(fixed, Centre(fixed.GetLanguageButton(4).GetRect()));
  fixed.Draw();
  EXPECT_FALSE(fixed.IsOpen());
  EXPECT_EQ(GetLanguage(), 4);
}

TEST_F(LanguageMenuTest, EveryWayOutOfAClosableWindowSavesAndSoundsOnce) {
  struct Case {
    const char* what;
    int kind;  // 0 Done, 1 outside, 2 Escape, 3 back, 4 B
  };
  const Case cases[] = {{"Done", 0}, {"a click outside", 1}, {"Escape", 2}, {"back", 3}, {"B", 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OpenAndDraw(*menu);
    ForgetSavedSettings();
    if (c.kind == 0) Hover(*menu, Centre(menu->GetDoneButton().GetRect()));
    if (c.kind == 1) Hover(*menu, Point(5, 5));
    ForgetSounds();
    if (c.kind <= 1) Press(*menu);
    if (c.kind == 2) menu->OnKey(1, SDLK_ESCAPE);
    if (c.kind == 3) menu->OnKey(1, SDLK_AC_BACK);
    if (c.kind == 4) menu->OnGamepadButton(1, 1);
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_TRUE(SettingsSaved());
    EXPECT_EQ(Played(), std::vector<std::string>{kClose});
    EXPECT_EQ(GetLanguage(), 1);
  }
  // A click inside, off the buttons, keeps it open.
  OpenAndDraw(*menu);
  const Rect2D window = menu->GetWindowRect();
  Click(*menu, Point(window.x + 5, window.y + 5));
  EXPECT_TRUE(menu->IsOpen());
}

// The languages whose tables our data ships.
const std::set<std::string> kShipped = {
    "Chinese_Simplified", "Chinese_Traditional", "Japanese", "Korean", "Thai", "Arabic"};

TEST_F(LanguageMenuTest, OnlyLanguagesWithTheirTextsAreOfferedInTableOrder) {
  ShippedTexts texts;
  texts.shipped = kShipped;
  EngineLink<LanguageHost>::Install(&texts);
  OpenAndDraw(*menu);
  // English and the six, two columns.
  const std::vector<int> offered = {0, 1, 2, 11, 12, 14, 16};
  ASSERT_EQ(menu->GetOfferedCount(), offered.size());
  const Rect2D window = menu->GetWindowRect();
  EXPECT_EQ(window.w, 2 * 240 + 20);
  EXPECT_EQ(window.x, (1280 - 500) / 2);
  for (size_t k = 0; k < offered.size(); ++k) {
    const int i = offered[k];
    EXPECT_TRUE(menu->IsOffered(i));
    const Rect2D r = menu->GetLanguageButton(i).GetRect();
    EXPECT_EQ(Point(r.x, r.y), ExpectedAt(window, static_cast<int>(k), false))
        << LanguageMenu::kLanguages[i].key;
    const std::vector<unsigned> textures = TexturesIn(r);
    ASSERT_FALSE(textures.empty()) << LanguageMenu::kLanguages[i].key;
    EXPECT_EQ(textures.front(), TextureOf(LanguageMenu::kLanguages[i].font));
  }
  for (int i : {3, 4, 5, 6, 7, 8, 9, 10, 13, 15}) EXPECT_FALSE(menu->IsOffered(i)) << i;

  // The gamepad walks the seven: right from English to Arabic, and no further down.
  SetGamepadMode();
  menu->Close();
  OpenAndDraw(*menu);
  menu->OnGamepadButton(1, kRight);
  EXPECT_EQ(menu->GetSelected(), 6);
  menu->OnGamepadButton(1, kDown);
  EXPECT_EQ(menu->GetSelected(), 6);
  menu->Draw();  // the selection shows
  menu->OnGamepadButton(1, 0);
  menu->Draw();  // Arabic shows its notice first
  menu->Draw();
  EXPECT_EQ(GetLanguage(), 17);
  EXPECT_FALSE(menu->IsOpen());
}

TEST_F(LanguageMenuTest, TheLanguageInUseIsNotRinged) {
  // A ring: any outline drawn just outside a button, around it.
  const auto ringed = [&](const Rect2D& r) {
    for (const RecordedDraw& d : Coloured()) {
      const Bounds b = BoundsOf(d);
      if (b.x0 < r.x && b.x0 >= r.x - 10 && b.y0 < r.y && b.y0 >= r.y - 10 && b.x1 > r.x + r.w &&
          b.x1 <= r.x + r.w + 10 && b.y1 > r.y + r.h && b.y1 <= r.y + r.h + 10)
        return true;
    }
    return false;
  };
  for (int language : {1, 0, 10, 17, 3}) {
    SCOPED_TRACE(language);
    SetLanguageIndex(language);
    rec.draws.clear();
    OpenAndDraw(*menu);
    for (int i = 0; i < LanguageMenu::kLanguageCount; ++i)
      EXPECT_FALSE(ringed(menu->GetLanguageButton(i).GetRect())) << LanguageMenu::kLanguages[i].key;
    menu->Close();
  }
}

}  // namespace
