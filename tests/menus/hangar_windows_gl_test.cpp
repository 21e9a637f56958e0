// The mech colour window, the pilot choice window and the achievements window in a window with
// the game's own scripts, texts, pictures and fonts, on a profile of the test's own: what each
// offers and locks, how pointer, keys and gamepad move through it, and the pictures saved beside
// the test program (colour_window*.png, pilot_window*.png, achievements_*.png) for a person to
// look at. Also the hangar's pilot panel around the profile's own traveller
// (hangar_traveller_*.png).
#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_screen.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "menus/ach_screen.h"
#include "menus/hangar.h"
#include "menus/phone_rename.h"
#include "menus/pilot_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/ach_button.h"
#include "progress/achievement_catalogue.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "support/profile_window_fixture.h"
#include "text/font_control.h"
#include "text/text_tables.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

namespace {

constexpr int kUp = 25, kDown = 26, kLeft = 27, kRight = 28, kA = 0, kB = 1, kX = 2, kY = 3,
              kLB = 9;

class HangarWindowsTest : public ProfileWindowFixture<BoardScreenBase> {
 protected:
  template <class W>
  std::vector<unsigned char> Shoot(W& window, const std::string& file) {
    BeginFrame(width_, height_);
    DrawRect(0, 0, static_cast<float>(width_), static_cast<float>(height_),
             GL_Color(90, 120, 60, 1));
    window.Draw();
    return Save(file);
  }
  template <class W>
  static void Hover(W& window, Point p) {
    gMouse.SetPosition(p.x, p.y);
    window.OnMouseMove(p.x, p.y);
  }
  template <class W>
  static void Click(W& window, Point p) {
    Hover(window, p);
    window.OnMouseButton(1, 1);
    window.OnMouseButton(2, 1);
  }
  static Point Centre(const Rect2D& r) { return Point(r.x + r.w / 2, r.y + r.h / 2); }
  static std::vector<std::string> Played() {
    std::vector<std::string> out;
    for (const auto& [path, requests] : Sound().requests)
      for (size_t i = 0; i < requests.size(); ++i) out.push_back(path);
    return out;
  }
  static void ForgetSounds() {
    ResetSoundState();
    Sound().initialised = true;
  }
};

// ---- The achievements window ----

class AchievementsWindow : public HangarWindowsTest {
 protected:
  void SetUp() override {
    HangarWindowsTest::SetUp();
    Current().UnlockSquad(1);  // also the random and the custom squad
    Current().UnlockSquad(12);
    Current().UnlockSquad(14);
    Current().MarkAchievementUnlocked("Rust_A_2");
    Current().MarkAchievementUnlocked("Global_Victory_Any");
    Current().GetAchievements().UpdateTracker("Global_Meta_Block", 12, true);
    // Made once the layout is loaded: the window keeps its box.
    screen = std::make_unique<AchScreen>();
  }
  void TearDown() override {
    screen.reset();
    HangarWindowsTest::TearDown();
  }
  std::unique_ptr<AchScreen> screen;
};

TEST_F(AchievementsWindow, TheFullFormOpensOnTheSquadsWithBothTabsAndTheGeneralTabSwitches) {
  ForgetSounds();
  screen->Populate(AchScreenForm::kFull);
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/map/window_open"});
  EXPECT_EQ(screen->GetView(), AchView::kSquads);
  ASSERT_EQ(screen->GetButtonCount(), 70);
  EXPECT_EQ(screen->GetButton(0).GetId(), "Archive_A_1");
  EXPECT_EQ(screen->GetButton(29).GetId(), "Custom_3");
  // Squad 10 has no place: the eleventh squad is the bomber squad.
  EXPECT_EQ(screen->GetButton(30).GetId(), "Squad_Bomber_1");
  EXPECT_EQ(screen->GetButton(44).GetId(), "Squad_Cataclysm_3");
  EXPECT_EQ(screen->GetButton(45).GetId(), "Global_Victory_Any");
  EXPECT_EQ(screen->GetTitle(AchView::kSquads), GetText("Hangar_Achievements_Title", "", "", "") +
                                                    ": " +
                                                    GetText("Button_MainSquads", "", "", ""));
  Shoot(*screen, "achievements_squads.png");
  EXPECT_TRUE(screen->GetSquadsTab().IsActive());
  EXPECT_TRUE(screen->GetGeneralTab().IsActive());
  const Rect2D frame = screen->GetFrameRect();
  EXPECT_EQ(frame.h, screen->GetWindowRect().h - 100);
  // The tabs and Done hang below the frame.
  EXPECT_EQ(screen->GetSquadsTab().GetRect().y, frame.y + frame.h - 1);
  EXPECT_EQ(screen->GetGeneralTab().GetRect().x,
            screen->GetSquadsTab().GetRect().x + screen->GetSquadsTab().GetRect().w);
  const Rect2D done = screen->GetDoneButton().GetRect();
  EXPECT_EQ(done.x + done.w, frame.x + frame.w);

  // A locked squad's buttons were never placed and cannot be hovered.
  EXPECT_TRUE(screen->GetButton(0).IsActive()) << "squad 0 is unlocked on every profile";
  EXPECT_TRUE(screen->GetButton(3).IsActive());
  EXPECT_FALSE(screen->GetButton(6).IsActive());
  EXPECT_TRUE(screen->GetButton(33).IsActive());  // squad 12

  // Hovering an icon shows its tooltip (drawn by the next frame).
  Hover(*screen, Centre(screen->GetButton(4).GetRect()));
  EXPECT_TRUE(screen->GetButton(4).IsHighlighted());
  Shoot(*screen, "achievements_squads_tooltip.png");

  Hover(*screen, Centre(screen->GetGeneralTab().GetRect()));
  ForgetSounds();
  screen->OnMouseButton(1, 1);
  EXPECT_EQ(screen->GetView(), AchView::kGeneral);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/button_confirm"});
  EXPECT_EQ(screen->GetTitle(AchView::kGeneral), GetText("Hangar_Achievements_Title", "", "", "") +
                                                     ": " + GetText("Ach_Global", "", "", ""));
  Shoot(*screen, "achievements_general.png");
  // The general boxes: five icons 72 apart, the fifth box centred under the pair above it.
  EXPECT_EQ(screen->GetButton(46).GetRect().x - screen->GetButton(45).GetRect().x, 72);
  const Rect2D g2 = screen->GetButton(55).GetRect(), g3 = screen->GetButton(60).GetRect(),
               g4 = screen->GetButton(65).GetRect();
  EXPECT_EQ(g4.x, g2.x + 196);
  EXPECT_EQ(g3.x, g2.x + 394);
  EXPECT_EQ(g4.y, g2.y + 128);
  Hover(*screen, Centre(screen->GetButton(51).GetRect()));
  Shoot(*screen, "achievements_general_tooltip.png");

  // The Left arrow flips the view back; the squads tab does too.
  screen->OnKey(1, SDLK_LEFT);
  EXPECT_EQ(screen->GetView(), AchView::kSquads);
  Frame(*screen);
  Click(*screen, Centre(screen->GetGeneralTab().GetRect()));
  EXPECT_EQ(screen->GetView(), AchView::kGeneral);
  Frame(*screen);
  Click(*screen, Centre(screen->GetSquadsTab().GetRect()));
  EXPECT_EQ(screen->GetView(), AchView::kSquads);
}

TEST_F(AchievementsWindow, TheInRunFormShowsTheGeneralViewWithoutTabsAndKeepsOffTheSquadRows) {
  screen->Populate(AchScreenForm::kInRun);
  EXPECT_EQ(screen->GetView(), AchView::kGeneral);
  EXPECT_EQ(screen->GetTitle(AchView::kGeneral), GetText("Hangar_Achievements_Title", "", "", ""));
  Shoot(*screen, "achievements_in_run.png");
  EXPECT_FALSE(screen->GetSquadsTab().IsActive());
  EXPECT_FALSE(screen->GetGeneralTab().IsActive());
  // X and Y change nothing here; the Left arrow still shows the squads.
  screen->OnGamepadButton(1, kX);
  EXPECT_EQ(screen->GetView(), AchView::kGeneral);
  screen->OnKey(1, SDLK_LEFT);
  EXPECT_EQ(screen->GetView(), AchView::kSquads);
  Shoot(*screen, "achievements_in_run_squads.png");

  SetGamepadMode();
  Frame(*screen);
  EXPECT_EQ(screen->GetGamepadSelection(), 30) << "the in-run form starts off the squad rows";
  Shoot(*screen, "achievements_in_run_gamepad.png");
  for (int press : {kUp, kUp, kLeft, kUp}) {
    screen->OnGamepadButton(1, press);
    EXPECT_GE(screen->GetGamepadSelection(), 30);
  }
}

// The d-pad in the squad view of a profile with squads 0, 1, 8, 9, 12 and 14 unlocked (buttons
// 0-5, 24-29, 33-35 and 39-41 active once drawn), and in the general view.
TEST_F(AchievementsWindow, TheDpadStepsRowsWrapsAndFindsTheNearestActiveButton) {
  screen->Populate(AchScreenForm::kFull);
  Frame(*screen);
  const AchView squads = AchView::kSquads, general = AchView::kGeneral;
  struct Case {
    AchView view;
    int from, press, to;
  } cases[] = {
      {squads, 2, kRight, 3},
      {squads, 5, kRight, 5},    // 6 to 10 locked: five tries, then back to s
      {squads, 0, kLeft, 0},     // 11 to 7 locked
      {squads, 35, kRight, 24},  // the row's last button wraps to its first
      {squads, 3, kUp, 0},       // clamped to the view's first button
      {squads, 25, kDown, 39},   // 37 is locked: the last row's active button nearest to column 1
      {squads, 29, kDown, 41},
      {squads, 33, kDown, 41},  // 45 is clamped to 44, locked: the nearest to column 9
      {squads, 41, kUp, 33},    // with rows of nine, 32 is locked: 33 is nearest to column 5
      {general, 45, kLeft, 54},
      {general, 54, kRight, 45},  // rows of ten wrap
      {general, 50, kDown, 60},
      {general, 60, kDown, 69},  // 70 is clamped to the last
      {general, 69, kRight, 65},
      {general, 66, kUp, 61},  // the last group's row of five
  };
  for (const Case& c : cases) {
    if (screen->GetView() != c.view) screen->OnKey(1, SDLK_LEFT);
    EXPECT_EQ(screen->StepSelection(c.from, c.press), c.to)
        << "view " << static_cast<int>(c.view) << " from " << c.from << " press " << c.press;
  }
  // Pressed: the selection moves to an active button with the highlight sound.
  SetGamepadMode();
  screen->OnGamepadButton(1, kX);
  EXPECT_EQ(screen->GetView(), AchView::kSquads);
  EXPECT_EQ(screen->GetGamepadSelection(), 0);
  Frame(*screen);
  ForgetSounds();
  screen->OnGamepadButton(1, kDown);
  EXPECT_EQ(screen->GetGamepadSelection(), 24);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/highlight_button"});
  screen->OnGamepadButton(1, kY);
  EXPECT_EQ(screen->GetView(), AchView::kGeneral);
  EXPECT_EQ(screen->GetGamepadSelection(), 45);
  screen->OnGamepadButton(1, kLB);
  EXPECT_TRUE(screen->IsInfoHeld());
  screen->OnGamepadButton(1, kRight);
  Shoot(*screen, "achievements_gamepad_info.png");
  screen->OnGamepadButton(2, kLB);
  EXPECT_FALSE(screen->IsInfoHeld());
  screen->OnGamepadButton(1, kB);
  EXPECT_FALSE(screen->IsOpen());
}

TEST_F(AchievementsWindow, TooltipFormsFollowTheIndexAndClicksCloseOnlyOutsideOrOnDone) {
  screen->Populate(AchScreenForm::kFull);
  std::vector<AchLook> looks;
  for (int v : {0, 44, 45, 46, 54, 55, 56, 69}) looks.push_back(screen->GetTooltipLook(v));
  // 56 is "Global_Pilot_Unlocked".
  const AchLook plain = AchLook::kPlain, progress = AchLook::kProgress;
  EXPECT_EQ(looks, (std::vector<AchLook>{plain, plain, plain, progress, progress, plain, progress,
                                         plain}));
  screen->Populate(AchScreenForm::kInRun);
  EXPECT_EQ(screen->GetTooltipLook(55), AchLook::kProgress);
  EXPECT_EQ(screen->GetTooltipLook(45), AchLook::kPlain);

  screen->Populate(AchScreenForm::kFull);
  Frame(*screen);
  const Rect2D frame = screen->GetFrameRect();
  const Rect2D box = screen->GetWindowRect();
  // Inside the box, below the frame, away from the tabs and Done.
  Click(*screen, Point(frame.x + frame.w / 2, frame.y + frame.h + 60));
  EXPECT_TRUE(screen->IsOpen());
  Click(*screen, Point(frame.x + frame.w / 2, frame.y + frame.h / 2));
  EXPECT_TRUE(screen->IsOpen()) << "a press on the frame";
  Click(*screen, Centre(screen->GetDoneButton().GetRect()));
  EXPECT_FALSE(screen->IsOpen());
  screen->Populate(AchScreenForm::kFull);
  Frame(*screen);
  Click(*screen, Point(box.x - 5, box.y + 5));
  EXPECT_FALSE(screen->IsOpen()) << "a press outside the box";
  screen->Populate(AchScreenForm::kFull);
  screen->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(screen->IsOpen());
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

TEST_F(ColourWindow, APatchPaintsTheMechAtOnceAndContinueWritesTheOpeningName) {
  Current().UnlockSquad(2);
  mech->SetImageOffset(1);  // a locked scheme
  PhoneRename window;
  window.OpenForPawn(mech);
  EXPECT_TRUE(window.IsOpen());
  EXPECT_EQ(window.GetSelectedColor(), 1);
  ASSERT_EQ(window.GetColorButtonCount(), 9);  // our nine schemes
  EXPECT_EQ(window.GetPitch(), 2 * window.GetPatchSize().x + 8);
  const Rect2D w = window.GetWindowRect();
  EXPECT_EQ(w.w, 840);
  EXPECT_EQ(w.h, 2 * window.GetPitch() + 45);
  const std::vector<unsigned char> shot = Shoot(window, "colour_window.png");
  // The header's bar runs to the window's right edge: its fill in the bar's middle row, 6 in from
  // that edge, as in the bar's middle.
  const auto rgb = [&](int x, int y) {
    const unsigned char* p = &shot[(static_cast<size_t>(y) * width_ + x) * 3];
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(rgb(w.x + w.w - 6, w.y - 18), rgb(w.x + w.w / 2 + 100, w.y - 18))
      << "the header bar short of the window's edge";
  // The selected patch is inactive even on a locked scheme; locked patches take no click.
  for (int locked : {1, 3}) {
    Click(window, Centre(window.GetColorButton(locked).GetRect()));
    EXPECT_EQ(window.GetHoveredColor(), -1) << locked;
    EXPECT_EQ(mech->GetImageOffset(), 1) << locked;
  }
  Hover(window, Centre(window.GetColorButton(2).GetRect()));
  ForgetSounds();
  window.OnMouseButton(1, 1);
  EXPECT_EQ(mech->GetImageOffset(), 2);
  EXPECT_EQ(window.GetSelectedColor(), 2);
  EXPECT_EQ(Played(), std::vector<std::string>{"event:/ui/general/button_confirm"});
  Shoot(window, "colour_window_painted.png");

  const std::string opened = window.GetNameText();
  mech->SetMechName("Renamed meanwhile");
  Click(window, Centre(window.GetContinueButton().GetRect()));
  EXPECT_TRUE(window.TakeDone());
  EXPECT_FALSE(window.TakeDone());
  EXPECT_EQ(mech->GetMechName(), opened);

  // Nothing reaches it in gamepad mode.
  SetGamepadMode();
  Click(window, Centre(window.GetColorButton(0).GetRect()));
  EXPECT_EQ(mech->GetImageOffset(), 2);
  window.OnMouseMove(Centre(window.GetContinueButton().GetRect()).x,
                     Centre(window.GetContinueButton().GetRect()).y);
  window.OnMouseButton(1, 1);
  EXPECT_FALSE(window.TakeDone());
}

// The window leaves as Continue does by Escape, a right click or a click outside it; a click
// inside it does not. A locked patch under the pointer says how to earn it.
TEST_F(ColourWindow, EscapeARightClickOrAClickOutsideLeaveAndALockedPatchGivesItsHint) {
  Current().UnlockSquad(2);
  PhoneRename window;
  window.OpenForPawn(mech);
  Frame(window);
  const Rect2D w = window.GetWindowRect();
  struct Case {
    const char* how;
    std::function<void()> act;
    bool leaves;
  };
  const Case cases[] = {
      {"Escape", [&] { window.OnKey(1, SDLK_ESCAPE); }, true},
      {"Escape released", [&] { window.OnKey(2, SDLK_ESCAPE); }, false},
      {"a right click inside",
       [&] {
         Hover(window, Point(w.x + 20, w.y + w.h - 10));
         window.OnMouseButton(1, 3);
         window.OnMouseButton(2, 3);
       },
       true},
      {"a click outside", [&] { Click(window, Point(w.x - 30, w.y + w.h / 2)); }, true},
      {"a click below", [&] { Click(window, Point(w.x + w.w / 2, w.y + w.h + 120)); }, true},
      {"a click inside", [&] { Click(window, Point(w.x + 20, w.y + w.h - 10)); }, false},
      {"a click on a locked patch",
       [&] { Click(window, Centre(window.GetColorButton(3).GetRect())); }, false},
  };
  const std::string opened = window.GetNameText();
  for (const Case& c : cases) {
    window.TakeDone();
    mech->SetMechName("Renamed meanwhile");
    c.act();
    EXPECT_EQ(window.TakeDone(), c.leaves) << c.how;
    if (c.leaves) {
      EXPECT_EQ(mech->GetMechName(), opened) << c.how;
    }
  }

  gMouse.BeginFrame();
  Hover(window, Centre(window.GetColorButton(3).GetRect()));
  EXPECT_EQ(window.GetHoveredLockedColor(), 3);
  Frame(window);
  EXPECT_EQ(gMouse.GetTooltipTitle(), GetText("TipTitle_GenericColors", "", "", ""));
  EXPECT_FALSE(gMouse.GetTooltipText().empty());
  gMouse.BeginFrame();
  Hover(window, Centre(window.GetColorButton(2).GetRect()));
  EXPECT_EQ(window.GetHoveredLockedColor(), -1);
  Frame(window);
  EXPECT_NE(gMouse.GetTooltipTitle(), GetText("TipTitle_GenericColors", "", "", ""));
}

// Nine schemes make two rows; a count that grows after the buttons were built shows no more
// patches than there are buttons.
TEST_F(ColourWindow, NineSchemesGiveTwoRowsAndALaterCountIsClampedToTheButtonsBuilt) {
  Lua("GetColorCount = function() return 9 end");
  Current().UnlockSquad(10);
  PhoneRename window;
  window.OpenForPawn(mech);
  EXPECT_EQ(window.GetColorButtonCount(), 9);
  EXPECT_EQ(window.GetWindowRect().h, 2 * window.GetPitch() + 45);
  Shoot(window, "colour_window_two_rows.png");
  Lua("GetColorCount = function() return 20 end");
  EXPECT_EQ(window.GetShownColorCount(), 9);
  Shoot(window, "colour_window_count_grew.png");
  Hover(window, Centre(window.GetColorButton(8).GetRect()));
  EXPECT_EQ(window.GetHoveredColor(), 8);
}

// Beside the system pointer, which draws no tooltips, the window itself says how a locked
// colour is earned.
TEST_F(ColourWindow, ALockedPatchSaysHowItIsEarnedBesideTheSystemPointer) {
  gMouse.SetSoftwareCursor(false);
  PhoneRename window;
  window.OpenForPawn(mech);
  Frame(window);
  gMouse.BeginFrame();
  Hover(window, Centre(window.GetColorButton(3).GetRect()));
  ASSERT_EQ(window.GetHoveredLockedColor(), 3);
  Shoot(window, "colour_window_locked_tip.png");
  const Rect2D tip = window.GetLockedTipRect();
  EXPECT_GT(tip.w, 0);
  EXPECT_GE(tip.x, window.GetColorButton(3).GetRect().x + window.GetColorButton(3).GetRect().w);
  gMouse.BeginFrame();
  Hover(window, Centre(window.GetColorButton(0).GetRect()));
  Frame(window);
  EXPECT_EQ(window.GetLockedTipRect().w, 0);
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
  std::unique_ptr<PilotScreen> screen;
};

TEST_F(PilotWindow, ModeZeroShowsTheTravellerAndChoosesWithAClick) {
  Current().SetPilot(std::make_shared<Pilot>("Pilot_Courier"));
  screen->OpenFor(PilotScreen::kHangar);
  Shoot(*screen, "pilot_window.png");
  const Rect2D r = screen->GetWindowRect();
  // Entry 0 spans the first two cells; rows start at 5, 11 and 17.
  EXPECT_EQ(screen->GetEntryButton(0).GetRect().x, r.x + 35);
  EXPECT_EQ(screen->GetEntryButton(1).GetRect().x, r.x + 35 + 2 * PilotScreen::kCell);
  EXPECT_EQ(screen->GetEntryButton(5).GetRect().x, r.x + 35);
  EXPECT_EQ(screen->GetEntryButton(5).GetRect().y, r.y + 43 + PilotScreen::kCell);
  EXPECT_EQ(screen->GetEntryButton(16).GetRect().y, r.y + 43 + 2 * PilotScreen::kCell);

  // The information box of the pilot under the pointer; at the right edge it flips left.
  Hover(*screen, Centre(screen->GetEntryButton(3).GetRect()));
  Shoot(*screen, "pilot_window_info.png");
  EXPECT_GT(screen->GetInfoBoxRect().x, screen->GetEntryButton(3).GetRect().x);
  Hover(*screen, Centre(screen->GetEntryButton(10).GetRect()));
  Frame(*screen);
  EXPECT_LT(screen->GetInfoBoxRect().x, screen->GetEntryButton(10).GetRect().x);

  // A locked pilot takes no click; an available one is chosen and closes the window.
  Click(*screen, Centre(screen->GetEntryButton(8).GetRect()));
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), -1);
  Click(*screen, Centre(screen->GetEntryButton(0).GetRect()));
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), 0);
  EXPECT_EQ(screen->TakeChoice(), -1);

  // A click outside closes it without a choice.
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  Click(*screen, Point(r.x - 10, r.y + 100));
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), -1);
  screen->OpenFor(PilotScreen::kHangar);
  screen->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(screen->IsOpen());
}

// A locked pilot under the pointer says how pilots are unlocked; an unlocked one shows its box.
TEST_F(PilotWindow, ALockedPilotSaysHowPilotsAreUnlocked) {
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  Hover(*screen, Centre(screen->GetEntryButton(8).GetRect()));
  Shoot(*screen, "pilot_window_locked_tip.png");
  EXPECT_GT(screen->GetLockedTipRect().w, 0);
  EXPECT_EQ(screen->GetInfoBoxRect().w, 0);
  Hover(*screen, Centre(screen->GetEntryButton(3).GetRect()));
  Frame(*screen);
  EXPECT_EQ(screen->GetLockedTipRect().w, 0);
  EXPECT_GT(screen->GetInfoBoxRect().w, 0);
}

TEST_F(PilotWindow, ModeOneHidesTheTravellerAndTheGamepadStepsItsRows) {
  SetGamepadMode();
  screen->OpenFor(PilotScreen::kStatistics);
  Frame(*screen);
  const Rect2D r = screen->GetWindowRect();
  EXPECT_FALSE(screen->GetEntryButton(0).IsActive());
  EXPECT_EQ(screen->GetEntryButton(1).GetRect().x, r.x + 35 + PilotScreen::kCell);
  EXPECT_EQ(screen->GetEntryButton(4).GetRect().x, r.x + 35 + 4 * PilotScreen::kCell);
  // Never on entry 0.
  screen->OnGamepadButton(1, kLeft);
  EXPECT_EQ(screen->GetPadSelected(), 1);
  screen->OnGamepadButton(1, kLeft);
  EXPECT_EQ(screen->GetPadSelected(), 1);
  struct Case {
    int press, to;
  } steps[] = {{kDown, 6}, {kDown, 12}, {kUp, 6}, {kUp, 1}, {kRight, 2}, {kDown, 7}, {kUp, 2}};
  for (const Case& c : steps) {
    screen->OnGamepadButton(1, c.press);
    EXPECT_EQ(screen->GetPadSelected(), c.to) << c.press;
  }
  // The information box shows while LB is held.
  screen->OnGamepadButton(1, kRight);
  screen->OnGamepadButton(1, kRight);  // entry 4, Vortiq, unlocked
  screen->OnGamepadButton(1, kLB);
  EXPECT_TRUE(screen->IsShoulderHeld());
  Shoot(*screen, "pilot_window_stats.png");
  EXPECT_NE(screen->GetInfoBoxRect().w, 0);
  screen->OnGamepadButton(2, kLB);
  EXPECT_FALSE(screen->IsShoulderHeld());
  // A on a locked pilot does nothing; on an available one it chooses.
  screen->OnGamepadButton(1, kDown);  // entry 9, locked
  EXPECT_EQ(screen->GetPadSelected(), 9);
  screen->OnGamepadButton(1, kA);
  EXPECT_TRUE(screen->IsOpen());
  screen->OnGamepadButton(1, kUp);
  screen->OnGamepadButton(1, kA);
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), 4);
  screen->OpenFor(PilotScreen::kStatistics);
  screen->OnGamepadButton(1, kB);
  EXPECT_FALSE(screen->IsOpen());
}

TEST_F(PilotWindow, ATouchMarksFirstAndTheConfirmButtonCommits) {
  SetTouchMode();
  screen->OpenFor(PilotScreen::kHangar);
  Frame(*screen);
  Click(*screen, Centre(screen->GetEntryButton(2).GetRect()));
  EXPECT_TRUE(screen->IsOpen());
  EXPECT_EQ(screen->GetPending(), 2);
  Shoot(*screen, "pilot_window_touch.png");
  // Any other tap clears the mark.
  Click(*screen, Centre(screen->GetEntryButton(3).GetRect()));
  EXPECT_EQ(screen->GetPending(), -1);
  EXPECT_TRUE(screen->IsOpen());
  Frame(*screen);
  Click(*screen, Centre(screen->GetEntryButton(2).GetRect()));
  Frame(*screen);
  Click(*screen, Centre(screen->GetConfirmButton().GetRect()));
  EXPECT_FALSE(screen->IsOpen());
  EXPECT_EQ(screen->TakeChoice(), 2);
}

}  // namespace

namespace {

// The three windows at a larger window size: the layout boxes follow the screen.
TEST_F(HangarWindowsTest, TheWindowsFollowALargerScreen) {
  BoardScreenBase::TearDown();
  SetUpAt(1920, 1080);
  Current().UnlockSquad(5);
  AchScreen achievements;
  achievements.Populate(AchScreenForm::kFull);
  Shoot(achievements, "achievements_squads_1920.png");
  const Rect2D box = achievements.GetWindowRect();
  EXPECT_EQ(box.x + box.w / 2, 960);
  PilotScreen pilots;
  pilots.OpenFor(PilotScreen::kHangar);
  Shoot(pilots, "pilot_window_1920.png");
  EXPECT_EQ(pilots.GetWindowRect().x + pilots.GetWindowRect().w / 2, 960);
  Pawn* mech = gPawnFactory.CreatePawn("PunchMech", TEAM_PLAYER);
  PhoneRename colours;
  colours.OpenForPawn(mech);
  Shoot(colours, "colour_window_1920.png");
  EXPECT_EQ(colours.GetWindowRect().x, (1920 - 840) / 2);
}

// ---- The hangar's pilot panel ----

// The profile's own traveller is framed in the pale frame of the pilot chosen at a run's end
// (not a magenta that reads as a debug mark) on all four sides, with the mouse (with and without
// the random pilot button) and the gamepad, at each window size: the frame's top keeps below the
// panel's header and its foot above the buttons under the portrait (both once hid theirs, which
// left two vertical lines). No magenta is left around the portrait.
TEST_F(HangarWindowsTest, TheTravellersFrameShowsOnAllFourSides) {
  struct Case {
    int w, h;
    bool morePilots;  // a second choosable pilot brings the random pilot button
    bool gamepad;
  };
  const Case cases[] = {{1280, 720, false, false},
                        {1280, 720, true, false},
                        {1280, 720, true, true},
                        {1920, 1080, false, false},
                        {1024, 768, false, false}};
  bool first = true;
  for (const Case& c : cases) {
    const std::string name = "hangar_traveller_" + std::to_string(c.w) +
                             (c.morePilots ? "_random" : "") + (c.gamepad ? "_gamepad" : "") +
                             ".png";
    SCOPED_TRACE(name);
    if (!first) {
      BoardScreenBase::TearDown();
      SetUpAt(c.w, c.h);
    }
    first = false;
    Current().SetPilot(std::make_shared<Pilot>("Pilot_Original"));
    if (c.morePilots) Current().UnlockAllPilots();
    if (c.gamepad) SetGamepadMode();
    std::vector<unsigned char> image;
    Rect2D panel;
    {
      Hangar hangar;
      hangar.EnterSkippingFade();
      for (int i = 0; i < 3; ++i) {
        BeginFrame(width_, height_);
        hangar.Draw();
      }
      ASSERT_EQ(hangar.GetPilots()[0], hangar.GetPilotScreen().GetCarriedPilot());
      EXPECT_EQ(hangar.GetRandomPilotButton().IsActive(), c.morePilots);
      panel = hangar.GetPilotPanelRect();
      image = Save(name);
      hangar.Exit();
    }
    SetMouseMode();
    ASSERT_GT(panel.w, 0);
    // The frame's pixels in each row and column around the portrait, left of the pilot's name.
    const auto colour = [&](int x, int y, int r, int g, int b) {
      if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
      const unsigned char* p = &image[(static_cast<size_t>(y) * width_ + x) * 3];
      return std::abs(p[0] - r) < 12 && std::abs(p[1] - g) < 12 && std::abs(p[2] - b) < 12;
    };
    const auto framed = [&](int x, int y) { return colour(x, y, 217, 235, 200); };
    const Rect2D around(panel.x + 20, panel.y - 10, 160, 150);
    int magenta = 0;
    for (int y = around.y; y < around.y + around.h; ++y)
      for (int x = around.x; x < around.x + around.w; ++x)
        magenta += colour(x, y, 255, 50, 255) ? 1 : 0;
    EXPECT_EQ(magenta, 0) << "magenta around the portrait";
    int top = 0, bottom = 0, left = 0, right = 0;
    for (int y = around.y; y < around.y + around.h; ++y) {
      int n = 0;
      for (int x = around.x; x < around.x + around.w; ++x) n += framed(x, y) ? 1 : 0;
      if (y < panel.y + 60)
        top = std::max(top, n);
      else
        bottom = std::max(bottom, n);
    }
    for (int x = around.x; x < around.x + around.w; ++x) {
      int n = 0;
      for (int y = around.y; y < around.y + around.h; ++y) n += framed(x, y) ? 1 : 0;
      if (x < panel.x + 97)
        left = std::max(left, n);
      else
        right = std::max(right, n);
    }
    // The sides pass behind the mech button on the left; the top and foot run the width.
    EXPECT_GE(top, 110) << "the top";
    EXPECT_GE(bottom, 110) << "the foot";
    EXPECT_GE(left, 60) << "the left side";
    EXPECT_GE(right, 110) << "the right side";
  }
}

}  // namespace
