#pragma once
// The small tables that the rest of the program consults by index: the 17 text languages
// (names, ids, locales and localisation folders), the 23 keyboard hotkeys with their rebinding
// rule, and the gamepad glyph sets. Index 0 of the languages means "the platform's language".

#include <string>
#include <vector>

// Languages. The current index is 0 (automatic) until the settings are loaded, which leave
// 1 to 17.
int GetLanguage();
// Stores the index and the setting "language", then applies it.
void SetLanguage(int index);
// Only the current index (the settings loader; the language is applied later at start-up).
void SetLanguageIndex(int index);
// Tells the text engine: layout cache, text tables and fonts follow the current language. A
// language whose texts the game does not have is logged and English is used instead (the
// setting keeps its value).
void ApplyLanguage();
// Whether the game has the texts of the language at that index: English and the automatic
// choice always; another when its text table is loaded (LanguageHost::HasTexts).
bool IsLanguageShipped(int index);
// 1 to 17: the table's name; 0: the platform's game language; anything else "English".
std::string GetLanguageName(int index);
std::string GetLanguageName();
// The index whose id equals the text in lower case; 0 when none does.
int GetLanguageIndex(const std::string& text);
std::string GetLocaleName(int index);  // "" outside 1 to 17
std::string GetLocaleName();
std::string GetLocFolder(int index);  // "" for English and outside 2 to 17
std::string GetLocFolder();

// Tests of the current language index.
bool IsCJKLanguage();
bool IsNonLatinLanguage();
bool IsNonLatinLanguage(int index);
bool IsChinese();
bool IsSimplifiedChinese();
bool IsTraditionalChinese();
bool IsJapanese();
bool IsKorean();
bool IsThai();
bool IsArabic();
bool IsRightToLeftText();

// Hotkeys. An entry holds up to two inputs: keys or mouse buttons (see HotkeyInput). The
// table's entries in order; entries 9 to 11 are unused.
namespace HotkeyIndex {
enum Id : int {
  Mute = 0,
  Undo,
  Reset,
  SelectMech1,
  SelectMech2,
  SelectMech3,
  SelectDeploy1,
  SelectDeploy2,
  SelectDeploy3,
  Unused9,
  Unused10,
  Unused11,
  SelectMission1,
  SelectMission2,
  Cycle,
  Deselect,
  Info,
  Overlay,
  Weapon1,
  Weapon2,
  Repair,
  EndTurn,
  Fullscreen,
};
}  // namespace HotkeyIndex

constexpr int kHotkeyCount = HotkeyIndex::Fullscreen + 1;

// What a hotkey is bound to: a key (an SDL key code), or a mouse button that has no meaning of
// its own, the middle one (2) or a side one (4, 5). The left and right buttons and the wheel
// are never hotkeys. The table and "settings.lua" hold it as one number, its `Code`: the key
// code, or for the buttons 2, 4 and 5 the numbers 0x7FFFFFFC, 0x7FFFFFFD and 0x7FFFFFFE, which
// no key has; -1 is no binding.
class HotkeyInput {
 public:
  static HotkeyInput None() { return HotkeyInput(-1); }
  static HotkeyInput Key(int key) { return HotkeyInput(key); }
  // None for a button that cannot be a hotkey.
  static HotkeyInput MouseButton(int button);
  // As the table and the settings file hold it.
  static HotkeyInput FromCode(int code) { return HotkeyInput(code); }

  int Code() const { return code_; }
  bool IsNone() const { return code_ == -1; }
  bool IsMouseButton() const;
  bool operator==(const HotkeyInput&) const = default;

 private:
  explicit HotkeyInput(int code) : code_(code) {}
  int code_;
};

// Whether a mouse button can be bound to a hotkey: the middle and the side buttons.
bool IsHotkeyButton(int button);

struct Hotkey {
  std::string name;
  int primary = 0;
  int secondary = -1;
};

// Back to the default table.
void ResetHotkeys();
Hotkey GetDefaultHotkey(int i);
Hotkey GetHotkey(int i);
// Whether the key or mouse button is bound to entry i; false for an index outside the table and
// for no input.
bool IsHotkey(int i, HotkeyInput input);
// Binds the input to entry i's primary (which 0) or secondary (which 1) slot, after taking it
// from wherever else it was bound: an input is bound to at most one place. None empties the slot.
void SetHotkey(int i, HotkeyInput input, int which);
// which -1: the primary key, or the secondary one when there is no primary.
std::string GetHotkeyText(int i, int which);
// The settings loader: element i of the list becomes entry i's primary (which 0) or secondary
// (which 1) key; entries past the list and elements past the table are left alone.
void LoadHotkeyColumn(int which, const std::vector<int>& keys);
// The key codes of one column (which 0 primary, 1 secondary) in table order.
std::vector<int> GetHotkeyColumn(int which);

// Gamepad glyph sets, the setting "gamepad_image": 0 Xbox One, 1 PS4, 2 Switch, 3 Xbox 360,
// 4 automatic. A detected set may also be 5 (ZUD) or -1 (unknown).
int GetGamepadImage();
// Steps through 0 to 3; automatic is never reached this way and leads to 1.
void CycleGamepadImage();
// The set in use: the setting, or with "automatic" the detected set. `automatic` (may be
// null) tells whether the setting was automatic.
int GetGamepadType(bool* automatic);
// As a folder name, or as text for the screen.
std::string GetGamepadTypeName(bool asText);
bool IsPS4Glyphs();
bool IsSwitchGlyphs();
// The text of the gamepad cursor mode, the setting "dpad_select".
std::string GetGamepadModeName();

// What the language, hotkey and glyph code needs from the layers above
// (EngineLink<LanguageHost>): the text tables' look-up, the text engine's language switch, and
// the platform link's detected gamepad. By default a text is its key, a language switch changes
// nothing and no gamepad is detected.
class LanguageHost {
 public:
  virtual ~LanguageHost() = default;
  virtual std::string GetText(const std::string& key, const std::string& /*a*/,
                              const std::string& /*b*/, const std::string& /*c*/) {
    return key;
  }
  // ApplyLanguage: the layout cache, the text tables and the fonts follow the language.
  virtual void ClearTextLayoutCache() {}
  virtual void SetCurrentLanguageName(const std::string& /*name*/) {}
  virtual void LoadFonts() {}
  // Whether the text table of the language (by name) is loaded and not empty.
  virtual bool HasTexts(const std::string& /*name*/) { return true; }
  // The detected gamepad glyph set; -1 when none.
  virtual int GetControllerType() { return -1; }
};
