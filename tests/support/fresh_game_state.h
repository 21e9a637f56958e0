#pragma once
// The game's shared state as a window test of a piece of the game starts and leaves it: a user
// folder of its own (the save cache read from it), the default settings with saves written at
// once, mouse input, no sound asked for yet with the sound system up, and no profile loaded. A
// test's fixture calls StartFreshGameState in its set-up before it makes profiles or windows, and
// EndFreshGameState in its tear-down once they are gone.
#include <cstdlib>

#include "app/save_flush.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "profiles/profile_store.h"
#include "sound/sound_state.h"
#include "support/temp_home.h"

inline void StartFreshGameState() {
  setenv("XDG_DATA_HOME", MakeTempDir("xdg").c_str(), 1);
  SetUserSubfolder("");
  InitSaveCacheElsewhere();
  ResetSettings();
  SetMouseMode();
  ResetSoundState();
  Sound().initialised = true;
  ResetProfileStore();
  SetSetting("buffered_save", 0);
}

// The saves written, the profiles dropped, the settings, the input mode and the sounds back as
// at the program's start.
inline void EndFreshGameState() {
  WaitForSaveFlush();
  ResetProfileStore();
  ResetSettings();
  SetMouseMode();
  ResetSoundState();
}
