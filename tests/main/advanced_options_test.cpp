// The new-game settings window's model with the game's scripts: the toggles write their settings
// at once and a cancel keeps them, the difficulty wraps, the gamepad focus stays in its six
// rows, and a confirmed start is taken once. The drawn window and its mouse input are in
// advanced_options_screens_gl_test.cpp.
#include "menus/advanced_options.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include "app/settings.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"

namespace {

const char* const kSettings[] = {"new_enemies", "new_missions", "new_equip", "new_abilities"};

class AdvancedOptionsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    SetGamepadMode();
    options = std::make_unique<AdvancedOptions>();
    options->Open();
  }
  void TearDown() override {
    options.reset();
    SetMouseMode();
    ResetSettings();
    ResetEngineLinks();
  }
  void Press(int button) {
    options->OnGamepadButton(1, button);
    options->OnGamepadButton(2, button);
  }
  // From the difficulty row (the first press of down enters it) to `index`.
  void FocusRow(int index) {
    for (int i = 0; i < 7; ++i) Press(kButtonDirUp);
    for (int i = 0; i < index; ++i) Press(kButtonDirDown);
    ASSERT_EQ(options->GetPadIndex(), index);
  }

  std::unique_ptr<AdvancedOptions> options;
};

TEST_F(AdvancedOptionsTest, TogglesWriteTheirSettingsAtOnceAndCancelKeepsThem) {
  Press(kButtonDirDown);  // enters the rows at the difficulty
  for (int i = 0; i < 4; ++i) {
    FocusRow(i + 1);
    Press(0);
    for (int j = 0; j < 4; ++j)
      EXPECT_EQ(GetSetting(kSettings[j], 0), j <= i ? 1 : 0) << kSettings[j] << " after " << i;
  }
  Press(1);  // B closes without a start
  EXPECT_FALSE(options->IsOpen());
  EXPECT_FALSE(options->TakeStartRequest());
  for (const char* name : kSettings) EXPECT_EQ(GetSetting(name, 0), 1) << name;
}

TEST_F(AdvancedOptionsTest, EachToggleIsNamedByItsOptionsText) {
  const char* const keys[] = {"Toggle_NewEnemies", "Toggle_NewMissions", "Toggle_NewEquipment",
                              "Toggle_NewPilotAbilities"};
  ASSERT_EQ(options->GetToggles().size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    const std::string label = options->GetToggles()[i]->GetLabelText();
    EXPECT_EQ(label, GetText(keys[i], "", "", "")) << keys[i];
    EXPECT_NE(label.find_first_not_of(' '), std::string::npos) << keys[i];
  }
}

TEST_F(AdvancedOptionsTest, DifficultyStepsWrapBothWays) {
  SetDifficulty(3);
  options->NextDifficulty();
  EXPECT_EQ(GetDifficulty(), 0);
  options->PreviousDifficulty();
  EXPECT_EQ(GetDifficulty(), 3);
  Press(kButtonRightTrigger);
  EXPECT_EQ(GetDifficulty(), 0);
  Press(kButtonLeftTrigger);
  EXPECT_EQ(GetDifficulty(), 3);
  // On the difficulty row A, left and right step it too; elsewhere left and right do nothing.
  Press(kButtonDirDown);
  FocusRow(0);
  Press(0);
  EXPECT_EQ(GetDifficulty(), 0);
  Press(kButtonDirLeft);
  EXPECT_EQ(GetDifficulty(), 3);
  Press(kButtonDirRight);
  EXPECT_EQ(GetDifficulty(), 0);
  FocusRow(2);
  ResetSoundState();
  Sound().initialised = true;
  Press(kButtonDirRight);
  EXPECT_EQ(GetDifficulty(), 0);
  // Every row's left and right sound as a move does, also where they change nothing.
  EXPECT_EQ(Sound().requests.count("event:/ui/general/highlight_button"), 1u);
  ResetSoundState();
}

TEST_F(AdvancedOptionsTest, TheFocusStaysInItsRowsAndStartIsTakenOnce) {
  Press(kButtonDirDown);
  FocusRow(0);
  Press(kButtonDirUp);
  EXPECT_EQ(options->GetPadIndex(), 0) << "up from the difficulty row";
  FocusRow(5);
  Press(kButtonDirDown);
  EXPECT_EQ(options->GetPadIndex(), 5) << "down from the start button";
  Press(0);
  EXPECT_FALSE(options->IsOpen());
  EXPECT_TRUE(options->TakeStartRequest());
  EXPECT_FALSE(options->TakeStartRequest()) << "taken once";

  // Escape closes without a start, as B does.
  options->Open();
  options->OnKey(1, SDLK_ESCAPE);
  EXPECT_FALSE(options->IsOpen());
  EXPECT_FALSE(options->TakeStartRequest());
}

}  // namespace
