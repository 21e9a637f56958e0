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

namespace {

// The save-game cache logs each of its operations; these tests look at the other lines.
std::string WithoutCacheLines(const std::string& text) {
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
    return WithoutCacheLines(testing::internal::GetCapturedStdout());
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
  SetHotkey(3, SDLK_s, 0);
  SetHotkey(21, kMouseX1Key, 1);
  SaveSettingsWithProfile(profile);
  std::string text = BuildSettingsText();

  ResetSettings();
  ClearMutations();
  testing::internal::CaptureStdout();
  LoadSettings();
  EXPECT_EQ(WithoutCacheLines(testing::internal::GetCapturedStdout()), "");

  EXPECT_EQ(GetSetting("speed", 0), 250);
  EXPECT_EQ(GetSetting("grid", 0), 1);
  EXPECT_EQ(GetSetting("negative", 0), -7);
  EXPECT_EQ(GetLanguage(), 12);
  EXPECT_EQ(GetMutations(), (std::vector<int>{9, 4}));
  EXPECT_EQ(GetLastProfile(), profile);
  EXPECT_EQ(GetHotkey(3).primary, SDLK_s);
  EXPECT_EQ(GetHotkey(4).primary, -1);
  EXPECT_EQ(GetHotkey(21).secondary, kMouseX1Key);
  EXPECT_EQ(GetHotkey(21).primary, SDLK_SPACE);
  // Nothing was lost or added on the way.
  EXPECT_EQ(BuildSettingsText().size(), text.size());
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
  EXPECT_EQ(printed, "Invalid unused settings value\nInvalid unused settings value\n");

  // A last profile outside the table wins.
  LoadFrom("Settings = { last_profile = \"Ann\" }\nlast_profile = \"Bob\"\n");
  EXPECT_EQ(GetLastProfile(), "Bob");
}

TEST_F(SettingsFileTest, FilesWithoutSettingsLeaveTheStoreEmpty) {
  SetSetting("grid", 1);
  LoadFrom("Other = { grid = 1 }\n");
  EXPECT_FALSE(HasSetting("grid"));
  LoadFrom("Settings = { grid = 1 ");
  EXPECT_FALSE(HasSetting("grid"));

  RemoveFile(path);
  testing::internal::CaptureStdout();
  LoadSettings();
  EXPECT_EQ(WithoutCacheLines(testing::internal::GetCapturedStdout()), "No settings file found\n");
}

// A damaged file loads as the defaults, with a "LoadFile Error:" line.
TEST_F(SettingsFileTest, ASettingsFileThatRunsCodeLoadsNothing) {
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
