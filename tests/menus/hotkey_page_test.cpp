// The options window's hotkey page over the real settings store in a fresh user folder: binding a
// key moves it from the entry that held it, Escape clears the waiting slot, a click cancels, the
// extra mouse buttons bind, Reset and Confirm, the ways back to the main page, and where the rows
// and key buttons lie.
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/save_flush.h"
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

  // The secondary slot of entry 21 (button 44) takes the middle mouse button.
  ClickSlot(21 + 23);
  menu->OnKey(1, kMouseMiddleKey);
  EXPECT_EQ(GetHotkey(21).secondary, INT_MAX - 3);
  EXPECT_EQ(menu->GetHotkeyButtonText(44), GetText("Mouse_Middle", "", "", ""));
  EXPECT_EQ(GetHotkey(21).primary, SDLK_SPACE);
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
  SetHotkey(3, SDLK_q, 1);
  SetHotkey(21, SDLK_e, 0);
  Click(*menu, Centre(menu->GetResetHotkeysButton().GetRect()));
  for (int i = 0; i < kHotkeyCount; ++i) {
    EXPECT_EQ(GetHotkey(i).primary, GetDefaultHotkey(i).primary) << i;
    EXPECT_EQ(GetHotkey(i).secondary, -1) << i;
  }

  SetHotkey(HotkeyIndex::EndTurn, SDLK_e, 0);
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

}  // namespace
