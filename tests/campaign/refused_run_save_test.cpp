// Continue on a run save that the reader refuses, through the root object's load with the real
// campaign map: the file is set aside whole as ".corrupted", the run goes on from the last good
// copy, and nothing of the refused run ends the run, is counted or deleted.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "app/file_helper.h"
#include "app/save_cache.h"
#include "app/save_flush.h"
#include "app/user_folder_fixture.h"
#include "campaign/game_map.h"
#include "core/engine_link.h"
#include "game/game.h"
#include "game/save_text_link.h"
#include "lua_api/lua_api.h"
#include "menus/game_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "mission/board_player.h"
#include "mission/mission_fixture.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/stat_tracker.h"
#include "support/first_mission.h"
#include "support/temp_home.h"
#include "ui/choice_box.h"
#include "ui/confirm_box.h"

namespace {

class RefusedContinue : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    EngineLink<SaveTextLink>::Install(&saveText);
    FreshUserFolder();
  }
  void TearDown() override {
    WaitForSaveFlush();
    Lua("GameData, RegionData, SquadData = nil, nil, nil");
    SetCampaignApplier(nullptr);
    ResetProfileStore();
    MissionTest::TearDown();
  }

  // An empty user folder, with the save-game cache built from it, and no profile.
  void FreshUserFolder() {
    WaitForSaveFlush();
    ResetProfileStore();
    setenv("XDG_DATA_HOME", MakeTempDir("xdg").c_str(), 1);
    SetUserSubfolder("");
    user = GetUserFolder();
    InitSaveCacheElsewhere();
  }

  // A run saved at the player's turn of its first mission, the mechs deployed; `region` is the
  // table of the region whose battle it holds.
  static std::string RunAtPlayerTurn(std::string& region) {
    GameMap map;
    BoardPlayer* mission = StartFirstMissionAtPlayerTurn(map);
    if (!mission) return "";
    region = "RegionData.region" + std::to_string(map.islandMap.GetBattleRegion());
    const std::string text = map.GetSaveText();
    EngineLink<ActiveLuaLinks>::Get().SetGame(gActiveLua, nullptr);
    EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
    return text;
  }

  static std::string DiskText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // A run save holds reward records and objective lines, as the game reads them.
  struct GameSaveText : SaveTextLink {
    std::span<const SaveTextConstructor> RunSaveConstructors() override {
      return GameSaveTextConstructors();
    }
  } saveText;
  std::string user;
};

TEST_F(RefusedContinue, ARefusedRunSaveIsSetAsideAndTheLastGoodCopyGoesOn) {
  std::string region;
  const std::string saved = RunAtPlayerTurn(region);
  ASSERT_FALSE(saved.empty());
  // The last good copy tells itself apart by its grid.
  const std::string goodCopy = saved + "\nGameData.network = 3\n";
  const struct {
    const char* what;
    std::string change;  // run after the saved run; empty for the saved run itself
  } cases[] = {
      {"the saved run", ""},
      {"no grid", "GameData.network = nil"},
      {"a grid that is down", "GameData.network = 0"},
      {"a run save of the previous format", "GameData = {sector = 'x'}"},
      {"the final battle lost",
       "RegionData.island = -1 RegionData.sector = 2 "
       "RegionData.iBattleRegion = 20 RegionData.final_region = " +
           region + " " + region + ".player.victory = 3"},
      {"an island past the last", "RegionData.island = 2147483647"},
      {"a sector before the first", "RegionData.sector = -1"},
      {"a mission kind that is a unit class", "IslandMissionKinds.Mission7 = 'Point'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FreshUserFolder();
    const bool hostile = !c.change.empty();
    const std::string text = hostile ? saved + "\n" + c.change + "\n" : saved;
    WriteDiskFile(user + "saveData.lua", text);
    WriteDiskFile(user + "saveData.lua.backup", goodCopy);
    ReloadSaveCache();
    StatTracker& stats = GetProfile("").GetStatTracker();
    const std::size_t filed = stats.GetTopList().size();

    Game game;
    testing::internal::CaptureStdout();
    const bool loaded = game.LoadSave("saveData.lua");
    // The first frame's end of a run, which a run over at once would reach.
    game.ProcessMenuActions();
    RequestSaveFlush();
    WaitForSaveFlush();
    const std::string printed = testing::internal::GetCapturedStdout();

    ASSERT_TRUE(loaded) << printed;
    EXPECT_EQ(gActiveLua.GetError(), "");
    EXPECT_EQ(game.GetMode(), GameMode::kCampaign) << printed;
    ASSERT_NE(game.GetGameMap(), nullptr);
    EXPECT_EQ(game.GetGameMap()->CheckGameOver(), RunEnd::kNone);
    EXPECT_EQ(stats.GetTopList().size(), filed) << "no game was counted";
    EXPECT_FALSE(stats.IsFiled());
    if (hostile) {
      EXPECT_NE(printed.find("Damaged save " + user + "saveData.lua: "), std::string::npos)
          << printed;
      EXPECT_EQ(game.GetGameMap()->GetPower().GetValue(), 3) << "the last good copy goes on";
      EXPECT_EQ(DiskText(user + "saveData.lua.corrupted"), text) << "set aside whole";
      EXPECT_EQ(DiskText(user + "saveData.lua.old"), goodCopy) << "kept until the next save";
    } else {
      EXPECT_EQ(printed.find("Damaged save"), std::string::npos) << printed;
      EXPECT_NE(game.GetGameMap()->GetPower().GetValue(), 3);
      EXPECT_FALSE(OnDisk(user + "saveData.lua.corrupted"));
      EXPECT_EQ(DiskText(user + "saveData.lua.old"), text);
    }
    game.DiscardRun(Squad());
    SetCampaignApplier(nullptr);
  }
}

// A run save whose one long string is shared by many fields is held once in memory but written
// once for each: the reader refuses it, so that no run is loaded that could not be saved again.
// A run save that the cache refuses all the same is said on screen, once until a save is
// written again, and the last good save stays.
TEST_F(RefusedContinue, ARunSaveTheWriterCouldNotWriteBackIsRefusedAndARefusedSaveIsSaid) {
  std::string region;
  const std::string saved = RunAtPlayerTurn(region);
  ASSERT_FALSE(saved.empty());
  const std::string goodCopy = saved + "\nGameData.network = 3\n";
  // Every name the run holds is one string of 8M characters.
  std::string text = "local s = 'x'";
  for (int i = 0; i < 23; ++i) text += " s = s .. s";
  text += "\n";
  int names = 0;
  for (std::size_t from = 0;;) {
    const std::size_t at = saved.find("[\"name\"] = \"", from);
    if (at == std::string::npos) {
      text += saved.substr(from);
      break;
    }
    const std::size_t value = at + std::strlen("[\"name\"] = ");
    const std::size_t end = saved.find('"', value + 1) + 1;
    const bool named = end - value > 2;
    names += named ? 1 : 0;
    text += saved.substr(from, value - from) + (named ? "s" : "\"\"");
    from = end;
  }
  ASSERT_GE(names, 8);

  FreshUserFolder();
  WriteDiskFile(user + "saveData.lua", text);
  WriteDiskFile(user + "saveData.lua.backup", goodCopy);
  ReloadSaveCache();
  scriptErrors.Expect();
  Game::Screens screens;
  screens.mainMenu = std::make_unique<MainMenu>();
  screens.choice = std::make_unique<ChoiceBox>();
  screens.confirm = std::make_unique<ConfirmBox>();
  screens.gameMenu = std::make_unique<GameMenu>();
  screens.optionsMenu = std::make_unique<OptionsMenu>();
  ConfirmBox& confirm = *screens.confirm;
  Game game(std::move(screens));
  testing::internal::CaptureStdout();
  const bool loaded = game.LoadSave("saveData.lua");
  RequestSaveFlush();
  WaitForSaveFlush();
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(loaded) << printed;
  EXPECT_NE(printed.find("a string of 8388608 characters, longer than the 4096"), std::string::npos)
      << printed.substr(0, 4000);
  EXPECT_EQ(game.GetGameMap()->GetPower().GetValue(), 3) << "the last good copy goes on";
  EXPECT_EQ(DiskText(user + "saveData.lua.corrupted"), text) << "set aside whole";
  gActiveLua.ClearError();

  // Saves that the cache refuses: where the run save goes stands a folder.
  ASSERT_TRUE(CreateFolder(user + "saveData.lua"));
  testing::internal::CaptureStdout();
  game.Save("saveData.lua");
  printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("The run could not be saved as saveData.lua; its last save is kept."),
            std::string::npos)
      << printed;
  EXPECT_TRUE(confirm.IsOpen());
  EXPECT_EQ(confirm.GetShownText(), "Warning_RunNotSaved");
  confirm.Close();
  testing::internal::CaptureStdout();
  game.Save("saveData.lua");
  RequestSaveFlush();
  WaitForSaveFlush();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(confirm.IsOpen()) << "said once";
  EXPECT_EQ(DiskText(user + "saveData.lua.old"), goodCopy) << "the last good save is kept";
  game.DiscardRun(Squad());
  SetCampaignApplier(nullptr);
}

}  // namespace
