// The run saves: the recovery chain on real files through the save-game cache, the undo saves,
// the buffered save, when nothing is saved, and the order of the save triggers in one frame.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/file_helper.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "app/user_folder_fixture.h"
#include "core/console_commands.h"
#include "core/lua_table_writer.h"
#include "game/save_text_link.h"
#include "game_fakes.h"
#include "profiles/profile_store.h"
#include "script/lua_env.h"
#include "support/basic_lua.h"
#include "support/kill_at_folder_change.h"
#include "support/script_error_log.h"
#include "support/tests_dir.h"

namespace {

using Lines = std::vector<std::string>;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string Fixture(const std::string& name) {
  std::ifstream in(TestsPath("/game/saves/") + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of the recovery chain among everything printed.
Lines ChainLines(const std::string& out) {
  const std::string known[] = {"Save file corrupted, could not run!",
                               "Save file missing!",
                               "No backup!",
                               "Backup exists, loading...",
                               "Backup failed too! Checking for undo save.",
                               "Undo save failed, giving up."};
  Lines lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    for (const std::string& k : known)
      if (line == k) lines.push_back(line);
  return lines;
}

class GameSavesTest : public UserFolderTest {
 protected:
  static void SetUpTestSuite() {
    InstallBasicLua();
    CaptureStdout();
    const bool failed = StartFreshLua();
    const std::string log = GetCapturedStdout();
    ASSERT_FALSE(failed) << gActiveLua.GetError() << "\n" << log;
    ASSERT_EQ(ScriptErrorIn(log), "") << log;
  }

  void SetUp() override {
    UserFolderTest::SetUp();
    InstallBasicLua();
    GameEventLog::Reset();
    SetSetting("buffered_save", 0);
    gActiveLua.RunString("GameData = nil RegionData = nil SquadData = nil");
    Calls().clear();
  }
  void TearDown() override {
    SetSetting("buffered_save", 0);
    Calls().clear();
    ResetProfileStore();
    UserFolderTest::TearDown();
  }

  // Puts the fixtures on the disk under the given names and reads them into the cache.
  void PutOnDisk(const std::vector<std::pair<std::string, std::string>>& files) {
    for (const auto& [name, fixture] : files) WriteDiskFile(user + name, Fixture(fixture));
    Rescan();
  }
  bool Has(const std::string& name) { return PathExists(user + name); }
  // The next frame's update, with the events added so far readable.
  void NextFrame() {
    GameEventLog::EndFrame();
    game.Update();
  }

  TestGame game;
};

TEST(RunSaveFixtures, AreWhatOurSaveWriterWrites) {
  for (const std::string name : {"good", "backup", "undo"}) {
    LuaTableWriter w;
    w.OpenTable("GameData");
    w.WriteString("name", name);
    w.WriteInt("sector", 1);
    w.WritePoint("pos", Point(3, 4));
    w.CloseTable();
    w.NewLine();
    EXPECT_EQ(Fixture(name == "good" ? "good.lua" : name + "_good.lua"), w.GetText());
  }
}

TEST_F(GameSavesTest, RecoveryChain) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct Case {
    std::string label;
    std::vector<std::pair<std::string, std::string>> files;
    std::string load;
    bool loads;
    std::string loaded;  // the run that came back
    Lines lines;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::string corrupted = "Save file corrupted, could not run!";
  const std::string missing = "Save file missing!";
  const Case cases[] = {
      {"main raises, backup good",
       {{"saveData.lua", "raises.lua"}, {"saveData.lua.backup", "backup_good.lua"}},
       "saveData.lua",
       true,
       "backup",
       {corrupted, "Backup exists, loading..."},
       {"saveData.lua.corrupted", "saveData.lua.old"},
       {"saveData.lua", "saveData.lua.backup"}},
      {"main missing, backup good",
       {{"saveData.lua.backup", "backup_good.lua"}},
       "saveData.lua",
       true,
       "backup",
       {missing, "Backup exists, loading..."},
       {"saveData.lua.old"},
       {"saveData.lua", "saveData.lua.backup", "saveData.lua.corrupted"}},
      {"main and backup raise, undo good",
       {{"saveData.lua", "raises.lua"},
        {"saveData.lua.backup", "raises.lua"},
        {"undoSave.lua", "undo_good.lua"}},
       "saveData.lua",
       true,
       "undo",
       {corrupted, "Backup exists, loading...", "Backup failed too! Checking for undo save."},
       {"saveData.lua.corrupted", "saveData.lua.old", "undoSave.lua"},
       {"saveData.lua", "saveData.lua.backup"}},
      {"everything raises",
       {{"saveData.lua", "raises.lua"},
        {"saveData.lua.backup", "raises.lua"},
        {"undoSave.lua", "raises.lua"}},
       "saveData.lua",
       false,
       "",
       {corrupted, "Backup exists, loading...", "Backup failed too! Checking for undo save.",
        "Undo save failed, giving up."},
       {"saveData.lua.corrupted", "saveData.lua.backup", "undoSave.lua"},
       {"saveData.lua", "saveData.lua.old"}},
      {"undo of the last turn raises",
       {{"undoLastSave.lua", "raises.lua"}, {"saveData.lua.backup", "backup_good.lua"}},
       "undoLastSave.lua",
       false,
       "",
       {corrupted, "No backup!"},
       {"undoLastSave.lua.corrupted"},
       {"undoLastSave.lua"}},
      {"nothing there", {}, "saveData.lua", false, "", {}, {}, {"saveData.lua.corrupted"}},
      {"main runs but is damaged, backup good",
       {{"saveData.lua", "wrong_type.lua"}, {"saveData.lua.backup", "backup_good.lua"}},
       "saveData.lua",
       true,
       "backup",
       {corrupted, "Backup exists, loading..."},
       {"saveData.lua.corrupted", "saveData.lua.old"},
       {"saveData.lua", "saveData.lua.backup"}},
      {"main, backup and undo damaged",
       {{"saveData.lua", "wrong_type.lua"},
        {"saveData.lua.backup", "wrong_type.lua"},
        {"undoSave.lua", "wrong_type.lua"}},
       "saveData.lua",
       false,
       "",
       {corrupted, "Backup exists, loading...", "Backup failed too! Checking for undo save.",
        "Undo save failed, giving up."},
       {"saveData.lua.corrupted", "saveData.lua.backup", "undoSave.lua"},
       {"saveData.lua"}},
      // The game ended after a load moved the run to ".old" and before its fresh save.
      {"only the copy of the last loaded run",
       {{"saveData.lua.old", "good.lua"}},
       "saveData.lua",
       true,
       "good",
       {missing, "Backup exists, loading..."},
       {"saveData.lua.old"},
       {"saveData.lua", "saveData.lua.corrupted"}},
      {"the copy of the last loaded run before an older backup",
       {{"saveData.lua.old", "good.lua"}, {"saveData.lua.backup", "backup_good.lua"}},
       "saveData.lua",
       true,
       "good",
       {missing, "Backup exists, loading..."},
       {"saveData.lua.old"},
       {"saveData.lua", "saveData.lua.backup"}},
      {"a damaged copy of the last loaded run, backup good",
       {{"saveData.lua.old", "wrong_type.lua"}, {"saveData.lua.backup", "backup_good.lua"}},
       "saveData.lua",
       true,
       "backup",
       {missing, "Backup exists, loading..."},
       {"saveData.lua.old"},
       {"saveData.lua", "saveData.lua.backup"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    PutOnDisk(c.files);
    TestGame g;
    CaptureStdout();
    const bool loaded = g.LoadSave(c.load);
    EXPECT_EQ(ChainLines(GetCapturedStdout()), c.lines);
    EXPECT_EQ(loaded, c.loads);
    EXPECT_TRUE(gActiveLua.GetError().empty()) << gActiveLua.GetError();
    EXPECT_FALSE(AreAchievementsSuspended());
    if (c.loads) {
      EXPECT_EQ(g.GetMode(), GameMode::kCampaign);
      ASSERT_NE(g.Map(), nullptr);
      EXPECT_EQ(g.Map()->name, c.loaded);
    } else {
      EXPECT_EQ(g.GetMode(), GameMode::kMainMenu);
      EXPECT_EQ(g.GetGameMap(), nullptr);
    }
    for (const std::string& name : c.present) EXPECT_TRUE(Has(name)) << name;
    for (const std::string& name : c.absent) EXPECT_FALSE(Has(name)) << name;
    TearDown();
  }
}

TEST_F(GameSavesTest, LoadingTheUndoSaveMovesNothingAndAsksForBothSaves) {
  PutOnDisk({{"undoSave.lua", "undo_good.lua"}, {"saveData.lua", "good.lua"}});
  ASSERT_TRUE(game.LoadSave("undoSave.lua"));
  EXPECT_TRUE(Has("undoSave.lua"));
  EXPECT_TRUE(Has("saveData.lua"));
  EXPECT_FALSE(Has("undoSave.lua.old"));
  EXPECT_FALSE(Has("saveData.lua.old"));
  GameEventLog::EndFrame();
  EXPECT_TRUE(GameEventLog::IsEvent(GameEvent::TurnStarted));
  EXPECT_TRUE(GameEventLog::IsEvent(GameEvent::SaveRun));
}

// A mid-run load that fails (a turn reset with a damaged undo save) used to put an empty map in
// place of the run, which the next save then wrote over "saveData.lua".
TEST_F(GameSavesTest, FailedLoadKeepsTheLiveRun) {
  // An undo save that does not run, and one that runs but is damaged (a wrong-typed value used
  // to throw out of the reader and end the program).
  for (const char* undo : {"raises.lua", "wrong_type.lua"}) {
    SCOPED_TRACE(undo);
    SetUp();
    TestGame g;
    g.StartNewGame(Squad());
    RecordingMap* live = g.Map();
    live->name = "live";
    PutOnDisk({{"undoSave.lua", undo}});
    CaptureStdout();
    EXPECT_FALSE(g.LoadSave("undoSave.lua"));
    DiscardCapturedStdout(true);  // the damaged save is logged
    EXPECT_EQ(g.GetGameMap(), live);
    EXPECT_EQ(g.GetMode(), GameMode::kCampaign);
    EXPECT_TRUE(gActiveLua.GetError().empty()) << gActiveLua.GetError();
    g.Save("saveData.lua");
    Flush();
    EXPECT_EQ(ReadFile(user + "saveData.lua"), "GameData = {name = \"live\"}\n");
    TearDown();
  }
}

// A load used to delete every copy of the run at once, leaving it only in memory until the next
// save reached the disk.
TEST_F(GameSavesTest, LoadedRunKeepsItsOldCopyUntilTheFreshSaveIsOnDisk) {
  PutOnDisk({{"saveData.lua", "good.lua"}});
  ASSERT_TRUE(game.LoadSave("saveData.lua"));
  Flush();
  EXPECT_FALSE(OnDisk(user + "saveData.lua"));
  EXPECT_EQ(ReadFile(user + "saveData.lua.old"), Fixture("good.lua"));

  NextFrame();  // the load asked for a save
  EXPECT_EQ(ReadFile(user + "saveData.lua"), "GameData = {name = \"good\"}\n");
  EXPECT_FALSE(Has("saveData.lua.old"));
  Flush();
  EXPECT_FALSE(OnDisk(user + "saveData.lua.old"));
}

// A run save is text anyone may edit; it used to run as the game's own code.
TEST_F(GameSavesTest, RunSaveBringsDataButNeverCode) {
  PutOnDisk({{"saveData.lua", "harm.lua"}});
  ASSERT_TRUE(game.LoadSave("saveData.lua"));
  EXPECT_EQ(game.Map()->name, "harm");
  const std::string check = gActiveLua.RunString(
      "assert(type(print) == 'function', 'print replaced')\n"
      "assert(SquadData == nil, 'a function came in')\n"
      "assert(GameData.run == nil, 'a function inside the run came in')\n"
      "assert(GameData.pos.x == 1 and GameData.pos.y == 2, 'the point was lost')\n"
      "assert(GameData.nested[1][1][1] == 7, 'nested data was lost')\n"
      "assert(GameData.self == GameData, 'a shared table was split')\n");
  EXPECT_EQ(check, "");
}

// A run save holds records that are bound above the root object (a mission's reward, for
// one): the root reads it with the constructors its link offers, not the script layer's alone.
TEST_F(GameSavesTest, RunSaveReadsTheRecordsTheLinkOffers) {
  ExpectScriptErrorsInThisTest();  // breaks scripts on purpose
  struct RecordLink : SaveTextLink {
    std::span<const SaveTextConstructor> RunSaveConstructors() override { return all; }
    static void Build(lua_State* L, int table) { lua_pushvalue(L, table); }
    std::vector<SaveTextConstructor> all = [] {
      std::vector<SaveTextConstructor> list(SaveTextConstructors().begin(),
                                            SaveTextConstructors().end());
      list.push_back({"CreateEffect", 1, false, nullptr, nullptr, nullptr, &Build});
      return list;
    }();
  };
  const std::string text =
      "GameData = {[\"name\"] = \"reward\", [\"pod\"] = CreateEffect({money = 2,}), }\n";
  WriteDiskFile(user + "saveData.lua", text);
  Rescan();
  EXPECT_FALSE(game.LoadSave("saveData.lua")) << "without the record, the save cannot be read";

  RecordLink link;
  EngineLink<SaveTextLink>::Install(&link);
  WriteDiskFile(user + "saveData.lua", text);
  Rescan();
  const bool loaded = game.LoadSave("saveData.lua");
  EngineLink<SaveTextLink>::Reset();
  ASSERT_TRUE(loaded);
  EXPECT_EQ(gActiveLua.RunString("assert(GameData.pod.money == 2, 'the record was lost')"), "");
}

TEST_F(GameSavesTest, BufferedSaveHoldsTheRunButWritesTheUndoSave) {
  ASSERT_TRUE(CreateProfile("Saver", true));
  const std::string folder = "profile_Saver/";
  SetSetting("buffered_save", 1);
  game.StartNewGame(Squad());
  EXPECT_FALSE(Has(folder + "saveData.lua"));
  EXPECT_EQ(GetProfile("").GetBufferedSaveText(), "GameData = {name = \"run\"}\n");
  game.Save("undoSave.lua");
  EXPECT_TRUE(Has(folder + "undoSave.lua"));
  EXPECT_FALSE(Has(folder + "saveData.lua"));
  GetProfile("").FlushBufferedSaves();
  EXPECT_TRUE(Has(folder + "saveData.lua"));
}

// Without a current profile (none made yet) the runs live in the user folder.
TEST_F(GameSavesTest, WithoutACurrentProfileTheRunLivesInTheUserFolder) {
  game.StartNewGame(Squad());
  EXPECT_TRUE(Has("saveData.lua"));
  EXPECT_FALSE(FolderExists(user + "profile_"));
}

TEST_F(GameSavesTest, NothingIsSavedOutsideARunningCampaign) {
  struct NoReplies : ConsoleReplies {
    void Reply(const std::string&) override {}
    void Log(const std::string&) override {}
  } replies;
  ConsoleCommands commands;
  RegisterGameCommands(commands);
  struct Case {
    std::string label;
    std::optional<RunEnd> result;  // of the run; nothing for no run
    bool editor;
  };
  const Case cases[] = {{"main menu", std::nullopt, false},
                        {"map editor", std::nullopt, true},
                        {"map editor over a run", RunEnd::kNone, true},
                        {"run won", RunEnd::kWon, false},
                        {"run lost", RunEnd::kLost, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TestGame g;
    if (c.result) {
      g.StartNewGame(Squad());
      RemoveFile(user + "saveData.lua");
      g.Map()->result = *c.result;
    }
    if (c.editor) g.ToggleMapEditor();
    commands.Answer("save", replies);
    g.Save("undoSave.lua");
    EXPECT_FALSE(Has("saveData.lua"));
    EXPECT_FALSE(Has("undoSave.lua"));
  }
}

TEST_F(GameSavesTest, TriggersOfOneFrameRunInOrder) {
  // Turn start (14), the first saveable frame and a save request (13), all in one frame.
  game.StartNewGame(Squad());
  WriteTextFile(user + "undoSave.lua", "GameData = {name = \"earlier turn\"}\n");
  RecordingMap* map = game.Map();
  map->saveable = true;
  Calls().clear();
  map->name = "turn";
  GameEventLog::AddEvent(GameEvent::TurnStarted, kAnyEventValue);
  GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
  NextFrame();
  EXPECT_EQ(Calls(), (Lines{"map.GetSaveText", "map.GetSaveText", "map.GetSaveText"}));
  Flush();
  EXPECT_EQ(ReadFile(user + "undoLastSave.lua"), "GameData = {name = \"earlier turn\"}\n");
  EXPECT_EQ(ReadFile(user + "undoSave.lua"), "GameData = {name = \"turn\"}\n");

  // A turn reset (15) comes before everything else and stands for the turn start.
  Calls().clear();
  map->saveable = false;
  NextFrame();  // an unsaveable frame
  Calls().clear();
  GameEventLog::AddEvent(GameEvent::ResetTurn, kAnyEventValue);
  GameEventLog::AddEvent(GameEvent::TurnStarted, kAnyEventValue);
  GameEventLog::AddEvent(GameEvent::SaveRun, kAnyEventValue);
  NextFrame();
  EXPECT_EQ(Calls(), (Lines{"map.LoadSave turn", "map.GetSaveText"}));
}

}  // namespace

namespace {

// A child that loads the run and plays the frame that saves it afresh, told to stop after the
// load by the parent's kill.
TEST_F(GameSavesTest, AKillBetweenTheLoadAndTheFreshSaveLeavesARunToContinue) {
  for (int changes = 0; changes < 6; ++changes) {
    SCOPED_TRACE(changes);
    SetUp();
    PutOnDisk({{"saveData.lua", "good.lua"}, {"saveData.lua.backup", "backup_good.lua"}});
    const KilledChild child = RunKilledAtFolderChanges(user, changes, [](const auto& ready) {
      testing::internal::CaptureStdout();
      TestGame game;
      if (!game.LoadSave("saveData.lua")) _exit(10);
      ready();
      GameEventLog::EndFrame();
      game.Update();
      RequestSaveFlush();
      WaitForSaveFlush();
    });
    ASSERT_TRUE(child.started);
    if (child.ended) {
      ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
    }

    // The next start: the run goes on from the loaded run, never from the older backup.
    Rescan();
    TestGame next;
    CaptureStdout();
    const bool loaded = next.LoadSave("saveData.lua");
    const std::string out = GetCapturedStdout();
    ASSERT_TRUE(loaded) << out;
    EXPECT_EQ(ScriptErrorIn(out), "") << out;
    EXPECT_EQ(next.Map()->name, "good") << out;
    TearDown();
  }
}

}  // namespace

// A run the game refuses at Continue says why on the menu's message, in the log's words: the
// warning alone used to leave the player without the reason that only the log held.
TEST_F(GameSavesTest, ARefusedContinueShowsTheLogsReasonUnderTheWarning) {
  struct Case {
    std::string fixture;
    std::string reason;  // what the message's line under the warning holds
  };
  const Case cases[] = {
      {"wrong_type.lua",
       "a value of the wrong type (Script error: GameData key name: expected "
       "string, got table)"},
      {"raises.lua", ":3: attempt to call global 'missing' (a nil value)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    SetUp();
    PutOnDisk({{"saveData.lua", c.fixture}});
    game.menu->nextAction = MainMenu::kContinue;
    CaptureStdout();
    NextFrame();
    const std::string log = GetCapturedStdout();
    ExpectScriptErrorsInThisTest();
    const std::string start = "menu.ShowMessage Warning_SaveFileCorrupted | ";
    std::string shown;
    for (const std::string& call : Calls())
      if (call.rfind(start, 0) == 0) shown = call.substr(start.size());
    ASSERT_NE(shown, "") << log;
    EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line";
    EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
    EXPECT_NE(log.find(shown), std::string::npos) << "the log's words:\n" << log;
    EXPECT_EQ(game.GetLoadRefusal(), shown);
    TearDown();
  }
}
