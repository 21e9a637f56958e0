#pragma once
// The window tests of a menu window that reads the current profile: the game opened at
// 1280 x 720 (or the size a test class gives) with its font styles, in English and mouse input,
// sounds collected, the saves kept away from the user's folder, and a current profile "Tester"
// reached through the profile link. A test makes its window after this set-up (the window reads the
// loaded layout) and drops it before the tear-down.
#include <gtest/gtest.h>

#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "board/board_screen.h"
#include "core/engine_link.h"
#include "profiles/profile_store.h"
#include "sound/sound_state.h"
#include "ui/mouse.h"

class ProfileWindowScreen : public BoardScreenBase {
 protected:
  virtual Point WindowSize() const { return Point(1280, 720); }
  void SetUp() override {
    const Point size = WindowSize();
    OpenGameWithFontStyles(size.x, size.y);
    SetUserSubfolder("");
    InitSaveCacheElsewhere();
    ResetSettings();
    SetLanguageIndex(1);
    SetMouseMode();
    ResetSoundState();
    Sound().initialised = true;
    ResetProfileStore();
    EngineLink<ProfileLink>::Install(&profileLink_);
    ASSERT_TRUE(CreateProfile("Tester", true));
  }
  void TearDown() override {
    WaitForSaveFlush();
    ResetProfileStore();
    SetMouseMode();
    ResetSoundState();
    ResetSettings();
    SetLanguageIndex(0);
    BoardScreenBase::TearDown();
  }

  StoreProfileLink profileLink_;
};
