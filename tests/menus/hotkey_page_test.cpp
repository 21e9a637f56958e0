// The options window's hotkey page over the real settings store in a fresh user folder: binding a
// key moves it from the entry that held it, Escape clears the waiting slot, a click cancels, the
// extra mouse buttons bind, Reset and Confirm, the ways back to the main page, and where the rows
// and key buttons lie, on a 1280 x 720 screen and closed up on a 1024 x 768 one.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "menus/menu_window_fixture.h"
#include "menus/options_menu.h"
#include "text/text_tables.h"

namespace {

std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HotkeyPageTest : public MenuWindowTest {
 protected:
  void SetUp() override {
    MenuWindowTest::SetUp();
    // The layouts for this screen, as the game runs them again for every window size.
    LayOutFor(1280, 720);
    ResetHotkeys();
    menu = std::make_unique<OptionsMenu>();
    menu->Open();
    menu->Draw();
    Click(*menu, Centre(menu->GetHotkeysButton().GetRect()));
    ASSERT_TRUE(menu->IsHotkeyPageShown());
    menu->Draw();
  }
  void TearDown() override {
    menu.reset();
    ResetHotkeys();
    MenuWindowTest::TearDown();
  }
  static void LayOutFor(int w, int h) {
    StoreWindowSize(Point(w, h));
    StoreRenderSize(Point(w, h));
    ASSERT_TRUE(gActiveLua.LoadFile(GetWorkingDir() + "scripts/images.lua"));
    gResourceControl.ReloadData();
  }
  void ClickSlot(int b) { Click(*menu, Centre(menu->GetHotkeyButton(b).GetRect())); }

  std::unique_ptr<OptionsMenu> menu;
};

TEST_F(HotkeyPageTest, BindingTakesTheKeyFromWhereverItWas) {
  ClickSlot(3);
  EXPECT_EQ(menu->GetPendingHotkey(), 3);
  menu->Draw();
  EXPECT_EQ(menu->GetHotkeyButtonText(3), GetLanguageText("English", "Hotkeys_PressAnyKey"));
  EXPECT_FALSE(menu->GetHotkeyButton(3).IsActive());
  ForgetSounds();
  menu->OnKey(1, SDLK_s);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/button_confirm"});
  EXPECT_EQ(menu->GetPendingHotkey(), -1);
  EXPECT_EQ(GetHotkey(3).primary, SDLK_s);
  EXPECT_EQ(GetHotkey(4).primary, -1);
  EXPECT_EQ(menu->GetHotkeyButtonText(4), "--");
  EXPECT_TRUE(menu->IsHotkeyPageShown());

  // The secondary slot of entry 21 (button 44) takes the middle mouse button, pressed as a
  // mouse button, and entry 20's the second side button; the right button binds nothing.
  ClickSlot(21 + 23);
  menu->OnMouseButton(1, 3);
  menu->OnMouseButton(2, 3);
  EXPECT_EQ(menu->GetPendingHotkey(), 21 + 23);
  menu->OnMouseButton(1, 2);
  menu->OnMouseButton(2, 2);
  EXPECT_EQ(menu->GetPendingHotkey(), -1);
  EXPECT_EQ(GetHotkey(21).secondary, INT_MAX - 3);
  EXPECT_TRUE(IsHotkey(21, HotkeyInput::MouseButton(2)));
  EXPECT_EQ(menu->GetHotkeyButtonText(44), GetText("Mouse_Middle", "", "", ""));
  EXPECT_EQ(GetHotkey(21).primary, SDLK_SPACE);
  ClickSlot(20);
  menu->OnMouseButton(1, 5);
  EXPECT_EQ(GetHotkey(20).primary, INT_MAX - 1);
  EXPECT_EQ(menu->GetHotkeyButtonText(20), GetText("Mouse_X2", "", "", ""));
  EXPECT_TRUE(menu->IsHotkeyPageShown());
}

TEST_F(HotkeyPageTest, EscapeClearsTheWaitingSlotAndAClickCancels) {
  ClickSlot(0);
  ForgetSounds();
  menu->OnKey(1, SDLK_ESCAPE);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/button_cancel"});
  EXPECT_EQ(GetHotkey(0).primary, -1);
  EXPECT_TRUE(menu->IsHotkeyPageShown());
  EXPECT_TRUE(menu->IsOpen());

  ClickSlot(5);
  ForgetSounds();
  Click(*menu, Point(5, 5));  // anywhere, here outside the page
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/button_cancel"});
  EXPECT_EQ(menu->GetPendingHotkey(), -1);
  EXPECT_EQ(GetHotkey(5).primary, SDLK_d);
  EXPECT_TRUE(menu->IsHotkeyPageShown());

  // A slot left waiting is still waiting when the page opens again.
  ClickSlot(6);
  menu->OnKey(1, SDLK_ESCAPE);  // clears slot 6 and keeps the page
  ClickSlot(7);
  menu->OnGamepadButton(1, 1);  // B leaves the page
  EXPECT_FALSE(menu->IsHotkeyPageShown());
  EXPECT_EQ(menu->GetPendingHotkey(), 7);
}

TEST_F(HotkeyPageTest, ResetConfirmAndTheWaysBack) {
  SetHotkey(3, HotkeyInput::Key(SDLK_q), 1);
  SetHotkey(21, HotkeyInput::Key(SDLK_e), 0);
  Click(*menu, Centre(menu->GetResetHotkeysButton().GetRect()));
  for (int i = 0; i < kHotkeyCount; ++i) {
    EXPECT_EQ(GetHotkey(i).primary, GetDefaultHotkey(i).primary) << i;
    EXPECT_EQ(GetHotkey(i).secondary, -1) << i;
  }

  SetHotkey(HotkeyIndex::EndTurn, HotkeyInput::Key(SDLK_e), 0);
  ForgetSavedSettings();
  menu->Draw();
  Click(*menu, Centre(menu->GetConfirmHotkeysButton().GetRect()));
  EXPECT_FALSE(menu->IsHotkeyPageShown());
  EXPECT_TRUE(menu->IsOpen());
  WaitForSaveFlush();
  ASSERT_TRUE(SettingsSaved());
  const std::string saved = ReadTextFile(GetUserFolder() + "settings.lua");
  EXPECT_NE(saved.find("hotkeys2"), std::string::npos) << saved;
  EXPECT_NE(saved.find(std::to_string(SDLK_e)), std::string::npos) << saved;
  EXPECT_EQ(GetHotkeyColumn(0).size(), 23u);
  EXPECT_EQ(GetHotkeyColumn(1).size(), 23u);

  // Escape with nothing waiting, and a click outside the box, lead back to the main page.
  for (int way = 0; way < 2; ++way) {
    menu->Draw();
    Click(*menu, Centre(menu->GetHotkeysButton().GetRect()));
    ASSERT_TRUE(menu->IsHotkeyPageShown());
    menu->Draw();
    if (way == 0) menu->OnKey(1, SDLK_ESCAPE);
    if (way == 1) Click(*menu, Point(2, 2));
    EXPECT_FALSE(menu->IsHotkeyPageShown()) << way;
    EXPECT_TRUE(menu->IsOpen()) << way;
  }
}

TEST_F(HotkeyPageTest, RowsInTwoColumnsWithoutTheSpareEntries) {
  const Rect2D box = menu->GetHotkeyBoxRect();
  for (int b = 0; b < 46; ++b) {
    const int entry = b % 23, slot = b / 23;
    const Rect2D r = menu->GetHotkeyButton(b).GetRect();
    if (entry >= 9 && entry <= 11) {
      EXPECT_LE(r.w, 0) << b;  // never laid out
      continue;
    }
    const bool second = entry >= 13;
    const int row = second ? entry - 13 : entry == 12 ? 9 : entry;
    EXPECT_EQ(r.x, box.x + (second ? 550 : 15) + 210 + 150 * slot) << b;
    EXPECT_EQ(r.y, box.y + 25 + 34 * row - 7) << b;
    EXPECT_EQ(r.w, 145) << b;
    EXPECT_EQ(r.h, 27) << b;
  }
  const Rect2D reset = menu->GetResetHotkeysButton().GetRect();
  const Rect2D confirm = menu->GetConfirmHotkeysButton().GetRect();
  EXPECT_EQ(reset.x, box.x + 245);
  EXPECT_EQ(confirm.x, box.x + 570);
  EXPECT_EQ(reset.y, box.y + box.h - 65);
  EXPECT_EQ(confirm.w, 300);
}

TEST_F(HotkeyPageTest, OnA1024ScreenThePageClosesUpInsideItAndStillBinds) {
  LayOutFor(1024, 768);
  menu->Draw();
  const Rect2D box = menu->GetHotkeyBoxRect();
  EXPECT_EQ(box.x, 10);
  EXPECT_EQ(box.w, 1004);
  const auto inside = [](const Rect2D& r, const Rect2D& outer) {
    return r.w > 0 && r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
  };
  EXPECT_TRUE(inside(box, Rect2D(0, 0, 1024, 768)));
  std::vector<Rect2D> placed;
  for (int b = 0; b < 46; ++b) {
    if (b % 23 >= 9 && b % 23 <= 11) continue;
    const Rect2D r = menu->GetHotkeyButton(b).GetRect();
    EXPECT_TRUE(inside(r, box)) << b;
    for (const Rect2D& other : placed)
      EXPECT_FALSE(r.x < other.x + other.w && other.x < r.x + r.w && r.y < other.y + other.h &&
                   other.y < r.y + r.h)
          << b;
    placed.push_back(r);
  }
  EXPECT_TRUE(inside(menu->GetResetHotkeysButton().GetRect(), box));
  EXPECT_TRUE(inside(menu->GetConfirmHotkeysButton().GetRect(), box));

  // The last key button, at the page's bottom right, takes a click and then its key.
  ClickSlot(22 + 23);
  EXPECT_EQ(menu->GetPendingHotkey(), 22 + 23);
  menu->OnKey(1, SDLK_j);
  EXPECT_EQ(GetHotkey(22).secondary, SDLK_j);
  EXPECT_TRUE(menu->IsHotkeyPageShown());
}

}  // namespace
