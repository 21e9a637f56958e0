// The language table, the hotkey table with its rebinding rule, and the gamepad glyph sets.
#include "app/languages.h"

#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/settings.h"
#include "core/engine_link.h"

namespace {

// Stands in for the text engine: it records the calls whose order matters and answers the queries
// from fields that a test can set.
struct TextServices : LanguageHost {
  std::vector<std::string> calls;
  int controllerType = -1;

  // Returns the key in angle brackets instead of a translation, so a test sees which key was asked
  // for. A first argument follows a colon: "Gamepad_Auto" with "<Gamepad_PS4>" gives
  // "<Gamepad_Auto:<Gamepad_PS4>>".
  std::string GetText(const std::string& key, const std::string& a, const std::string& b,
                      const std::string& c) override {
    return "<" + key + (a.empty() ? "" : ":" + a) + b + c + ">";
  }
  void ClearTextLayoutCache() override { calls.push_back("ClearTextLayoutCache"); }
  void SetCurrentLanguageName(const std::string& name) override {
    calls.push_back("SetCurrentLanguageName " + name);
  }
  void LoadFonts() override { calls.push_back("LoadFonts"); }
  int GetControllerType() override { return controllerType; }
  // With the set empty, as it is at the start of each test, every language has its texts.
  bool HasTexts(const std::string& name) override { return missing.count(name) == 0; }
  std::set<std::string> missing;  // languages whose texts the game lacks
};

class LanguagesTest : public testing::Test {
 protected:
  void SetUp() override {
    EngineLink<LanguageHost>::Install(&services);
    ResetSettings();
  }
  // The language index outlives the fixture, so it is set back to English. The links are reset
  // before the services member they point to is destroyed.
  void TearDown() override {
    SetLanguageIndex(1);
    ResetEngineLinks();
  }

  TextServices services;
};

TEST_F(LanguagesTest, TableRowsByIndex) {
  struct Row {
    int index;
    const char* name;
    const char* locale;
    const char* folder;
  };
  // Indices 1 to 17 are real rows. The ones past either end, such as 18 and -1, answer with the
  // name English but an empty locale, which tells them apart from row 1.
  const Row rows[] = {
      {1, "English", "en_US", ""},
      {2, "Chinese_Simplified", "zh_CN", "loc-zh-hans/"},
      {7, "Portuguese_Brazil", "pt_BR", "loc-pt/"},
      {10, "Japanese", "jp_JP", "loc-jp/"},
      {11, "Korean", "ko_KO", "loc-ko/"},
      {12, "Chinese_Traditional", "zh_TW", "loc-zh-hant/"},
      {13, "Spanish_LatAm", "es_MX", "loc-es-mx/"},
      {17, "Arabic", "ar", "loc-ar/"},
      {18, "English", "", ""},
      {25, "English", "", ""},
      {-1, "English", "", ""},
      {0, "English", "", ""},  // the platform's language; the platform link reports none
  };
  for (const Row& r : rows) {
    EXPECT_EQ(GetLanguageName(r.index), r.name) << r.index;
    EXPECT_EQ(GetLocaleName(r.index), r.locale) << r.index;
    EXPECT_EQ(GetLocFolder(r.index), r.folder) << r.index;
  }
}

TEST_F(LanguagesTest, ALanguageWithoutItsTextsFallsBackToEnglishWithALogLine) {
  // These two are the languages of settings 4 and 3 in the table below. The rest still have their
  // texts.
  services.missing = {"German", "French"};
  struct Case {
    int setting;
    int applied;
    const char* table;
    bool logged;
  };
  // A missing language is applied as 1. Automatic, 0, stays 0 although its texts are English, and
  // it logs nothing.
  const Case cases[] = {
      {4, 1, "English", true},  {3, 1, "English", true},  {10, 10, "Japanese", false},
      {1, 1, "English", false}, {0, 0, "English", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    services.calls.clear();
    SetSetting("language", c.setting);
    // The setting and the current index start out equal, so a later difference shows the fallback:
    // for 4 the index becomes 1 while the setting stays 4.
    SetLanguageIndex(c.setting);
    testing::internal::CaptureStdout();
    ApplyLanguage();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(GetLanguage(), c.applied);
    // The vector is compared as a whole, so the order counts too: the layout cache is cleared
    // first, then the name is set, then the fonts are loaded.
    EXPECT_EQ(services.calls, (std::vector<std::string>{
                                  "ClearTextLayoutCache",
                                  std::string("SetCurrentLanguageName ") + c.table, "LoadFonts"}));
    EXPECT_EQ(log.find("has no texts") != std::string::npos, c.logged) << log;
    // The stored choice is kept: a game that has those texts later shows them again.
    EXPECT_EQ(GetSetting("language", -1), c.setting);
    EXPECT_EQ(IsLanguageShipped(c.setting), !c.logged);
  }
}

// Unknown and empty ids give 0, the automatic choice, rather than an error.
TEST_F(LanguagesTest, IndexFromAnIdInAnyCase) {
  EXPECT_EQ(GetLanguageIndex("Chinese_TRADITIONAL"), 12);
  EXPECT_EQ(GetLanguageIndex("arabic"), 17);
  EXPECT_EQ(GetLanguageIndex("English"), 1);
  EXPECT_EQ(GetLanguageIndex("klingon"), 0);
  EXPECT_EQ(GetLanguageIndex(""), 0);
  // The round trip holds for the real rows alone. An index past them, such as 18, is also named
  // English and would come back as 1.
  for (int i = 1; i <= 17; ++i) EXPECT_EQ(GetLanguageIndex(GetLanguageName(i)), i);
}

TEST_F(LanguagesTest, PredicatesOfTheCurrentLanguage) {
  struct Case {
    int index;
    bool cjk, nonLatin, chinese, rtl;
  };
  // The groups are not nested evenly: 15 is non-Latin without being CJK, and 17 is the one row
  // here that reads right to left. Automatic, 0, answers false to each test.
  const Case cases[] = {{1, false, false, false, false}, {2, true, true, true, false},
                        {10, true, true, false, false},  {11, true, true, false, false},
                        {12, true, true, true, false},   {15, false, true, false, false},
                        {17, false, true, false, true},  {16, false, false, false, false},
                        {0, false, false, false, false}};
  for (const Case& c : cases) {
    SetLanguageIndex(c.index);
    EXPECT_EQ(IsCJKLanguage(), c.cjk) << c.index;
    EXPECT_EQ(IsNonLatinLanguage(), c.nonLatin) << c.index;
    // The form that takes an index must agree with the one that reads the current language.
    EXPECT_EQ(IsNonLatinLanguage(c.index), c.nonLatin) << c.index;
    EXPECT_EQ(IsChinese(), c.chinese) << c.index;
    EXPECT_EQ(IsRightToLeftText(), c.rtl) << c.index;
    EXPECT_EQ(IsArabic(), c.rtl) << c.index;
  }
  SetLanguageIndex(12);
  EXPECT_TRUE(IsTraditionalChinese());
  EXPECT_FALSE(IsSimplifiedChinese());
}

TEST_F(LanguagesTest, SetLanguageStoresAndTellsTheTextEngine) {
  // One call changes the current index, the stored setting and the text engine, in contrast to
  // SetLanguageIndex, after which the tests call ApplyLanguage themselves.
  SetLanguage(15);
  EXPECT_EQ(GetLanguage(), 15);
  EXPECT_EQ(GetSetting("language", -1), 15);
  EXPECT_TRUE(IsThai());
  EXPECT_EQ(services.calls, (std::vector<std::string>{"ClearTextLayoutCache",
                                                      "SetCurrentLanguageName Thai", "LoadFonts"}));

  // Automatic: the texts follow the platform while every language test is false.
  services.calls.clear();
  SetLanguage(0);
  EXPECT_EQ(GetLanguage(), 0);
  EXPECT_FALSE(IsChinese() || IsJapanese() || IsKorean() || IsThai() || IsArabic());
  // Entry 1 is the name call, because the list was cleared just before and the cache call comes
  // first.
  EXPECT_EQ(services.calls[1], "SetCurrentLanguageName English");
}

TEST_F(LanguagesTest, DefaultHotkeys) {
  struct Row {
    int index;
    const char* name;
    int key;
  };
  // Keys are SDL key codes: 109 is SDLK_m, and keys without a character, such as F11, have large
  // values. Unused indices, both gaps like 9 and those past the end like 23, give an empty name
  // and key 0.
  const Row rows[] = {{0, "Mute", 109},
                      {1, "Undo", 1073742049},
                      {4, "SelectMech2", 115},
                      {9, "", 0},
                      {10, "", 0},
                      {11, "", 0},
                      {14, "Cycle", 9},
                      {16, "Info", 1073742048},
                      {17, "Overlay", 1073742050},
                      {21, "EndTurn", 32},
                      {22, "Fullscreen", 1073741892},
                      {23, "", 0}};
  for (const Row& r : rows) {
    Hotkey h = GetDefaultHotkey(r.index);
    EXPECT_EQ(h.name, r.name) << r.index;
    EXPECT_EQ(h.primary, r.key) << r.index;
    // -1 marks an empty slot, and no default hotkey in the table has a second binding.
    EXPECT_EQ(h.secondary, -1) << r.index;
  }
  EXPECT_TRUE(IsHotkey(0, HotkeyInput::Key(SDLK_m)));
  EXPECT_TRUE(IsHotkey(22, HotkeyInput::Key(SDLK_F11)));
  EXPECT_FALSE(IsHotkey(23, HotkeyInput::Key(SDLK_a)));
  EXPECT_FALSE(IsHotkey(-1, HotkeyInput::Key(SDLK_a)));
}

TEST_F(LanguagesTest, AKeyIsBoundToOnePlaceOnly) {
  // 115 is the default key of hotkey 4. Binding it to 3 empties that slot, so the key never
  // triggers two actions.
  SetHotkey(3, HotkeyInput::Key(115), 0);
  EXPECT_EQ(GetHotkey(3).primary, 115);
  EXPECT_EQ(GetHotkey(4).primary, -1);
  EXPECT_EQ(GetHotkeyText(4, -1), "--");
  EXPECT_FALSE(IsHotkey(4, HotkeyInput::Key(115)));

  // A secondary binding takes the key from a primary slot too.
  SetHotkey(5, HotkeyInput::Key(115), 1);
  EXPECT_EQ(GetHotkey(3).primary, -1);
  EXPECT_EQ(GetHotkey(5).secondary, 115);
  // Just the secondary slot was written, so the default primary key stays and both keys now
  // answer.
  EXPECT_EQ(GetHotkey(5).primary, SDLK_d);
  EXPECT_TRUE(IsHotkey(5, HotkeyInput::Key(115)));
  EXPECT_TRUE(IsHotkey(5, HotkeyInput::Key(SDLK_d)));
}

TEST_F(LanguagesTest, HotkeyTexts) {
  // Buttons use SDL's numbers: 2 is the middle one, 4 and 5 are the extra ones. Hotkey 6 ends up
  // with an empty primary slot and a filled secondary one.
  SetHotkey(2, HotkeyInput::MouseButton(2), 0);
  SetHotkey(2, HotkeyInput::MouseButton(5), 1);
  SetHotkey(6, HotkeyInput::MouseButton(4), 1);
  SetHotkey(6, HotkeyInput::None(), 0);
  // An empty slot answers no input, and the left and right buttons are never hotkeys.
  for (const HotkeyInput none :
       {HotkeyInput::None(), HotkeyInput::MouseButton(1), HotkeyInput::MouseButton(3)})
    EXPECT_FALSE(IsHotkey(6, none));
  EXPECT_TRUE(IsHotkey(2, HotkeyInput::MouseButton(2)));
  EXPECT_TRUE(IsHotkey(6, HotkeyInput::MouseButton(4)));
  // Button 5 is bound to hotkey 2, so hotkey 6 must not answer to it.
  EXPECT_FALSE(IsHotkey(6, HotkeyInput::MouseButton(5)));
  struct Case {
    int index, which;
    std::string text;
  };
  // A slot of -1 asks for the first filled one: hotkey 6 has no primary, so its secondary is
  // shown, while asking for slot 0 gives "--". A slot number past 1 also gives "--".
  const Case cases[] = {
      {2, -1, "<Mouse_Middle>"},
      {2, 0, "<Mouse_Middle>"},
      {2, 1, "<Mouse_X2>"},
      {6, -1, "<Mouse_X1>"},
      {6, 0, "--"},
      {3, 0, SDL_GetKeyName(SDLK_a)},
      {3, 1, "--"},
      {3, 2, "--"},
      {22, -1, SDL_GetKeyName(SDLK_F11)},
  };
  for (const Case& c : cases) EXPECT_EQ(GetHotkeyText(c.index, c.which), c.text) << c.index;
}

TEST_F(LanguagesTest, CyclingGlyphSetsSkipsAutomatic) {
  // Each step matches (from + 1) % 4: 3 wraps to 0 without stopping at 4, the automatic setting,
  // and 4 itself goes on to 1.
  const std::pair<int, int> steps[] = {{0, 1}, {2, 3}, {3, 0}, {4, 1}};
  for (auto [from, to] : steps) {
    SetSetting("gamepad_image", from);
    CycleGamepadImage();
    EXPECT_EQ(GetGamepadImage(), to) << from;
  }
}

TEST_F(LanguagesTest, GlyphSetNames) {
  struct Case {
    int setting, detected;
    const char* folder;
    const char* text;
    bool automatic;
  };
  // The detected type matters just for setting 4. There the text nests the detected name inside
  // the automatic one, and -1 falls back to the xbox folder. Setting 7 shares that folder but has
  // a text of its own.
  const Case cases[] = {
      {0, -1, "xbox", "<Gamepad_Xbox_One>", false},
      {1, -1, "ps4", "<Gamepad_PS4>", false},
      {2, -1, "switch", "<Gamepad_Switch>", false},
      {3, -1, "xbox_360", "<Gamepad_Xbox_360>", false},
      {7, -1, "xbox", "<Gamepad_Xbox>", false},
      {4, -1, "xbox", "<Gamepad_Auto:<Gamepad_AutoUnknown>>", true},
      {4, 1, "ps4", "<Gamepad_Auto:<Gamepad_PS4>>", true},
      {4, 5, "xbox_360", "<Gamepad_Auto:<Gamepad_ZUD>>", true},
  };
  for (const Case& c : cases) {
    SetSetting("gamepad_image", c.setting);
    services.controllerType = c.detected;
    // Starts as the opposite of the expected value, so the check fails if GetGamepadType leaves
    // the flag unwritten.
    bool automatic = !c.automatic;
    GetGamepadType(&automatic);
    EXPECT_EQ(automatic, c.automatic) << c.setting;
    EXPECT_EQ(GetGamepadTypeName(false), c.folder) << c.setting << " " << c.detected;
    EXPECT_EQ(GetGamepadTypeName(true), c.text) << c.setting << " " << c.detected;
  }
  SetSetting("gamepad_image", 1);
  EXPECT_TRUE(IsPS4Glyphs());
  EXPECT_FALSE(IsSwitchGlyphs());
}

TEST_F(LanguagesTest, GamepadModeNames) {
  // Mode 3 lies past the named ones and gives the same text as mode 0. The keys are compared
  // exactly as spelled here.
  const std::pair<int, const char*> modes[] = {{0, "<Gamepad_Mode_Quick_Select>"},
                                               {1, "<Gamepad_Mode_Tile_Select>"},
                                               {2, "<Gamepad_Mode_Tile_invertes>"},
                                               {3, "<Gamepad_Mode_Quick_Select>"}};
  for (auto [mode, text] : modes) {
    SetSetting("dpad_select", mode);
    EXPECT_EQ(GetGamepadModeName(), text) << mode;
  }
}

}  // namespace
