// The achievement button, the squad's achievement panel and the unlock pop-up with the game's
// own scripts, texts, pictures and fonts and no window (they draw into a recorder), on the
// session's own record: the buttons' tooltip lines, the panel's highlight, and the pop-up's
// queue on a clock the test steps, with the console's commands that fill it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/recorded_screen.h"
#include "core/console_commands.h"
#include "progress/ach_button.h"
#include "progress/ach_panel_fixture.h"
#include "progress/achievement_catalogue.h"
#include "progress/overlay_helper.h"
#include "progress/profiles.h"
#include "progress/progress_commands.h"
#include "progress/progress_state.h"
#include "progress/squad_achievement_panel.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

namespace zud = galaxy::api::testing;

namespace {

using AchPanelTest = AchPanelFixture<RecordedScreenBase>;

// ---- The achievement button and the squad's panel ----

TEST_F(AchPanelTest, TooltipLinesFollowTheModeTheFailureAndTheProgress) {
  Record().UpdateTracker("Squad_Bomber_1", kAchievementFailed + 3, true);
  Record().UpdateTracker("Global_Meta_Block", 37, true);
  Record().RecordUnlock("Rust_A_1", 2);
  AchButton failed("Squad_Bomber_1");
  AchButton counting("Global_Meta_Block");
  AchButton unlocked("Rust_A_1");
  ASSERT_TRUE(failed.IsFailed());

  const std::string coins = " \n\n" + GetText("Hangar_Ach_Coins", "", "", "");
  const std::string block = GetText("Ach_Global_Meta_Block_Text", "", "", "");
  const std::string bomber = GetText("Ach_Squad_Bomber_1_Text", "", "", "");
  struct Case {
    AchButton* button;
    AchLook look;
    std::string text;
  } cases[] = {
      // The count the run failed at, not the failure mark.
      {&failed, AchLook::kProgress,
       bomber + " \n\n" + GetText("Ach_Squad_Bomber_1_Failed", "3", "", "")},
      {&counting, AchLook::kProgress,
       block + " \n\n" + GetText("Ach_Global_Meta_Block_Progress", "37", "", "")},
      {&counting, AchLook::kCoins, block + coins},
      {&counting, AchLook::kPlain, block},
      {&failed, AchLook::kCoins, bomber + coins},
      {&failed, AchLook::kPlain, bomber},
      {&unlocked, AchLook::kCoins, GetText("Ach_Rust_A_1_Text", "", "", "")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.button->GetTooltipText(c.look), c.text)
        << c.button->GetId() << " " << static_cast<int>(c.look);
  EXPECT_THAT(GetText("Ach_Squad_Bomber_1_Failed", "3", "", ""), testing::HasSubstr("3"));
}

TEST_F(AchPanelTest, SetHighlightSelectsTheButtonsFromTheRightAndThreeTheVictoryTable) {
  Record().SetSquadKey("Rust_A");
  SquadAchievementPanel panel(AchLook::kCoins);
  panel.Rebuild();
  ASSERT_EQ(panel.GetButtonCount(), 3);
  EXPECT_EQ(panel.GetButton(0).GetId(), "Rust_A_1");
  EXPECT_EQ(panel.GetButton(2).GetId(), "Rust_A_3");
  struct Case {
    int index;
    std::vector<bool> buttons;
    bool table;
  } cases[] = {
      {0, {false, false, true}, false},   {1, {false, true, false}, false},
      {2, {true, false, false}, false},   {3, {false, false, false}, true},
      {-1, {false, false, false}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(panel.SetHighlight(c.index), c.table) << c.index;
    EXPECT_EQ(panel.GetHighlight(), c.index);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(panel.GetButton(i).IsHighlighted(), c.buttons[static_cast<std::size_t>(i)])
          << "index " << c.index << " button " << i;
    EXPECT_EQ(panel.GetPanelButton().IsHighlighted(), c.table) << c.index;
  }
}

// ---- The unlock pop-up ----

class UnlockPopupTest : public AchPanelTest {
 protected:
  void SetUp() override {
    AchPanelTest::SetUp();
    // ZUD Galaxy's client in its test mode, signed in and ready, so the store calls show.
    zud::SetTestMode(true);
    OverlayHelper::Init();
    zud::QueueCallback(zud::Callback::kAuthSuccess);
    zud::QueueCallback(zud::Callback::kRetrieveSuccess);
    OverlayHelper::ProcessData();
    ASSERT_TRUE(OverlayHelper::IsInitialized());
    zud::ClearCalls();
  }
  void TearDown() override {
    OverlayHelper::Shutdown();
    zud::SetTestMode(false);
    AchPanelTest::TearDown();
  }
  static int StoreCalls() {
    int n = 0;
    for (const std::string& call : zud::Calls())
      if (call == "StoreStatsAndAchievements") ++n;
    return n;
  }
  // One frame of the pop-up; what it shows afterwards ("" when nothing), as "kind:id".
  std::string Frame() {
    Step();
    Clear();
    const std::string shown = Showing();
    Record().DrawUnlockPopup();
    return shown;
  }
  // The notice the next frame draws.
  static std::string Showing() {
    const AchievementRecord& r = Record();
    if (r.GetPilotQueue().empty() && r.GetUnlockQueue().empty()) return "";
    const bool pilot = r.GetPopupTimer().active ? r.IsPopupPilot() : !r.GetPilotQueue().empty();
    return pilot ? "pilot:" + r.GetPilotQueue().front() : "ach:" + r.GetUnlockQueue().front();
  }
  // Frames until nothing is queued: each notice shown and for how many seconds.
  std::vector<std::pair<std::string, int>> RunOut(int maxFrames = 2000) {
    std::vector<std::pair<std::string, int>> notices;
    for (int i = 0; i < maxFrames; ++i) {
      const std::string shown = Frame();
      if (shown.empty()) break;
      if (notices.empty() || notices.back().first != shown) notices.push_back({shown, 0});
      ++notices.back().second;
    }
    return notices;
  }
};

TEST_F(UnlockPopupTest, TwoUnlocksInOneFrameGiveTwoFourSecondNoticesInOrderAndOneStoreCall) {
  Unlock("Global_Meta_Block");
  Unlock("Global_Pilot_Three");
  EXPECT_EQ(Frame(), "ach:Global_Meta_Block");
  EXPECT_EQ(StoreCalls(), 1);
  EXPECT_TRUE(Record().IsPopupShowing());
  EXPECT_EQ(Record().GetPopupTimer().duration, 4.0f);
  const std::vector<std::pair<std::string, int>> notices = RunOut();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].first, "ach:Global_Meta_Block");
  EXPECT_EQ(notices[1].first, "ach:Global_Pilot_Three");
  // 4 s of 20 ms frames, the first frame drawn before the loop.
  EXPECT_NEAR(notices[0].second + 1, 200, 2);
  EXPECT_NEAR(notices[1].second, 200, 2);
  EXPECT_EQ(StoreCalls(), 1) << "one batch, one store";
  EXPECT_EQ(Plays("event:/ui/general/achievement"), 2);
  EXPECT_FALSE(Record().IsPopupShowing());
  // A later unlock is a new batch.
  Unlock("Global_Meta_Rescue");
  Frame();
  EXPECT_EQ(StoreCalls(), 2);
}

TEST_F(UnlockPopupTest, APilotUnlockedDuringAnAchievementNoticeComesNextBeforeLaterAchievements) {
  Unlock("Global_Meta_Block");
  Unlock("Global_Pilot_Three");
  for (int i = 0; i < 10; ++i) Frame();
  Record().QueuePilotUnlock("Pilot_Herald");
  const std::vector<std::pair<std::string, int>> notices = RunOut();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[0].first, "ach:Global_Meta_Block") << "the running notice finishes";
  EXPECT_EQ(notices[1].first, "pilot:Pilot_Herald");
  EXPECT_EQ(notices[2].first, "ach:Global_Pilot_Three");
  EXPECT_EQ(StoreCalls(), 1) << "a pilot is not stored";
}

TEST_F(UnlockPopupTest, TheConsolesAchAndHumanQueueANotice) {
  ConsoleCommands commands;
  RegisterProgressCommands(commands);
  ConsoleReplies replies;
  EXPECT_TRUE(commands.Answer("ach Global_Meta_Block", replies));
  EXPECT_TRUE(commands.Answer("human Pilot_Herald", replies));
  EXPECT_TRUE(commands.Answer("ach", replies));
  EXPECT_THAT(Record().GetUnlockQueue(), testing::ElementsAre("Global_Meta_Block"));
  EXPECT_THAT(Record().GetPilotQueue(), testing::ElementsAre("Pilot_Herald"));
  EXPECT_EQ(Record().GetUnlockDifficulty("Global_Meta_Block"), -2) << "a preview only";
}

}  // namespace
