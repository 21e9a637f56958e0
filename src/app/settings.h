#pragma once
// The settings store: the program's one configuration, a map from setting name to integer,
// with the small accessors built on it and the current input mode.

#include <string>

struct _SDL_GameController;

int GetSetting(const std::string& key, int def);  // inserts the default when missing
void SetSetting(const std::string& key, int value);
bool HasSetting(const std::string& key);
void ToggleSetting(const std::string& key);

// Empties the store and the input-mode state; the first step of loading.
void ResetSettings();
// Reads "settings.lua" from the user folder into the store.
void LoadSettings();
// Writes the store to "settings.lua" in the user folder.
bool SaveSettings();

bool IsFrameLimitOn();  // "no_limit" is 0
bool IsStretched();
bool IsLargeFont();
bool IsTextureTypeFlipped();
const char* GetVersionString();

// Input mode: 0 mouse, 1 touch, 2 gamepad. Every change raises game event 71.
bool IsMouseMode();
bool IsTouchMode();
bool IsGamepad();
void SetMouseMode();
void SetTouchMode();
void SetGamepadMode();
void SetActiveController(_SDL_GameController* controller);
