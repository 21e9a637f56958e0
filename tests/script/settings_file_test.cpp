// settings.lua written by the store and read back through a temporary Lua environment.
#include "script/settings_file.h"

#include <SDL2/SDL_keycode.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "core/engine_link.h"
#include "support/script_error_log.h"

namespace {

// The save-game cache logs each of its operations; these tests look at the other lines.
std::string WithoutSettingsCacheLines(const std::string& text) {
  std::string out, line;
  std::istringstream in(text);
  while (std::getline(in, line))
    if (line.rfind("Save game cache: ", 0) != 0) out += line + "\n";
  return out;
}

struct ScriptServices : SettingsHost {
  bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) override {
    return ::ReadSettingsFile(path, out);
  }
};

class SettingsFileTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    EngineLink<SettingsHost>::Install(&services);
    ResetSettings();
    ClearMutations();
    path = user + "settings.lua";
  }
  void TearDown() override {
    ResetSettings();
    ClearMutations();
    ResetEngineLinks();
    UserFolderTest::TearDown();
  }

  // Loads the settings from the given file text; returns what was printed.
  std::string LoadFrom(const std::string& text) {
    EXPECT_TRUE(WriteTextFile(path, text));
    testing::internal::CaptureStdout();
    LoadSettings();
    return WithoutSettingsCacheLines(testing::internal::GetCapturedStdout());
  }

  ScriptServices services;
  std::string path;
};

TEST_F(SettingsFileTest, RoundTrip) {
  const std::string profile = "Quote \" back\\slash\nnew line";
  SetSetting("speed", 250);
  SetSetting("grid", 1);
  SetSetting("negative", -7);
  SetSetting("language", 12);
  AddMutation(9);
  AddMutation(4);
  SetHotkey(3, HotkeyInput::Key(SDLK_s), 0);
  SetHotkey(21, HotkeyInput::MouseButton(4), 1);
  SaveSettingsWithProfile(profile);
  std::string text = BuildSettingsText();

  ResetSettings();
  ClearMutations();
  testing::internal::CaptureStdout();
  LoadSettings();
  EXPECT_EQ(WithoutSettingsCacheLines(testing::internal::GetCapturedStdout()), "");

  EXPECT_EQ(GetSetting("speed", 0), 250);
  EXPECT_EQ(GetSetting("grid", 0), 1);
  EXPECT_EQ(GetSetting("negative", 0), -7);
  EXPECT_EQ(GetLanguage(), 12);
  EXPECT_EQ(GetMutations(), (std::vector<int>{9, 4}));
  EXPECT_EQ(GetLastProfile(), profile);
  EXPECT_EQ(GetHotkey(3).primary, SDLK_s);
  EXPECT_EQ(GetHotkey(4).primary, -1);
  EXPECT_EQ(GetHotkey(21).secondary, HotkeyInput::MouseButton(4).Code());
  EXPECT_EQ(GetHotkey(21).primary, SDLK_SPACE);
  // Nothing was lost or added on the way.
  EXPECT_EQ(BuildSettingsText().size(), text.size());
}

// A settings file holds a hotkey on the middle mouse button as 2147483644 (here "Deselect"'s
// key, and the side buttons as secondary keys): read back, the hotkey check matches the middle
// button (and no longer its default key), and the settings written again are the same text.
TEST_F(SettingsFileTest, AMouseButtonHotkeyReadBackFiresOnThatButton) {
  const std::string text =
      "Settings = {\n"
      "\n"
      "[\"language\"] = 0, \n"
      "[\"speed\"] = 250, \n"
      "[\"mutations\"] = {},\n"
      "\n"
      "\n"
      "[\"hotkeys\"] = {109, 1073742049, 8, 97, 115, 100, 102, 103, 104, 0, 0, 0, 122, 120, 9, "
      "2147483644, 1073742048, 1073742050, 49, 50, 114, 32, 1073741892, },\n"
      "[\"hotkeys2\"] = {-1, 2147483645, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, "
      "-1, -1, -1, -1, -1, 2147483646, -1, },\n"
      "\n"
      "[\"last_profile\"] = \"Ann\", }\n";
  EXPECT_EQ(LoadFrom(text), "");
  EXPECT_TRUE(IsHotkey(HotkeyIndex::Deselect, HotkeyInput::MouseButton(2)));
  EXPECT_FALSE(IsHotkey(HotkeyIndex::Deselect, HotkeyInput::Key(SDLK_q)));
  EXPECT_TRUE(IsHotkey(HotkeyIndex::Undo, HotkeyInput::MouseButton(4)));
  EXPECT_TRUE(IsHotkey(HotkeyIndex::EndTurn, HotkeyInput::MouseButton(5)));
  EXPECT_TRUE(SaveSettings());
  EXPECT_EQ(BuildSettingsText(), text);
}

TEST_F(SettingsFileTest, HotkeyListsSetOnlyTheEntriesTheyHold) {
  std::string thirty, five;
  for (int i = 0; i < 30; ++i) thirty += std::to_string(1000 + i) + ", ";
  for (int i = 0; i < 5; ++i) five += std::to_string(2000 + i) + ", ";
  LoadFrom("Settings = {\n[\"hotkeys\"] = {" + thirty + "},\n[\"hotkeys2\"] = {" + five +
           "},\n}\n");
  for (int i = 0; i < kHotkeyCount; ++i) {
    EXPECT_EQ(GetHotkey(i).primary, 1000 + i) << i;
    EXPECT_EQ(GetHotkey(i).secondary, i < 5 ? 2000 + i : -1) << i;
  }
}

TEST_F(SettingsFileTest, KeysOfTheTable) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  std::string printed = LoadFrom(
      "Settings = { speed = 100, uuid = \"abc\", name = \"text\", half = 2.5, flag = true,\n"
      "  last_profile = \"Ann\", mutations = {11, 1} }\n");
  EXPECT_EQ(GetSetting("speed", 0), 100);
  EXPECT_EQ(GetSetting("half", 0), 2);
  EXPECT_FALSE(HasSetting("uuid"));
  EXPECT_FALSE(HasSetting("name"));
  EXPECT_FALSE(HasSetting("flag"));
  EXPECT_EQ(GetLastProfile(), "Ann");
  EXPECT_EQ(GetMutations(), (std::vector<int>{11, 1}));
  EXPECT_EQ(printed,
            "Script error: Settings key name: expected number, got string\n"
            "Invalid unused settings value\n"
            "Script error: Settings key flag: expected number, got boolean\n"
            "Invalid unused settings value\n");

  // A last profile outside the table wins.
  LoadFrom("Settings = { last_profile = \"Ann\" }\nlast_profile = \"Bob\"\n");
  EXPECT_EQ(GetLastProfile(), "Bob");
}

TEST_F(SettingsFileTest, FilesWithoutSettingsLeaveTheStoreEmpty) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  SetSetting("grid", 1);
  LoadFrom("Other = { grid = 1 }\n");
  EXPECT_FALSE(HasSetting("grid"));
  LoadFrom("Settings = { grid = 1 ");
  EXPECT_FALSE(HasSetting("grid"));

  RemoveFile(path);
  testing::internal::CaptureStdout();
  LoadSettings();
  EXPECT_EQ(WithoutSettingsCacheLines(testing::internal::GetCapturedStdout()),
            "No settings file found\n");
}

// A damaged file loads as the defaults, with a "LoadFile Error:" line.
TEST_F(SettingsFileTest, ASettingsFileThatRunsCodeLoadsNothing) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  std::string marker = MakeTempDir("marker") + "/touched";
  const std::string calls[] = {
      "os.execute(\"touch " + marker + "\")",
      "io.open(\"" + marker + "\", \"w\")",
      "require(\"io\").open(\"" + marker + "\", \"w\")",
      "loadstring(\"io.open('" + marker + "', 'w')\")()",
      // would hang or exhaust the game at start-up
      "while true do end",
      "local function f() return f() end f()",
      "local s = \"x\" for i = 1, 40 do s = s .. s end",
      // would crash it
      "Settings.p = Point(2147483647, 0) + Point(1, 0)",
      "Point.__init(1)",
  };
  for (const std::string& call : calls) {
    std::string printed = LoadFrom("Settings = { speed = 5, [\"language\"] = 12 }\n" + call + "\n");
    EXPECT_FALSE(HasSetting("speed")) << call;
    EXPECT_EQ(GetSetting("speed", 500), 500) << call;
    EXPECT_EQ(GetLanguage(), 1) << call;
    EXPECT_EQ(printed.rfind("LoadFile Error: ", 0), 0u) << call << "\n" << printed;
    EXPECT_FALSE(std::filesystem::exists(marker)) << call;
    // The damaged file stays for recovery.
    EXPECT_TRUE(PathExists(path)) << call;
  }
}

}  // namespace

namespace {

// A setting whose key holds a quote, a backslash, a line break or "]]" used to be written
// unquoted: the file did not run again and every setting went back to its default.
TEST_F(SettingsFileTest, KeysThatNeedQuotingSurviveTheRoundTrip) {
  const std::vector<std::string> keys = {"a\"b",    "back\\slash", "ends\\", "line\nbreak",
                                         "close]]", "[[open",      "\r"};
  for (std::size_t i = 0; i < keys.size(); ++i) SetSetting(keys[i], static_cast<int>(i) + 10);
  SetSetting("speed", 250);
  SaveSettings();
  const std::string text = BuildSettingsText();

  ResetSettings();
  const std::string printed = LoadFrom(text);
  EXPECT_EQ(printed, "") << text;
  EXPECT_EQ(GetSetting("speed", 0), 250) << text;
  for (std::size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(GetSetting(keys[i], -1), static_cast<int>(i) + 10) << keys[i];
}

// Each setting the game reads comes back inside its range; the default where it was outside.
TEST_F(SettingsFileTest, SettingsOutsideTheirRangesTakeTheirDefaults) {
  const struct {
    const char* key;
    const char* value;
    int loaded;
  } cases[] = {
      {"max_scale", "0", 5},
      {"max_scale", "-5", 5},
      {"max_scale", "3", 3},
      {"speed", "-1", 500},
      {"speed", "1000", 1000},
      {"joystick", "5000", 500},
      {"difficulty", "4", 1},
      {"difficulty", "3", 3},
      {"music_volume", "-20", 1000},
      {"sound_volume", "1001", 1000},
      {"language", "99", 0},
      {"gamepad_image", "7", 0},
      {"rumble", "2", 1},
      {"windowpos_x", "-300", -300},
  };
  for (const auto& c : cases) {
    ResetSettings();
    LoadFrom(std::string("Settings = {[\"") + c.key + "\"] = " + c.value + ", }\n");
    EXPECT_EQ(GetSetting(c.key, -99), c.loaded) << c.key << " = " << c.value;
  }
  // A mutation list holds each kind once and no more than the kinds there are.
  ResetSettings();
  ClearMutations();
  std::string many = "Settings = {[\"mutations\"] = {1, 1, 4, ";
  for (int i = 0; i < 100; ++i) many += std::to_string(i) + ", ";
  LoadFrom(many + "}, }\n");
  EXPECT_EQ(GetMutations().size(), 12u);
  EXPECT_EQ(GetMutations()[0], 1);
  EXPECT_EQ(GetMutations()[1], 4);
}

}  // namespace
