// The console commands as the program registers them: every subsystem's commands answer
// through one registry, a longer name wins over a shorter one that begins it, and the console
// prints answers in yellow and complaints in red.
#include "core/console_commands.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/settings.h"
#include "battle_ui/voice_popups.h"
#include "core/colors.h"
#include "core/engine_link.h"
#include "devtools/console.h"
#include "lua_api/lua_api.h"
#include "main/game_services.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "support/tests_dir.h"
#include "text/font_control.h"

namespace {

class ConsoleCommandsTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ClearMutations();
    InstallLuaBindings();
    RegisterConsoleCommands(commands, app);
  }
  void TearDown() override {
    ClearMutations();
    ResetSettings();
    VoicePopupsSuppressed = false;
    GetConsoleCommands().Clear();
    ResetEngineLinks();
  }

  // The game's scripts in a fresh state (registering the bindings twice in one state makes them
  // ambiguous); the log of the load stays out of the output.
  void LoadScripts() {
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    // A restart keeps no context, and only the first load resets it: without the reset the
    // scripts' "Board" would still be the bound class, which is no board, and a reload that
    // keeps the context would fail to read it.
    ResetScriptContext(gActiveLua);
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }

  // The replies to a line, as "yellow: text" and "log: text".
  std::vector<std::string> Run(const std::string& line) {
    struct Replies : ConsoleReplies {
      std::vector<std::string> lines;
      void Reply(const std::string& text) override { lines.push_back("yellow: " + text); }
      void Log(const std::string& text) override { lines.push_back("log: " + text); }
    } replies;
    commands.Answer(line, replies);
    return replies.lines;
  }

  AppServices services;
  CApp app{services};
  ConsoleCommands commands;
};

using Replies = std::vector<std::string>;

TEST_F(ConsoleCommandsTest, EverySubsystemsCommandsAnswer) {
  EXPECT_EQ(Run("debug unlock"), Replies{});
  EXPECT_EQ(GetSetting("debug", 0), 0) << "\"debug unlock\" is not also \"debug\"";
  EXPECT_EQ(Run("zud_clear Ach_Boss"), (Replies{"yellow: Clearing all ZUD Achievements",
                                                "yellow: Clearing ZUD achievement Ach_Boss"}));
  EXPECT_EQ(Run("popups"), Replies{"yellow: Disabled popups"});
  EXPECT_TRUE(VoicePopupsSuppressed);
  EXPECT_EQ(Run("popups"), Replies{"yellow: Enabled popups"});
  EXPECT_FALSE(VoicePopupsSuppressed);
  EXPECT_EQ(Run("sounds"), Replies{}) << "no sound system: no log";
  EXPECT_EQ(Run("hidebarks"), Replies{"yellow: Barks hidden!"});
}

TEST_F(ConsoleCommandsTest, AddMutateReadsTheNumberFromTheScripts) {
  LoadScripts();
  ASSERT_EQ(gActiveLua.RunString("LEADER_ARMOR = 5 NOT_A_NUMBER = {}"), "");

  EXPECT_EQ(Run("add mutate LEADER_ARMOR"), (Replies{"yellow: Added mutation: LEADER_ARMOR",
                                                     "yellow: Current mutations: LEADER_ARMOR, "}));
  EXPECT_EQ(Run("add mutate NOWHERE"), Replies{"log: No mutation found"});
  // A global that is not a number is answered, not thrown out of the update.
  EXPECT_EQ(Run("add mutate NOT_A_NUMBER"), Replies{"log: No mutation found"});

  for (int i = 0; i < 8; ++i) Run("add mutate");
  EXPECT_EQ(Run("add mutate"), Replies{});  // every candidate already active
  gActiveLua.RunString("LEADER_ARMOR = nil NOT_A_NUMBER = nil");
}

TEST_F(ConsoleCommandsTest, ReloadScriptsAnswersWithTheOutcome) {
  LoadScripts();
  g_FontControl.LoadStyleScript();
  ASSERT_TRUE(gActiveLua.Exists("GetFontStyle"));
  ASSERT_EQ(gActiveLua.RunString("set_by_hand = true"), "");
  testing::internal::CaptureStdout();
  const Replies replies = Run("reload scripts");
  DiscardCapturedStdout();
  EXPECT_EQ(replies, Replies{"yellow: Scripts reloaded"});
  EXPECT_FALSE(gActiveLua.Exists("set_by_hand"));
  // The font styles, which the font control runs itself, are in the fresh state too: without
  // them the next text drawn in a new style stops the game on "GetFontStyle".
  EXPECT_TRUE(gActiveLua.Exists("GetFontStyle"));
}

// "help <command>" prints that command's one line; a name that is no command is said so.
TEST_F(ConsoleCommandsTest, HelpWithACommandPrintsItsLine) {
  EXPECT_EQ(Run("help reload scripts"),
            Replies{"yellow: reload scripts: runs the scripts again and keeps the run; in the "
                    "hangar also reads the texts again"});
  EXPECT_EQ(Run("help xp"), Replies{"yellow: xp <n>: gives every pilot of the squad n experience "
                                    "(map)"});
  EXPECT_EQ(Run("help nothing"), Replies{"log: No command called nothing; help lists them."});
}

// Every command the program registers has its line, and the guide's list of commands is the
// registry's, one line each: "- `<name> <arguments>`: <what it does>".
TEST_F(ConsoleCommandsTest, EveryCommandHasALineAndTheGuideListsThemAll) {
  std::vector<std::string> expected;
  for (const std::string& name : commands.Names()) {
    EXPECT_NE(commands.Description(name), "") << name << " has no line";
    const std::string line = commands.HelpLine(name);
    const std::size_t colon = line.find(": ");
    expected.push_back(colon == std::string::npos
                           ? "- `" + line + "`"
                           : "- `" + line.substr(0, colon) + "`: " + line.substr(colon + 2));
  }
  std::ifstream guide(TestsPath("/../doc/lua_guide.md"));
  ASSERT_TRUE(guide.is_open());
  std::vector<std::string> listed;
  bool inList = false;
  for (std::string line; std::getline(guide, line);) {
    if (line.rfind("#", 0) == 0) inList = line == "### The commands";
    if (inList && line.rfind("- `", 0) == 0) listed.push_back(line);
  }
  std::string block;
  for (const std::string& line : expected) block += line + "\n";
  EXPECT_EQ(listed, expected) << "the guide's list under \"### The commands\" should read:\n"
                              << block;
}

TEST_F(ConsoleCommandsTest, TheConsoleRunsASubmittedLineOnItsNextUpdate) {
  RegisterConsoleCommands(GetConsoleCommands(), app);
  ResetConsole();
  ConsoleToggle();
  ConsoleSubmit("hidebarks");
  ConsoleSubmit("setting");
  ConsoleRunCommand();
  ConsoleSubmit("resolution 5");
  ConsoleRunCommand();
  ConsoleRunCommand();  // nothing pending
  const std::vector<ConsoleLine>& lines = GetConsoleLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].text, "setting");  // the echo
  EXPECT_EQ(lines[1].text, "not enough arguments");
  EXPECT_EQ(lines[1].colour.g, COLOR_YELLOW.g);
  EXPECT_EQ(lines[1].colour.b, COLOR_YELLOW.b);
  EXPECT_EQ(lines[2].text, "resolution 5");
  EXPECT_EQ(lines[3].text, "Provide both width and height");
  EXPECT_EQ(lines[3].colour.g, COLOR_RED.g);
  EXPECT_EQ(GetSetting("hidebarks", 0), 0) << "a later line replaces a pending one";

  // A closed console drops what is handed to it.
  ConsoleToggle();
  ConsoleSubmit("hidebarks");
  ConsoleRunCommand();
  EXPECT_EQ(GetConsoleLines().size(), 4u);
  EXPECT_EQ(GetSetting("hidebarks", 0), 0);
  ResetConsole();
}

}  // namespace
