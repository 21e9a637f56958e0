// The squad's panel on the campaign map with the whole game loaded: which buttons are active
// and where (the drawing places them), the store that forfeits the favour, the favour's reward
// offer, leaving with and without reputation, the combat-tutorial offer waiting for the windows,
// the captions' fonts, the gamepad strip with its pulsing highlight and the input that reaches
// the buttons. The panel and the strip are saved beside the test program (squad_panel_*.png)
// for a person to look at.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "app/game_event_log.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board_screen.h"
#include "campaign/game_map.h"
#include "campaign/quest_tracker.h"
#include "campaign/squad_control.h"
#include "lua_api/lua_api.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/squad_panel_fixture.h"
#include "text/font_control.h"
#include "text/print.h"
#include "ui/gamepad_glyphs.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// Puts the squad's panel into a chosen state, draws it, feeds it pointer, click and pad input, and
// compares the buttons, windows and rectangles that result. Drawing places the buttons, so a test
// runs frames before it reads a rectangle or clicks at one. Expected positions come from the
// layout's holder box and from measured text, not from the panel's own answers. Rectangles are
// compared as text, so a failed check prints their numbers.
std::string Str(const Rect2D& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

class SquadPanelTest : public SquadPanelFixture<BoardScreenBase> {
 protected:
  // Sets the shared cursor and sends the squad the same point, so code that reads either one sees
  // the same place.
  void MoveTo(Point p) {
    gMouse.SetPosition(p.x, p.y);
    squad().OnMouseMove(p.x, p.y);
  }
  // A left click at the point, as the map passes it on while the squad has the pointer.
  void ClickAt(Point p) {
    // The move comes first because the click calls carry no position: the button must already be
    // under the pointer.
    MoveTo(p);
    squad().OnMouseClick(1, 1);
    squad().OnMouseClick(2, 1);
  }
  // Halves are whole numbers: a height of 37 puts the centre 18 below the top.
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Read from the layout on each call, so tests can change their copy freely.
  static Rect2D Holder() { return BoxRef("select_mission_holder").GetRect(); }
};

// ---- The buttons -------------------------------------------------------------------------------

TEST_F(SquadPanelTest, AnUnfinishedIslandWithoutFavorShowsNothingAndTakesNoClick) {
  Run();
  EXPECT_FALSE(squad().GetStoreButton().IsActive());
  EXPECT_FALSE(squad().GetRewardButton().IsActive());
  EXPECT_FALSE(squad().GetLeaveButton().IsActive());
  // With no panel drawn the holder is this empty rectangle, never a leftover from an earlier
  // frame.
  EXPECT_EQ(Str(squad().GetHolderRect()), Str(Rect2D(-1, -1, 0, 0))) << "no panel drawn";
  const Point inside = Centre(Holder());
  EXPECT_FALSE(squad().OnMouseMove(inside.x, inside.y));
  // An inactive button still has a rectangle to aim at, but a click there must open nothing.
  ClickAt(Centre(squad().GetStoreButton().GetRect()));
  Run();
  EXPECT_FALSE(squad().IsWindowOpen());
  EXPECT_FALSE(squad().TakeLeaveRequest());
}

TEST_F(SquadPanelTest, AFinishedIslandShowsStoreAndLeaveAndTheirClicksAct) {
  squad().SetMayLeave(true);
  Run();
  EXPECT_TRUE(squad().GetStoreButton().IsActive());
  EXPECT_TRUE(squad().GetLeaveButton().IsActive());
  EXPECT_FALSE(squad().GetRewardButton().IsActive());
  const Rect2D holder = Holder();
  EXPECT_EQ(Str(squad().GetHolderRect()), Str(holder));
  const Rect2D store = squad().GetStoreButton().GetRect();
  const Rect2D leave = squad().GetLeaveButton().GetRect();
  // The store button sits 25 in from the holder's corner. At 50 high with a gap of 10, it puts the
  // leave button 60 below its own top.
  EXPECT_EQ(Point(store.x, store.y), Point(holder.x + 25, holder.y + 25));
  EXPECT_EQ(store.h, 50);
  EXPECT_EQ(leave.h, 40);
  EXPECT_EQ(leave.y, store.y + store.h + 10);
  Save("squad_panel_store.png");

  // Two pixels in from the corner is inside the holder but outside the buttons, which start at 25.
  const Point edge(holder.x + 2, holder.y + 2);
  EXPECT_TRUE(squad().OnMouseMove(edge.x, edge.y)) << "the holder counts as the panel";
  ClickAt(Centre(store));
  EXPECT_TRUE(squad().GetStore().IsOpen());
  squad().GetStore().Close();
  // Frames pass after the store closes before the next click, and the leave button's rectangle is
  // then read afresh.
  Run(20);
  ClickAt(Centre(squad().GetLeaveButton().GetRect()));
  EXPECT_TRUE(squad().TakeLeaveRequest()) << "no reputation: no question";
}

TEST_F(SquadPanelTest, AFavorActivatesOnlyTheRewardButton) {
  squad().SetMayLeave(true);
  squad().SetFavor(true);
  squad().GetCorpReward().RollRewards();
  Run();
  EXPECT_TRUE(squad().GetRewardButton().IsActive());
  EXPECT_FALSE(squad().GetStoreButton().IsActive());
  EXPECT_FALSE(squad().GetLeaveButton().IsActive());
  // With a favour the holder is drawn 50 lower, and the reward button keeps its inset of 25 from
  // there, so its top is 75 below the undisturbed holder's.
  Rect2D lowered = Holder();
  lowered.y += 50;
  EXPECT_EQ(Str(squad().GetHolderRect()), Str(lowered));
  const Rect2D reward = squad().GetRewardButton().GetRect();
  EXPECT_EQ(Point(reward.x, reward.y), Point(lowered.x + 25, lowered.y + 25));
  Save("squad_panel_reward.png");
  ClickAt(Centre(reward));
  EXPECT_TRUE(squad().GetCorpReward().IsOpen());
  EXPECT_FALSE(squad().GetStore().IsOpen());
}

TEST_F(SquadPanelTest, OpeningTheStoreFirstForfeitsTheFavor) {
  squad().SetMayLeave(true);
  Run();
  ClickAt(Centre(squad().GetStoreButton().GetRect()));
  ASSERT_TRUE(squad().GetStore().IsOpen());
  // This update sees the open store and marks the reward as claimed, before any favour has been
  // earned.
  squad().Update();
  EXPECT_TRUE(squad().GetCorpReward().IsClaimed());
  squad().GetStore().Close();
  // The quest is met only now, after the store was visited: the frames that follow must neither
  // grant the favour nor open the offer.
  MeetQuest();
  Run(3);
  EXPECT_FALSE(squad().IsFavor());
  EXPECT_FALSE(squad().GetCorpReward().IsOpen());
}

TEST_F(SquadPanelTest, LeavingWithReputationAsksAndNoKeepsTheSquad) {
  squad().SetMayLeave(true);
  // A single point of unspent reputation is enough to bring up the question.
  squad().GetMeter().SetReputation(1);
  Run();
  ClickAt(Centre(squad().GetLeaveButton().GetRect()));
  ConfirmBox& confirm = squad().GetLeaveConfirm();
  ASSERT_TRUE(confirm.IsOpen());
  EXPECT_EQ(confirm.GetShownText(), "Leave_Confirm");
  EXPECT_EQ(confirm.GetTitleKey(), "Leave_Confirm_Title");
  Frame();
  Save("squad_panel_leave_confirm.png");
  squad().OnControllerButton(1, 1);  // B: no
  squad().Update();
  EXPECT_FALSE(confirm.IsOpen());
  EXPECT_FALSE(squad().TakeLeaveRequest());
  // Asks the same question without a click, as the first answer left the squad where it was.
  squad().RequestLeave();
  ASSERT_TRUE(confirm.IsOpen());
  squad().OnControllerButton(1, 0);  // A: yes
  squad().Update();
  EXPECT_FALSE(confirm.IsOpen());
  EXPECT_TRUE(squad().TakeLeaveRequest());
}

TEST_F(SquadPanelTest, AnOpenWindowTakesThePointerFromTheButtons) {
  squad().SetMayLeave(true);
  Run();
  const Point store = Centre(squad().GetStoreButton().GetRect());
  MoveTo(store);
  EXPECT_TRUE(squad().GetStoreButton().IsHovered());
  squad().GetLeaveConfirm().Show("Leave_Confirm", false, true);
  // The same point is sent again so that the hover is worked out anew with the window open.
  MoveTo(store);
  EXPECT_FALSE(squad().GetStoreButton().IsHovered());
  squad().OnMouseClick(1, 1);
  EXPECT_FALSE(squad().GetStore().IsOpen()) << "the open window takes the click";
}

TEST_F(SquadPanelTest, TheCaptionFontsFitTheButtons) {
  squad().SetMayLeave(true);
  Run();
  KaijuButton& store = squad().GetStoreButton();
  const int storeFont = store.GetFont();
  // INT_MAX as the width rules out wrapping, so x is the length of the caption on one line. It
  // must leave 20 of the button's width free.
  EXPECT_LE(GetTextSize(storeFont, INT_MAX, store.GetDisplayText()).x, store.GetRect().w - 20);
  store.SetText("Leave_Confirm");
  Run();
  EXPECT_EQ(store.GetFont(), 15) << "a caption too long for its font takes font 15";

  CloseWindows();
  squad().SetFavor(true);
  KaijuButton& reward = squad().GetRewardButton();
  // Taken before the longer caption is set, as the font to beat: the next draw has to choose a
  // lower one that still leaves the margin of 20.
  const int rewardFont = reward.GetFont();
  reward.SetText("Store_SellTitle");
  Run();
  EXPECT_LT(reward.GetFont(), rewardFont);
  EXPECT_LE(GetTextSize(reward.GetFont(), INT_MAX, reward.GetDisplayText()).x,
            reward.GetRect().w - 20);
}

// ---- The combat-tutorial offer -----------------------------------------------------------------

TEST_F(SquadPanelTest, TheTutorialOfferWaitsForTheWindowsToClose) {
  // Starting the first island raises the offer; it stays pending until a frame finds no window
  // open.
  squad().ResetForIsland(0);
  ASSERT_TRUE(squad().IsCombatTutorialOffered());
  squad().GetLeaveConfirm().Show("Leave_Confirm", false, true);
  Run(3);
  EXPECT_FALSE(squad().GetTutorialChoice().IsOpen());
  EXPECT_TRUE(squad().IsCombatTutorialOffered());
  CloseWindows();
  Run();
  EXPECT_TRUE(squad().GetTutorialChoice().IsOpen());
  EXPECT_EQ(squad().GetTutorialChoice().GetTextKey(), "Tutorial_Combat_Text");
  // Opening the choice uses the offer up, so it does not come back on the next frame.
  EXPECT_FALSE(squad().IsCombatTutorialOffered());
  Run(10);
  Save("squad_panel_tutorial_offer.png");
}

// ---- The gamepad strip -------------------------------------------------------------------------

TEST_F(SquadPanelTest, TheGamepadStripAndItsPulsingHighlight) {
  SetGamepadMode();
  squad().SetMayLeave(true);
  const int font = g_FontControl.GetFontStyle("GamepadStore", 0);
  const std::vector<GlyphTextLine> two{{3, GetText("Gamepad_Spend_Reputation", "", "", "")},
                                       {1, GetText("Gamepad_Leave_Island", "", "", "")}};
  // The strip is as wide as its prompts plus 20, and centred on a screen 1280 wide.
  const int width = MeasureTextLines(two, font) + 20;
  const int first = MeasureGlyphLine(two[0], font);
  const int x = 640 - width / 2;
  Run();
  // The strip's top is at 720 - 86 = 634 and its bottom at 677.
  EXPECT_EQ(Str(squad().GetStripRect()), Str(Rect2D(x, 720 - 86, width, 43)));
  // The highlight starts 4 past the first prompt and ends 3 short of the strip's right edge: (x +
  // first + 4) + (width - first - 7) = x + width - 3. Vertically it runs from 637 to 674, which is
  // 3 inside the strip on both sides.
  const Rect2D onLeave(x + first + 4, 720 - 83, width - first - 7, 37);
  EXPECT_EQ(Str(squad().GetStripHighlight()), Str(onLeave)) << "no reputation: the leave prompt";
  // Half a pulse later the highlight is at its brightest.
  for (int i = 0; i < 23; ++i) squad().Update();
  EXPECT_NEAR(squad().GetButtonPulse().GetPingPong(false), 1.0f, 0.05f);
  Frame();
  std::vector<unsigned char> shot = Save("squad_panel_strip_leave.png");
  const Point mid = Centre(onLeave);
  // The picture has three bytes per pixel in rows of 1280. This takes the first byte of a pixel 30
  // to the right of the highlight's middle.
  const size_t at = (static_cast<size_t>(mid.y) * 1280 + static_cast<size_t>(mid.x + 30)) * 3;
  EXPECT_GT(shot[at], 140) << "the gold highlight shows";

  squad().GetMeter().SetReputation(3);
  Frame();
  // With reputation to spend the highlight moves to the first prompt, from 3 inside the strip's
  // left edge to x + first.
  EXPECT_EQ(Str(squad().GetStripHighlight()), Str(Rect2D(x + 3, 720 - 83, first - 3, 37)));
  Save("squad_panel_strip_store.png");

  squad().SetFavor(true);
  squad().GetCorpReward().RollRewards();
  Frame();
  const std::vector<GlyphTextLine> one{{3, GetText("Gamepad_Claim_Reward", "", "", "")}};
  // A favour replaces both prompts with a single one, so the strip is measured and centred again,
  // and the highlight fills it but for 3 on each side.
  const int w1 = MeasureTextLines(one, font) + 20;
  EXPECT_EQ(Str(squad().GetStripRect()), Str(Rect2D(640 - w1 / 2, 720 - 86, w1, 43)));
  EXPECT_EQ(Str(squad().GetStripHighlight()), Str(Rect2D(640 - w1 / 2 + 3, 720 - 83, w1 - 6, 37)));
  Save("squad_panel_strip_reward.png");

  // An open window takes the strip away, and its rectangle returns to the empty one.
  squad().GetStore().Open();
  Frame();
  EXPECT_EQ(Str(squad().GetStripRect()), Str(Rect2D(-1, -1, 0, 0)))
      << "nothing while a window is open";
}

}  // namespace
