// The developer console driven as a player drives it: keys through the text field's hook and
// ConsoleKey, typed text as SDL text events queue it, and the update's ConsoleRunCommand. Lines
// go to the program's command registry; the console's own words (previews, the stick readout)
// are tested before it.
#include "devtools/console.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/languages.h"
#include "app/settings.h"
#include "core/console_commands.h"
#include "core/engine_link.h"
#include "lua_api/lua_api.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/script_error_log.h"
#include "ui/text_field.h"

namespace {

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetSettings();
    ResetConsole();
    ResetTextFields();
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
    GetConsoleCommands().Clear();
    GetConsoleCommands().Add("echo", [this](const ConsoleCall& call) {
      ++echoes;
      call.Reply("echo " + call.Args());
    });
    GetConsoleCommands().Add("joymode", [this](const ConsoleCall&) { ++joymodes; });
    // A command whose screen is not shown: it does not take the line.
    GetConsoleCommands().Add("elsewhere", [](const ConsoleCall& call) { call.Pass(); });
    ConsoleToggle();
    ASSERT_TRUE(IsConsoleOpen());
  }
  void TearDown() override {
    SDL_SetModState(KMOD_NONE);
    SetLanguageIndex(1);
    ResetConsole();
    ResetTextFields();
    GetConsoleCommands().Clear();
    ResetSettings();
    ResetEngineLinks();
  }

  // A key as the frame hands it on: the field's hook first, then the console.
  static void Key(int key) {
    TextFieldKeyDown(key, false);
    ConsoleKey(key);
    TextFieldKeyUp(key);
  }
  // Typed text, Return and the frame's update.
  static void Enter(const std::string& line) {
    QueueTextInput(line);
    Key(SDLK_RETURN);
    ConsoleRunCommand();
  }
  // The log from `from` on, as "colour: text" (colour by name).
  static std::vector<std::string> LogFrom(size_t from) {
    std::vector<std::string> out;
    const std::vector<ConsoleLine>& lines = GetConsoleLines();
    for (size_t i = from; i < lines.size(); ++i) {
      const GL_Color& c = lines[i].colour;
      const char* name = "other";
      if (c.r == 255 && c.g == 255 && c.b == 255)
        name = "white";
      else if (c.r == 255 && c.g == 50 && c.b == 50)
        name = "red";
      else if (c.r == 255 && c.g == 255 && c.b == 50)
        name = "yellow";
      else if (c.r == 50 && c.g == 255 && c.b == 50)
        name = "green";
      out.push_back(std::string(name) + ": " + lines[i].text);
    }
    return out;
  }

  int echoes = 0;
  int joymodes = 0;
};

using Log = std::vector<std::string>;

TEST_F(ConsoleTest, SubmittedLinesAreEchoedAnsweredOrUnrecognized) {
  struct Case {
    const char* line;
    Log log;
  };
  const Case cases[] = {
      {"echo hi", {"white: echo hi", "yellow: echo hi"}},
      {"nobody answers", {"white: nobody answers", "red: Command unrecognized"}},
      {"elsewhere 3", {"white: elsewhere 3", "red: Command unrecognized"}},
      // Never echoed nor run as Lua, and no command is "reload".
      {"reload", {"red: Command unrecognized"}},
      {"", {"white: "}},
  };
  for (const Case& c : cases) {
    const size_t before = GetConsoleLines().size();
    Enter(c.line);
    EXPECT_EQ(LogFrom(before), c.log) << c.line;
    EXPECT_EQ(GetConsoleInput(), "") << c.line;
    EXPECT_TRUE(IsConsoleOpen());
  }
  EXPECT_EQ(echoes, 1);
  // "reload" joined the history, the empty line did not: Up shows "reload", then "elsewhere 3".
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "reload");
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "elsewhere 3");
}

TEST_F(ConsoleTest, LuaModeNeedsDebugAndRunsLinesAsLua) {
  Key(SDLK_TAB);
  EXPECT_FALSE(IsConsoleLuaMode()) << "Tab without the setting \"debug\"";
  SetSetting("debug", 1);
  Key(SDLK_TAB);
  ASSERT_TRUE(IsConsoleLuaMode());

  size_t before = GetConsoleLines().size();
  Enter("consoleTestValue = 41 + 1");
  EXPECT_EQ(LogFrom(before), Log{"white: consoleTestValue = 41 + 1"}) << "nothing unrecognized";
  EXPECT_EQ(gActiveLua.GetInt("consoleTestValue", 0), 42);

  before = GetConsoleLines().size();
  Enter("echo = 1 +");
  const Log log = LogFrom(before);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "white: echo = 1 +");
  EXPECT_EQ(log[1].rfind("red: ERROR: ", 0), 0u) << log[1];
  EXPECT_EQ(log[2], "yellow: echo = 1 +") << "the registry still gets the line";

  before = GetConsoleLines().size();
  Enter("ConsolePrint('from lua')");
  EXPECT_EQ(LogFrom(before), (Log{"white: ConsolePrint('from lua')", "green: from lua"}));

  Key(SDLK_TAB);
  EXPECT_FALSE(IsConsoleLuaMode());
  gActiveLua.RunString("consoleTestValue = nil");
}

TEST_F(ConsoleTest, HistoryPasteCloseAndReopen) {
  Enter("echo A");
  Enter("echo B");
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "echo B");
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "echo A");
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "echo B");
  Enter("");  // submits the shown line and starts afresh
  Key(SDLK_DOWN);
  EXPECT_EQ(GetConsoleInput(), "echo B");

  // Shift+Return closes the console once its line has run.
  const int echoesBefore = echoes;
  QueueTextInput("X");
  SDL_SetModState(KMOD_LSHIFT);
  Key(SDLK_RETURN);
  SDL_SetModState(KMOD_NONE);
  ConsoleRunCommand();
  EXPECT_EQ(echoes, echoesBefore + 1);
  EXPECT_FALSE(IsConsoleOpen());
  const std::vector<ConsoleLine> log = GetConsoleLines();

  // Opening again keeps log and history; the line starts empty.
  ConsoleToggle();
  EXPECT_EQ(GetConsoleInput(), "");
  EXPECT_EQ(GetConsoleLines().size(), log.size());
  Key(SDLK_UP);
  EXPECT_EQ(GetConsoleInput(), "echo BX");

  // Ctrl+V queues the clipboard text like typed text (when there is a clipboard to read).
  if (SDL_Init(SDL_INIT_VIDEO) == 0) {
    if (SDL_SetClipboardText(" pasted") == 0) {
      SDL_SetModState(KMOD_LCTRL);
      Key(SDLK_v);
      SDL_SetModState(KMOD_NONE);
      ConsoleRunCommand();
      EXPECT_EQ(GetConsoleInput(), "echo BX pasted");
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
}

TEST_F(ConsoleTest, ReturnInChineseEndsTheLineItself) {
  QueueTextInput("echo zh");
  ConsoleRunCommand();  // the field takes the text
  SetLanguageIndex(2);
  const size_t before = GetConsoleLines().size();
  Key(SDLK_RETURN);  // the field keeps Return for the input method
  ConsoleRunCommand();
  EXPECT_EQ(LogFrom(before), (Log{"white: echo zh", "yellow: echo zh"}));
}

// Return runs the line in every language the game offers, the ones whose input methods keep
// Return for themselves included, also when the text was typed in the same frame.
TEST_F(ConsoleTest, ReturnRunsTheLineInEveryOfferedLanguage) {
  const struct {
    int language;
    const char* name;
  } languages[] = {
      {1, "English"}, {2, "Chinese"}, {10, "Japanese"}, {11, "Korean"}, {12, "Chinese_Traditional"},
      {15, "Thai"},   {17, "Arabic"}};
  for (const auto& l : languages) {
    // A fresh console each time: the log keeps only its newest twenty lines.
    ResetConsole();
    ResetTextFields();
    ConsoleToggle();
    SetLanguageIndex(l.language);
    const size_t before = GetConsoleLines().size();
    Enter(std::string("echo ") + l.name);
    ConsoleRunCommand();
    EXPECT_EQ(LogFrom(before),
              (Log{std::string("white: echo ") + l.name, std::string("yellow: echo ") + l.name}))
        << l.name;
    EXPECT_EQ(GetConsoleInput(), "") << l.name;
    // With Control held the field ends the line itself; it runs once.
    const size_t held = GetConsoleLines().size();
    SDL_SetModState(KMOD_LCTRL);
    Enter("echo held");
    SDL_SetModState(KMOD_NONE);
    ConsoleRunCommand();
    EXPECT_EQ(LogFrom(held), (Log{"white: echo held", "yellow: echo held"})) << l.name;
  }
}

TEST_F(ConsoleTest, TheLogKeepsItsNewestLinesOpenOrClosed) {
  for (int i = 0; i < 25; ++i) ConsolePrintColour("open " + std::to_string(i), COLOR_WHITE);
  ASSERT_EQ(GetConsoleLines().size(), kConsoleLogLimit);
  EXPECT_EQ(GetConsoleLines().front().text, "open 5");
  // A script printing every frame while the console is closed.
  ConsoleToggle();
  for (int i = 0; i < 1000; ++i) ConsolePrintColour("closed " + std::to_string(i), COLOR_GREEN);
  ASSERT_EQ(GetConsoleLines().size(), kConsoleLogLimit);
  EXPECT_EQ(GetConsoleLines().back().text, "closed 999");
  EXPECT_EQ(GetConsoleLines().front().text, "closed 980");
}

TEST_F(ConsoleTest, OwnWordsComeBeforeTheRegistry) {
  struct Case {
    const char* line;
    Log log;
    size_t previews;  // named previews after the line
  };
  const Case cases[] = {
      {"anim MechBulwark",
       {"white: anim MechBulwark", "yellow: Playing animation: MechBulwark"},
       1},
      {"anim MechBulwark",
       {"white: anim MechBulwark", "yellow: Playing animation: MechBulwark"},
       1},
      // Keyed by the whole line: two spaces make a second entry.
      {"anim  MechBulwark",
       {"white: anim  MechBulwark", "yellow: Playing animation: MechBulwark"},
       2},
      {"sanim MechPunche", {"white: sanim MechPunche", "yellow: Playing animation: MechPunche"}, 3},
      {"anim NoSuchThing", {"white: anim NoSuchThing", "red: Invalid animation: NoSuchThing"}, 3},
      {"anim", {"white: anim"}, 3},
      {"baseanim MechPunch", {"white: baseanim MechPunch"}, 3},
      {"baseimage combat/square_plain.png", {"white: baseimage combat/square_plain.png"}, 3},
      {"baseimage", {"white: baseimage"}, 3},
  };
  for (const Case& c : cases) {
    const size_t before = GetConsoleLines().size();
    Enter(c.line);
    EXPECT_EQ(LogFrom(before), c.log) << c.line;
    EXPECT_EQ(GetConsolePreviewCount(), c.previews) << c.line;
  }

  // "joy" flips the readout; "joymode" flips it too and still reaches its command.
  Enter("joy");
  EXPECT_TRUE(IsConsoleJoyReadout());
  Enter("joymode");
  EXPECT_FALSE(IsConsoleJoyReadout());
  EXPECT_EQ(joymodes, 1);
}

TEST_F(ConsoleTest, UnitPreviewShowsEveryStateAndLeavesOnAnyKeyButR) {
  Enter("unitanim MechPunch");
  ASSERT_TRUE(IsConsolePreviewMode());
  const std::vector<std::pair<std::string, bool>> punch = {
      {"Base", true},   {"Idle", true},          {"Emerge", true},
      {"Death", true},  {"Broken", true},        {"Off", false},
      {"Water", false}, {"Water Broken", false}, {"No Shadow", true}};
  EXPECT_EQ(GetConsoleUnitStates(), punch);

  // R runs "reload", which nothing answers; the preview stays.
  const size_t before = GetConsoleLines().size();
  Key(SDLK_r);
  ConsoleRunCommand();
  EXPECT_TRUE(IsConsolePreviewMode());
  EXPECT_EQ(LogFrom(before), Log{"red: Command unrecognized"});
  Key(SDLK_x);
  EXPECT_FALSE(IsConsolePreviewMode());

  Enter("unitanim MechBulwark");
  for (const auto& state : GetConsoleUnitStates()) EXPECT_TRUE(state.second) << state.first;
  Key(SDLK_F1);
  // The bare word opens the preview on the records already there.
  Enter("unitanim");
  EXPECT_TRUE(IsConsolePreviewMode());
  EXPECT_EQ(GetConsoleUnitStates().size(), 9u);
}

}  // namespace
