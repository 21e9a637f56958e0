// The settings store, its accessors, the mutation list and the settings file as the store
// writes it and takes it back (the file itself is read by the scripting layer; a fake stands in).
#include "app/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/file_helper.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/user_folder_fixture.h"
#include "core/engine_link.h"
#include "core/random.h"

namespace {

// The settings-file reader and the drawing layer's reset, recorded.
struct FakeSettingsHost : SettingsHost {
  std::optional<SettingsFileContent> file;  // what the reader finds; none: the file did not run
  std::vector<std::string> calls;

  // Without content the fake returns false and leaves the output untouched. The path is recorded
  // in either case, so a test can tell whether the reader was asked at all.
  bool ReadSettingsFile(const std::string& path, SettingsFileContent& out) override {
    calls.push_back("ReadSettingsFile " + path);
    if (!file) return false;
    out = *file;
    return true;
  }
};

// The key with its first argument, so that tests see which text was asked for.
struct KeyTexts : LanguageHost {
  std::string GetText(const std::string& key, const std::string& a, const std::string&,
                      const std::string&) override {
    return "<" + key + (a.empty() ? "" : ":" + a) + ">";
  }
};

// Settings, mutations and screen sizes outlive a single test, so each is cleared before the next.
// ResetSettings keeps the mutations, which is why ClearMutations is called as well. Both fakes are
// installed before the first reset.
class SettingsTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    EngineLink<SettingsHost>::Install(&services);
    EngineLink<LanguageHost>::Install(&texts);
    ResetSettings();
    ClearMutations();
    ResetScreenMetrics();
  }
  void TearDown() override {
    ClearMutations();
    UserFolderTest::TearDown();
  }

  FakeSettingsHost services;
  KeyTexts texts;
};

// Reading a missing setting stores the default that was passed, so a read changes what HasSetting
// answers and what gets saved. Here 0 is stored first, and the default that GetBoardScale would
// use no longer counts.
TEST_F(SettingsTest, TheFirstDefaultReadIsTheOneKept) {
  EXPECT_EQ(GetSetting("max_scale", 0), 0);
  EXPECT_TRUE(HasSetting("max_scale"));
  StoreWindowSize(Point(3000, 2000));
  StoreRenderSize(Point(3000, 2000));
  // The board is never drawn at scale 0: a stored scale below 1 answers 1, and stays stored.
  EXPECT_EQ(GetBoardScale(), 1);
  EXPECT_NE(BuildSettingsText().find("[\"max_scale\"] = 0, \n"), std::string::npos);
}

TEST_F(SettingsTest, BoardScaleIsTheSmallerOfTheLimitAndTheScreenDefault) {
  struct Case {
    Point size;
    int defaultScale;
  };
  const Case cases[] = {{Point(1280, 720), 2}, {Point(1920, 1080), 3}, {Point(2560, 1440), 4}};
  for (const Case& c : cases) {
    // Without this reset the limit of 3 stored by the previous case would still apply, and the
    // first GetBoardScale of the 2560 x 1440 case would give 3 instead of 4.
    ResetSettings();
    StoreWindowSize(c.size);
    StoreRenderSize(c.size);
    EXPECT_EQ(GetDefaultScale(), c.defaultScale) << c.size.x;
    EXPECT_EQ(GetBoardScale(), c.defaultScale) << c.size.x;  // "max_scale" defaults to 5 here
    SetSetting("max_scale", 3);
    EXPECT_EQ(GetBoardScale(), std::min(3, c.defaultScale)) << c.size.x;
  }
}

// Only 1 turns into 0. Any other value, such as 5, and a missing setting turn into 1.
TEST_F(SettingsTest, ToggleStoresOneUnlessTheValueWasOne) {
  SetSetting("k", 5);
  ToggleSetting("k");
  EXPECT_EQ(GetSetting("k", -1), 1);
  ToggleSetting("k");
  EXPECT_EQ(GetSetting("k", -1), 0);
  ToggleSetting("missing");
  EXPECT_EQ(GetSetting("missing", -1), 1);
}

// The game speed is 1.3 - slider / 1000, so a higher slider value means a slower game: 250 gives
// 1.05. The 0.8 of the unset slider matches a value of 500.
TEST_F(SettingsTest, SpeedsFollowTheirSliders) {
  EXPECT_FLOAT_EQ(GetGameSpeed(), 0.8f);
  const std::pair<int, float> speeds[] = {{1000, 0.3f}, {0, 1.3f}, {250, 1.05f}};
  for (auto [slider, speed] : speeds) {
    SetSetting("speed", slider);
    EXPECT_FLOAT_EQ(GetGameSpeed(), speed) << slider;
  }
  EXPECT_FLOAT_EQ(GetJoystickSpeed(), 1.0f);
  SetSetting("joystick", 0);
  EXPECT_FLOAT_EQ(GetJoystickSpeed(), 0.5f);
}

TEST_F(SettingsTest, DifficultyIsNormalWhenMissingAndNamedByText) {
  // This has to come before GetDifficulty, since that read stores the default 1 and makes the
  // setting exist.
  EXPECT_FALSE(HasSetting("difficulty"));
  EXPECT_EQ(GetDifficulty(), 1);
  EXPECT_TRUE(HasSetting("difficulty"));
  EXPECT_EQ(GetDifficultyText(), "<Toggle_Normal>");
  // An unknown difficulty gives "ERROR" without the angle brackets of KeyTexts, so it is not
  // looked up as a text key.
  const std::pair<int, const char*> texts[] = {{0, "<Toggle_Easy>"},
                                               {2, "<Toggle_Hard>"},
                                               {3, "<Toggle_Unfair>"},
                                               {4, "ERROR"},
                                               {-1, "ERROR"}};
  for (auto [kind, text] : texts) EXPECT_EQ(GetDifficultyText(kind), text) << kind;
}

TEST_F(SettingsTest, SwitchesAreOnOnlyAtOne) {
  SetSetting("new_enemies", 2);
  SetSetting("colorblind", 1);
  // This switch works in reverse: a stored 1 turns the frame limit off.
  SetSetting("no_limit", 1);
  EXPECT_FALSE(IsNewEnemies());
  EXPECT_TRUE(IsColorblind());
  EXPECT_FALSE(IsFrameLimitOn());
  EXPECT_FALSE(IsPhoneUI());
  EXPECT_TRUE(IsRenameEnabled());
  EXPECT_STREQ(GetVersionString(), "1.2.88 (1-12-2023)");
}

// The random pool is 1, 4, 5, 6, 8, 9, 10 and 11. Kinds 2 and 7 have leader names but are never
// drawn. With seven of the eight active, every seed must find 11; once all are active the answer
// is -1 and the list stays as it is.
TEST_F(SettingsTest, RandomMutationTakesTheOnlyInactiveKind) {
  for (int seed = 1; seed <= 20; ++seed) {
    ClearMutations();
    for (int id : {1, 4, 5, 6, 8, 9, 10}) AddMutation(id);
    SeedRandom(seed);
    EXPECT_EQ(AddRandomMutation(), 11) << seed;
    EXPECT_EQ(GetMutations().size(), 8u);
    EXPECT_EQ(AddRandomMutation(), -1) << seed;
    EXPECT_EQ(GetMutations().size(), 8u);
  }
}

TEST_F(SettingsTest, MutationListKeepsOrderAndNamesItsLeaders) {
  EXPECT_EQ(GetMutationsText(), "No Mutations!");
  AddMutation(9);
  AddMutation(1);
  // Adding an active mutation again neither repeats it nor moves it, so 9 stays in front.
  // RemoveMutation later takes out its only entry.
  AddMutation(9);
  EXPECT_EQ(GetMutations(), (std::vector<int>{9, 1}));
  EXPECT_TRUE(IsMutation(1));
  EXPECT_EQ(GetMutationsText(), "LEADER_SPIDER, LEADER_HEALTH, ");
  RemoveMutation(9);
  EXPECT_EQ(GetMutations(), (std::vector<int>{1}));

  // The numbering has a hole at 3, which is answered like the values beyond either end.
  const std::pair<int, const char*> names[] = {
      {0, "LEADER_NONE"},     {1, "LEADER_HEALTH"}, {2, "LEADER_VINES"},   {3, "unknown"},
      {4, "LEADER_REGEN"},    {5, "LEADER_ARMOR"},  {6, "LEADER_EXPLODE"}, {7, "LEADER_BOSS"},
      {8, "LEADER_TENTACLE"}, {9, "LEADER_SPIDER"}, {10, "LEADER_FIRE"},   {11, "LEADER_BOOSTED"},
      {12, "unknown"},        {-1, "unknown"}};
  for (auto [kind, name] : names) EXPECT_EQ(GetLeaderName(kind), name) << kind;
}

// The last profile and the hotkeys go with the store, while the mutation list is separate and
// stays.
TEST_F(SettingsTest, ResetEmptiesTheStoreButKeepsTheMutations) {
  SetSetting("grid", 1);
  SaveSettingsWithProfile("Ann");
  AddMutation(4);
  SetHotkey(HotkeyIndex::Mute, HotkeyInput::Key('k'), 0);
  // Forgets the calls made so far, so that the check at the end sees only those of ResetSettings.
  services.calls.clear();
  ResetSettings();
  EXPECT_FALSE(HasSetting("grid"));
  EXPECT_EQ(GetLastProfile(), "");
  EXPECT_EQ(GetMutations(), (std::vector<int>{4}));
  EXPECT_EQ(GetHotkey(0).primary, 'm');
  EXPECT_EQ(GetLanguage(), 1);
  // The texture target chosen at GL start-up survives a reset (a user change reloads settings).
  EXPECT_TRUE(services.calls.empty());
}

// The layout is compared to the last character, including the space after each comma and the comma
// after the last list entry. A change to the writer has to be matched here.
TEST_F(SettingsTest, SettingsTextHasItsFixedLayout) {
  SetSetting("speed", 250);
  AddMutation(4);
  AddMutation(10);
  SaveSettingsWithProfile("Ann");
  std::string keys1, keys2;
  // Primary keys are taken from the default table, so a changed default does not break this test.
  // No secondary key is set, and each is written as -1.
  for (int i = 0; i < kHotkeyCount; ++i) {
    keys1 += std::to_string(GetDefaultHotkey(i).primary) + ", ";
    keys2 += "-1, ";
  }
  EXPECT_EQ(BuildSettingsText(),
            "Settings = {\n\n"
            "[\"speed\"] = 250, \n"
            "[\"mutations\"] = {4, 10, },\n\n\n"
            "[\"hotkeys\"] = {" +
                keys1 +
                "},\n"
                "[\"hotkeys2\"] = {" +
                keys2 +
                "},\n"
                "\n[\"last_profile\"] = \"Ann\", }\n");
}

TEST_F(SettingsTest, SavingPutsTheFileInTheUserFolder) {
  std::string path = GetUserFolder() + "settings.lua";
  SetSetting("grid", 1);
  ASSERT_TRUE(SaveSettings());
  EXPECT_TRUE(PathExists(path));
}

TEST_F(SettingsTest, LoadingWithoutAFileLeavesTheStoreEmpty) {
  std::string path = GetUserFolder() + "settings.lua";
  RemoveFile(path, false);
  SetSetting("grid", 1);
  testing::internal::CaptureStdout();
  LoadSettings();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "No settings file found\n");
  // The store is emptied before the file is looked for, so the old value is gone although nothing
  // was loaded. The reader is not asked when the file does not exist.
  EXPECT_FALSE(HasSetting("grid"));
  EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "ReadSettingsFile " + path),
            0);
}

TEST_F(SettingsTest, LoadingTakesWhatTheFileHolds) {
  ASSERT_TRUE(SaveSettings());  // the file must exist for the reader to be asked
  AddMutation(1);
  SettingsFileContent content;
  content.values = {{"grid", 1}, {"speed", 0}};
  // Thirty entries cover every hotkey index checked below, while the second list has only five.
  // Indexes 0 to 4 therefore get 7 to 11 as secondary keys, and the others stay at -1.
  content.hotkeys = std::vector<int>(30, 55);
  content.hotkeys2 = std::vector<int>{7, 8, 9, 10, 11};
  content.mutations = std::vector<int>{6, 5};
  content.lastProfile = "Bob";
  services.file = content;

  LoadSettings();
  EXPECT_EQ(GetSetting("grid", 0), 1);
  // A loaded 0 is a real value and must not be taken for a missing one, which would answer 500.
  EXPECT_EQ(GetSetting("speed", 500), 0);
  EXPECT_EQ(GetMutations(), (std::vector<int>{6, 5}));
  EXPECT_EQ(GetLastProfile(), "Bob");
  for (int i = 0; i < kHotkeyCount; ++i) {
    EXPECT_EQ(GetHotkey(i).primary, 55) << i;
    EXPECT_EQ(GetHotkey(i).secondary, i < 5 ? 7 + i : -1) << i;
  }
}

// A loaded value outside its setting's range takes the fallback; every value the options
// window writes survives (the gamepad cursor's third mode, tile select inverted, is 2).
TEST_F(SettingsTest, LoadingKeepsEveryValueTheOptionsWrite) {
  ASSERT_TRUE(SaveSettings());
  SettingsFileContent content;
  content.values = {
      {"dpad_select", 2}, {"gamepad_image", 3}, {"max_scale", 2}, {"speed", 1000}, {"grid", 3}};
  services.file = content;
  LoadSettings();
  // The default of -1 is not a value from the file, so a setting that was dropped in loading would
  // show up as -1.
  EXPECT_EQ(GetSetting("dpad_select", -1), 2);
  EXPECT_EQ(GetSetting("gamepad_image", -1), 3);
  EXPECT_EQ(GetSetting("max_scale", -1), 2);
  EXPECT_EQ(GetSetting("speed", -1), 1000);
  EXPECT_EQ(GetSetting("grid", -1), 0);  // out of range
  content.values = {{"dpad_select", 3}};
  services.file = content;
  LoadSettings();
  EXPECT_EQ(GetSetting("dpad_select", -1), 0);
}

TEST_F(SettingsTest, LoadingLeavesWhatTheFileDoesNotHold) {
  ASSERT_TRUE(SaveSettings());
  AddMutation(1);
  // The file ran but held nothing. A list that is absent leaves the mutations alone, unlike the
  // list in the test above that replaced them.
  services.file = SettingsFileContent{};
  LoadSettings();
  EXPECT_EQ(GetMutations(), (std::vector<int>{1}));
  EXPECT_EQ(GetHotkey(4).primary, 's');

  services.file.reset();  // the file did not run
  SetSetting("grid", 1);
  LoadSettings();
  // A file that exists but did not run also leaves an emptied store: the grid value set just
  // before is lost, and no language has been stored.
  EXPECT_FALSE(HasSetting("grid"));
  EXPECT_FALSE(HasSetting("language"));
}

TEST_F(SettingsTest, LoadingChoosesTheLanguageFromTheSetting) {
  ASSERT_TRUE(SaveSettings());
  // 0 is the platform's language: the platform link reports none, so English.
  const std::pair<int, int> cases[] = {{12, 12}, {0, 1}, {17, 17}, {1, 1}, {18, 1}, {-3, 1}};
  for (auto [setting, index] : cases) {
    SettingsFileContent content;
    content.values = {{"language", setting}};
    services.file = content;
    LoadSettings();
    EXPECT_EQ(GetLanguage(), index) << setting;
  }
}

}  // namespace
