/*
 * Keeps the current language and the hotkey bindings, and turns stored numbers into names and
 * screen text. A language is a 1-based index into a fixed table; SetLanguage stores it, and
 * ApplyLanguage then checks that its texts exist and has the LanguageHost switch name and fonts.
 * Hotkeys live in a list that stays empty until ResetHotkeys fills it, so that call has to come
 * before bindings are loaded, changed or queried. Gamepad glyph choices are read from the settings
 * on each call, and screen texts come from the host by key.
 */
#include "app/languages.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "app/settings.h"
#include "core/engine_link.h"

namespace {

// One table row. `name` is what the host receives and `id` is the lower-case form that
// GetLanguageIndex matches; an index outside the table has neither locale nor folder.
struct Language {
  const char* name;
  const char* id;
  const char* locale;
  const char* folder;
  const char* platformCode;  // how the ZUD Galaxy client names the game language
};

// Language indices are stored in the settings and compared as plain numbers below, so a new row
// belongs at the end: inserting one would shift the meaning of those after it.
constexpr int kLanguageCount = 17;

// Row i holds language index i + 1.
constexpr Language kLanguages[kLanguageCount] = {
    {"English", "english", "en_US", "", "english"},
    {"Chinese_Simplified", "chinese_simplified", "zh_CN", "loc-zh-hans/", "schinese"},
    {"French", "french", "fr_FR", "loc-fr/", "french"},
    {"German", "german", "de_DE", "loc-de/", "german"},
    {"Italian", "italian", "it_IT", "loc-it/", "italian"},
    {"Polish", "polish", "pl_PL", "loc-pl/", "polish"},
    {"Portuguese_Brazil", "portuguese_brazil", "pt_BR", "loc-pt/", "brazilian"},
    {"Russian", "russian", "ru_RU", "loc-ru/", "russian"},
    {"Spanish", "spanish", "es_ES", "loc-es/", "spanish"},
    {"Japanese", "japanese", "jp_JP", "loc-jp/", "japanese"},
    {"Korean", "korean", "ko_KO", "loc-ko/", "korean"},
    {"Chinese_Traditional", "chinese_traditional", "zh_TW", "loc-zh-hant/", "tchinese"},
    {"Spanish_LatAm", "spanish_latam", "es_MX", "loc-es-mx/", "latam"},
    {"Swedish", "swedish", "sv_SE", "loc-sv/", "swedish"},
    {"Thai", "thai", "th_TH", "loc-th/", "thai"},
    {"Turkish", "turkish", "tr_TR", "loc-tr/", "turkish"},
    {"Arabic", "arabic", "ar", "loc-ar/", "arabic"},
};

// 0 has no table row: its name comes from PlatformLanguageName, and its locale and folder are
// empty.
int gLanguage = 0;
std::vector<Hotkey> gHotkeys;

bool IsTableIndex(int index) { return index >= 1 && index <= kLanguageCount; }

// The game language that the ZUD Galaxy client reports. Our stand-in for the client has no
// language query, so the answer is always the first row.
std::string PlatformLanguageName() { return kLanguages[0].name; }

// The stored numbers of the mouse buttons that hotkeys can take (see HotkeyInput).
constexpr int kMouseMiddleCode = 0x7FFFFFFC;
// SDL key codes are characters or a scancode with bit 30 set, so values this close to the top of
// the int range can share the key fields without meeting a real key.
constexpr int kMouseX1Code = 0x7FFFFFFD;
constexpr int kMouseX2Code = 0x7FFFFFFE;

bool IsHotkeyIndex(int i) { return i >= 0 && i < static_cast<int>(gHotkeys.size()); }

std::string KeyText(const std::string& key, const std::string& a = "") {
  return EngineLink<LanguageHost>::Get().GetText(key, a, "", "");
}

// The screen text of one glyph set.
std::string GamepadTypeText(int type) {
  // The numbers are those GetGamepadType returns. 4 means automatic in the setting and has no text
  // of its own here.
  switch (type) {
    case 0:
      return KeyText("Gamepad_Xbox_One");
    case 1:
      return KeyText("Gamepad_PS4");
    case 2:
      return KeyText("Gamepad_Switch");
    case 3:
      return KeyText("Gamepad_Xbox_360");
    case 5:
      return KeyText("Gamepad_ZUD");
    default:
      return KeyText("Gamepad_Xbox");
  }
}

}  // namespace

int GetLanguage() { return gLanguage; }

void SetLanguage(int index) {
  gLanguage = index;
  // Stored before ApplyLanguage runs, so the setting keeps the requested index even when the
  // language in use falls back to English.
  SetSetting("language", index);
  ApplyLanguage();
}

// Neither stores the index nor tells the host; texts and fonts follow once ApplyLanguage is
// called.
void SetLanguageIndex(int index) { gLanguage = index; }

void ApplyLanguage() {
  LanguageHost& host = EngineLink<LanguageHost>::Get();
  // The fallback must come before the name is read below, so that the host gets the name of the
  // language really in use.
  if (!IsLanguageShipped(gLanguage)) {
    printf("Language %s has no texts in this game; using English\n",
           GetLanguageName(gLanguage).c_str());
    fflush(stdout);
    gLanguage = 1;
  }
  std::string name = GetLanguageName(gLanguage);
  host.ClearTextLayoutCache();
  host.SetCurrentLanguageName(name);
  host.LoadFonts();
}

bool IsLanguageShipped(int index) {
  // These two are accepted without asking the host, so the fallback to index 1 always has
  // somewhere to land.
  if (index == 0 || index == 1) return true;
  return EngineLink<LanguageHost>::Get().HasTexts(GetLanguageName(index));
}

std::string GetLanguageName(int index) {
  if (IsTableIndex(index)) return kLanguages[index - 1].name;
  if (index == 0) return PlatformLanguageName();
  return kLanguages[0].name;
}

std::string GetLanguageName() { return GetLanguageName(gLanguage); }

// Ignores ASCII case: "French" becomes "french", found in row 2, so the result is 3. Unknown text
// gives 0.
int GetLanguageIndex(const std::string& text) {
  std::string lower = text;
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes of non-ASCII text can be where char is signed.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (int i = 0; i < kLanguageCount; ++i)
    if (lower == kLanguages[i].id) return i + 1;
  return 0;
}

std::string GetLocaleName(int index) {
  return IsTableIndex(index) ? kLanguages[index - 1].locale : "";
}
std::string GetLocaleName() { return GetLocaleName(gLanguage); }

std::string GetLocFolder(int index) {
  return IsTableIndex(index) ? kLanguages[index - 1].folder : "";
}
std::string GetLocFolder() { return GetLocFolder(gLanguage); }

bool IsCJKLanguage() {
  return gLanguage == 2 || gLanguage == 10 || gLanguage == 11 || gLanguage == 12;
}
bool IsNonLatinLanguage(int index) {
  // The CJK indices plus Thai (15) and Arabic (17). Russian (8) is not counted, although its
  // script is not Latin either.
  return index == 2 || index == 10 || index == 11 || index == 12 || index == 15 || index == 17;
}
bool IsNonLatinLanguage() { return IsNonLatinLanguage(gLanguage); }
bool IsChinese() { return gLanguage == 2 || gLanguage == 12; }
bool IsSimplifiedChinese() { return gLanguage == 2; }
bool IsTraditionalChinese() { return gLanguage == 12; }
bool IsJapanese() { return gLanguage == 10; }
bool IsKorean() { return gLanguage == 11; }
bool IsThai() { return gLanguage == 15; }
bool IsArabic() { return gLanguage == 17; }
bool IsRightToLeftText() { return gLanguage == 17; }

// Sets the list's length, which the index checks and LoadHotkeyColumn rely on. Secondary bindings
// return to the Hotkey default too, as the table below names primaries alone.
void ResetHotkeys() {
  gHotkeys.clear();
  for (int i = 0; i < kHotkeyCount; ++i) gHotkeys.push_back(GetDefaultHotkey(i));
}

Hotkey GetDefaultHotkey(int i) {
  struct Default {
    const char* name;
    int key;
  };
  // A row's position is the hotkey's index, the same index the saved key columns use, so
  // reordering rows would attach saved keys to other actions.
  static constexpr Default kDefaults[kHotkeyCount] = {
      {"Mute", SDLK_m},
      {"Undo", SDLK_LSHIFT},
      {"Reset", SDLK_BACKSPACE},
      {"SelectMech1", SDLK_a},
      {"SelectMech2", SDLK_s},
      {"SelectMech3", SDLK_d},
      {"SelectDeploy1", SDLK_f},
      {"SelectDeploy2", SDLK_g},
      {"SelectDeploy3", SDLK_h},
      {"", 0},
      {"", 0},
      {"", 0},
      {"SelectMission1", SDLK_z},
      {"SelectMission2", SDLK_x},
      {"Cycle", SDLK_TAB},
      {"Deselect", SDLK_q},
      {"Info", SDLK_LCTRL},
      {"Overlay", SDLK_LALT},
      {"Weapon1", SDLK_1},
      {"Weapon2", SDLK_2},
      {"Repair", SDLK_r},
      {"EndTurn", SDLK_SPACE},
      {"Fullscreen", SDLK_F11},
  };
  Hotkey h;
  if (i >= 0 && i < kHotkeyCount) {
    h.name = kDefaults[i].name;
    h.primary = kDefaults[i].key;
  }
  return h;
}

// The -1 is deliberately out of range: it yields a Hotkey with its default fields.
Hotkey GetHotkey(int i) { return IsHotkeyIndex(i) ? gHotkeys[i] : GetDefaultHotkey(-1); }

HotkeyInput HotkeyInput::MouseButton(int button) {
  // SDL's button numbers. Left (1) and right (3) fall to the default and so cannot be bound to a
  // hotkey.
  switch (button) {
    case 2:
      return HotkeyInput(kMouseMiddleCode);
    case 4:
      return HotkeyInput(kMouseX1Code);
    case 5:
      return HotkeyInput(kMouseX2Code);
    default:
      return None();
  }
}

bool HotkeyInput::IsMouseButton() const {
  return code_ == kMouseMiddleCode || code_ == kMouseX1Code || code_ == kMouseX2Code;
}

bool IsHotkeyButton(int button) { return !HotkeyInput::MouseButton(button).IsNone(); }

bool IsHotkey(int i, HotkeyInput input) {
  // Without the None check, an empty input could match a slot that was cleared with None.
  if (!IsHotkeyIndex(i) || input.IsNone()) return false;
  return gHotkeys[i].primary == input.Code() || gHotkeys[i].secondary == input.Code();
}

void SetHotkey(int i, HotkeyInput input, int which) {
  if (!IsHotkeyIndex(i)) return;
  const int key = input.Code();
  // Takes the input away from every slot first, so one key never triggers two hotkeys: giving A to
  // hotkey 4 sets the primary of hotkey 3, its default owner, to -1. None skips this, as clearing
  // one slot must not disturb the others.
  if (!input.IsNone()) {
    for (Hotkey& h : gHotkeys) {
      if (h.primary == key) h.primary = -1;
      if (h.secondary == key) h.secondary = -1;
    }
  }
  if (which == 0)
    gHotkeys[i].primary = key;
  else if (which == 1)
    gHotkeys[i].secondary = key;
}

// `which` is 0 for the primary key, 1 for the secondary, and -1 for whichever is bound, the
// primary first. With primary -1 and secondary SDLK_q, -1 shows the name of Q.
std::string GetHotkeyText(int i, int which) {
  if (!IsHotkeyIndex(i)) return "--";
  const Hotkey& h = gHotkeys[i];
  int key = -1;
  if (which == -1)
    key = h.primary != -1 ? h.primary : h.secondary;
  else if (which == 0)
    key = h.primary;
  else if (which == 1)
    key = h.secondary;
  switch (key) {
    case -1:
      return "--";
    case kMouseMiddleCode:
      return KeyText("Mouse_Middle");
    case kMouseX1Code:
      return KeyText("Mouse_X1");
    case kMouseX2Code:
      return KeyText("Mouse_X2");
    default:
      // Copied into the returned string at once, since SDL may reuse its name buffer on a later
      // call.
      return SDL_GetKeyName(key);
  }
}

void LoadHotkeyColumn(int which, const std::vector<int>& keys) {
  // Tolerates a saved list of another length: 20 keys leave the hotkeys from index 20 on as they
  // were, and surplus keys are ignored. Duplicates are not removed here, unlike in SetHotkey.
  size_t n = std::min(keys.size(), gHotkeys.size());
  for (size_t i = 0; i < n; ++i)
    (which == 0 ? gHotkeys[i].primary : gHotkeys[i].secondary) = keys[i];
}

std::vector<int> GetHotkeyColumn(int which) {
  std::vector<int> keys;
  for (const Hotkey& h : gHotkeys) keys.push_back(which == 0 ? h.primary : h.secondary);
  return keys;
}

int GetGamepadImage() { return GetSetting("gamepad_image", 0); }

// Also from a stored value that is negative or out of range (INT_MAX would overflow + 1).
void CycleGamepadImage() {
  // C++ keeps the sign in %, hence the second step: -1 gives -1, then 3, and the next choice is 0.
  // A stored 4 (automatic) counts as 0 and moves on to 1.
  const int family = ((GetGamepadImage() % 4) + 4) % 4;
  SetSetting("gamepad_image", (family + 1) % 4);
}

// Resolves the automatic setting: with 4 stored and a host that reports 1, it returns 1 and sets
// *automatic to true. `automatic` may be null.
int GetGamepadType(bool* automatic) {
  int type = GetGamepadImage();
  bool isAutomatic = type == 4;
  if (automatic) *automatic = isAutomatic;
  return isAutomatic ? EngineLink<LanguageHost>::Get().GetControllerType() : type;
}

std::string GetGamepadTypeName(bool asText) {
  bool automatic = false;
  int type = GetGamepadType(&automatic);
  // The short names do not show whether the type was detected; types 3 and 5 share one here,
  // though their screen texts differ.
  if (!asText) {
    switch (type) {
      case 1:
        return "ps4";
      case 2:
        return "switch";
      case 3:
      case 5:
        return "xbox_360";
      default:
        return "xbox";
    }
  }
  if (!automatic) return GamepadTypeText(type);
  // In automatic mode, -1 from the host means that it could not tell the controller, and gets a
  // text of its own inside the "automatic" wording.
  std::string inner = type == -1 ? KeyText("Gamepad_AutoUnknown") : GamepadTypeText(type);
  return KeyText("Gamepad_Auto", inner);
}

bool IsPS4Glyphs() { return GetGamepadImage() == 1; }
bool IsSwitchGlyphs() { return GetGamepadImage() == 2; }

std::string GetGamepadModeName() {
  // Modes other than 1 and 2 read as quick select.
  switch (GetGamepadCursorMode()) {
    case 1:
      return KeyText("Gamepad_Mode_Tile_Select");
    case 2:
      return KeyText("Gamepad_Mode_Tile_invertes");
    default:
      return KeyText("Gamepad_Mode_Quick_Select");
  }
}
