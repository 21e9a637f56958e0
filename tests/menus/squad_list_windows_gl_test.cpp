// The squad list in a window with the game's own scripts, texts, pictures and fonts: both pages
// on a fresh profile and on one with several squads unlocked and coins to spend, the buy hint of
// a hovered locked squad, the touch pop-up while it grows and when it has grown, and the gamepad
// with its hint line and a tooltip. The pictures are saved beside the test program
// (squad_list_*.png) for a person to look at; the checks read their pixels.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_screen.h"
#include "core/engine_link.h"
#include "menus/profile_window_screen.h"
#include "menus/squad_list.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "ui/mouse.h"

namespace {

constexpr int kLB = 9, kDown = 26, kRight = 28;

class SquadListWindow : public ProfileWindowScreen {
 protected:
  void SetUp() override {
    ProfileWindowScreen::SetUp();
    if (HasFatalFailure()) return;
    // Made once the layout is loaded.
    list = std::make_unique<SquadList>();
  }
  void TearDown() override {
    list.reset();
    ProfileWindowScreen::TearDown();
  }
  static Profile& Current() { return GetProfile(""); }
  // Squads 1, 3 and 12 unlocked (with them the random and the custom squad), and coins to
  // spare: thirteen squad achievements and a general one, less the 9 coins of those squads.
  static void UnlockSeveral() {
    for (const char* id :
         {"Archive_A_1", "Archive_A_2", "Archive_A_3", "Rust_A_1", "Rust_A_2", "Detritus_A_1",
          "Squad_Spiders_2", "Pinnacle_A_1", "Pinnacle_A_2", "Pinnacle_A_3", "Archive_B_1",
          "Archive_B_2", "Rust_B_1", "Global_Victory_Any"})
      Current().MarkAchievementUnlocked(id);
    for (int squad : {1, 3, 12}) Current().UnlockSquad(squad);
  }
  // One frame `ms` long, drawn over a green backdrop, saved when a file is named.
  std::vector<unsigned char> Shot(const std::string& file, double ms = 16.0) {
    clock_ += ms;
    FrameTimer::UpdateAt(clock_, clock_);
    BeginFrame(width_, height_);
    DrawRect(0, 0, static_cast<float>(width_), static_cast<float>(height_),
             GL_Color(90, 120, 60, 1));
    list->Draw();
    if (file.empty()) return {};
    return Save(file);
  }
  void Hover(Point p) {
    gMouse.SetPosition(p.x, p.y);
    list->OnMouseMove(p.x, p.y);
  }
  void Click(Point p) {
    Hover(p);
    list->OnMouseButton(1, 1);
    list->OnMouseButton(2, 1);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Pixels of that colour (give or take 12) inside the rectangle.
  int CountIn(const std::vector<unsigned char>& rgb, const Rect2D& r, int cr, int cg,
              int cb) const {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(height_, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(width_, r.x + r.w); ++x) {
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width_ + x) * 3];
        if (std::abs(p[0] - cr) <= 12 && std::abs(p[1] - cg) <= 12 && std::abs(p[2] - cb) <= 12)
          ++n;
      }
    return n;
  }

  std::unique_ptr<SquadList> list;
  double clock_ = 0.0;
};

TEST_F(SquadListWindow, BothPagesOnAFreshProfile) {
  list->Open();
  Shot("");
  const std::vector<unsigned char> page0 = Shot("squad_list_fresh_page0.png");
  const Rect2D r = list->GetWindowRect();
  // The screen around the window is black, the coin tab panel blue.
  EXPECT_GT(CountIn(page0, Rect2D(0, 0, 40, 40), 0, 0, 0), 1500);
  EXPECT_GT(CountIn(page0, list->GetCoinTabRect(), 73, 92, 121), 2000);
  // Squad 0 (position 2) shows its mechs in colour; the locked squad 1 (position 3) only
  // black silhouettes with panel-blue outlines.
  const Rect2D unlocked = list->GetSquadButton(2).GetRect();
  const Rect2D locked = list->GetSquadButton(3).GetRect();
  EXPECT_GT(CountIn(page0, Rect2D(unlocked.x + 20, unlocked.y - 30, 220, 80), 144, 164, 196), 20);
  EXPECT_EQ(CountIn(page0, Rect2D(locked.x + 20, locked.y - 30, 220, 80), 144, 164, 196), 0);
  EXPECT_EQ(r.y, list->GetCoinTabRect().y + 63);
  list->ChangePage(1);
  Shot("");
  const std::vector<unsigned char> page1 = Shot("squad_list_fresh_page1.png");
  // The tall silhouettes of the second page's first row stay under the header.
  for (const auto* page : {&page0, &page1})
    EXPECT_EQ(CountIn(*page, Rect2D(r.x + 10, r.y - 8, r.w - 20, 6), 0, 0, 0), 0);
}

// The balance on the coin tab ends before the coin, however many digits it has.
TEST_F(SquadListWindow, TheBalanceStopsShortOfTheCoin) {
  for (const char* id : {"Archive_A_1", "Archive_A_2", "Archive_A_3", "Rust_A_1", "Rust_A_2",
                         "Rust_A_3", "Pinnacle_A_1", "Pinnacle_A_2", "Pinnacle_A_3", "Detritus_A_1",
                         "Detritus_A_2", "Detritus_A_3"})
    Current().MarkAchievementUnlocked(id);
  ASSERT_GE(Current().GetAvailableCoins(), 10);
  list->Open();
  Shot("");
  const std::vector<unsigned char> shot = Shot("squad_list_coins_two_digits.png");
  const Rect2D tab = list->GetCoinTabRect();
  // The coin, twice its size, begins 33 + 25 px into the tab; no white letter in its left part.
  const Rect2D coinLeft(tab.x + tab.w - 100 + 33, tab.y + 2, 14, 40);
  EXPECT_EQ(CountIn(shot, coinLeft, 255, 255, 255), 0);
  // The number is drawn, left of the coin.
  EXPECT_GT(CountIn(shot, Rect2D(tab.x - 10, tab.y, tab.w - 100 + 43, 60), 255, 255, 255), 50);
}

// On a fresh profile the random and the custom squad are locked: black silhouettes and the
// "Squad Locked" label; a press on one chooses nothing and says why.
TEST_F(SquadListWindow, TheRandomAndCustomSquadsShowLockedAndAPressSaysWhy) {
  list->Open();
  for (int special : {SquadList::kRandomSquad, SquadList::kCustomSquad}) {
    SCOPED_TRACE(special);
    int position = -1;
    for (int page = 0; page < 2 && position == -1; ++page) {
      for (int i = 0; i < 8; ++i)
        if (list->GetSquadAt(i) == special) position = i;
      if (position == -1) list->ChangePage(1);
    }
    ASSERT_NE(position, -1);
    Hover(Point(-1, -1));
    Shot("");
    const Rect2D row = list->GetSquadButton(position).GetRect();
    const std::vector<unsigned char> locked =
        Shot(special == SquadList::kRandomSquad ? "squad_list_random_locked.png"
                                                : "squad_list_custom_locked.png");
    EXPECT_EQ(CountIn(locked, Rect2D(row.x + 20, row.y - 30, 220, 80), 144, 164, 196), 0);
    Click(Centre(row));
    EXPECT_EQ(list->GetRefusedSquad(), special);
    EXPECT_TRUE(list->IsOpen());
    EXPECT_EQ(list->TakeChoice(), -1);
    Hover(Point(-1, -1));
    Shot(special == SquadList::kRandomSquad ? "squad_list_random_refused.png" : "");
  }
}

TEST_F(SquadListWindow, SeveralSquadsUnlockedWithTheBuyHint) {
  UnlockSeveral();
  list->Open();
  ASSERT_GE(list->GetCoins(), 3);
  Shot("");
  Shot("squad_list_unlocked_page0.png");
  list->ChangePage(1);
  Shot("");
  Shot("squad_list_unlocked_page1.png");
  list->ChangePage(1);
  Shot("");
  // Squad 2 (position 4, 2 coins) is affordable: its hint is green.
  Hover(Centre(list->GetSquadButton(4).GetRect()));
  const std::vector<unsigned char> hint = Shot("squad_list_buy_hint.png");
  EXPECT_GT(CountIn(hint, list->GetSquadButton(4).GetRect(), 100, 255, 100), 20);
}

TEST_F(SquadListWindow, TheTouchPopUpGrowsThenOffersItsButton) {
  UnlockSeveral();
  SetTouchMode();
  list->Open();
  Shot("");
  Click(Centre(list->GetSquadButton(4).GetRect()));
  ASSERT_EQ(list->GetPendingPurchase(), 4);
  Shot("squad_list_touch_growing.png", 60.0);
  EXPECT_FALSE(list->GetPurchaseButton().IsActive());
  for (int i = 0; i < 60 && list->GetPopupTracker().active; ++i) Shot("");
  const std::vector<unsigned char> popup = Shot("squad_list_touch_popup.png", 16.0);
  ASSERT_TRUE(list->GetPurchaseButton().IsActive());
  const Rect2D button = list->GetPurchaseButton().GetRect();
  EXPECT_GT(button.w, 100);
  // The offer text is white on the button (the coins suffice).
  EXPECT_GT(CountIn(popup, button, 255, 255, 255), 20);
  // The button buys.
  Click(Centre(button));
  EXPECT_TRUE(Current().IsSquadUnlocked(2));
  Shot("");
}

TEST_F(SquadListWindow, TheGamepadHintLineAndATooltipWithLBHeld) {
  UnlockSeveral();
  SetGamepadMode();
  list->Open();
  Shot("");
  list->OnGamepadButton(1, kDown);
  list->OnGamepadButton(1, kRight);
  ASSERT_EQ(list->GetSelected(), 3);
  const std::vector<unsigned char> pad = Shot("squad_list_gamepad.png");
  const Rect2D r = list->GetWindowRect();
  // The hint line's text under the achievements box.
  EXPECT_GT(CountIn(pad, Rect2D(r.x, r.y + r.h + 110, r.w, 45), 255, 255, 255), 30);
  list->OnGamepadButton(1, kLB);
  Shot("");
  Shot("squad_list_gamepad_tooltip.png");
}

}  // namespace
