#include "app/settings.h"

#include <unordered_map>

#include "app/game_event_log.h"

namespace {

std::unordered_map<std::string, int> gSettings;
int gInputMode = 0;
_SDL_GameController* gActiveController = nullptr;

void SetInputMode(int mode) {
  if (mode == gInputMode) return;
  GameEventLog::AddEvent(71, 2147483647);
  gInputMode = mode;
}

}  // namespace

int GetSetting(const std::string& key, int def) { return gSettings.try_emplace(key, def).first->second; }

void SetSetting(const std::string& key, int value) { gSettings[key] = value; }

bool HasSetting(const std::string& key) { return gSettings.count(key) != 0; }

void ToggleSetting(const std::string& key) { SetSetting(key, GetSetting(key, 0) == 1 ? 0 : 1); }

void ResetSettings() {
  gSettings.clear();
  gActiveController = nullptr;
}

// The settings file is Lua text; reading and writing it arrives with the Lua-table layer.
void LoadSettings() { ResetSettings(); }

bool SaveSettings() { return true; }

bool IsFrameLimitOn() { return GetSetting("no_limit", 0) == 0; }
bool IsStretched() { return GetSetting("stretched", 0) == 1; }
bool IsLargeFont() { return GetSetting("large_font", 0) == 1; }
bool IsTextureTypeFlipped() { return GetSetting("texture_type", 0) == 1; }

const char* GetVersionString() { return "1.2.88 (1-12-2023)"; }

bool IsMouseMode() { return gInputMode == 0; }
bool IsTouchMode() { return gInputMode == 1; }
bool IsGamepad() { return gInputMode == 2; }
void SetMouseMode() { SetInputMode(0); }
void SetTouchMode() { SetInputMode(1); }
void SetGamepadMode() { SetInputMode(2); }
void SetActiveController(_SDL_GameController* controller) { gActiveController = controller; }
