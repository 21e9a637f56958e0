#pragma once
// The tests of a menu window that reads the current profile, drawn into a recorder or on a
// window (the screen base): the game opened with its font styles (1280 x 720 unless a test class
// gives another size or a test opens it again), in English and mouse input, sounds collected, the
// saves kept away from the user's folder, and a current profile "Tester" reached through the
// profile link. A test makes its window after this set-up (the window reads the loaded layout) and
// drops it before the tear-down.
#include <gtest/gtest.h>

#include <string>

#include "app/languages.h"
#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "core/engine_link.h"
#include "core/point.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/profiles.h"
#include "script/lua_env.h"
#include "sound/sound_state.h"
#include "support/script_error_log.h"
#include "ui/mouse.h"

template <class ScreenBase>
class ProfileWindowFixture : public ScreenBase {
 protected:
  // The size the window opens at; a test class may give another.
  virtual Point WindowSize() const { return Point(1280, 720); }
  void SetUp() override { SetUpAt(WindowSize().x, WindowSize().y); }
  void SetUpAt(int w, int h) {
    this->OpenGameWithFontStyles(w, h);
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
    ScreenBase::TearDown();
  }
  static Profile& Current() { return GetProfile(""); }
  // Runs a chunk in the game's environment; fails the test on a Lua error.
  static void Lua(const std::string& code) { ASSERT_EQ(gActiveLua.RunString(code), ""); }
  // One frame of the window alone.
  template <class W>
  void Frame(W& window) {
    this->BeginFrame(this->width_, this->height_);
    window.Draw();
  }

  StoreProfileLink profileLink_;
};
