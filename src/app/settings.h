#pragma once
// The settings store: the program's one configuration, a map from setting name to integer,
// with the small accessors built on it, the mutation list, the current input mode and the
// name of the last profile. It is saved as the table `Settings` in settings.lua in the user
// folder, together with the mutations, both hotkey columns and the last profile.

#include <optional>
#include <string>
#include <utility>
#include <vector>

struct _SDL_GameController;

// What a settings file holds, as the scripting layer reads it for the store. Parts that the
// file does not hold stay empty and leave the store's state alone.
struct SettingsFileContent {
  std::vector<std::pair<std::string, int>> values;  // every other key of the table
  std::optional<std::vector<int>> hotkeys;
  std::optional<std::vector<int>> hotkeys2;
  std::optional<std::vector<int>> mutations;
  std::optional<std::string> lastProfile;
};

// What the store needs from the layers above (EngineLink<SettingsHost>): the scripting layer
// reads settings.lua. By default no file is read.
class SettingsHost {
 public:
  virtual ~SettingsHost() = default;
  // False when the file did not run or holds no settings table.
  virtual bool ReadSettingsFile(const std::string& /*path*/, SettingsFileContent& /*out*/) {
    return false;
  }
};

// The run's options (EngineLink<RunSettingsLink>), answered by the campaign: a run save being
// read has its own difficulty and content toggles, which the read's scripts and units see before
// the load is accepted and they become the settings. By default, and for the live run, the
// settings' own values count.
class RunSettingsLink {
 public:
  virtual ~RunSettingsLink() = default;
  // The value of one of the run's options ("difficulty", "new_enemies", ...), if the run holds
  // its own.
  virtual std::optional<int> GetRunSetting(const std::string& /*key*/) { return std::nullopt; }
};

// Store.
int GetSetting(const std::string& key, int def);  // inserts the default when missing
void SetSetting(const std::string& key, int value);
// The value, or the fallback of the setting's range (with a log line) when it lies outside it,
// as a settings file is read; any value for a setting without a range.
int SettingInRange(const std::string& key, int value);
bool HasSetting(const std::string& key);
// The key is gone: the next GetSetting gives its default.
void RemoveSetting(const std::string& key);
void ToggleSetting(const std::string& key);

// Accessors.
float GetGameSpeed();
float GetJoystickSpeed();
int GetDifficulty();  // sets normal (1) first when missing
void SetDifficulty(int difficulty);
std::string GetDifficultyText(int kind);
std::string GetDifficultyText();
bool IsNewEnemies();
bool IsNewMissions();
bool IsNewEquipment();
bool IsNewAbilities();
bool IsColorblind();
bool IsStretched();
bool IsLargeFont();
bool IsTextureTypeFlipped();
bool IsFrameLimitOn();       // "no_limit" is 0
bool IsFullscreenSetting();  // "fullscreen" is 1
// The gamepad cursor mode, the setting "dpad_select": 0 quick select, 1 tile select, 2 tile
// select inverted; any other stored value reads as quick select.
int GetGamepadCursorMode();
// The mode after `mode` in the options' cycle 0, 1, 2, 0, whatever was stored.
int NextGamepadCursorMode(int mode);
int GetDefaultScale();
// min("max_scale", GetDefaultScale()), at least 1.
int GetBoardScale();
bool IsSmallScreen(int width);
bool IsPhoneUI();
bool IsPhoneDevice();
bool IsRenameEnabled();
const char* GetVersionString();

// Input mode: 0 mouse, 1 touch, 2 gamepad. Every change raises GameEvent::InputModeChanged.
bool IsMouseMode();
bool IsTouch();
bool IsTouchMode();
bool IsGamepad();
void SetMouseMode();
void SetTouchMode();
void SetGamepadMode();
void SetActiveController(_SDL_GameController* controller);

// Mutations: the enemy leader kinds that the current setup adds, in insertion order.
bool IsMutation(int id);
void AddMutation(int id);  // once only
// Adds a random inactive one of the eight kinds and returns it; -1 when all are active.
int AddRandomMutation();
void RemoveMutation(int id);
void ClearMutations();
std::vector<int> GetMutations();
std::string GetMutationsText();
std::string GetLeaderName(int kind);

// Last profile and the settings file.
std::string GetLastProfile();
void SaveSettingsWithProfile(const std::string& name);
// Writes settings.lua into the save-game cache and asks for a flush; false when the cache
// refused the file, which the first refusal (since a write that could) says in the log.
bool SaveSettings();
// True once after that first refusal, for the screen to say it.
bool TakeSettingsWriteRefusal();
// Empties the store and restores the default hotkeys and language; the mutations stay.
void ResetSettings();
// Reads settings.lua from the user folder into the store, after ResetSettings.
void LoadSettings();
// The text that SaveSettings writes.
std::string BuildSettingsText();
