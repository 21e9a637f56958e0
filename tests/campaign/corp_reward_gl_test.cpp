// The corporation's reward window with the game's scripts, texts, fonts and pictures: the CEO
// page and the offers page, the pointer, the gamepad and touch input, and claims through a
// recording campaign receiver. Frames take 0.01 s each.
// Pictures of both pages at 1280 x 720 and 1920 x 1080 are saved beside the test program
// (corp_reward_*.png) for a person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "campaign/corp_reward.h"
#include "campaign/island_map.h"
#include "render/gl_primitives.h"
#include "script/lua_call.h"
#include "sound/sound_state.h"
#include "support/corp_reward_fixture.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "ui/value_bar.h"
#include "units/effect_applier.h"

namespace {

// These tests draw the corporation's reward window and feed it pointer, gamepad and touch input,
// then check its page, selection, rectangles, sounds and claims. A run rolls the rewards, opens
// the window, draws frames until it has grown, goes from the CEO page to the offers, and claims
// one or leaves; the window then shrinks before it counts as closed. Drawing drives the animation,
// and the helpers draw a frame before they use the rectangles of a new page. Claims end up in the
// fixture's recording campaign, and sounds are counted by name in the sound log.
class CorpRewardTest : public CorpRewardFixture<BoardScreenBase> {
 protected:
  // Hides the fixture's version in order to remember the size, which Frame needs for every
  // picture.
  void SetUpAt(int w, int h) {
    CorpRewardFixture::SetUpAt(w, h);
    width = w;
    height = h;
  }
  // One frame over a bright backdrop.
  std::vector<unsigned char> Frame(CorpReward& w, const std::string& file = "") {
    BeginFrame(width, height);
    DrawRect(0, 0, static_cast<float>(width), static_cast<float>(height), GL_Color(60, 120, 90, 1));
    w.Draw();
    // Pixels are read back only when a file name is given; otherwise the result is empty, so a
    // test that inspects pixels must name a file.
    return file.empty() ? std::vector<unsigned char>() : Save(file);
  }
  // Opens the window and lets it grow in.
  void OpenFully(CorpReward& w) {
    w.Open();
    // At 0.01 s a frame the limit is 2 s of animation, so a window that never settles fails the
    // check below instead of hanging the test.
    for (int i = 0; i < 200 && w.IsAnimating(); ++i) Frame(w);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_FALSE(w.IsAnimating());
  }
  // The move comes first so that the press lands on what is under the pointer. The window acts on
  // the press, so no release is sent.
  void Click(CorpReward& w, Point p) {
    w.OnMouseMove(p.x, p.y);
    w.OnMouseButton(FocusWindow::kPress, FocusWindow::kLeftButton);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  // Draws frames until the window has shut (it shrinks first).
  void RunClosed(CorpReward& w) {
    // The loop also ends after 200 frames with the window still open, so callers check IsOpen
    // themselves.
    for (int i = 0; i < 200 && w.IsOpen(); ++i) Frame(w);
  }
  // Counts add up from the last reset of the sound state, so a test that repeats a sequence has to
  // reset it in between.
  int Played(const std::string& name) const {
    return static_cast<int>(std::count(Sound().debugLog.begin(), Sound().debugLog.end(), name));
  }
  // Continue on the CEO page, then the offers drawn once.
  void ToOffers(CorpReward& w) {
    // Needs a window that is open on the CEO page. The frame puts the Continue button in place
    // before its rectangle is used.
    Frame(w);
    Click(w, Centre(w.GetContinueButton().GetRect()));
    ASSERT_EQ(w.GetPage(), CorpReward::kOffersPage);
    // The offers' rectangles are read only after the new page has been drawn once.
    Frame(w);
    ASSERT_EQ(w.GetItemRects().size(), 3u);
  }

  // Stays 0 until SetUpAt has run, which one test uses to set up only once.
  int width = 0;
  int height = 0;
};

struct CorpRewardSize {
  int w, h;
  bool large;
};

class CorpRewardSizes : public CorpRewardTest,
                        public testing::WithParamInterface<CorpRewardSize> {};

TEST_P(CorpRewardSizes, TheWindowGrowsOutOfTheHolderAndShowsTheCeoThenTheOffers) {
  const CorpRewardSize c = GetParam();
  SetUpAt(c.w, c.h);
  // Set before the window opens, because the large font makes it 15 pixels taller: 425 instead of
  // 410.
  SetSetting("large_font", c.large ? 1 : 0);
  CorpReward reward;
  reward.RollRewards();
  reward.Open();
  EXPECT_EQ(Played("/ui/map/window_open"), 1);
  EXPECT_NE(reward.GetCeoText(), "");
  // The expected line is asked from the script at run time, so it follows the game's texts.
  EXPECT_EQ(reward.GetCeoText(),
            CallLuaFunction<std::string>(gActiveLua, "GetPilotDialog", std::string("CEO_Meadow"),
                                         std::string("Island_Perfect")));
  const std::string tag = std::to_string(c.w) + (c.large ? "_large" : "");
  // A single 0.01 s frame after opening catches the window while it is still growing.
  Frame(reward, "corp_reward_growing_" + tag + ".png");
  EXPECT_LT(reward.GetOpenProgress(), 1.0f);
  for (int i = 0; i < 200 && reward.IsAnimating(); ++i) Frame(reward);
  Frame(reward, "corp_reward_ceo_" + tag + ".png");

  const Rect2D window = reward.GetWindowRect();
  EXPECT_EQ(window.w, 688);
  EXPECT_EQ(window.h, 250 + (c.large ? 175 : 160));
  // 344 is half the width of 688, so the window is centred: x is 296 at 1280 and 616 at 1920.
  EXPECT_EQ(window.x, c.w / 2 - 344);
  // At 720 high, 360 - 285 = 75 is raised to 100; at 1080 high, 540 - 285 = 255 stands.
  EXPECT_EQ(window.y, std::max(c.h / 2 - 285, 100));  // its header under the map's top bar
  const Rect2D button = reward.GetContinueButton().GetRect();
  EXPECT_EQ(button.x + button.w, window.x + window.w);
  EXPECT_EQ(reward.GetContinueButton().GetText(), "Button_Continue");

  ToOffers(reward);
  EXPECT_EQ(Played("/ui/general/button_confirm"), 1);
  const Rect2D band = reward.GetBandRect();
  // The band's top is 365 below the window's: 465 at 1280 x 720 and 620 at 1920 x 1080.
  EXPECT_EQ(band.y, window.y + 75 + 250 + 40);
  EXPECT_EQ(band.h, 159);
  // The offers start 100, 281 and 460 pixels from the band's left edge.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(reward.GetItemRects()[static_cast<std::size_t>(i)].x,
              band.x + 100 + 180 * i + (i == 1 ? 1 : 0))
        << "the pilot's taller box starts a pixel in";
  }
  // Hovering alone selects an offer; nothing is claimed without a press.
  reward.OnMouseMove(Centre(reward.GetItemRects()[0]).x, Centre(reward.GetItemRects()[0]).y);
  EXPECT_EQ(reward.GetSelected(), 0);
  const std::vector<unsigned char> offers = Frame(reward, "corp_reward_offers_" + tag + ".png");
  // The same button serves both pages: it goes on from the CEO page and puts the choice off on the
  // offers page.
  EXPECT_EQ(reward.GetContinueButton().GetText(), "Button_Wait");
  // The weapon's icon stays inside its frame: the rows just under the frame hold only the box's
  // shadow, even along each row.
  const auto rgb = [&](int x, int y) {
    // Pixels are stored row by row from the top with three bytes each, so a row takes c.w * 3
    // bytes.
    const unsigned char* p = &offers[(static_cast<size_t>(y) * c.w + x) * 3];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  const Rect2D weapon = reward.GetItemRects()[0];
  int outside = 0;
  // Eight rows are checked, starting 4 pixels below the frame. Each pixel is compared with one
  // near the right end of its own row, because the shadow may change from row to row but not along
  // one.
  for (int y = weapon.y + weapon.h + 4; y < weapon.y + weapon.h + 12; ++y)
    for (int x = weapon.x + 30; x < weapon.x + weapon.w - 5; ++x)
      outside += rgb(x, y) != rgb(weapon.x + weapon.w - 4, y);
  EXPECT_EQ(outside, 0) << "the weapon's icon below its frame";
}

INSTANTIATE_TEST_SUITE_P(Sizes, CorpRewardSizes,
                         testing::Values(CorpRewardSize{1280, 720, false},
                                         CorpRewardSize{1920, 1080, true}));

TEST_F(CorpRewardTest, AClaimTakesTheOfferOnceThroughTheCampaignAndClosesTheWindow) {
  SetUpAt(1280, 720);
  CorpReward reward;
  reward.RollRewards();
  OpenFully(reward);
  ToOffers(reward);
  // With the pointer a single press on an offer claims it, without a confirmation.
  Click(reward, Centre(reward.GetItemRects()[1]));
  EXPECT_TRUE(reward.IsClaimed());
  EXPECT_EQ(reward.GetRewards()[1].stock, 0);
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(campaign.applied[0].pilot, reward.GetRewards()[1].pilot);
  EXPECT_EQ(Played("/ui/map/buy"), 1);
  EXPECT_EQ(Played("/ui/map/window_close"), 1);
  EXPECT_TRUE(reward.IsOpen()) << "it shrinks first";
  // The window has to finish shrinking before it is opened again.
  RunClosed(reward);
  EXPECT_FALSE(reward.IsOpen());

  // Reopened at the offers: the pilot is taken, the others are still there.
  OpenFully(reward);
  EXPECT_EQ(reward.GetPage(), CorpReward::kOffersPage);
  Frame(reward);
  // A press on an offer with no stock neither applies an effect nor closes the window, so the next
  // press can still take another offer.
  Click(reward, Centre(reward.GetItemRects()[1]));
  EXPECT_EQ(campaign.applied.size(), 1u) << "an offer is taken once";
  EXPECT_TRUE(reward.IsOpen());
  Click(reward, Centre(reward.GetItemRects()[0]));
  EXPECT_EQ(campaign.applied.size(), 2u);
  EXPECT_EQ(campaign.applied[1].weapon, reward.GetRewards()[0].weapon);
}

TEST_F(CorpRewardTest, WithTheBarFullAndNoOverflowThePowerOfferIsRefused) {
  struct Case {
    int power;
    int overflow;
    int offer;
    bool taken;
  };
  // Offer 0 is the weapon, 1 the pilot and 2 the power. Only the power offer with power at 7 and
  // no overflow is refused; one point of overflow or a power of 3 lets it through, and the full
  // bar does not affect the other two.
  for (const Case& c : {Case{7, 0, 2, false}, Case{7, 0, 0, true}, Case{7, 0, 1, true},
                        Case{7, 1, 2, true}, Case{3, 0, 2, true}}) {
    SCOPED_TRACE(std::to_string(c.power) + " " + std::to_string(c.overflow) + " " +
                 std::to_string(c.offer));
    // The screen is set up in the first round only; the later cases reuse it with a new window.
    if (width == 0) SetUpAt(1280, 720);
    // The recorder is shared by all cases, so it is emptied before each one.
    campaign.applied.clear();
    campaign.power = c.power;
    campaign.overflow = c.overflow;
    CorpReward reward;
    reward.RollRewards();
    OpenFully(reward);
    ToOffers(reward);
    // Selecting and claiming directly tests the rule itself, apart from any input device.
    reward.SetSelected(c.offer);
    reward.Claim();
    EXPECT_EQ(reward.IsClaimed(), c.taken);
    EXPECT_EQ(campaign.applied.size(), c.taken ? 1u : 0u);
    // A refused offer keeps its stock of 1, so it is not used up by the attempt.
    EXPECT_EQ(reward.GetRewards()[static_cast<std::size_t>(c.offer)].stock, c.taken ? 0 : 1);
  }
}

TEST_F(CorpRewardTest, WaitBOrAPressOutsideCloseWithoutClaimingAndReopenAtTheOffers) {
  SetUpAt(1280, 720);
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    // Clears the log so that each way of closing is counted from zero; the initialised flag is
    // then set again by hand.
    ResetSoundState();
    Sound().initialised = true;
    CorpReward reward;
    reward.RollRewards();
    OpenFully(reward);
    // On the CEO page a press outside does nothing.
    Click(reward, Point(5, 5));
    EXPECT_EQ(reward.GetPage(), CorpReward::kCeoPage);
    ToOffers(reward);
    if (way == 0) Click(reward, Centre(reward.GetContinueButton().GetRect()));
    if (way == 1) reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadLater);
    if (way == 2) Click(reward, Point(5, 5));
    EXPECT_EQ(Played("/ui/map/window_close"), 1);
    RunClosed(reward);
    EXPECT_FALSE(reward.IsOpen());
    EXPECT_FALSE(reward.IsClaimed());
    EXPECT_TRUE(campaign.applied.empty());
    // The CEO page is not shown again once the offers have been reached, even though nothing was
    // claimed.
    OpenFully(reward);
    EXPECT_EQ(reward.GetPage(), CorpReward::kOffersPage);
  }
}

TEST_F(CorpRewardTest, TheGamepadSelectsFromTheFirstOfferAndKeepsTheSelectionOnTheOffers) {
  SetUpAt(1280, 720);
  SetGamepadMode();
  CorpReward reward;
  reward.RollRewards();
  OpenFully(reward);
  EXPECT_EQ(reward.GetSelected(), 0) << "set on opening";
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadRight);
  EXPECT_EQ(reward.GetPage(), CorpReward::kCeoPage) << "only button 0 turns the page";
  // The claim button also turns the CEO page. One press must do only that, although offer 0 is
  // already selected.
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadClaim);
  ASSERT_EQ(reward.GetPage(), CorpReward::kOffersPage);
  EXPECT_FALSE(reward.IsClaimed());
  // A pointer move clears the selection; the offers page then selects the power offer.
  reward.OnMouseMove(1, 1);
  EXPECT_EQ(reward.GetSelected(), -1);
  // In gamepad mode something has to be selected on the offers page, so drawing it replaces the -1
  // with 2.
  Frame(reward);
  EXPECT_EQ(reward.GetSelected(), 2);
  struct Step {
    int button;
    int selected;
  };
  // The selection stops at both ends instead of wrapping: right at 2 stays at 2, left at 0 stays
  // at 0.
  for (const Step& s : {Step{CorpReward::kPadRight, 2}, Step{CorpReward::kPadLeft, 1},
                        Step{CorpReward::kPadLeft, 0}, Step{CorpReward::kPadLeft, 0},
                        Step{CorpReward::kPadRight, 1}}) {
    reward.OnGamepadButton(FocusWindow::kPress, s.button);
    EXPECT_EQ(reward.GetSelected(), s.selected);
  }
  // 7 lies past the last offer, and the press that follows brings it back to 2.
  reward.SetSelected(7);
  reward.OnGamepadButton(FocusWindow::kPress, 5);
  EXPECT_EQ(reward.GetSelected(), 2) << "any press on the offers clamps the selection";
  // Moves from the power offer to the pilot at index 1, so the details and the claim below concern
  // the pilot.
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadLeft);
  // The details show only while the button is held; the release hides them.
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadInfo);
  EXPECT_TRUE(reward.IsShowingInfo());
  Frame(reward, "corp_reward_gamepad_1280.png");
  reward.OnGamepadButton(FocusWindow::kRelease, CorpReward::kPadInfo);
  EXPECT_FALSE(reward.IsShowingInfo());
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadClaim);
  EXPECT_TRUE(reward.IsClaimed());
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_FALSE(campaign.applied[0].pilot.empty());
  // While it shrinks, further presses take nothing more.
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadLeft);
  reward.OnGamepadButton(FocusWindow::kPress, CorpReward::kPadClaim);
  EXPECT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(Played("/ui/map/window_close"), 1);
}

TEST_F(CorpRewardTest, InTouchModeATapMarksTheTooltipKeepsAndElsewhereCancels) {
  SetUpAt(1280, 720);
  SetTouchMode();
  CorpReward reward;
  reward.RollRewards();
  OpenFully(reward);
  ToOffers(reward);
  const Point weapon = Centre(reward.GetItemRects()[0]);
  Click(reward, weapon);
  EXPECT_EQ(reward.GetPendingTouch(), 0);
  EXPECT_FALSE(reward.IsClaimed()) << "a first tap only marks";
  // The tooltip's rectangle is read after this frame, which draws it for the marked offer.
  Frame(reward, "corp_reward_touch_1280.png");
  const Rect2D tooltip = reward.GetTooltipRect();
  ASSERT_GT(tooltip.w, 0);
  Click(reward, Point(tooltip.x + 5, tooltip.y + 5));
  EXPECT_EQ(reward.GetPendingTouch(), 0) << "a tap on the tooltip keeps it";
  // With the pointer the same press outside would close the window; here it only takes the mark
  // away.
  Click(reward, Point(5, 5));
  EXPECT_EQ(reward.GetPendingTouch(), -1) << "a tap elsewhere cancels";
  EXPECT_TRUE(reward.IsOpen());
  EXPECT_FALSE(reward.IsClaimed());

  Frame(reward);
  // The offer must be marked again after the cancel, and a frame drawn, before the confirm
  // button's rectangle is used.
  Click(reward, weapon);
  ASSERT_EQ(reward.GetPendingTouch(), 0);
  Frame(reward);
  // Only this second tap, on the confirm button, takes the marked offer.
  Click(reward, Centre(reward.GetConfirmButton().GetRect()));
  EXPECT_TRUE(reward.IsClaimed());
  ASSERT_EQ(campaign.applied.size(), 1u);
  EXPECT_EQ(campaign.applied[0].weapon, reward.GetRewards()[0].weapon);
}

}  // namespace
