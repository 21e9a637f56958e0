// The root object's input routing and its menu actions, with recording windows and map.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "campaign/campaign_commands.h"
#include "campaign/squad_commands.h"
#include "core/console_commands.h"
#include "game_fakes.h"
#include "lua_api/lua_api.h"
#include "mission/board_manager.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/child.h"
#include "support/imgui_text_box.h"
#include "support/script_error_log.h"
#include "text/text_tables.h"

namespace {

using Lines = std::vector<std::string>;

constexpr int kEscape = 27;
constexpr int kBack = 0x4000010e;

class GameRoutingTest : public UserFolderTest {
 protected:
  // The screens call into the game's scripts (their texts, buttons and boxes) and hand them the
  // board, as in the game.
  static void SetUpTestSuite() {
    InstallLuaBindings();
    testing::internal::CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }

  void SetUp() override {
    UserFolderTest::SetUp();
    InstallLuaBindings();
    GameEventLog::Reset();
    Calls().clear();
    SetMouseMode();
    SetSetting("debug", 0);
  }
  void TearDown() override {
    SetMouseMode();
    SetSetting("debug", 0);
    Calls().clear();
    ResetProfileStore();
    UserFolderTest::TearDown();
  }
  // A run in progress (mode 1) with a recording map, the calls of getting there forgotten.
  void StartRun() {
    game.StartNewGame(Squad());
    ASSERT_EQ(game.GetMode(), GameMode::kCampaign);
    Calls().clear();
  }

  TestGame game;
};

TEST_F(GameRoutingTest, StartsInTheMainMenu) {
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
  EXPECT_EQ(game.GetGameMap(), nullptr);
}

TEST_F(GameRoutingTest, InitEntersTheMenuAndWarnsOfAFailedWriteCheck) {
  for (int failed : {0, 1}) {
    SetSetting("io_failed", failed);
    TestGame g;
    Calls().clear();
    g.Init();
    if (failed)
      EXPECT_EQ(Calls(), (Lines{"menu.Enter", "menu.ShowMessage Warning_FileWriteIssue"}));
    else
      EXPECT_EQ(Calls(), (Lines{"menu.Enter"}));
  }
  SetSetting("io_failed", 0);
}

// A settings.lua that cannot be written (here a folder of that name) is said on screen once,
// at the next frame, however often the settings are saved.
TEST_F(GameRoutingTest, SettingsThatCannotBeWrittenAreSaidOnScreenOnce) {
  WriteDiskFile(user + "settings.lua/x", "");
  Rescan();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(SaveSettings());
  EXPECT_FALSE(SaveSettings());
  const std::string printed = testing::internal::GetCapturedStdout();
  game.Update();
  EXPECT_TRUE(game.confirm->IsOpen());
  EXPECT_EQ(game.confirm->GetShownText(), "Warning_FileWriteIssue");
  game.confirm->Close();
  EXPECT_FALSE(SaveSettings());
  game.Update();
  EXPECT_FALSE(game.confirm->IsOpen()) << "said once";
  size_t lines = 0;
  for (size_t at = printed.find("cannot be written"); at != std::string::npos;
       at = printed.find("cannot be written", at + 1))
    ++lines;
  EXPECT_EQ(lines, 1u) << printed;
  EXPECT_NE(
      printed.find(user + "settings.lua cannot be written: settings changed now are not kept."),
      std::string::npos)
      << printed;
}

TEST_F(GameRoutingTest, EscapeTheMainMenuLeavesOpensTheOptions) {
  game.OnKey(1, kEscape);
  EXPECT_EQ(Calls(), (Lines{"menu.Key 1 27", "options.Open", "options.Move -1 -1"}));
  EXPECT_TRUE(game.options->IsOpen());

  // A key the main menu uses, or Escape released, opens nothing.
  game.options->Close();
  Calls().clear();
  game.menu->takesKeys = true;
  game.OnKey(1, kEscape);
  game.menu->takesKeys = false;
  game.OnKey(2, kEscape);
  EXPECT_EQ(Calls(), (Lines{"menu.Key 1 27", "menu.Key 2 27"}));
}

TEST_F(GameRoutingTest, EscapeOrBackInTheCampaignOrEditorOpensTheInGameMenu) {
  struct Case {
    bool editor;
    int key;
    std::string shown;
  };
  const Case cases[] = {{false, kEscape, "gameMenu.Show"},
                        {false, kBack, "gameMenu.Show"},
                        {true, kEscape, "gameMenu.Show editor"},
                        {true, kBack, "gameMenu.Show editor"}};
  for (const Case& c : cases) {
    TestGame g;
    g.StartNewGame(Squad());
    if (c.editor) g.ToggleMapEditor();
    Calls().clear();
    g.OnKey(1, c.key);
    // The campaign map is offered the key first: with nothing in front it leaves it.
    Lines expected{c.shown, "gameMenu.Move -1 -1"};
    if (!c.editor) expected.insert(expected.begin(), "map.Key " + Two(1, c.key));
    EXPECT_EQ(Calls(), expected) << c.key;
    EXPECT_TRUE(g.gameMenu->IsOpen());
  }
  // Any other key goes to the campaign map.
  StartRun();
  game.OnKey(1, 'a');
  EXPECT_EQ(Calls(), (Lines{"map.Key 1 97"}));
}

// What stands in front of the map takes Escape first: a tip closes, and only the next Escape,
// with nothing left in front, opens the in-game menu.
TEST_F(GameRoutingTest, EscapeClosesTheMapsTipBeforeItOpensTheInGameMenu) {
  StartRun();
  GameMap& map = *game.GetGameMap();
  map.GetIntroTransition().Stop(true);
  for (bool permanent : {false, true}) {
    map.tips.clear();
    map.AddTip(permanent ? "Tutorial_Cores" : "Tutorial_Weapon", Point(-1, -1));
    ASSERT_TRUE(map.IsTip());
    Calls().clear();
    game.OnKey(1, kEscape);
    EXPECT_FALSE(map.tips.front().IsVisible()) << permanent;
    EXPECT_FALSE(game.gameMenu->IsOpen()) << permanent;
    map.tips.clear();
    game.OnKey(2, kEscape);
    game.OnKey(1, kEscape);
    EXPECT_TRUE(game.gameMenu->IsOpen()) << permanent;
    game.gameMenu->Close();
  }
}

// Escape over the map's explanation window (the mission rewards page) closes it rather than
// opening the in-game menu over it; the next Escape opens the menu.
TEST_F(GameRoutingTest, EscapeClosesTheMapsExplanationWindow) {
  StartRun();
  GameMap& map = *game.GetGameMap();
  map.tutorialAnim.OpenPage(TutorialAnim::kRewardsPage);
  ASSERT_TRUE(map.tutorialAnim.IsOpen());
  game.OnKey(1, kEscape);
  game.OnKey(2, kEscape);
  EXPECT_FALSE(map.tutorialAnim.IsOpen());
  EXPECT_FALSE(game.gameMenu->IsOpen());
  game.OnKey(1, kEscape);
  EXPECT_TRUE(game.gameMenu->IsOpen());
}

// The root's choice dialog stands on the stack while open: the campaign under it gets nothing.
TEST_F(GameRoutingTest, TheChoiceDialogTakesEveryEventWhileOpen) {
  StartRun();
  game.choice->SetChoices("Choice_Contiune", {});
  ASSERT_TRUE(game.choice->IsOpen());
  game.OnKey(1, 'a');
  game.OnPointerButton(1, 3);
  game.OnControllerButton(1, 1);
  game.OnTouch(1, 5, 5);
  game.OnPointerMove(5, 5);
  EXPECT_EQ(Calls(), (Lines{"map.Move -1 -1"}));
  game.choice->Close();
  game.OnKey(1, 'a');
  EXPECT_EQ(Calls(), (Lines{"map.Move -1 -1", "map.Key 1 97"}));
}

// The stack draws and updates the root's screens back to front: the options opened over the
// in-game menu are drawn in its place, and the in-game menu holds the screen under it.
TEST_F(GameRoutingTest, TheStackDrawsAndUpdatesTheScreensBackToFront) {
  game.Draw();
  EXPECT_EQ(Calls(), (Lines{"menu.Draw"}));
  game.gameMenu->Show(false, {});
  game.options->Open();
  Calls().clear();
  game.Draw();
  EXPECT_EQ(Calls(), (Lines{"menu.Draw", "options.Draw"}));
  const int updates = game.menu->updates;
  game.Update();
  EXPECT_EQ(game.menu->updates, updates);
  game.options->Close();
  game.gameMenu->Close();
  game.options->Open();
  Calls().clear();
  game.Draw();
  EXPECT_EQ(Calls(), (Lines{"menu.Draw", "options.Draw"}));
  game.Update();
  EXPECT_EQ(game.menu->updates, updates + 1);
}

TEST_F(GameRoutingTest, AnOpenWindowTakesEveryEventAlone) {
  struct Case {
    std::string name;
    FocusWindow* window;
  };
  StartRun();
  const Case cases[] = {
      {"confirm", game.confirm}, {"options", game.options}, {"gameMenu", game.gameMenu}};
  for (const Case& c : cases) {
    // The windows in front of it stay closed; the ones behind it are open too.
    game.confirm->Close();
    game.options->Close();
    game.gameMenu->Close();
    bool reached = false;
    for (const Case& other : cases) {
      if (&other == &c) reached = true;
      if (reached) other.window->FocusWindow::Open();
    }
    Calls().clear();
    game.OnPointerButton(1, 1);
    game.OnKey(1, kEscape);
    game.OnControllerButton(1, 6);
    EXPECT_EQ(Calls(), (Lines{c.name + ".Button 1 1", c.name + ".Key 1 27", c.name + ".Pad 1 6"}))
        << c.name;
  }
}

// Over the title, the campaign and the map editor alike, the open window in front takes a
// mouse press, a key, a pad button and a touch, and the screen below gets none of them.
TEST_F(GameRoutingTest, AWindowOverEachScreenTakesEveryKindOfEvent) {
  struct Under {
    const char* name;
    GameMode mode;
  };
  const Under screens[] = {{"title", GameMode::kMainMenu},
                           {"campaign", GameMode::kCampaign},
                           {"editor", GameMode::kEditor}};
  for (const Under& screen : screens) {
    for (const char* window : {"confirm", "options", "gameMenu"}) {
      SCOPED_TRACE(std::string(window) + " over the " + screen.name);
      TestGame g;
      if (screen.mode != GameMode::kMainMenu) g.StartNewGame(Squad());
      if (screen.mode == GameMode::kEditor) g.ToggleMapEditor();
      ASSERT_EQ(g.GetMode(), screen.mode);
      const std::string w = window;
      FocusWindow* open = w == "confirm"   ? static_cast<FocusWindow*>(g.confirm)
                          : w == "options" ? static_cast<FocusWindow*>(g.options)
                                           : static_cast<FocusWindow*>(g.gameMenu);
      open->FocusWindow::Open();
      Calls().clear();
      g.OnPointerButton(1, 1);
      g.OnKey(1, 'x');
      g.OnKey(1, kEscape);
      g.OnControllerButton(1, 6);
      g.OnTouch(1, 5, 6);
      EXPECT_EQ(Calls(), (Lines{w + ".Button 1 1", w + ".Key 1 120", w + ".Key 1 27",
                                w + ".Pad 1 6", w + ".Touch 1 5 6"}));
    }
  }
  // With no window open, the screen takes them: the title's menu, and the campaign map.
  Calls().clear();
  game.OnPointerButton(1, 1);
  game.OnTouch(1, 5, 6);
  EXPECT_EQ(Calls(), (Lines{"menu.Button 1 1", "menu.Touch 1 5 6"}));
  StartRun();
  game.OnPointerButton(1, 1);
  game.OnTouch(1, 5, 6);
  EXPECT_EQ(Calls(), (Lines{"map.Button 1 1", "map.Touch 1 5 6"}));
}

// A text box of the map editor that has the keyboard takes every key: neither "m" nor Escape
// reaches the editor or opens the in-game menu; with the box left, Escape opens the menu.
TEST_F(GameRoutingTest, AnEditorTextBoxWithTheKeyboardTakesEveryKey) {
  game.ToggleMapEditor();
  ASSERT_EQ(game.GetMode(), GameMode::kEditor);
  Calls().clear();
  BeginImGuiTextBox();
  ASSERT_TRUE(ImGuiGlue_WantsTextInput());
  game.OnKey(1, 'm');
  game.OnKey(1, kEscape);
  game.OnKey(2, kEscape);
  EXPECT_FALSE(game.gameMenu->IsOpen());
  EXPECT_EQ(Calls(), Lines{});
  EndImGuiTextBox();
  game.OnKey(1, kEscape);
  EXPECT_TRUE(game.gameMenu->IsOpen());
}

TEST_F(GameRoutingTest, PointerUnderAWindowReachesTheCampaignAsNoPointer) {
  StartRun();
  game.OnPointerMove(100, 200);
  game.options->FocusWindow::Open();
  game.OnPointerMove(110, 210);
  game.options->Close();
  game.gameMenu->FocusWindow::Open();
  game.OnPointerMove(120, 220);
  EXPECT_EQ(Calls(), (Lines{"map.Move 100 200", "options.Move -1 -1", "options.Move 110 210",
                            "map.Move -1 -1", "gameMenu.Move -1 -1", "gameMenu.Move 120 220",
                            "map.Move -1 -1"}));
}

TEST_F(GameRoutingTest, GamepadModeIgnoresPointerMovesUnlessTheConfirmDialogIsOpen) {
  StartRun();
  SetGamepadMode();
  game.OnPointerMove(5, 6);
  EXPECT_TRUE(Calls().empty());
  game.confirm->FocusWindow::Open();
  Calls().clear();
  game.OnPointerMove(7, 8);
  EXPECT_EQ(Calls(), (Lines{"confirm.Move 7 8"}));
}

TEST_F(GameRoutingTest, InGameOptionsOpenOverTheInGameMenu) {
  StartRun();
  game.OnKey(1, kEscape);
  game.gameMenu->nextAction = GameMenu::kOptions;
  game.Update();
  EXPECT_TRUE(game.gameMenu->IsOpen());
  EXPECT_TRUE(game.options->IsOpen());
  EXPECT_EQ(game.GetMode(), GameMode::kCampaign);
}

TEST_F(GameRoutingTest, QuitToTheMainMenuPutsTheRunOnDiskBeforeDiscardingIt) {
  StartRun();
  game.Map()->name = "kept";
  game.Save("saveData.lua");
  game.gameMenu->FocusWindow::Open();
  game.gameMenu->nextAction = GameMenu::kQuitToMainMenu;
  Calls().clear();
  game.Update();
  EXPECT_EQ(ReadFile(user + "saveData.lua"), "GameData = {name = \"kept\"}\n");
  EXPECT_EQ(game.GetGameMap(), nullptr);
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
  EXPECT_FALSE(game.gameMenu->IsOpen());
  EXPECT_EQ(Calls(), (Lines{"menu.Enter"}));
}

TEST_F(GameRoutingTest, AbandoningTheRunEndsItAsLostOnTheNextFrame) {
  StartRun();
  game.gameMenu->FocusWindow::Open();
  game.gameMenu->nextAction = GameMenu::kAbandonRun;
  Calls().clear();
  game.Update();
  EXPECT_EQ(game.GetMode(), GameMode::kCampaign);
  game.Update();
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
  EXPECT_EQ(Calls(), (Lines{"menu.EnterGameOver 2"}));
  EXPECT_FALSE(PathExists(user + "saveData.lua"));
  // The in-game menu cannot be opened over a finished run.
  game.OpenGameMenu();
  EXPECT_FALSE(game.gameMenu->IsOpen());
}

TEST_F(GameRoutingTest, LeavingTestPlayDoesNothingWhileTheEditorIsCurrent) {
  game.ToggleMapEditor();
  ASSERT_EQ(game.GetMode(), GameMode::kEditor);
  BoardManager* editor = game.GetCurrentBoardManager();
  ASSERT_NE(editor, nullptr);
  game.gameMenu->FocusWindow::Open();
  game.gameMenu->nextAction = GameMenu::kLeaveTestPlay;
  game.Update();
  EXPECT_EQ(game.GetCurrentBoardManager(), editor);
  EXPECT_FALSE(game.gameMenu->IsOpen());

  // From the test play it goes back to the editor.
  game.ToggleEditorTestPlay();
  ASSERT_TRUE(game.IsEditorTestPlayCurrent());
  game.gameMenu->nextAction = GameMenu::kLeaveTestPlay;
  game.Update();
  EXPECT_EQ(game.GetCurrentBoardManager(), editor);
}

TEST_F(GameRoutingTest, DiscardActionEndsTheRunAndFlushesWithoutEnteringTheMenuAgain) {
  StartRun();
  game.Map()->result = RunEnd::kLost;
  game.Update();  // the run ends: its result is shown in the main menu
  ASSERT_EQ(game.GetMode(), GameMode::kMainMenu);
  ASSERT_NE(game.GetGameMap(), nullptr);  // kept behind the result
  EXPECT_EQ(Calls(), (Lines{"menu.EnterGameOver 2"}));

  // The held run text of the current profile reaches its folder.
  ASSERT_TRUE(CreateProfile("Router", true));
  GetProfile("").SetBufferedSaveText("GameData = {name = \"held\"}\n");
  Calls().clear();
  game.menu->nextAction = MainMenu::kDiscardRun;
  game.Update();
  EXPECT_EQ(game.GetGameMap(), nullptr);
  EXPECT_EQ(GetProfile("").GetBufferedSaveText(), "");
  EXPECT_TRUE(PathExists(GetUserFolder() + "profile_Router/saveData.lua"));
  // The menu has entered the title (or opens the hangar) itself: the root does not again.
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
}

TEST_F(GameRoutingTest, MapEditCommandWaitsForTheDebugSetting) {
  struct NoReplies : ConsoleReplies {
    void Reply(const std::string&) override {}
    void Log(const std::string&) override {}
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  commands.Answer("mapedit", replies);
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
  SetSetting("debug", 1);
  commands.Answer("mapedit", replies);
  EXPECT_EQ(game.GetMode(), GameMode::kEditor);
  commands.Answer("mapedit", replies);
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
}

// The run under the map editor takes no console commands: the map's, the island's and the
// squad's lines are unrecognized there, and act again once the editor is left.
TEST_F(GameRoutingTest, TheRunsCommandsDoNotReachItFromTheMapEditor) {
  struct NoReplies : ConsoleReplies {
    void Reply(const std::string&) override {}
    void Log(const std::string&) override {}
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  RegisterCampaignCommands(commands);
  RegisterSquadCommands(commands);
  SetSetting("debug", 1);
  StartRun();
  game.Update();
  Calls().clear();
  EXPECT_TRUE(commands.Answer("morale -2", replies));
  EXPECT_EQ(Calls(), Lines{"map.ChangePower -2"});
  commands.Answer("mapedit", replies);
  ASSERT_EQ(game.GetMode(), GameMode::kEditor);
  Calls().clear();
  for (const char* line : {"morale -2", "zoom 3", "cores 2"})
    EXPECT_FALSE(commands.Answer(line, replies)) << line;
  EXPECT_EQ(Calls(), Lines{});
  commands.Answer("mapedit", replies);
  ASSERT_EQ(game.GetMode(), GameMode::kCampaign);
  game.Update();
  Calls().clear();
  EXPECT_TRUE(commands.Answer("morale -1", replies));
  EXPECT_EQ(Calls(), Lines{"map.ChangePower -1"});
}

// Without debug mode "mapedit" says what it needs rather than nothing.
TEST_F(GameRoutingTest, MapEditWithoutDebugSaysWhatItNeeds) {
  struct Recording : ConsoleReplies {
    std::vector<std::string> lines;
    void Reply(const std::string& text) override { lines.push_back(text); }
    void Log(const std::string& text) override { lines.push_back(text); }
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  commands.Answer("mapedit", replies);
  EXPECT_EQ(replies.lines,
            std::vector<std::string>{"the map editor needs debug mode: enter \"debug\" first"});
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
}

// "reset" and "final" are the title's: they act only while the main menu is the mode, and
// another screen may register the same names beside them.
TEST_F(GameRoutingTest, TheTitlesCommandsActOnlyOnTheMainMenu) {
  struct NoReplies : ConsoleReplies {
    void Reply(const std::string&) override {}
    void Log(const std::string&) override {}
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  int others = 0;
  commands.Add("reset", [&](const ConsoleCall&) { ++others; });
  StartRun();
  commands.Answer("reset", replies);
  commands.Answer("final", replies);
  EXPECT_EQ(Calls(), Lines{});
  EXPECT_FALSE(game.menu->GetEnding().IsActive());
  EXPECT_EQ(others, 1) << "every command of the name runs";
  game.ReturnToMainMenu();
  Calls().clear();
  commands.Answer("reset", replies);
  EXPECT_EQ(Calls(), Lines{"menu.Enter"});
  EXPECT_EQ(others, 2);
}

// In the hangar "reload scripts" reads the text tables again too (a mod's new texts showed as
// their keys until the game was restarted); during a run it leaves them.
TEST_F(GameRoutingTest, ReloadingTheScriptsInTheHangarReadsTheTextsAgain) {
  struct Replies : ConsoleReplies {
    void Reply(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  const bool hadTexts = HasLanguageTexts("English");
  const std::string key = "Warning_SaveFileCorrupted";
  ClearLanguageTexts();
  StartRun();
  commands.Answer("reload scripts", replies);
  EXPECT_EQ(GetLanguageText("English", key), key) << "not during a run";
  EXPECT_EQ(replies.lines, Lines{});
  game.ReturnToMainMenu();
  commands.Answer("reload scripts", replies);
  EXPECT_EQ(GetLanguageText("English", key), "The saved run could not be read and was set aside.");
  EXPECT_EQ(replies.lines, Lines{"Texts reloaded"});
  if (!hadTexts) ClearLanguageTexts();
}

TEST_F(GameRoutingTest, PowerAndVictoryCommandsActOnTheRun) {
  struct NoReplies : ConsoleReplies {
    void Reply(const std::string&) override {}
    void Log(const std::string&) override {}
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  commands.Answer("power 3", replies);  // no run: nothing
  StartRun();
  commands.Answer("power -2", replies);
  commands.Answer("victory", replies);
  EXPECT_EQ(Calls(), (Lines{"map.ChangePower -2", "menu.EnterGameOver 1"}));
  EXPECT_EQ(game.GetMode(), GameMode::kMainMenu);
  // The run is neither deleted nor recorded as ended.
  EXPECT_TRUE(PathExists(GetUserFolder() + "saveData.lua"));
  EXPECT_NE(game.GetGameMap(), nullptr);
}

// The routing fixture does not watch for script errors itself: the program's listener fails a
// test of it that reports one it did not declare. The program runs itself for the planted tests.
TEST_F(GameRoutingTest, TheListenerFailsAnUndeclaredScriptErrorHere) {
  ASSERT_TRUE(ScriptErrorListenerInstalled());
  const auto run = [](const std::string& test) {
    return RunThisProgram("GameRoutingTest." + test);
  };
  const auto [failedCode, failed] = run("DISABLED_PlantedScriptError");
  EXPECT_NE(failedCode, 0) << failed;
  EXPECT_NE(failed.find("1 unexpected script error(s) in this test; the last: Something went "
                        "wrong in Mission3::GetAmbience"),
            std::string::npos)
      << failed;
  const auto [declaredCode, declared] = run("DISABLED_DeclaredScriptError");
  EXPECT_EQ(declaredCode, 0) << declared;
}

TEST_F(GameRoutingTest, DISABLED_PlantedScriptError) {
  StartRun();
  ReportScriptError(MethodCallError("Mission3", "GetAmbience"));
}

TEST_F(GameRoutingTest, DISABLED_DeclaredScriptError) {
  StartRun();
  ExpectScriptError expected;
  ReportScriptError(MethodCallError("Mission3", "GetAmbience"));
}

}  // namespace
