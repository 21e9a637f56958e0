// The console command registry (which commands a line runs, and what they are handed) and the
// frame's own commands: their replies and effects.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/app.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "core/console_commands.h"
#include "core/engine_link.h"
#include "recording_services.h"

namespace {

using Replies = std::vector<std::string>;

// Keeps both reply channels in one list in the order they arrive. The prefix tells them apart, so
// a test also checks which channel a command used.
struct RecordingReplies : ConsoleReplies {
  Replies lines;
  void Reply(const std::string& text) override { lines.push_back("yellow: " + text); }
  void Log(const std::string& text) override { lines.push_back("log: " + text); }
};

TEST(ConsoleCommands, ALineRunsTheLongestNameThatBeginsItAndAllCommandsOfThatName) {
  ConsoleCommands commands;
  std::vector<std::string> ran;
  auto record = [&](const std::string& tag) {
    // The tag is captured by value because the handler outlives the call that made it, while ran
    // is shared by reference so that all handlers write to one list.
    return [&ran, tag](const ConsoleCall& call) { ran.push_back(tag + "(" + call.Args() + ")"); };
  };
  commands.Add("debug", record("debug"));
  commands.Add("debug unlock", record("unlock"));
  commands.Add("zud_clear", record("all"));
  commands.Add("zud_clear", record("one"));
  struct Case {
    const char* line;
    bool answered;
    std::vector<std::string> ran;
  };
  // "debug unlock" must not run "debug" as well, since only the longest match counts. The two
  // zud_clear handlers both run, in the order they were added, with the spaces around the argument
  // trimmed.
  const Case cases[] = {
      {"debug unlock", true, {"unlock()"}},
      {"debug", true, {"debug()"}},
      {"debugx", true, {"debug()"}},  // names match as prefixes
      {"zud_clear  Ach_Boss ", true, {"all(Ach_Boss)", "one(Ach_Boss)"}},
      {"debu", false, {}},
      {"", false, {}},
  };
  RecordingReplies replies;
  for (const Case& c : cases) {
    ran.clear();
    EXPECT_EQ(commands.Answer(c.line, replies), c.answered) << c.line;
    EXPECT_EQ(ran, c.ran) << c.line;
  }
}

TEST(ConsoleCommands, ArgumentsFollowTheNameAndOneSeparator) {
  ConsoleCommands commands;
  std::string args;
  std::vector<std::string> list;
  commands.Add("setting", [&](const ConsoleCall& call) {
    args = call.Args();
    list = call.ArgList();
  });
  RecordingReplies replies;
  commands.Answer("setting  max_scale \t 3 ", replies);
  // The extra space after the name and the one at the end are gone, while the tab and spaces
  // inside stay.
  EXPECT_EQ(args, "max_scale \t 3");
  commands.Answer("setting", replies);
  EXPECT_EQ(args, "");
  // A bare name gives an empty list, whereas "setting " with its separator gives a list of one
  // empty string, as the table below shows.
  EXPECT_TRUE(list.empty());
  // The list splits at every single space and keeps what lies between two of them.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"setting fullscreen  1", {"fullscreen", "", "1"}},
      {"setting  fullscreen", {"fullscreen"}},
      {"setting fullscreen 1 ", {"fullscreen", "1"}},
      {"setting a \t b", {"a", "\t", "b"}},
      {"setting ", {""}},
      {"setting", {}},
  };
  for (const auto& [line, expected] : cases) {
    commands.Answer(line, replies);
    EXPECT_EQ(list, expected) << "'" << line << "'";
  }
}

// The frame's commands, registered as the program registers them.
class AppCommandsTest : public testing::Test {
 protected:
  // Settings, mutations and the event log are shared by the whole process, so each test starts by
  // clearing what an earlier one may have left.
  void SetUp() override {
    ResetSettings();
    ClearMutations();
    GameEventLog::Reset();
    SetSetting("no_limit", 1);
    app.RegisterCommands(commands);
  }
  void TearDown() override {
    ClearMutations();
    ResetSettings();
    // The resolution test changes the stored window size, which would otherwise reach later tests.
    ResetScreenMetrics();
  }

  // Uses a new recorder for each line, so the result holds that line's replies alone. A line that
  // answers nothing gives an empty list.
  Replies Run(const std::string& line) {
    RecordingReplies replies;
    commands.Answer(line, replies);
    return replies.lines;
  }

  // The order matters: app is built on services, and members are destroyed in reverse, so the
  // registry with its handlers goes before the app.
  RecordingServices services;
  CApp app{services};
  ConsoleCommands commands;
};

TEST_F(AppCommandsTest, TogglesAndTheirReplies) {
  // The cases share one app and run in order, so a repeated line checks the way back. Debug ends
  // switched off, which the setting check after the loop confirms.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"hidebarks", {"yellow: Barks hidden!"}},
      {"hidebarks", {"yellow: Barks enabled!"}},
      {"music_version", {"yellow: Music Version 2"}},
      {"debug", {"yellow: Debug Mode ON"}},
      {"debug", {"yellow: Debug Mode OFF"}},
      {"backups", {"yellow: Save Backups Disabled"}},
      {"backups", {"yellow: Save Backups Enabled"}},
      {"clear mutate", {"yellow: Mutations Cleared!"}},
      {"print mutate", {"yellow: No Mutations!"}},
  };
  for (const auto& [line, replies] : cases) EXPECT_EQ(Run(line), replies) << line;
  EXPECT_EQ(GetSetting("debug", 0), 0);
  AddMutation(5);
  EXPECT_EQ(Run("print mutate"), Replies{"yellow: LEADER_ARMOR, "});
}

TEST_F(AppCommandsTest, CommandsWithArguments) {
  EXPECT_EQ(Run("resolution 1000"), Replies{"log: Provide both width and height"});
  EXPECT_EQ(Run("setting max_scale 3"), Replies{"yellow: Setting max_scale set to 3"});
  EXPECT_EQ(GetSetting("max_scale", 0), 3);
  EXPECT_EQ(Run("setting 12abc"), Replies{"yellow: not enough arguments"});
  // The reply repeats the value as typed, while reading it as a number gives the leading digits,
  // 12.
  EXPECT_EQ(Run("setting speed 12abc"), Replies{"yellow: Setting speed set to 12abc"});
  EXPECT_EQ(GetSetting("speed", 0), 12);
  EXPECT_EQ(Run("set language"), Replies{"yellow: not enough arguments"});
  EXPECT_EQ(Run("set language klingon"), Replies{"yellow: unknown language"});
}

// "set language" answers every name: a language the game does not offer is refused with a line
// and changes nothing; one it offers is set and said.
TEST_F(AppCommandsTest, SetLanguageAnswersOfferedAndRefusedLanguages) {
  // German is a language the program knows but this host has no texts for, so it is refused with
  // another line than the unknown "klingon" above.
  struct OnlyJapaneseTexts : LanguageHost {
    bool HasTexts(const std::string& name) override { return name == "Japanese"; }
  } host;
  EngineLink<LanguageHost>::Install(&host);
  SetLanguageIndex(1);
  EXPECT_EQ(Run("set language german"),
            Replies{"yellow: language German is not offered in this game"});
  EXPECT_EQ(GetLanguage(), 1);
  EXPECT_EQ(GetSetting("language", 1), 1);
  EXPECT_EQ(Run("set language japanese"), Replies{"yellow: language set to Japanese"});
  EXPECT_EQ(GetLanguage(), 10);
  // TearDown does not reset the language, so the test restores it. The link was given the address
  // of a local host and is reset before that host goes out of scope.
  SetLanguageIndex(1);
  ResetEngineLinks();
}

// "help" names every command registered when it runs, and nothing that is not a command, in
// lines that fit the console.
TEST_F(AppCommandsTest, HelpListsTheRegisteredCommands) {
  // Added after the program's own commands, so it is listed only if help reads the registry when
  // it runs.
  commands.Add("mapedit", [](const ConsoleCall&) {});
  const Replies help = Run("help");
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help[0], "yellow: Commands:");
  // Joins the lines into one text where a comma and a space precede each name and a comma follows
  // it. Lines "a, b," and "c" become ", a, b, c, ", so a search for ", debug," cannot be satisfied
  // by "debug unlock".
  std::string all = ", ";
  for (size_t i = 1; i < help.size(); ++i) {
    // Must stop the test on failure, because the substr below cuts off exactly these 8 characters.
    ASSERT_EQ(help[i].rfind("yellow: ", 0), 0u) << help[i];
    // The limit of 110 includes the 8 characters of the prefix, which leaves 102 for the text.
    EXPECT_LE(help[i].size(), 110u) << help[i];
    all += help[i].substr(8);
    if (all.back() != ',') all += ",";
    all += " ";
  }
  for (const std::string& name : commands.Names())
    EXPECT_NE(all.find(", " + name + ","), std::string::npos) << name << " in " << all;
  for (const char* missing : {"rich", "day", "event", "kill"})
    EXPECT_EQ(all.find(std::string(", ") + missing + ","), std::string::npos) << missing;
  // Guards against a nearly empty registry, with which the loop over the names would prove little.
  EXPECT_GE(commands.Names().size(), 10u);
}

TEST_F(AppCommandsTest, ResolutionResizesTheWindow) {
  testing::internal::CaptureStdout();
  // Success gives no console reply. The only output is the line on stdout, which is why it is
  // captured.
  EXPECT_EQ(Run("resolution 1100 800"), Replies{});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "OnWindowResize 1100, 800\n");
  EXPECT_EQ(Point(GetWindowWidth(), GetWindowHeight()), Point(1100, 800));
}

}  // namespace
