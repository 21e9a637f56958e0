// The console commands that the application update answers: prefix matching in table order,
// arguments, replies and effects.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/app.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "recording_services.h"

namespace {

// A console holding one pending line, matched by prefix as the real console does.
struct ConsoleServices : RecordingServices {
  std::string line;
  std::vector<std::string> replies;
  bool popupsSuppressed = false;
  std::map<std::string, std::string> globals;  // name -> Lua value text; numbers are digits

  std::string Rest(const std::string& name) {
    std::string rest = line.size() > name.size() ? line.substr(name.size() + 1) : "";
    size_t b = rest.find_first_not_of(" \t"), e = rest.find_last_not_of(" \t");
    return b == std::string::npos ? "" : rest.substr(b, e - b + 1);
  }
  bool ConsoleCommandIs(const std::string& name) override {
    return !line.empty() && line.compare(0, name.size(), name) == 0;
  }
  std::string ConsoleCommandArgs(const std::string& name) override { return Rest(name); }
  std::vector<std::string> ConsoleCommandArgList(const std::string& name) override {
    std::vector<std::string> out;
    std::istringstream in(Rest(name));
    for (std::string word; in >> word;) out.push_back(word);
    return out;
  }
  void ConsolePrintYellow(const std::string& text) override {
    replies.push_back("yellow: " + text);
  }
  void ConsoleLog(const std::string& text) override { replies.push_back("log: " + text); }
  void ProfileSetUnlockAll(bool on) override { Record(on ? "unlock all flag" : "lock"); }
  void ProfileUnlockAllPilots() override { Record("unlock pilots"); }
  void ProfileMarkAchievementUnlocked(const std::string& id) override { Record("ach " + id); }
  void OverlayClearAllAchievements() override { Record("clear all achievements"); }
  void ReloadScripts() override { Record("reload scripts"); }
  void OverlayClearAchievement(const std::string& id) override {
    Record("clear achievement " + id);
  }
  bool ToggleVoicePopups() override {
    bool was = popupsSuppressed;
    popupsSuppressed = !popupsSuppressed;
    return was;
  }
  bool ScriptGlobalExists(const std::string& name) override { return globals.count(name) != 0; }
  bool ScriptGlobalInt(const std::string& name, int& value) override {
    const std::string& text = globals.at(name);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    value = std::stoi(text);
    return true;
  }
};

class AppCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ClearMutations();
    GameEventLog::Reset();
    SetSetting("no_limit", 1);
    app.OnLoop();  // creates the game; no command pending
  }
  void TearDown() override { app.OnCleanup(); }

  std::vector<std::string> Run(const std::string& line) {
    services.line = line;
    services.replies.clear();
    services.calls.clear();
    app.OnLoop();
    services.line.clear();
    return services.replies;
  }

  ConsoleServices services;
  CApp app{services};
};

using Replies = std::vector<std::string>;

TEST_F(AppCommandsTest, LongerNamesWinOverTheirPrefixes) {
  EXPECT_EQ(Run("debug unlock"), Replies{});
  EXPECT_TRUE(services.Called("unlock all flag"));
  EXPECT_EQ(GetSetting("debug", 0), 0);

  EXPECT_EQ(Run("debug"), Replies{"yellow: Debug Mode ON"});
  EXPECT_EQ(GetSetting("debug", 0), 1);
  EXPECT_EQ(Run("debug"), Replies{"yellow: Debug Mode OFF"});

  Run("makeitso");
  EXPECT_TRUE(services.Called("unlock pilots"));
  Run("ach Ach_Victory");
  EXPECT_TRUE(services.Called("ach Ach_Victory"));
}

TEST_F(AppCommandsTest, ReloadScriptsReachesTheScripts) {
  Run("reload scripts");
  EXPECT_TRUE(services.Called("reload scripts"));
}

TEST_F(AppCommandsTest, TogglesAndTheirReplies) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"hidebarks", {"yellow: Barks hidden!"}},
      {"hidebarks", {"yellow: Barks enabled!"}},
      {"music_version", {"yellow: Music Version 2"}},
      {"backups", {"yellow: Save Backups Disabled"}},
      {"backups", {"yellow: Save Backups Enabled"}},
      {"popups", {"yellow: Disabled popups"}},
      {"popups", {"yellow: Enabled popups"}},
      {"clear mutate", {"yellow: Mutations Cleared!"}},
      {"print mutate", {"yellow: No Mutations!"}},
  };
  for (const auto& [line, replies] : cases) EXPECT_EQ(Run(line), replies) << line;
  EXPECT_FALSE(services.popupsSuppressed);
}

TEST_F(AppCommandsTest, CommandsWithArguments) {
  EXPECT_EQ(Run("resolution 1000"), Replies{"log: Provide both width and height"});
  EXPECT_EQ(Run("setting max_scale 3"), Replies{"yellow: Setting max_scale set to 3"});
  EXPECT_EQ(GetSetting("max_scale", 0), 3);
  EXPECT_EQ(Run("setting 12abc"), Replies{"yellow: not enough arguments"});
  EXPECT_EQ(Run("setting speed 12abc"), Replies{"yellow: Setting speed set to 12abc"});
  EXPECT_EQ(GetSetting("speed", 0), 12);
  EXPECT_EQ(Run("set language"), Replies{"yellow: not enough arguments"});
  EXPECT_EQ(Run("set language klingon"), Replies{"yellow: unknown language"});

  Run("zud_clear Ach_Boss");
  EXPECT_TRUE(services.Called("clear all achievements"));
  EXPECT_TRUE(services.Called("clear achievement Ach_Boss"));

  Replies help = Run("help");
  ASSERT_EQ(help.size(), 8u);
  EXPECT_EQ(help[0], "yellow: kill  - kill all enemies in the city");
  EXPECT_EQ(help[1], "yellow: rich  - make yourself rich");
}

TEST_F(AppCommandsTest, AddMutate) {
  services.globals = {{"LEADER_ARMOR", "5"}, {"NOT_A_NUMBER", "text"}};
  EXPECT_EQ(Run("add mutate LEADER_ARMOR"), (Replies{"yellow: Added mutation: LEADER_ARMOR",
                                                     "yellow: Current mutations: LEADER_ARMOR, "}));
  EXPECT_EQ(Run("add mutate NOWHERE"), Replies{"log: No mutation found"});
  // A global that is not a number is answered, not thrown out of the update.
  EXPECT_EQ(Run("add mutate NOT_A_NUMBER"), Replies{"log: No mutation found"});

  for (int i = 0; i < 8; ++i) Run("add mutate");
  EXPECT_EQ(Run("add mutate"), Replies{});  // every candidate already active
}

}  // namespace
