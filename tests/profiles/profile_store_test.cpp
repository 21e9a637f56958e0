// The profile store over the save-game cache: creating, finding, switching and deleting profiles
// and their folders, and the folder key of a typed name.
#include "profiles/profile_store.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "text/char_sets.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class ProfileStoreTest : public UserFolderTest {
 protected:
  void SetUp() override {
    UserFolderTest::SetUp();
    InstallBasicLua();
    // A typed name is checked against the text layer's character sets, which it reads from the
    // game's scripts once per program. This program runs without them: that first read fails
    // and says so, in whichever test comes first.
    {
      ExpectScriptError once(false);
      LoadCharSets();
    }
    ResetProfileStore();
    SetSetting("buffered_save", 0);
  }
  void TearDown() override {
    ResetProfileStore();
    SetSetting("buffered_save", 0);
    UserFolderTest::TearDown();
  }
  // The profiles' folders loaded; the log, which has no script error.
  std::string LoadAllLogged() {
    ::testing::internal::CaptureStdout();
    LoadAllProfiles();
    const std::string log = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(ScriptErrorIn(log), "") << log;
    return log;
  }
};

TEST_F(ProfileStoreTest, ACreatedProfileIsWrittenAndFoundAgainAfterARestart) {
  ASSERT_TRUE(CreateProfile("Sam2", true));
  EXPECT_TRUE(PathExists(user + "profile_Sam2/profile.lua"));
  EXPECT_TRUE(HasCurrentProfile());
  EXPECT_EQ(GetLastProfile(), "Sam2");
  EXPECT_EQ(GetCurrentProfileFolder(), user + "profile_Sam2/");
  GetProfile("").SetLastSquad(3);

  ResetProfileStore();
  EXPECT_FALSE(HasCurrentProfile());
  EXPECT_THAT(LoadAllLogged(), HasSubstr("Found profile: profile_Sam2\n"));
  ASSERT_TRUE(HasCurrentProfile());
  EXPECT_EQ(GetProfile("").GetFolderName(), "Sam2");
  EXPECT_EQ(GetProfile("").GetName(), "Sam2");
  EXPECT_EQ(GetProfile("").GetLastSquad(), 3);
  EXPECT_TRUE(GetProfile("").AreTutorialsShown());
  EXPECT_THAT(GetProfileNames(), ElementsAre("Sam2"));
}

// Only a folder named "profile_" + a folder key is a profile; listing makes no folder, and a
// second listing keeps one row per key.
TEST_F(ProfileStoreTest, OnlyProfileFoldersWithAPlainKeyLoadAndListingMakesNothing) {
  for (const char* folder :
       {"profile_Kim", "xprofile_Tester", "old_profile_Sam", "profile_a\\b", "profile_"})
    std::filesystem::create_directory(user + folder);
  Rescan();
  WriteTextFile(user + "profile_note", "-- not a folder");
  const auto entries = [&] {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(user))
      if (entry.is_directory()) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  const std::vector<std::string> before = entries();
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start);
    const std::string log = LoadAllLogged();
    EXPECT_THAT(log, HasSubstr("Found profile: profile_Kim\n"));
    EXPECT_THAT(log, HasSubstr("Error, profile_note is not a directory\n"));
    EXPECT_THAT(GetProfileNames(), ElementsAre("Kim"));
    EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("Kim"));
    for (const char* key : {"_Tester", "ile_Sam", "a\\b", ""}) EXPECT_FALSE(ProfileExists(key));
    Flush();
    EXPECT_EQ(entries(), before) << "no folder made";
  }
  // Loading a folder again takes its old row.
  LoadProfileFolder("Kim");
  EXPECT_THAT(GetProfileNames(), ElementsAre("Kim"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("Kim"));
}

TEST_F(ProfileStoreTest, TheDefaultProfileStandsInAndIsNeverSaved) {
  std::string key;
  Profile& fallback = GetProfile(key);
  EXPECT_EQ(key, "");
  EXPECT_FALSE(fallback.Save());
  fallback.MarkTutorialSeen("Tutorial_Anything");
  for (const std::string& entry : ListFolder(user))
    EXPECT_EQ(entry.find("profile_"), std::string::npos) << entry << ": nothing written";

  ASSERT_TRUE(CreateProfile("Lee", false));
  std::string empty;
  EXPECT_EQ(&GetProfile(empty), &GetProfile(""));
  EXPECT_EQ(empty, "Lee") << "an empty key is overwritten with the current one";
  std::string unknown = "Nobody";
  EXPECT_EQ(&GetProfile(unknown), &fallback);
}

TEST_F(ProfileStoreTest, CreatingAnExistingKeyOnlySwitches) {
  ASSERT_TRUE(CreateProfile("Ada", true));
  GetProfile("").SetLastPilot(4);
  ASSERT_TRUE(CreateProfile("Bo", true));
  EXPECT_TRUE(CreateProfile("Ada", false));
  EXPECT_EQ(GetProfile("").GetFolderName(), "Ada");
  EXPECT_EQ(GetProfile("").GetLastPilot(), 4);
  EXPECT_TRUE(GetProfile("").AreTutorialsShown()) << "the new flag is not applied";
  EXPECT_THAT(GetProfileNames(), ElementsAre("Ada", "Bo"));
}

TEST_F(ProfileStoreTest, AnUnknownKeyIsStoredAndDeletingTheCurrentLeavesNone) {
  SetCurrentProfile("Ghost");
  EXPECT_EQ(GetLastProfile(), "Ghost");
  EXPECT_FALSE(HasCurrentProfile());
  EXPECT_EQ(GetCurrentProfileFolder(), "");

  ASSERT_TRUE(CreateProfile("Ann", true));
  ASSERT_TRUE(DeleteProfile("Ann"));
  EXPECT_FALSE(HasCurrentProfile());
  EXPECT_EQ(GetLastProfile(), "");
  EXPECT_FALSE(PathExists(user + "profile_Ann/profile.lua"));
  EXPECT_FALSE(DeleteProfile("Ann"));
}

TEST_F(ProfileStoreTest, DeletingRemovesTheKeysOwnVisibleName) {
  // Two profiles shown under the same name: the two lists stay in step.
  ASSERT_TRUE(CreateProfile("Zoë", true));  // "Alpha", shown as "Zoë"
  ASSERT_TRUE(CreateProfile("x y", true));  // "Beta", shown as "x y"
  ASSERT_TRUE(CreateProfile("x y", true));  // "Charlie", shown as "x y" too
  ASSERT_THAT(GetProfileNames(), ElementsAre("Alpha", "Beta", "Charlie"));
  ASSERT_TRUE(DeleteProfile("Charlie"));
  EXPECT_THAT(GetProfileNames(), ElementsAre("Alpha", "Beta"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("Zoë", "x y"));
  EXPECT_TRUE(IsProfileNameTaken("x y"));
  EXPECT_FALSE(IsProfileNameTaken("X Y"));
}

TEST_F(ProfileStoreTest, DeletingRemovesTheNineFilesThenTheFolder) {
  ASSERT_TRUE(CreateProfile("Del", true));
  ASSERT_TRUE(CreateProfile("Keep", true));
  const std::string folder = user + "profile_Del/";
  const char* files[] = {"profile.lua",         "saveData.lua",          "undoSave.lua",
                         "undoLastSave.lua",    "saveData.lua.old",      "profile.lua.backup",
                         "saveData.lua.backup", "profile.lua.corrupted", "saveData.lua.corrupted"};
  for (const char* f : files) ASSERT_TRUE(WriteTextFile(folder + f, "x = 1"));
  ASSERT_TRUE(DeleteProfile("Del"));
  for (const char* f : files) EXPECT_FALSE(PathExists(folder + f)) << f;
  EXPECT_FALSE(FolderExists(user + "profile_Del"));
  EXPECT_FALSE(ProfileExists("Del"));
  EXPECT_THAT(GetProfileNames(), ElementsAre("Keep"));
  EXPECT_EQ(GetProfile("").GetFolderName(), "Keep") << "another profile stays current";
}

// A folder the cache cannot remove (a cache that could not read the user folder holds no
// folder, so it removes none) leaves the profile in the store and in both lists.
TEST_F(ProfileStoreTest, AFolderThatCannotGoKeepsTheProfile) {
  ASSERT_TRUE(CreateProfile("Gone", true));
  Flush();
  gSaveGameCache = CSaveGameCache();
  EXPECT_FALSE(DeleteProfile("Gone"));
  EXPECT_TRUE(ProfileExists("Gone"));
  EXPECT_TRUE(HasCurrentProfile());
  EXPECT_THAT(GetProfileNames(), ElementsAre("Gone"));
  EXPECT_THAT(GetProfileVisibleNames(), ElementsAre("Gone"));
  Rescan();
  EXPECT_TRUE(PathExists(user + "profile_Gone/profile.lua"));
}

TEST_F(ProfileStoreTest, BufferedSavesWaitForTheFlush) {
  SetSetting("buffered_save", 1);
  ASSERT_TRUE(CreateProfile("Buf", true));
  Profile& profile = GetProfile("");
  EXPECT_FALSE(PathExists(user + "profile_Buf/profile.lua"));
  profile.SetBufferedSaveText("GameData = {}");
  profile.SetLastPilot(2);
  EXPECT_FALSE(PathExists(user + "profile_Buf/profile.lua"));
  profile.FlushBufferedSaves();
  EXPECT_TRUE(PathExists(user + "profile_Buf/profile.lua"));
  EXPECT_TRUE(PathExists(user + "profile_Buf/saveData.lua"));
  EXPECT_TRUE(profile.GetBufferedSaveText().empty());
  EXPECT_TRUE(profile.GetBufferedProfileText().empty());
}

// Switching profiles writes the outgoing profile's buffered saves first: its run and its
// profile.lua are on file when the next profile takes over.
TEST_F(ProfileStoreTest, ASwitchWritesTheOutgoingProfilesBufferedSaves) {
  SetSetting("buffered_save", 1);
  ASSERT_TRUE(CreateProfile("Out", true));
  ASSERT_TRUE(CreateProfile("In", true));
  SetCurrentProfile("Out");
  Profile& out = GetProfile("Out");
  out.SetBufferedSaveText("GameData = {}");
  out.SetLastPilot(2);
  ASSERT_FALSE(PathExists(user + "profile_Out/saveData.lua"));
  SetCurrentProfile("In");
  EXPECT_TRUE(PathExists(user + "profile_Out/saveData.lua"));
  EXPECT_TRUE(out.GetBufferedSaveText().empty());
  EXPECT_TRUE(out.GetBufferedProfileText().empty());
  ResetProfileStore();
  LoadAllProfiles();
  EXPECT_EQ(GetProfile("Out").GetLastPilot(), 2);
}

}  // namespace
