// The achievement button, the squad's achievement panel and the unlock pop-up in a window with
// the game's own scripts, texts, pictures and fonts, on the session's own record: what each
// draws for locked, unlocked and failed achievements, the panel's victory table and the pop-up's
// box (the drawing places both), and the pop-up's fades and hover on a clock the test steps. The
// pictures are saved beside the test program (ach_panel_*.png, unlock_popup_*.png) for a person
// to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "board/board_screen.h"
#include "progress/ach_button.h"
#include "progress/ach_panel_fixture.h"
#include "progress/achievement_catalogue.h"
#include "progress/overlay_helper.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "progress/squad_achievement_panel.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "text/font_control.h"
#include "text/print.h"
#include "text/text_tables.h"
#include "ui/mouse.h"

namespace zud = galaxy::api::testing;

namespace {

// A caption over a picture, in the tests' grey.
void Caption(const std::string& text, int x, int y) {
  PrintString(12, text, x, y, GL_Color(180, 190, 205, 1));
}

struct Pixel {
  int r, g, b;
};

class AchPanelTest : public AchPanelFixture<BoardScreenBase> {
 protected:
  Pixel At(const std::vector<unsigned char>& rgb, int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  static bool Near(Pixel p, int r, int g, int b, int tolerance = 4) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
  }
  static bool IsBackground(Pixel p) { return Near(p, 90, 120, 60); }
  // Pixels inside the rectangle that differ from the background.
  int Changed(const std::vector<unsigned char>& rgb, const Rect2D& r) const {
    int n = 0;
    for (int y = std::max(0, r.y); y < std::min(height_, r.y + r.h); ++y)
      for (int x = std::max(0, r.x); x < std::min(width_, r.x + r.w); ++x)
        if (!IsBackground(At(rgb, x, y))) ++n;
    return n;
  }
};

// ---- The achievement button ----

TEST_F(AchPanelTest, AnIdWithoutATitleDrawsNothingAndShowsNoTooltip) {
  AchButton untitled("No_Such_Achievement");
  ASSERT_FALSE(untitled.HasTitle());
  untitled.SetPosition(100, 100);
  untitled.SetSelected(true);
  for (AchLook look : {AchLook::kProgress, AchLook::kCoins, AchLook::kPlain}) {
    Clear();
    untitled.DrawAchievement(look, 2);
    untitled.DrawTooltip(look, Point(-1, -1), false);
    untitled.DrawTooltip(look, Point(400, 100), true);
    EXPECT_EQ(Changed(Save("ach_button_untitled.png"), Rect2D(0, 0, width_, height_)), 0)
        << "look " << static_cast<int>(look);
  }
}

TEST_F(AchPanelTest, LockedIconsAreGreyUnderAVeilAndThePilotFaceUsesItsOwnGreyPicture) {
  Record().RecordUnlock("Rust_A_2", 1);
  AchButton unlocked("Rust_A_2");
  AchButton lockedFace("Global_Pilot_Face");
  AchButton locked("Rust_A_3");
  ASSERT_TRUE(unlocked.IsUnlocked());
  ASSERT_FALSE(lockedFace.IsUnlocked());
  ASSERT_FALSE(locked.IsUnlocked());
  unlocked.SetPosition(100, 100);
  lockedFace.SetPosition(200, 100);
  locked.SetPosition(300, 100);
  Clear();
  unlocked.DrawAchievement(AchLook::kProgress, 1);
  lockedFace.DrawAchievement(AchLook::kProgress, 1);
  locked.DrawAchievement(AchLook::kProgress, 1);
  const std::vector<unsigned char> rgb = Save("ach_button_locks.png");

  // Rust_A_2's centre is its bright red dot; Rust_A_3's a star.
  EXPECT_TRUE(Near(At(rgb, 132, 132), 255, 98, 84)) << "unlocked: the icon in colour";
  const Pixel grey = At(rgb, 332, 32 + 100);
  EXPECT_TRUE(Near(grey, grey.r, grey.r, grey.r, 3)) << "locked: grey";
  EXPECT_LT(grey.r, 0.6 * 200) << "under the veil";
  // The face's grey picture: its head 0x70 under a 45 % black veil, and no light bar at its
  // foot, which the coloured picture has.
  EXPECT_TRUE(Near(At(rgb, 232, 124), 62, 62, 62));
  EXPECT_TRUE(Near(At(rgb, 243, 157), 17, 17, 17, 6));
}

// ---- The squad's panel ----

TEST_F(AchPanelTest, TheFrameShowsInTheProgressLookOrWhileTheSquadHasNoAchievements) {
  const Point at(300, 300);
  struct Case {
    const char* squad;
    AchLook look;
    bool frame;
  } cases[] = {{"Rust_A", AchLook::kProgress, true},
               {"Rust_A", AchLook::kCoins, false},
               {"Secret", AchLook::kCoins, true},
               {"Secret", AchLook::kProgress, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.squad) + " look " + std::to_string(static_cast<int>(c.look)));
    Record().SetSquadKey(c.squad);
    SquadAchievementPanel panel(c.look);
    panel.Rebuild();
    Clear();
    panel.Draw(at, 3);
    const std::vector<unsigned char> rgb = Save("ach_panel_frame.png");
    // Between the first two buttons, inside the frame.
    const Pixel gap = At(rgb, at.x + 65, at.y + 30);
    if (c.frame) {
      EXPECT_TRUE(Near(gap, 13, 15, 23)) << gap.r << "," << gap.g << "," << gap.b;
    } else {
      EXPECT_TRUE(IsBackground(gap));
    }
    // "No_Achievements" is printed for the squad that has none.
    const int text = Changed(rgb, Rect2D(at.x + 20, at.y + 10, 160, 25));
    if (std::string(c.squad) == "Secret") {
      EXPECT_GT(text, 30);
      // ... and stays inside the frame on both sides.
      EXPECT_EQ(Changed(rgb, Rect2D(at.x - 80, at.y - 5, 74, 74)), 0);
      EXPECT_EQ(Changed(rgb, Rect2D(at.x + 205, at.y - 5, 80, 74)), 0);
    }
  }
}

// The progress look as the in-game menu lays it out, the strip 90 below the buttons: its
// medals stand inside the strip, clear of its frame.
TEST_F(AchPanelTest, TheProgressLooksMedalsStandInsideTheStripsFrame) {
  Record().SetSquadKey("Rust_A");
  Record().RecordUnlock(VictoryRecordId("Rust_A", 2), 3);
  Record().RecordUnlock(VictoryRecordId("Rust_A", 3), 1);
  SquadAchievementPanel panel(AchLook::kProgress);
  panel.Rebuild();
  Clear();
  const Point at(300, 300);
  panel.Draw(at, 3);
  panel.DrawFrame(Point(at.x, at.y + 90));
  const std::vector<unsigned char> rgb = Save("ach_panel_strip.png");
  const Rect2D strip = panel.GetPanelButton().GetRect();
  // The frame's colour, from the middle of its left side; then its top and bottom edges.
  const Pixel frame = At(rgb, strip.x, strip.y + strip.h / 2);
  int crossed = 0;
  for (const int y : {strip.y, strip.y + 1, strip.y + strip.h - 2, strip.y + strip.h - 1})
    for (int x = strip.x + 2; x < strip.x + strip.w - 2; ++x)
      if (!Near(At(rgb, x, y), frame.r, frame.g, frame.b)) ++crossed;
  EXPECT_EQ(crossed, 0) << "pixels of the frame's top and bottom edges that a medal covers";
  // Each medal is drawn, in the strip.
  for (const auto& medal : panel.GetMedals())
    EXPECT_GT(Changed(rgb, Rect2D(medal.position, Point(22, 25))), 100);
}

TEST_F(AchPanelTest, TheVictoryTableShowsEachMedalAtItsDifficultyAndSteps45Or55) {
  Record().SetSquadKey("Rust_A");
  Record().RecordUnlock(VictoryRecordId("Rust_A", 3), 2);
  Record().RecordUnlock(VictoryRecordId("Rust_A", 4), 0);
  for (AchLook look : {AchLook::kProgress, AchLook::kCoins}) {
    SquadAchievementPanel panel(look);
    panel.Rebuild();
    Clear();
    panel.DrawFrame(Point(100, 200));
    const auto& medals = panel.GetMedals();
    const int step = look == AchLook::kProgress ? 55 : 45;
    // Inside the progress look's strip; above the coin look's hover area.
    const int top = look == AchLook::kProgress ? 204 : 180;
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(medals[static_cast<std::size_t>(i)].position, Point(120 + step * i, top))
          << "look " << static_cast<int>(look) << " medal " << i;
    EXPECT_EQ(medals[0].GetFrame(), 0) << "not won";
    EXPECT_EQ(medals[1].GetFrame(), 3) << "won on hard";
    EXPECT_EQ(medals[2].GetFrame(), 1) << "won on easy";
    const Rect2D area = panel.GetPanelButton().GetRect();
    const Rect2D expected =
        look == AchLook::kCoins ? Rect2D(125, 185, 135, 60) : Rect2D(95, 200, 208, 33);
    EXPECT_EQ(std::vector<int>({area.x, area.y, area.w, area.h}),
              std::vector<int>({expected.x, expected.y, expected.w, expected.h}));
  }
  SquadAchievementPanel panel(AchLook::kProgress);
  Clear();
  panel.DrawFrame(Point(100, 200));
  const std::string expected =
      GetText("Hangar_Island_Victory", "", "", "") + " \n\n" +
      GetText("Hangar_Island_Victory_2", GetText("Hangar_None", "", "", ""), "", "") + " \n\n" +
      GetText("Hangar_Island_Victory_3", GetText("Toggle_Hard", "", "", ""), "", "") + " \n\n" +
      GetText("Hangar_Island_Victory_4", GetText("Toggle_Easy", "", "", ""), "", "");
  EXPECT_EQ(panel.GetVictoryText(), expected);
}

TEST_F(AchPanelTest, TheCoinStripOfSquadTenHasNoCoinsAndItsTableStarts40Right) {
  Record().RecordUnlock("Rust_A_2", 1);
  const Point at(200, 300);
  struct Case {
    int squad;
    int tableX;
    bool coins;
  } cases[] = {{1, 205, true}, {10, 245, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("squad " + std::to_string(c.squad));
    SquadAchievementPanel panel(AchLook::kCoins);
    Clear();
    panel.DrawCoins(c.squad, at);
    const std::vector<unsigned char> rgb = Save("ach_coins.png");
    const auto& medals = panel.GetMedals();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(medals[static_cast<std::size_t>(i)].position, Point(c.tableX + 23 * i, 290));
    // The third coin, right of either table.
    const int coinPixels = Changed(rgb, Rect2D(at.x + 125, at.y - 9, 16, 8));
    if (c.coins) {
      EXPECT_GT(coinPixels, 20);
    } else {
      EXPECT_EQ(coinPixels, 0);
    }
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

TEST_F(UnlockPopupTest, TheBoxGrowsWithALongTitleAndKeeps15PixelsFromTheRightEdge) {
  const int font = g_FontControl.GetFontStyle("TooltipTitle", 0) + 2 + (IsLargeFont() ? 0 : 3);
  // A title of exactly 300 pixels in the pop-up's font, made of wide and narrow letters.
  std::string exact;
  for (int wide = 0; wide < 30 && exact.empty(); ++wide)
    for (int narrow = 0; narrow < 80 && exact.empty(); ++narrow) {
      const std::string t = std::string(static_cast<std::size_t>(wide), 'W') +
                            std::string(static_cast<std::size_t>(narrow), 'i');
      if (static_cast<int>(GetTextSize(font, 1000, t).x) == 300) exact = t;
    }
  ASSERT_FALSE(exact.empty()) << "no title of 300 pixels";
  std::istringstream csv(
      "Key,English\nAch_Test_Short_Title,Tiny\nAch_Test_Short_Text,x\n"
      "Ach_Test_Long_Title," +
      exact + "\nAch_Test_Long_Text,y\n");
  LoadTextCsv(csv, "test", {"English"});
  ASSERT_LT(GetTextSize(font, 1000, "Tiny").x, 180);

  struct Case {
    const char* id;
    int width;
  } cases[] = {{"Test_Short", 310}, {"Test_Long", 430}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Record().QueueUnlockNotice(c.id);
    Frame();
    const Rect2D r = Record().GetPopupRect();
    EXPECT_EQ(r.w, c.width);
    EXPECT_EQ(r.x + r.w, ScreenSizeX() - 15);
    EXPECT_EQ(r.y, 60);
    EXPECT_EQ(r.h, 95);
    RunOut();
  }
}

TEST_F(UnlockPopupTest, HoveringShowsTheAchievementsDescriptionButNoTooltipForAPilot) {
  Record().QueuePilotUnlock("Pilot_Herald");
  Unlock("Global_Meta_Block");
  // Into the middle of the pilot's notice, where it is fully shown.
  for (int i = 0; i < 100; ++i) Frame();
  ASSERT_TRUE(Record().IsPopupPilot());
  const Rect2D r = Record().GetPopupRect();
  Record().UpdatePopupHover(r.x + 20, r.y + 20);
  EXPECT_TRUE(Record().IsPopupHovered());
  Frame();
  std::vector<unsigned char> rgb = Save("unlock_popup_pilot_hover.png");
  EXPECT_EQ(Changed(rgb, Rect2D(r.x, r.y + r.h + 10, r.w, 40)), 0) << "no tooltip for a pilot";
  // The edge is outside.
  Record().UpdatePopupHover(r.x, r.y + 20);
  EXPECT_FALSE(Record().IsPopupHovered());

  while (Record().IsPopupPilot() || !Record().GetPopupTimer().active) Frame();
  for (int i = 0; i < 100; ++i) Frame();
  const Rect2D a = Record().GetPopupRect();
  Record().UpdatePopupHover(a.x + 20, a.y + 20);
  Frame();
  rgb = Save("unlock_popup_hover.png");
  EXPECT_GT(Changed(rgb, Rect2D(a.x, a.y + a.h + 10, a.w, 40)), 200)
      << "the description below the box";
}

TEST_F(UnlockPopupTest, TheNoticeFadesInOverTheFirstAndOutOverTheLastThreeTenthsOfASecond) {
  Unlock("Global_Meta_Block");
  // A point of the box's dark body: nearly the background at the ends, dark in the middle.
  auto body = [this]() {
    const Rect2D r = Record().GetPopupRect();
    return At(Save("unlock_popup_fade.png"), r.x + 6, r.y + r.h - 6);
  };
  Frame();
  const Pixel first = body();
  for (int i = 0; i < 99; ++i) Frame();
  const Pixel middle = body();
  for (int i = 0; i < 99; ++i) Frame();
  const Pixel last = body();
  EXPECT_TRUE(Near(first, 90, 120, 60, 15)) << first.r << "," << first.g << "," << first.b;
  EXPECT_TRUE(Near(middle, 13, 15, 23, 6)) << middle.r << "," << middle.g << "," << middle.b;
  EXPECT_TRUE(Near(last, 90, 120, 60, 15)) << last.r << "," << last.g << "," << last.b;
}

// ---- Pictures at two sizes ----

class AchPanelPictures : public AchPanelTest, public testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override { SetUpAt(GetParam().w, GetParam().h); }
  std::string File(const std::string& name) const {
    return name + "_" + std::to_string(width_) + ".png";
  }
};

TEST_P(AchPanelPictures, PanelsWithMedalsInBothModesAndThePopup) {
  Record().SetSquadKey("Rust_A");
  Record().RecordUnlock("Rust_A_1", 1);
  Record().UpdateTracker("Rust_A_3", 2, true);
  Record().RecordUnlock(VictoryRecordId("Rust_A", 2), 3);
  Record().RecordUnlock(VictoryRecordId("Rust_A", 3), 1);

  SquadAchievementPanel menuPanel(AchLook::kProgress);
  SquadAchievementPanel hangarPanel(AchLook::kCoins);
  menuPanel.Rebuild();
  hangarPanel.Rebuild();
  Clear();
  Caption("progress look (in-game menu), table selected", 100, 70);
  menuPanel.SetHighlight(3);
  menuPanel.Draw(Point(100, 100), 3);
  menuPanel.DrawFrame(Point(100, 190));
  menuPanel.DrawTooltip(Point(-1, -1), false);
  Caption("coin look (hangar), third achievement hovered", 600, 70);
  hangarPanel.SetHighlight(-1);
  hangarPanel.Draw(Point(600, 100), 0);
  hangarPanel.OnMouseMove(600 + 128 + 20, 120);
  hangarPanel.Draw(Point(600, 100), 0);
  hangarPanel.DrawFrame(Point(600, 190));
  hangarPanel.DrawTooltip(Point(-1, -1), false);
  Caption("coin strips: squad 1, squad 10", 100, 520);
  SquadAchievementPanel strip(AchLook::kCoins);
  strip.DrawCoins(1, Point(100, 560));
  strip.DrawCoins(10, Point(300, 560));
  Save(File("ach_panel"));

  Record().QueuePilotUnlock("Pilot_Arrogant");
  Unlock("Global_Meta_Block");
  for (int i = 0; i < 60; ++i) {
    Step();
    Clear();
    Record().DrawUnlockPopup();
  }
  Save(File("unlock_popup_pilot"));
  while (Record().IsPopupPilot()) {
    Step();
    Clear();
    Record().DrawUnlockPopup();
  }
  for (int i = 0; i < 60; ++i) {
    Step();
    Clear();
    Record().DrawUnlockPopup();
  }
  const Rect2D r = Record().GetPopupRect();
  Record().UpdatePopupHover(r.x + 30, r.y + 30);
  Step();
  Clear();
  Record().DrawUnlockPopup();
  const std::vector<unsigned char> rgb = Save(File("unlock_popup"));
  EXPECT_EQ(r.x + r.w, width_ - 15);
  EXPECT_FALSE(IsBackground(At(rgb, r.x + r.w / 2, r.y + r.h / 2)));
}

INSTANTIATE_TEST_SUITE_P(Sizes, AchPanelPictures,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

}  // namespace
