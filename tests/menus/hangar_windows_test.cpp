// The mech colour window, the pilot choice window and the achievement buttons with the game's
// own scripts, texts, pictures and fonts and no window (they draw into a recorder), on a profile
// of the test's own: the buttons' state and tooltip lines, the colour schemes each squad owns,
// the pilots the list offers and in which order, the random pick, and the gamepad's steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/recorded_screen.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "menus/phone_rename.h"
#include "menus/pilot_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/ach_button.h"
#include "progress/achievement_catalogue.h"
#include "sound/sound_state.h"
#include "support/profile_window_fixture.h"
#include "text/font_control.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

class HangarWindowsTest : public ProfileWindowFixture<RecordedScreenBase> {
 protected:
  static constexpr int kUp = 25, kDown = 26, kLeft = 27, kA = 0, kB = 1;
};

// ---- The achievement button ----

TEST_F(HangarWindowsTest, AchievementButtonsReadTheirStateWhenMadeAndShowTheirTooltipLines) {
  AchievementRecord& record = Current().GetAchievements();
  Current().MarkAchievementUnlocked("Rust_A_1");
  record.UpdateTracker("Global_Meta_Block", 37, true);
  record.UpdateTracker("Squad_Bomber_1", kAchievementFailed + 3, true);

  AchButton unlocked("Rust_A_1");
  EXPECT_TRUE(unlocked.IsUnlocked());
  EXPECT_TRUE(unlocked.HasTitle());
  EXPECT_EQ(unlocked.GetRect().w, 64);
  EXPECT_TRUE(unlocked.IsActive());
  AchButton counting("Global_Meta_Block");
  EXPECT_FALSE(counting.IsUnlocked());
  EXPECT_EQ(counting.GetUnlockDifficulty(), -2);
  AchButton failed("Squad_Bomber_1");
  EXPECT_TRUE(failed.IsFailed());
  AchButton untitled("No_Such_Achievement");
  EXPECT_FALSE(untitled.HasTitle());

  const std::string text = GetText("Ach_Global_Meta_Block_Text", "", "", "");
  struct Case {
    AchButton* button;
    AchLook look;
    std::string expected;
  } cases[] = {
      {&counting, AchLook::kProgress,
       text + " \n\n" + GetText("Ach_Global_Meta_Block_Progress", "37", "", "")},
      {&counting, AchLook::kCoins, text + " \n\n" + GetText("Hangar_Ach_Coins", "", "", "")},
      {&counting, AchLook::kPlain, text},
      // The failed line shows the count the run failed at.
      {&failed, AchLook::kProgress,
       GetText("Ach_Squad_Bomber_1_Text", "", "", "") + " \n\n" +
           GetText("Ach_Squad_Bomber_1_Failed", "3", "", "")},
      {&unlocked, AchLook::kCoins, GetText("Ach_Rust_A_1_Text", "", "", "")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.button->GetTooltipText(c.look), c.expected)
        << c.button->GetId() << " " << static_cast<int>(c.look);
}

// ---- The mech colour window ----

class ColourWindow : public HangarWindowsTest {
 protected:
  void SetUp() override {
    HangarWindowsTest::SetUp();
    mech = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
    ASSERT_NE(mech, nullptr);
  }
  Pawn* mech = nullptr;
};

TEST_F(ColourWindow, SchemesFollowTheirSquadsAndSquadsEightAndNineOwnNone) {
  Current().UnlockSquad(3);  // and the random and the custom squad
  struct Case {
    int scheme;
    bool available;
  } cases[] = {{0, true}, {1, false}, {3, true}, {7, false}, {8, false}, {9, false}};
  for (const Case& c : cases)
    EXPECT_EQ(PhoneRename::IsSchemeAvailable(c.scheme), c.available) << c.scheme;
  Current().UnlockSquad(10);
  EXPECT_TRUE(PhoneRename::IsSchemeAvailable(8)) << "scheme 8 follows squad 10";
  EXPECT_FALSE(PhoneRename::IsSchemeAvailable(16)) << "no squad 18";
}

// ---- The pilot choice window ----

class PilotWindow : public HangarWindowsTest {
 protected:
  void SetUp() override {
    HangarWindowsTest::SetUp();
    for (const char* id : {"Pilot_Bastion", "Pilot_Courier", "Pilot_Vortiq", "Pilot_Medic"})
      Current().UnlockPilot(id);
    screen = std::make_unique<PilotScreen>();
  }
  void TearDown() override {
    screen.reset();
    HangarWindowsTest::TearDown();
  }
  static std::vector<std::string> Ids(const PilotScreen& list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list.GetEntryCount(); ++i) {
      const std::shared_ptr<Pilot> pilot = list.GetPilot(i);
      ids.push_back(pilot ? pilot->GetId() : "");
    }
    return ids;
  }
  std::unique_ptr<PilotScreen> screen;
};

TEST_F(PilotWindow, TheListPutsTheTravellerFirstAndTheSpecialPilotsAtFourTenAndSixteen) {
  screen->BuildList();
  const std::vector<std::string> ids = Ids(*screen);
  ASSERT_EQ(ids.size(), 17u);
  EXPECT_EQ(ids[0], "") << "a profile without a traveller";
  EXPECT_EQ(ids[1], "Pilot_Original");
  EXPECT_EQ(ids[4], "Pilot_Vortiq");
  EXPECT_EQ(ids[10], "Pilot_Drux");
  EXPECT_EQ(ids[16], "Pilot_Pelmar");
  EXPECT_EQ(screen->CountAvailable(), 5);  // the original pilot and the four unlocked
  EXPECT_TRUE(screen->HasLockedPilot());

  // The traveller is the profile's own object, refreshed on every build.
  auto traveller = std::make_shared<Pilot>("Pilot_Farmhand");
  Current().SetPilot(traveller);
  screen->BuildList();
  EXPECT_EQ(screen->GetCarriedPilot(), traveller);
  const std::shared_ptr<Pilot> original = screen->GetPilot(1);
  screen->BuildList();
  EXPECT_EQ(screen->GetPilot(1), original) << "entries are shared, never rebuilt";

  // A language change rebuilds them, in the same order.
  SetLanguageIndex(2);
  screen->BuildList();
  EXPECT_NE(screen->GetPilot(1), original);
  std::vector<std::string> again = Ids(*screen);
  again[0] = "";
  EXPECT_EQ(again, ids);
  SetLanguageIndex(1);

  // Unlocking every pilot drops the unlock hint.
  Current().UnlockAllPilots();
  EXPECT_FALSE(screen->HasLockedPilot());
}

TEST_F(PilotWindow, AShortListTakesTheSpecialPilotsAtItsEndAndIndicesPastItAreUnavailable) {
  Lua("PilotList = { 'Pilot_Original', 'Pilot_Bastion' }");
  screen->BuildList();
  EXPECT_EQ(Ids(*screen), (std::vector<std::string>{"", "Pilot_Original", "Pilot_Bastion",
                                                    "Pilot_Vortiq", "Pilot_Drux", "Pilot_Pelmar"}));
  for (int index : {-1, 6, 16, 100}) {
    EXPECT_FALSE(screen->IsPilotAvailable(index)) << index;
    EXPECT_EQ(screen->GetPilot(index), nullptr) << index;
  }
}

TEST_F(PilotWindow, ARandomPickAvoidsThePilotPassedUnlessNothingElseQualifies) {
  screen->BuildList();
  const std::shared_ptr<Pilot> bastion = screen->GetPilot(2);
  std::set<int> seen;
  SeedRandom(7);
  for (int i = 0; i < 200; ++i) {
    const int pick = screen->PickRandomPilot(bastion);
    EXPECT_TRUE(screen->IsPilotAvailable(pick)) << pick;
    EXPECT_NE(screen->GetPilot(pick), bastion);
    seen.insert(pick);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 3, 4, 7}));
  // Only the original pilot is unlocked on a fresh profile: avoiding it leaves entry 1.
  ResetProfileStore();
  ASSERT_TRUE(CreateProfile("Fresh", true));
  PilotScreen fresh;
  fresh.BuildList();
  EXPECT_EQ(fresh.PickRandomPilot(fresh.GetPilot(1)), 1);
}

// Without a time traveller its double-width entry says so in its middle, both ways.
TEST_F(PilotWindow, TheEmptyTravellersNoteSitsInTheMiddleOfItsEntry) {
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  const Rect2D entry = screen->GetEntryButton(0).GetRect();
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (const RecordedDraw& d : rec.draws) {
    if (d.textured.empty()) continue;
    // The note's glyphs, in panel blue.
    const TexturedVertex& v = d.textured[0];
    if (std::abs(v.r * 255 - 73) > 1 || std::abs(v.g * 255 - 92) > 1) continue;
    for (const TexturedVertex& p : d.textured) {
      if (!entry.Contains(static_cast<int>(p.x), static_cast<int>(p.y), true)) continue;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
  ASSERT_LT(x0, x1) << "the note is drawn";
  EXPECT_NEAR((x0 + x1) / 2, entry.x + entry.w / 2.0f, 2.0f);
  EXPECT_NEAR((y0 + y1) / 2, entry.y + entry.h / 2.0f, 3.0f);
}

TEST_F(PilotWindow, ModeZeroStepsSixAndSkipsAnEmptyTraveller) {
  SetGamepadMode();
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  screen->OnGamepadButton(1, kLeft);
  EXPECT_EQ(screen->GetPadSelected(), 1) << "the empty traveller's entry is skipped";
  screen->OnGamepadButton(1, kDown);
  EXPECT_EQ(screen->GetPadSelected(), 7);
  screen->OnGamepadButton(1, kUp);
  EXPECT_EQ(screen->GetPadSelected(), 1);
}

// A gamepad whose selection was left on entry 0 never acts on the hidden traveller of mode 1.
TEST_F(PilotWindow, TheGamepadNeverChoosesTheHiddenTraveller) {
  Current().SetPilot(std::make_shared<Pilot>("Pilot_Courier"));
  SetGamepadMode();
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  screen->OnGamepadButton(1, kLeft);
  EXPECT_EQ(screen->GetPadSelected(), 0) << "a traveller is shown in mode 0";
  screen->OnGamepadButton(1, kB);
  screen->OpenFor(PilotScreen::kStatistics);
  Frame(*screen);
  screen->OnGamepadButton(1, kA);
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), 1);
}

}  // namespace
