// The campaign map's run: a new run enters the first island and takes the first offered
// region's mission with the squad; the closed mission's result is recorded on the island once its
// results screen is left, and the run goes on; the run save writes the three blocks and a load
// restores the run (a battle with its mechs, the sounds, the undo save's turn reset).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/settings.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "mission/victory_screen.h"
#include "profiles/profile_store.h"
#include "script/lua_env.h"
#include "script/lua_table.h"
#include "script/save_read.h"
#include "support/first_mission.h"
#include "text/text_tables.h"
#include "ui/focus_window.h"
#include "units/effect_applier.h"
#include "units/pilot.h"

namespace {

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Where two texts part: the first differing line of each, or empty when they are equal.
std::string Difference(const std::string& a, const std::string& b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  if (at == a.size() && at == b.size()) return "";
  const size_t from = at < 200 ? 0 : at - 200;
  return "at " + std::to_string(at) + ":\n" + a.substr(from, 400) + "\n----\n" +
         b.substr(from, 400);
}

class GameMapRegion : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    map = std::make_unique<GameMap>();
  }
  void TearDown() override {
    map.reset();
    Lua("GameData, RegionData, SquadData = nil, nil, nil");
    MissionTest::TearDown();
  }
  // The squad the least main menu gives a new run.
  static Squad OurSquad() { return Squad({"", "PunchMech", "BulwarkMech", "LobberMech"}, {}); }
  // A new run whose first mission runs at the player's turn, the mechs deployed.
  BoardPlayer* RunAtPlayerTurn() { return StartFirstMissionAtPlayerTurn(*map); }
  // Runs the text and loads it into a fresh map, the requested sounds cleared first.
  std::unique_ptr<GameMap> Load(const std::string& text) {
    EXPECT_EQ(gActiveLua.RunString(text), "") << text;
    ClearHeard();
    auto loaded = std::make_unique<GameMap>();
    EXPECT_TRUE(ReadSaveData("test", [&] { loaded->LoadSave(); }));
    loaded->AcceptLoad();
    return loaded;
  }

  std::unique_ptr<GameMap> map;
};

TEST_F(GameMapRegion, ANewRunRunsItsStepsAndTakesTheIslandsFirstOfferedMission) {
  VoicePopupsSuppressed = true;  // as a run lost with the grid down leaves it
  GameEventLog::AddNamedCount("kills", 3);
  map->StartNewGame(OurSquad());
  EXPECT_FALSE(VoicePopupsSuppressed) << "a new run hears the radio again";
  EXPECT_EQ(GameEventLog::GetNamedCount("kills"), 0);
  EXPECT_EQ(GetCampaignApplier(), map.get());
  EXPECT_FALSE(map->IsLoadedFromSave());
  EXPECT_EQ(map->GetPower().GetMax(), CallLuaFunction<int>(gActiveLua, "getCityPower", 0));
  EXPECT_EQ(map->GetPower().GetValue(), 5);
  EXPECT_FALSE(IsSoundSuppressed());
  EXPECT_TRUE(map->islandMap.IsWorldView()) << "the run starts on the world view";
  EXPECT_EQ(map->islandMap.GetIsland(), -1);
  EXPECT_EQ(map->GetMission(), nullptr);
  EXPECT_TRUE(map->IsSaveable());
  map->Update();
  EXPECT_EQ(map->GetMission(), nullptr) << "nothing starts before the player chooses";
  EXPECT_FALSE(map->squad.IsCorpWindowOpen());

  // The corporation greets the squad once it has entered an island.
  map->islandMap.OpenIsland(0);
  map->Update();
  EXPECT_TRUE(map->squad.IsCorpWindowOpen());
  EXPECT_TRUE(map->IsSquadWindowOpen());
  OpenFirstOfferedRegion(*map);
  map->Update();
  BoardPlayer* mission = map->GetMission();
  ASSERT_NE(mission, nullptr);
  int first = -1;
  for (int i = 0; i < IslandMap::kRegionCount && first < 0; ++i)
    if (map->islandMap.GetRegion(i)->GetMission() == mission) first = i;
  EXPECT_GE(first, 0) << "the mission is an offered region's";
  for (int i = 0; i < first; ++i) EXPECT_FALSE(map->islandMap.GetRegion(i)->HasMission()) << i;
  EXPECT_EQ(map->islandMap.GetBattleRegion(), first);
  EXPECT_EQ(mission->GetGameMap(), map.get());
  EXPECT_EQ(mission->GetPowerBar(), &map->powerBar);
  EXPECT_EQ(mission->GetBoard()->GetTeamPawns(TEAM_MECH).size(), 3u);
  EXPECT_FALSE(map->StartTutorialMission()) << "a mission runs already";
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone);
  for (int i = 0; i < 400 && mission->GetState() != BoardPlayer::kDeployment; ++i) map->Update();
  EXPECT_EQ(mission->GetState(), BoardPlayer::kDeployment);
  SetCampaignApplier(nullptr);
}

TEST_F(GameMapRegion, TheScriptsLoseAMapThatIsGone) {
  ActiveLuaLinks& links = EngineLink<ActiveLuaLinks>::Get();
  EXPECT_EQ(links.GetGame(gActiveLua), map.get());
  {
    GameMap passing;
    EXPECT_EQ(links.GetGame(gActiveLua), &passing);
  }
  // A script run after the map is gone must not reach it.
  EXPECT_EQ(links.GetGame(gActiveLua), nullptr);
  ASSERT_NE(RunAtPlayerTurn(), nullptr);
  EXPECT_EQ(links.GetGame(gActiveLua), map.get())
      << "the map running a mission is the scripts' again";
  map.reset();
  EXPECT_EQ(links.GetGame(gActiveLua), nullptr);
}

TEST_F(GameMapRegion, TheClosedMissionsResultIsRecordedOnTheIslandAndTheRunGoesOn) {
  struct Case {
    MissionResult forced;
    bool killMechs;
    RunEnd gameOver;
    IncidentRegion::RegionState regionState;
  };
  // A lost region no longer ends the run: only the grid at 0 does.
  for (const Case c :
       {Case{BoardPlayer::kWon, false, RunEnd::kNone, IncidentRegion::REGION_SECURED},
        Case{BoardPlayer::kRunning, true, RunEnd::kNone, IncidentRegion::REGION_LOST}}) {
    map = std::make_unique<GameMap>();
    BoardPlayer* mission = RunAtPlayerTurn();
    ASSERT_NE(mission, nullptr);
    const int region = map->islandMap.GetBattleRegion();
    if (c.killMechs) mission->GetBoard()->KillPawns(TEAM_MECH);
    mission->ForceResult(c.forced);
    if (c.killMechs) mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    // The results screen opens over the closed mission; its Continue (the gamepad's A) leaves.
    // The mission's own rows are set aside: they are revealed as they are drawn.
    Lua("Mission = " + mission->GetMission() + " " +
        "SavedCompleted = rawget(Mission, 'BaseCompletedObjectives') "
        "Mission.BaseCompletedObjectives = function() return {} end");
    bool resultsShown = false;
    for (int i = 0; i < 2000 && map->GetMission() != nullptr; ++i) {
      map->Update();
      if (map->resultScreen == nullptr) continue;
      resultsShown = true;
      if (map->resultScreen->IsContinueActive()) map->OnControllerButton(FocusWindow::kPress, 0);
    }
    Lua("Mission.BaseCompletedObjectives = SavedCompleted Mission = nil");
    EXPECT_TRUE(resultsShown);
    EXPECT_EQ(map->GetMission(), nullptr) << "the closed mission was left";
    EXPECT_EQ(map->CheckGameOver(), c.gameOver);
    EXPECT_EQ(map->islandMap.GetRegion(region)->GetState(), c.regionState);
    EXPECT_EQ(map->islandMap.GetTurn(), 1);
  }
}

// The whole file: three blocks, each followed by " \n\n", the scripts' text right after the
// RegionData block, and the GameData entries in their order.
TEST_F(GameMapRegion, TheRunSaveHoldsTheThreeBlocksInOrder) {
  SetSetting("new_enemies", 1);
  SetSetting("new_missions", 0);
  SetSetting("new_equip", 1);
  SetSetting("new_abilities", 5);
  map->StartNewGame(OurSquad());
  const std::string text = map->GetSaveText();
  const std::string script = map->GetScriptSaveText();
  const size_t game = text.find("GameData = {");
  const size_t regions = text.find("RegionData = {");
  const size_t squad = text.find("SquadData = {");
  ASSERT_EQ(game, 0u) << text;
  ASSERT_NE(regions, std::string::npos);
  ASSERT_NE(squad, std::string::npos);
  EXPECT_EQ(text.substr(regions - 3, 3), " \n\n");
  EXPECT_EQ(text.substr(squad - 3, 3), " \n\n");
  EXPECT_EQ(text.substr(text.size() - 3), " \n\n");
  EXPECT_NE(text.find("}\n\n" + script + " \n\nSquadData"), std::string::npos)
      << "the scripts' text follows the RegionData block\n"
      << text;
  const std::string gameData = text.substr(0, regions);
  const char* order[] = {
      "[\"save_version\"] = 1, ", "[\"language\"] = ",         "[\"network\"] = ",
      "[\"networkMax\"] = ",      "[\"overflow\"] = ",         "[\"seed\"] = ",
      "[\"new_enemies\"] = 1, ",  "[\"new_missions\"] = 0, ",  "[\"new_equip\"] = 1, ",
      "[\"difficulty\"] = ",      "[\"new_abilities\"] = 0, ", "[\"ach_info\"] = ",
      "[\"current\"] = ",         "[\"current_squad\"] = "};
  size_t at = 0;
  for (const char* key : order) {
    const size_t found = gameData.find(key, at);
    EXPECT_NE(found, std::string::npos) << key << " in order\n" << gameData;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(Count(gameData, "undosave"), 0);
  EXPECT_EQ(Count(text, "skip_pawns"), 0) << "between missions the squad writes its mechs";
  EXPECT_EQ(Count(text, "[\"pawn0\"] = {"), 1);

  // Written in the frame after a turn began: the undo save.
  GameEventLog::AddEvent(GameEvent::TurnStarted, 1);
  GameEventLog::EndFrame();
  EXPECT_NE(map->GetSaveText().find("[\"undosave\"] = true, "), std::string::npos);
  GameEventLog::EndFrame();
  EXPECT_EQ(Count(map->GetSaveText(), "undosave"), 0);
  SetCampaignApplier(nullptr);
}

TEST_F(GameMapRegion, ARunSavedBetweenMissionsComesBackWithItsSquadAndOneSound) {
  map->StartNewGame(OurSquad());
  map->islandMap.OpenIsland(0);
  map->squad.AddMoney(4);
  map->squad.AddCores(2);
  map->squad.AddRepairs(1);
  SetSetting("new_enemies", 1);
  const std::string text = map->GetSaveText();
  SetSetting("new_enemies", 0);
  SetSetting("difficulty", 2);
  // A radio line an earlier test left queued is not the load's.
  ClearVoiceQueue();
  std::unique_ptr<GameMap> loaded = Load(text);
  EXPECT_EQ(Heard("/ui/general/continue_game"), 1);
  EXPECT_EQ(Heard("/ui/battle/continue_game"), 0);
  EXPECT_EQ(Sound().requests.size(), 1u) << "nothing else is heard";
  EXPECT_EQ(loaded->GetMission(), nullptr);
  EXPECT_TRUE(loaded->IsLoadedFromSave());
  EXPECT_EQ(GetCampaignApplier(), loaded.get());
  EXPECT_EQ(GetSetting("new_enemies", -1), 1);
  EXPECT_EQ(GetSetting("difficulty", -1), 1) << "the run's difficulty comes back";
  EXPECT_EQ(loaded->squad.GetReputation(), 4);
  EXPECT_EQ(loaded->squad.GetCores(), 2);
  EXPECT_EQ(loaded->squad.GetRepairs(), 1);
  ASSERT_EQ(loaded->squad.GetPawns().size(), 3u);
  EXPECT_EQ(loaded->squad.GetPawns()[1]->GetType(), "BulwarkMech");
  EXPECT_EQ(loaded->islandMap.GetIsland(), 0);
  EXPECT_EQ(loaded->islandMap.CountOfferedRegions(), map->islandMap.CountOfferedRegions());
  EXPECT_FALSE(IsSoundSuppressed());
  EXPECT_FALSE(VoicePopupsSuppressed);
  EXPECT_FALSE(IsVoiceQueued()) << "no radio line";
  // Saved and loaded after a restart, the run writes the same text again.
  const std::string again = loaded->GetSaveText();
  EXPECT_EQ(Difference(Load(again)->GetSaveText(), again), "");
  // The loaded run goes on: its first offered mission starts with the loaded mechs.
  OpenFirstOfferedRegion(*loaded);
  loaded->Update();
  ASSERT_NE(loaded->GetMission(), nullptr);
  EXPECT_EQ(loaded->GetMission()->GetBoard()->GetTeamPawns(TEAM_MECH).size(), 3u);
  SetCampaignApplier(nullptr);
}

// A run saved in another language reads its region names again in the current one, and saves
// with the current language's index; one saved in the current language keeps them.
TEST_F(GameMapRegion, ARunFromAnotherLanguageReReadsItsNames) {
  map->StartNewGame(OurSquad());
  map->islandMap.OpenIsland(0);
  map->islandMap.GetRegion(0)->SetName("Name of another language");
  const std::string text = map->GetSaveText();
  const std::string current = "[\"language\"] = " + std::to_string(map->language) + ", ";
  const size_t at = text.find(current);
  ASSERT_NE(at, std::string::npos) << text;
  std::string other = text;
  other.replace(at, current.size(), "[\"language\"] = " + std::to_string(map->language + 1) + ", ");
  EXPECT_EQ(Load(text)->islandMap.GetRegion(0)->GetName(), "Name of another language");
  std::unique_ptr<GameMap> loaded = Load(other);
  EXPECT_NE(loaded->islandMap.GetRegion(0)->GetName(), "Name of another language");
  EXPECT_NE(loaded->GetSaveText().find(current), std::string::npos);
  SetCampaignApplier(nullptr);
}

// Every region keeps its place in the corporation's name list through changes of language, in
// the running map and through a run saved in another language; in every language each region
// is labelled with one name of the list, distinct from the others.
TEST_F(GameMapRegion, RegionsKeepTheirNamesThroughChangesOfLanguage) {
  const auto use = [](int language) {
    SetLanguageIndex(language);
    SetCurrentLanguageName(GetLanguageName(language));
  };
  const int before = GetLanguage();
  use(1);
  map->StartNewGame(OurSquad());
  map->islandMap.OpenIsland(0);
  map->Update();
  const int tower = map->islandMap.GetTower();
  const auto names = [&](const GameMap& m) {
    std::vector<std::string> out;
    for (int i = 0; i < IslandMap::kRegionCount; ++i)
      out.push_back(m.islandMap.GetRegion(i)->GetName());
    return out;
  };
  const std::vector<std::string> english = names(*map);
  std::string japaneseSave;
  for (const int language : {2, 10, 11, 12, 15, 17, 1}) {
    SCOPED_TRACE(GetLanguageName(language));
    use(language);
    map->Update();
    const std::vector<std::string> shown = names(*map);
    const std::string fallback = GetText("Default_Region_Name", "", "", "");
    EXPECT_EQ(shown[static_cast<std::size_t>(tower)], fallback);
    std::vector<std::string> others;
    for (int i = 0; i < IslandMap::kRegionCount; ++i) {
      if (i == tower) continue;
      const std::string& name = shown[static_cast<std::size_t>(i)];
      EXPECT_NE(name, fallback) << i;
      EXPECT_FALSE(name.empty()) << i;
      for (const char* separator : {",", "、", "，", "،"})
        EXPECT_EQ(name.find(separator), std::string::npos) << i << ": " << name;
      others.push_back(name);
    }
    std::sort(others.begin(), others.end());
    EXPECT_EQ(std::adjacent_find(others.begin(), others.end()), others.end());
    if (language == 10) japaneseSave = map->GetSaveText();
  }
  EXPECT_EQ(names(*map), english) << "back in English every region has its first name";

  // A run saved in Japanese and continued in English names the same places.
  std::unique_ptr<GameMap> loaded = Load(japaneseSave);
  EXPECT_EQ(names(*loaded), english);
  SetLanguageIndex(before);
  SetCurrentLanguageName("English");
  SetCampaignApplier(nullptr);
}

TEST_F(GameMapRegion, ARunSavedInABattleReattachesItAndHearsBothContinueSounds) {
  BoardPlayer* mission = RunAtPlayerTurn();
  ASSERT_NE(mission, nullptr);
  // The squad's kits (a debt too) and the pilot in a mech on the board come back.
  map->squad.AddRepairs(-2);
  map->squad.GetPawns()[1]->SetPilot(std::make_shared<Pilot>("Pilot_Bastion"));
  const std::string text = map->GetSaveText();
  EXPECT_EQ(Count(text, "[\"skip_pawns\"] = true"), 1) << text;
  EXPECT_EQ(Count(text, "[\"pawn0\"] = {"), 0);

  testing::internal::CaptureStdout();
  std::unique_ptr<GameMap> loaded = Load(text);
  const std::string continued = testing::internal::GetCapturedStdout();
  BoardPlayer* back = loaded->GetMission();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Heard("/ui/general/continue_game"), 1);
  EXPECT_EQ(Heard("/ui/battle/continue_game"), 1);
  EXPECT_EQ(Count(continued, "Starting Battle Music!"), 1) << continued;
  EXPECT_EQ(back->GetMission(), mission->GetMission());
  EXPECT_EQ(back->GetState(), BoardPlayer::kPlayerTurn);
  EXPECT_EQ(back->GetGameMap(), loaded.get());
  EXPECT_EQ(back->GetPowerBar(), &loaded->powerBar);
  EXPECT_EQ(back->GetUndoTurns(), mission->GetUndoTurns());
  const std::vector<Pawn*> mechs = back->GetBoard()->GetTeamPawns(TEAM_MECH);
  EXPECT_EQ(mechs.size(), 3u);
  EXPECT_EQ(loaded->squad.GetPawns(), mechs) << "the board's mechs are the squad again";
  EXPECT_EQ(loaded->squad.GetRepairs(), -2);
  ASSERT_TRUE(loaded->squad.GetPawns()[1]->HasPilot());
  EXPECT_EQ(loaded->squad.GetPawns()[1]->GetPilot()->GetId(), "Pilot_Bastion");
  const std::string again = loaded->GetSaveText();
  EXPECT_EQ(Difference(Load(again)->GetSaveText(), again), "")
      << "the loaded battle writes the same save";
  SetCampaignApplier(nullptr);
}

TEST_F(GameMapRegion, AnUndoSaveTakesOneTurnResetAndSaysSo) {
  for (const int resets : {1, 0}) {
    map = std::make_unique<GameMap>();
    BoardPlayer* mission = RunAtPlayerTurn();
    ASSERT_NE(mission, nullptr);
    Internals(*mission).undoTurns = resets;
    GameEventLog::AddEvent(GameEvent::TurnStarted, 1);
    GameEventLog::EndFrame();
    const std::string text = map->GetSaveText();
    GameEventLog::EndFrame();
    ClearVoiceQueue();
    testing::internal::CaptureStdout();
    std::unique_ptr<GameMap> loaded = Load(text);
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(loaded->GetMission(), nullptr);
    EXPECT_EQ(loaded->GetMission()->GetUndoTurns(), std::max(resets - 1, 0));
    EXPECT_EQ(Count(out, "Starting Battle Music!"), 0) << "the battle's music plays on";
    EXPECT_TRUE(IsVoiceQueued()) << "\"Mission_ResetTurn\" is said";
    EXPECT_EQ(Heard("/ui/general/continue_game"), 1);
  }
  SetCampaignApplier(nullptr);
}

// A mission is active while it is attached and no results screen is open over the map: the
// scripts' unit and tip queries go to its board then, else to the squad and the map's tips.
TEST_F(GameMapRegion, ScriptQueriesFollowTheActiveMission) {
  BoardPlayer* mission = RunAtPlayerTurn();
  ASSERT_NE(mission, nullptr);
  Pawn* enemy = mission->GetBoard()->GetTeamPawns(TEAM_ENEMY).at(0);
  map->AddTip("Tutorial_Fire", Point(1, 1));
  EXPECT_TRUE(map->tips.empty()) << "the active mission takes the tip";
  EXPECT_TRUE(map->IsTip());
  EXPECT_EQ(map->GetPawn(enemy->GetId()), enemy);
  ASSERT_NE(map->GetRandomVoice(), nullptr);
  EXPECT_TRUE(map->GetRandomVoice()->IsMech());
  EXPECT_GE(map->GetAnotherVoice(-1, -1), 0);

  map->resultScreen = &mission->GetResultsScreen();
  EXPECT_FALSE(map->IsTip()) << "the map's own tips count";
  map->tips.emplace_back(Point(2, 2), "Tutorial_Pod", false, Point(-1, -1));
  EXPECT_TRUE(map->IsTip());
  map->ClearTips();
  EXPECT_FALSE(mission->HasPendingTips()) << "the mission's tips close";
  EXPECT_EQ(map->tips.size(), 1u) << "the map's stay";
  EXPECT_EQ(map->GetPawn(enemy->GetId()), nullptr) << "the squad answers";
  const std::vector<Pawn*>& squad = map->squad.GetPawns();
  EXPECT_NE(std::find(squad.begin(), squad.end(), map->GetRandomVoice()), squad.end());
  EXPECT_EQ(map->GetAnotherVoice(0, 1), 2);
  map->resultScreen = nullptr;
  SetCampaignApplier(nullptr);
}

TEST_F(GameMapRegion, AnOldFileWarnsAndLoadsWithTheDefaults) {
  SetSetting("difficulty", 2);
  // The grid is what a run cannot go on without: a file without it is refused.
  Lua("GameData = { saved = 6, network = 5, networkMax = 7 } RegionData = nil SquadData = nil");
  const int before = GetProfile("").GetGameScore();
  auto loaded = std::make_unique<GameMap>();
  ASSERT_TRUE(ReadSaveData("old", [&] { loaded->LoadSave(); }));
  EXPECT_TRUE(loaded->GetConfirmBox().IsOpen());
  EXPECT_TRUE(loaded->GetConfirmBox().IsMessageMode());
  EXPECT_EQ(GetDifficulty(), 2) << "the settings wait for the load's acceptance";
  EXPECT_EQ(GetProfile("").GetGameScore(), before) << "the profile waits for the load's acceptance";
  loaded->AcceptLoad();
  EXPECT_EQ(GetSetting("save_version", -1), 0);
  EXPECT_EQ(GetSetting("difficulty", -1), 0) << "no difficulty in the file loads as 0";
  EXPECT_EQ(GetProfile("").GetGameScore(), before + 6) << "\"saved\" counts without \"current\"";
  SetCampaignApplier(nullptr);
}

}  // namespace
