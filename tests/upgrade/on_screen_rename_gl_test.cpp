// The rename keyboard drawn with the game's pictures, texts and fonts, with the test as its
// owner: rename mode with the Shift lock, customise mode with a locked colour selected and its
// tooltip, the accent pop-up of "e", and rename mode in Japanese, at 1280 x 720 and 1920 x 1080.
// Each picture is saved beside the test program (keyboard_*.png) for a person to look at, and
// checked for a few colours.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/languages.h"
#include "app/settings.h"
#include "render/gl_primitives.h"
#include "sound/sound_state.h"
#include "styled_screen_fixture.h"
#include "text/char_sets.h"
#include "text/text_layout.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "upgrade/on_screen_rename.h"

namespace {

constexpr int kA = 0, kLeftStick = 7, kRightShoulder = 10;

class KeyboardScreenTest : public StyledGameScreenTest {
 protected:
  void TearDown() override {
    SetLanguageIndex(0);
    SetCurrentLanguageName("English");
    ClearCharSets();
    ClearTextLayoutCache();
    StyledGameScreenTest::TearDown();
  }
  // Frames until the blinking cursor shows, the last one drawn over a busy backdrop and saved.
  std::vector<unsigned char> Shoot(OnScreenRename& k, const std::string& name, bool pointer) {
    for (int i = 0; i < 200; ++i) {
      Step();
      BeginFrame(width, height);
      DrawBackdrop();
      gMouse.BeginFrame();
      k.Draw();
      if (pointer) {
        gMouse.UpdateHoverTime();
        gMouse.Draw();
      }
      if (k.GetCursorBlink().GetProgress(-1.0f) > 0.6f && i > 30) break;
    }
    return Save(File(name));
  }
  // Stripes that the dimmed background lets through.
  void DrawBackdrop() {
    for (int x = 0; x < width; x += 160)
      DrawRect(static_cast<float>(x), 0, 80, static_cast<float>(height), GL_Color(90, 140, 60, 1));
  }
  static void Press(OnScreenRename& k, int button) {
    k.OnGamepadButton(1, button);
    EXPECT_FALSE(k.TakeDone());
  }
  static void Select(OnScreenRename& k, std::uint32_t key) {
    for (int i = 0; i < 5; ++i) Press(k, kButtonDirUp);
    while (k.GetSelectedKey() != 0) Press(k, kButtonDirLeft);
    for (std::uint32_t start : {10u, 20u, 29u, 38u})
      if (start <= key) Press(k, kButtonDirDown);
    while (k.GetSelectedKey() != key) Press(k, kButtonDirRight);
  }
  void ExpectGold(const std::array<int, 3>& c, const std::string& what) {
    EXPECT_NEAR(c[0], 217, 12) << what;
    EXPECT_NEAR(c[1], 199, 12) << what;
    EXPECT_NEAR(c[2], 136, 12) << what;
  }
};

TEST_P(KeyboardScreenTest, RenameModeWithTheShiftLock) {
  OnScreenRename k;
  k.Start("Vesna Ortiz", nullptr);
  Press(k, kButtonLeftTrigger);
  Press(k, kButtonLeftTrigger);
  Select(k, 13);  // r
  const std::vector<unsigned char> rgb = Shoot(k, "keyboard_rename", false);
  const Point o = OnScreenRename::GetOrigin(Point(width, height));
  const Rect2D r = k.GetKeyRects()[13];
  EXPECT_EQ(r.x, o.x + 3 * 78);
  EXPECT_EQ(r.y, o.y + 78);
  // The selected key's gold outline, the locked Shift's gold fill and the dimmed backdrop.
  ExpectGold(At(rgb, r.x, r.y + 40), "selected outline");
  const Rect2D shift = k.GetKeyRects()[OnScreenRename::kShiftKey];
  const auto fill = At(rgb, shift.x + 12, shift.y + 70);
  EXPECT_GT(fill[0], 150) << "locked Shift";
  const auto corner = At(rgb, 10, 10);
  EXPECT_LT(corner[1], 25) << "the backdrop is dimmed";
}

TEST_P(KeyboardScreenTest, CustomiseModeWithALockedColourAndItsTooltip) {
  Pawn* mech = gPawnFactory.NewPawn("PunchMech", 1);
  ASSERT_NE(mech, nullptr);
  mech->SetImageOffset(0);
  mech->SetMechName("Anvil");
  OnScreenRename k;
  k.StartForPawn(mech);
  Press(k, kRightShoulder);
  Press(k, kRightShoulder);
  ASSERT_EQ(k.GetColourIndex(), 2);
  EXPECT_EQ(mech->GetImageOffset(), 0) << "no profile: the colour is locked";
  const Point o = OnScreenRename::GetOrigin(Point(width, height));
  // The drawn pointer, resting where the tooltip is asked for, shows it.
  gMouse.SetSoftwareCursor(true);
  gMouse.SetPosition(o.x + 737, o.y - 105);
  const std::vector<unsigned char> rgb = Shoot(k, "keyboard_customise", true);
  EXPECT_EQ(gMouse.GetTooltipTitle(), "Locked Colors");
  EXPECT_EQ(k.GetLockedTipRect().w, 0) << "the drawn pointer shows it";
  // Everything from the keyboard frame down sits 35 px lower.
  EXPECT_EQ(k.GetKeyRects()[0].y, o.y + 35);
  // The selected patch's gold outline: nine patches from x0 + 391 - 17 x 9.
  const int patchX = o.x + 391 - 17 * 9 + 2 * 34;
  ExpectGold(At(rgb, patchX, o.y - 40 + 15), "selected patch");
}

// Beside the system pointer, which draws no tooltips, the keyboard itself shows the locked
// colour's hint.
TEST_P(KeyboardScreenTest, ALockedColourShowsItsHintBesideTheSystemPointer) {
  Pawn* mech = gPawnFactory.NewPawn("PunchMech", 1);
  ASSERT_NE(mech, nullptr);
  mech->SetImageOffset(0);
  OnScreenRename k;
  k.StartForPawn(mech);
  Press(k, kRightShoulder);
  Press(k, kRightShoulder);
  ASSERT_EQ(k.GetColourIndex(), 2);
  gMouse.SetSoftwareCursor(false);
  Shoot(k, "keyboard_customise_locked_hint", true);
  EXPECT_GT(k.GetLockedTipRect().w, 0);
}

TEST_P(KeyboardScreenTest, TheAccentPopupOfE) {
  OnScreenRename k;
  k.Start("Ren", nullptr);
  Select(k, 12);
  k.OnGamepadButton(1, kA);
  for (int i = 0; i < 40 && k.GetAccentChoices().empty(); ++i) {
    Step();
    BeginFrame(width, height);
    k.Draw();
  }
  ASSERT_EQ(k.GetAccentChoices().size(), 4u);
  k.OnGamepadButton(1, kButtonDirRight);
  const std::vector<unsigned char> rgb = Shoot(k, "keyboard_accents", false);
  const Rect2D e = k.GetKeyRects()[12];
  ASSERT_EQ(k.GetAccentRects().size(), 4u);
  EXPECT_EQ(k.GetAccentRects()[0].y, e.y + 40 - 140);
  ExpectGold(At(rgb, k.GetAccentRects()[1].x + 1, k.GetAccentRects()[1].y + 40), "chosen accent");
  k.OnGamepadButton(2, kA);
  EXPECT_EQ(k.GetText(), "Ren\u00e8");
}

TEST_P(KeyboardScreenTest, RenameModeInJapaneseWithTheAlternateSet) {
  constexpr int kJapanese = 10;
  SetLanguageIndex(kJapanese);
  SetCurrentLanguageName(GetLanguageName(kJapanese));
  ClearCharSets();
  ClearTextLayoutCache();
  InitLanguageTexts();
  testing::internal::CaptureStdout();
  ResourceArchiveFile archive(DataDir() + "resource.dat");
  for (const ArchiveIndexEntry& entry : archive.Entries())
    if (entry.name.rfind("fonts/jp/", 0) == 0) {
      fontFiles_.push_back(archive.ReadData(entry));
      g_FontControl.AddFontFile(fontFiles_.back().data(),
                                static_cast<int>(fontFiles_.back().size()), entry.name);
    }
  DiscardCapturedStdout();
  OnScreenRename k;
  k.Start("ハル", nullptr);
  Select(k, 12);
  Press(k, kA);  // types on press: no hold in a non-Latin language
  EXPECT_FALSE(k.IsHolding());
  Press(k, kLeftStick);
  const std::vector<unsigned char> rgb = Shoot(k, "keyboard_japanese", false);
  EXPECT_EQ(k.GetText(), "ハルe");
  const Rect2D alt = k.GetKeyRects()[OnScreenRename::kAltKey];
  EXPECT_GT(At(rgb, alt.x + 12, alt.y + 70)[0], 150) << "the alternate set's mark";
}

INSTANTIATE_TEST_SUITE_P(Sizes, KeyboardScreenTest,
                         testing::Values(ScreenSize{1280, 720}, ScreenSize{1920, 1080}));

}  // namespace
