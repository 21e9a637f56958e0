/*
 * Holds the settings as a map from name to integer, next to the mutation list, the input mode and
 * the last profile, all shared by the free functions here. Reading a missing key stores its
 * default, so the file written later also holds settings that were merely read. Loading resets the
 * store first, takes over the parts the file has, brings listed values into range and sets the
 * language last. Saving turns the same state into one Lua table and requests a flush only once the
 * write succeeded.
 */
#include "app/settings.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/save_flush.h"
#include "app/screen_metrics.h"
#include "core/engine_link.h"
#include "core/lua_table_writer.h"
#include "core/random.h"

namespace {

// The player's settings (settings.lua). The run's options are set here only when a live run
// starts or its load is accepted; a load being read answers its own (RunSettingsLink).
std::unordered_map<std::string, int> gSettings;
std::string gLastProfile;
// No id appears twice: adding, random drawing and loading each check for it first. The mutations
// are saved with the settings but live outside the map, so clearing the map leaves them alone.
std::vector<int> gMutations;
int gInputMode = 0;
_SDL_GameController* gActiveController = nullptr;

void SetInputMode(int mode) {
  // Input code may set the same mode repeatedly; leaving here keeps the event to real changes.
  if (mode == gInputMode) return;
  GameEventLog::AddEvent(GameEvent::InputModeChanged, kAnyEventValue);
  gInputMode = mode;
}

std::string SettingsPath() { return GetUserFolder() + "settings.lua"; }

// The range of each setting the game reads, with the value that replaces one outside it (the
// default its readers pass). Keys not listed (window positions, display indices, markers
// written by the game itself) take any value.
struct SettingRange {
  const char* key;
  int min;
  int max;
  int fallback;
};

// Each fallback lies within its own range, so a value that was replaced once passes the next check
// unchanged. Keep that true for new rows.
constexpr SettingRange kSettingRanges[] = {
    {"speed", 0, 1000, 500},
    {"joystick", 0, 1000, 500},
    {"difficulty", 0, 3, 1},
    {"new_enemies", 0, 1, 0},
    {"new_missions", 0, 1, 0},
    {"new_equip", 0, 1, 0},
    {"new_abilities", 0, 1, 0},
    {"colorblind", 0, 1, 0},
    {"large_font", 0, 1, 0},
    {"large_font_handheld", 0, 1, 0},
    {"large_font_tv", 0, 1, 0},
    {"max_scale", 1, 5, 5},
    {"stretched", 0, 1, 0},
    {"timer_ui", 0, 1, 0},
    {"no_confirm", 0, 1, 0},
    {"grid", 0, 1, 0},
    {"snap_none", 0, 1, 0},
    {"disable_shake", 0, 1, 0},
    {"rumble", 0, 1, 1},
    {"no_limit", 0, 1, 0},
    {"mute", 0, 1, 0},
    {"music_volume", 0, 1000, 1000},
    {"sound_volume", 0, 1000, 1000},
    {"paper_white", 0, 1000, 500},
    {"gamepad_image", 0, 4, 0},
    {"dpad_select", 0, 2, 0},
    {"fullscreen", 0, 1, 0},
    {"texture_type", 0, 1, 0},
    {"force_opengl_1", 0, 1, 0},
    {"fbo_support", 0, 1, 0},
    {"music_version", 0, 1, 0},
    {"disable_backups", 0, 1, 0},
    {"buffered_save", 0, 1, 0},
    {"language", 0, 17, 0},
};

// The most mutations a run sets up: each leader kind once.
constexpr std::size_t kMaxMutations = 12;
// The most keys a settings file may add.
constexpr std::size_t kMaxSettings = 4096;

// Every listed setting that the file holds outside its range takes its fallback.
void ClampLoadedSettings() {
  for (const SettingRange& range : kSettingRanges) {
    // Looked up with find, not with operator[], so a setting absent from the file stays absent and
    // its reader still supplies the default.
    auto it = gSettings.find(range.key);
    if (it != gSettings.end()) it->second = SettingInRange(range.key, it->second);
  }
}

std::string GetText(const std::string& key) {
  return EngineLink<LanguageHost>::Get().GetText(key, "", "", "");
}

}  // namespace

// A value outside the range becomes the fallback, not the nearest bound: "speed" 1500 gives 500,
// not 1000. The store is not touched; the caller has to keep the result.
int SettingInRange(const std::string& key, int value) {
  for (const SettingRange& range : kSettingRanges) {
    if (key != range.key) continue;
    if (value >= range.min && value <= range.max) return value;
    printf("Setting %s out of range (%d), reset to %d\n", range.key, value, range.fallback);
    return range.fallback;
  }
  return value;
}

int GetSetting(const std::string& key, int def) {
  // try_emplace leaves an existing value alone. The first default passed for a missing key
  // therefore sticks, and a later call with another default gets the stored one.
  return gSettings.try_emplace(key, def).first->second;
}

// No range check here. Values set while running go in as they are, and only loading clamps them.
void SetSetting(const std::string& key, int value) { gSettings[key] = value; }

bool HasSetting(const std::string& key) { return gSettings.count(key) != 0; }

void RemoveSetting(const std::string& key) { gSettings.erase(key); }

// Any value other than 1 turns into 1, and a missing key counts as 0 and so becomes 1 too.
void ToggleSetting(const std::string& key) { SetSetting(key, GetSetting(key, 0) == 1 ? 0 : 1); }

// The result falls as the setting rises: 0 gives about 1.3, 500 about 0.8 and 1000 about 0.3.
float GetGameSpeed() {
  float speed = static_cast<float>(GetSetting("speed", 500)) / -1000.0f;
  speed += 1.0f;
  speed += 0.3f;
  return speed;
}

float GetJoystickSpeed() {
  // Maps 0 to 0.5, 500 to 1.0 and 1000 to 1.5.
  return static_cast<float>(GetSetting("joystick", 500)) / 1000.0f + 0.5f;
}

namespace {

// The run's own value of an option, else the setting's.
int RunSetting(const std::string& key, int def) {
  // A value held by the run is returned at once, so it neither changes the stored setting nor
  // enters a default for it.
  if (const std::optional<int> run = EngineLink<RunSettingsLink>::Get().GetRunSetting(key))
    return *run;
  return GetSetting(key, def);
}

}  // namespace

int GetDifficulty() {
  // Asked before the store, so that a run with its own difficulty does not cause the default to be
  // written below.
  if (const std::optional<int> run = EngineLink<RunSettingsLink>::Get().GetRunSetting("difficulty"))
    return *run;
  if (!HasSetting("difficulty")) SetDifficulty(1);
  return GetSetting("difficulty", 1);
}

void SetDifficulty(int difficulty) { SetSetting("difficulty", difficulty); }

std::string GetDifficultyText(int kind) {
  switch (kind) {
    case 0:
      return GetText("Toggle_Easy");
    case 1:
      return GetText("Toggle_Normal");
    case 2:
      return GetText("Toggle_Hard");
    case 3:
      return GetText("Toggle_Unfair");
    default:
      return "ERROR";
  }
}

std::string GetDifficultyText() { return GetDifficultyText(GetDifficulty()); }

// This and the next three toggles ask the run first; the display toggles after them read the
// settings alone.
bool IsNewEnemies() { return RunSetting("new_enemies", 0) == 1; }
bool IsNewMissions() { return RunSetting("new_missions", 0) == 1; }
bool IsNewEquipment() { return RunSetting("new_equip", 0) == 1; }
bool IsNewAbilities() { return RunSetting("new_abilities", 0) == 1; }
bool IsColorblind() { return GetSetting("colorblind", 0) == 1; }
bool IsStretched() { return GetSetting("stretched", 0) == 1; }
bool IsLargeFont() { return GetSetting("large_font", 0) == 1; }
bool IsTextureTypeFlipped() { return GetSetting("texture_type", 0) == 1; }
bool IsFrameLimitOn() { return GetSetting("no_limit", 0) == 0; }
bool IsFullscreenSetting() { return GetSetting("fullscreen", 0) == 1; }

int GetGamepadCursorMode() {
  const int mode = GetSetting("dpad_select", 0);
  // Checked again on reading, because SetSetting can store any number after the load has clamped.
  return mode >= 0 && mode <= 2 ? mode : 0;
}

int NextGamepadCursorMode(int mode) {
  // The remainder of a negative number is negative in C++, so 3 is added before the second
  // remainder. For -1 this gives 2 and the next mode is 0; for 4 it gives 1 and the next mode is
  // 2.
  const int m = ((mode % 3) + 3) % 3;
  return (m + 1) % 3;
}

// Both dimensions, in UI units, must reach a step: 1920 x 1080 gives 3, 2560 x 1440 gives 4, and
// 2560 x 1000 still gives 2 because of its height.
int GetDefaultScale() {
  if (ScreenSizeY() < 1070 || ScreenSizeX() < 1420) return 2;
  if (ScreenSizeY() < 1440 || ScreenSizeX() < 2560) return 3;
  return 4;
}

// A stored scale below 1 would draw the board at scale 0 and divide by it.
int GetBoardScale() { return std::max(1, std::min(GetSetting("max_scale", 5), GetDefaultScale())); }

// With "stretched" on, no width counts as small.
bool IsSmallScreen(int width) { return ScreenSizeX() < width && !IsStretched(); }
bool IsPhoneUI() { return false; }
bool IsPhoneDevice() { return false; }
bool IsRenameEnabled() { return true; }

const char* GetVersionString() { return "1.2.88 (1-12-2023)"; }

bool IsMouseMode() { return gInputMode == 0; }
bool IsTouch() { return gInputMode == 1; }
bool IsTouchMode() { return gInputMode == 1; }
bool IsGamepad() { return gInputMode == 2; }
void SetMouseMode() { SetInputMode(0); }
void SetTouchMode() { SetInputMode(1); }
void SetGamepadMode() { SetInputMode(2); }
void SetActiveController(_SDL_GameController* controller) { gActiveController = controller; }

bool IsMutation(int id) {
  return std::find(gMutations.begin(), gMutations.end(), id) != gMutations.end();
}

void AddMutation(int id) {
  if (!IsMutation(id)) gMutations.push_back(id);
}

int AddRandomMutation() {
  // The kinds open to the random draw. Ids 2 and 7 have names in GetLeaderName but are not drawn.
  std::vector<int> candidates = {1, 4, 5, 6, 9, 10, 11, 8};
  while (!candidates.empty()) {
    int index = random_int(static_cast<int>(candidates.size()));
    int id = candidates[index];
    // Each drawn id leaves the list whether or not it is active, so the loop ends after eight
    // draws at the latest and no id is tried twice.
    candidates.erase(candidates.begin() + index);
    if (!IsMutation(id)) {
      gMutations.push_back(id);
      return id;
    }
  }
  return -1;
}

void RemoveMutation(int id) { std::erase(gMutations, id); }

void ClearMutations() { gMutations.clear(); }

std::vector<int> GetMutations() { return gMutations; }

std::string GetMutationsText() {
  if (gMutations.empty()) return "No Mutations!";
  std::string text;
  // The separator follows the last name as well: ids 1 and 4 give "LEADER_HEALTH, LEADER_REGEN, ".
  for (int id : gMutations) text += GetLeaderName(id) + ", ";
  return text;
}

std::string GetLeaderName(int kind) {
  switch (kind) {
    case 0:
      return "LEADER_NONE";
    case 1:
      return "LEADER_HEALTH";
    case 2:
      return "LEADER_VINES";
    case 4:
      return "LEADER_REGEN";
    case 5:
      return "LEADER_ARMOR";
    case 6:
      return "LEADER_EXPLODE";
    case 7:
      return "LEADER_BOSS";
    case 8:
      return "LEADER_TENTACLE";
    case 9:
      return "LEADER_SPIDER";
    case 10:
      return "LEADER_FIRE";
    case 11:
      return "LEADER_BOOSTED";
    default:
      return "unknown";
  }
}

std::string GetLastProfile() { return gLastProfile; }

void SaveSettingsWithProfile(const std::string& name) {
  // Set before saving, since the text to be written takes the profile name from this variable.
  gLastProfile = name;
  SaveSettings();
}

std::string BuildSettingsText() {
  LuaTableWriter w;
  w.OpenTable("Settings");
  w.NewLine();
  w.NewLine();
  // The map is unordered, so the order of the keys in the file is unspecified and may differ
  // between saves.
  for (const auto& [key, value] : gSettings) {
    w.WriteInt(key, value);
    w.NewLine();
  }
  w.WriteIntList("mutations", gMutations);
  w.NewLine();
  w.NewLine();
  w.WriteIntList("hotkeys", GetHotkeyColumn(0));
  w.WriteIntList("hotkeys2", GetHotkeyColumn(1));
  w.NewLine();
  w.WriteString("last_profile", gLastProfile);
  w.CloseTable();
  return w.GetText();
}

namespace {

// settings.lua could not be written since the last write that could (a folder of that name, say):
// said once in the log, and once on screen through TakeSettingsWriteRefusal.
bool gSettingsRefused = false;
// Kept apart from gSettingsRefused: showing the message clears this flag, while the other must
// stay set to silence further failures in the same series.
bool gSettingsRefusalToShow = false;

}  // namespace

bool SaveSettings() {
  if (!WriteTextFile(SettingsPath(), BuildSettingsText())) {
    // Only the first failure in a row logs and asks for the on-screen message.
    if (!gSettingsRefused) {
      printf("%s cannot be written: settings changed now are not kept.\n", SettingsPath().c_str());
      fflush(stdout);
      gSettingsRefusalToShow = true;
    }
    gSettingsRefused = true;
    return false;
  }
  // A successful write ends the series, so a later failure is reported again. A message not yet
  // fetched stays pending.
  gSettingsRefused = false;
  RequestSaveFlush();
  return true;
}

bool TakeSettingsWriteRefusal() {
  const bool show = gSettingsRefusalToShow;
  gSettingsRefusalToShow = false;
  return show;
}

void ResetSettings() {
  ResetHotkeys();
  SetLanguageIndex(GetLanguageIndex(GetLanguageName(0)));
  gActiveController = nullptr;
  gSettings.clear();
  gLastProfile.clear();
}

void LoadSettings() {
  // Comes before the file check, so a missing or unreadable file leaves the defaults and not the
  // previous user's settings.
  ResetSettings();
  std::string path = SettingsPath();
  if (!PathExists(path)) {
    puts("No settings file found");
    return;
  }
  SettingsFileContent content;
  if (!EngineLink<SettingsHost>::Get().ReadSettingsFile(path, content)) return;

  if (content.hotkeys) LoadHotkeyColumn(0, *content.hotkeys);
  if (content.hotkeys2) LoadHotkeyColumn(1, *content.hotkeys2);
  // An empty list in the file clears the mutations, while a file without the list keeps the
  // current ones. Repeated ids are dropped, so 1, 4, 1 loads as 1, 4.
  if (content.mutations) {
    gMutations.clear();
    for (int id : *content.mutations)
      if (gMutations.size() < kMaxMutations &&
          std::find(gMutations.begin(), gMutations.end(), id) == gMutations.end())
        gMutations.push_back(id);
  }
  if (content.lastProfile) gLastProfile = *content.lastProfile;
  // No more keys than the game could ever have written; the rest of an edited file is dropped.
  for (const auto& [key, value] : content.values)
    if (gSettings.size() < kMaxSettings || HasSetting(key)) SetSetting(key, value);
  // Must follow the copying of the values and precede the language lookup below, which then gets a
  // number from 0 to 17.
  ClampLoadedSettings();

  SetLanguageIndex(GetLanguageIndex(GetLanguageName(GetSetting("language", 0))));
}
