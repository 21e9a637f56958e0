// The campaign map's frame and the missions around it: the new run's greeting line, leaving and
// entering islands, the money tip, the end of a mission with the grid at 0, the tutorial and the
// test drive the map starts itself, the game-over poll, the end of a mission step by step, and
// the script methods that act on the map itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_event_log.h"
#include "battle_ui/rep_obj.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_switches.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_space.h"
#include "campaign/game_map.h"
#include "campaign/incident_region.h"
#include "mission/mission_fixture.h"
#include "mission/victory_screen.h"
#include "profiles/profile.h"
#include "profiles/profile_store.h"
#include "progress/achievement_catalogue.h"
#include "progress/achievement_record.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "script/lua_lookups.h"
#include "sound/sound_state.h"
#include "support/first_mission.h"
#include "text/text_tables.h"
#include "ui/focus_window.h"
#include "ui/gamepad.h"
#include "units/pilot.h"
#include "upgrade/research_control.h"

namespace {

// The tips of the map under test, as the running game's link gives them, with the keys offered.
class MapTips : public TutorialMap {
 public:
  explicit MapTips(GameMap*& map) : map_(map) {}
  bool HasMap() override { return map_ != nullptr; }
  bool IsTip() override { return map_->IsTip(); }
  void AddTip(const std::string& key, Point at) override {
    offered.push_back(key);
    map_->AddTip(key, at);
  }
  void CloseTipsAt(Point at) override { map_->CloseTipsAt(at); }
  void ClearTips() override { map_->ClearTips(); }
  std::vector<std::string> offered;

 private:
  GameMap*& map_;
};

class GameMapUpdate : public MissionTest {
 protected:
  void SetUp() override {
    MissionTest::SetUp();
    map = std::make_unique<GameMap>();
    current = map.get();
    EngineLink<TutorialMap>::Install(&mapTips);
    // Tutorials seen are the current profile's, as in the game: the map's checks and the
    // profile the tests mark agree, whatever an earlier test left in the session's record.
    EngineLink<ProfileLink>::Install(&profileLink);
    Lua("SavedTriggerVoiceEvent = TriggerVoiceEvent\n"
        "VoiceHeard = ''\n"
        "function TriggerVoiceEvent(event, extra)\n"
        "  VoiceHeard = VoiceHeard .. event.id .. ':' .. event.pawn1 .. ';'\n"
        "end\n"
        "function GetVoiceHeard() return VoiceHeard end");
  }
  void TearDown() override {
    Lua("TriggerVoiceEvent = SavedTriggerVoiceEvent");
    current = nullptr;
    map.reset();
    SetTutorialsSuppressed(false);
    SetAchievementsSuspended(false);
    MissionTest::TearDown();
  }
  static Squad OurSquad() {
    return Squad(
        {"", "PunchMech", "BulwarkMech", "LobberMech"},
        {std::make_shared<Pilot>("Pilot_Original"), std::make_shared<Pilot>("Pilot_Original"),
         std::make_shared<Pilot>("Pilot_Original")});
  }
  // The voice events raised since the last reset, "id:pawn;" each.
  static std::string Heard() { return CallLuaFunction<std::string>(gActiveLua, "GetVoiceHeard"); }
  // A new run past its slide-in, on the world view.
  void NewRun() {
    map->StartNewGame(OurSquad());
    map->GetIntroTransition().Stop(false);
  }
  // A new run on island 0, the greeting closed.
  void OnFirstIsland() {
    NewRun();
    map->islandMap.OpenIsland(0);
    map->Update();
    map->squad.GetCorpWindow().Close();
  }
  // The upgrade screen's test drive of the first mech, asked for and the screen closed.
  void AskForATestDrive() {
    ResearchControl& upgrade = map->squad.GetUpgradeScreen();
    upgrade.Open();
    upgrade.SelectMech(0);
    upgrade.OnGamepadButton(FocusWindow::kPress, kButtonBack);
    upgrade.Close();
  }
  // The island's first offered mission, started and at the player's turn.
  BoardPlayer* FirstMission() {
    OnFirstIsland();
    OpenFirstOfferedRegion(*map);
    map->Update();
    BoardPlayer* mission = map->GetMission();
    if (mission == nullptr) return nullptr;
    mission->GetBoard()->PlaceMechs(PointList());
    mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    return mission;
  }
  // Frames until the mission has left the map (or the results screen opened, when asked).
  void RunUntilLeft(bool stopAtResults) {
    for (int i = 0; i < 2000 && map->GetMission() != nullptr; ++i) {
      map->Update();
      if (map->resultScreen == nullptr) continue;
      if (stopAtResults) return;
      if (map->resultScreen->IsContinueActive()) map->OnControllerButton(FocusWindow::kPress, 0);
    }
  }

  std::unique_ptr<GameMap> map;
  GameMap* current = nullptr;
  MapTips mapTips{current};
  StoreProfileLink profileLink;
};

TEST_F(GameMapUpdate, TheFirstMapFrameOfARunRaisesOneGreetingFromTheFirstPilotNoRecruit) {
  struct Case {
    std::vector<bool> recruits;
    RunEnd lastEnd;  // of the speaking pilot
    std::string expected;
    int speaker;
  };
  for (const Case& c : {Case{{false, false, false}, RunEnd::kNone, "Gamestart", 0},
                        Case{{true, false, false}, RunEnd::kWon, "Gamestart_PostVictory", 1},
                        Case{{true, true, false}, RunEnd::kLost, "Gamestart", 2},
                        Case{{true, true, true}, RunEnd::kNone, "", -1}}) {
    map = std::make_unique<GameMap>();
    current = map.get();
    Lua("VoiceHeard = ''");
    map->StartNewGame(OurSquad());
    const std::vector<Pawn*>& pawns = map->squad.GetPawns();
    ASSERT_EQ(pawns.size(), 3u);
    for (std::size_t i = 0; i < pawns.size(); ++i) {
      ASSERT_TRUE(pawns[i]->HasPilot()) << i;
      pawns[i]->GetPilot()->SetRecruit(c.recruits[i]);
    }
    if (c.lastEnd != RunEnd::kNone)
      pawns[static_cast<std::size_t>(c.speaker)]->GetPilot()->AddTravel(c.lastEnd);
    map->Update();
    EXPECT_EQ(Heard(), "") << "not while the run slides in";
    map->GetIntroTransition().Stop(false);
    map->Update();
    map->Update();
    const std::string expected =
        c.expected.empty()
            ? std::string()
            : c.expected + ":" +
                  std::to_string(pawns[static_cast<std::size_t>(c.speaker)]->GetId()) + ";";
    EXPECT_EQ(Heard(), expected) << c.expected;
  }
}

TEST_F(GameMapUpdate, LeavingAnIslandAndEnteringTheNextCostAThousandEachAndSetTheGrid) {
  OnFirstIsland();
  EXPECT_EQ(map->GetPower().GetMax(), CallLuaFunction<int>(gActiveLua, "getCityPower", 0));
  map->squad.AddMoney(7);
  map->LeaveIsland();
  EXPECT_EQ(map->squad.GetReputation(), 0);
  EXPECT_TRUE(map->islandMap.IsWorldView());
  EXPECT_EQ(map->islandMap.GetSector(), 1);
  map->squad.AddMoney(3);
  Lua("SavedGetCityPower = getCityPower\n"
      "function getCityPower(sector) return 11 + sector end");
  map->islandMap.OpenIsland(1);
  for (int i = 0; i < 200 && map->islandMap.IsZooming(); ++i) map->Update();
  map->Update();
  Lua("getCityPower = SavedGetCityPower");
  EXPECT_EQ(map->squad.GetReputation(), 0) << "entering removes 1000 more";
  EXPECT_EQ(map->GetPower().GetMax(), 12) << "the grid of sector 1";
  EXPECT_TRUE(map->squad.IsCorpWindowOpen()) << "the squad was made ready for the island";
}

TEST_F(GameMapUpdate, TheMoneyTipIsOfferedAfterTheFirstMissionWithTwoReputation) {
  struct Case {
    int turn;
    int reputation;
    bool offered;
  };
  // The tip shows once: the cases that must not offer it come first. The world view's tip on
  // the next island stays out of the way.
  MarkTutorialSeen("Tutorial_IslandNewGame");
  for (const Case c : {Case{1, 1, false}, Case{0, 2, false}, Case{1, 2, true}}) {
    map = std::make_unique<GameMap>();
    current = map.get();
    mapTips.offered.clear();
    OnFirstIsland();
    for (int t = 0; t < c.turn; ++t) map->islandMap.NextTurn();
    map->squad.AddMoney(c.reputation);
    map->Update();
    const bool offered = std::find(mapTips.offered.begin(), mapTips.offered.end(),
                                   "Tutorial_Money") != mapTips.offered.end();
    std::string keys;
    for (const std::string& key : mapTips.offered) keys += key + " ";
    EXPECT_EQ(offered, c.offered) << c.turn << " " << c.reputation << ": " << keys
                                  << map->tips.size();
  }
}

// The map's explanation pages: rewards on an island, the final island's once it is open; each
// once per profile, and only while no tip waits and tutorials are on.
TEST_F(GameMapUpdate, TheMapOpensTheRewardsAndFinalPagesOnceWithNoTipWaiting) {
  MarkTutorialSeen("Tutorial_IslandNewGame");
  Profile& profile = GetProfile("");
  profile.ClearTutorials();
  // The combat tutorial's offer and the squad's own tips (cores, a weapon or pilot in the
  // armory) would come first; which the new run has depends on the random draws before it.
  for (const char* tip : {"Tutorial_Combat", "Tutorial_Cores", "Tutorial_Weapon", "Tutorial_Pilot"})
    profile.MarkTutorialSeen(tip);
  NewRun();
  map->Update();
  EXPECT_FALSE(map->tutorialAnim.IsOpen()) << "no rewards page in the world view";
  OnFirstIsland();
  map->AddTip("Tutorial_Money", Point(-1, -1));
  map->Update();
  EXPECT_FALSE(map->tutorialAnim.IsOpen()) << "a tip waits";
  // What the random draws before the run may have brought with the island (the combat
  // tutorial's offer, a squad window) is closed before each page is awaited.
  const auto closeSquadWindows = [&] {
    for (FocusWindow* window : map->squad.GetWindows())
      if (window->IsOpen()) window->Close();
  };
  closeSquadWindows();
  map->ClearTips();
  SetTutorialsSuppressed(true);
  map->Update();
  EXPECT_FALSE(map->tutorialAnim.IsOpen()) << "tutorials are off";
  EXPECT_FALSE(profile.IsTutorialSeen("Tutorial_Rewards"));
  SetTutorialsSuppressed(false);
  map->Update();
  ASSERT_TRUE(map->tutorialAnim.IsOpen());
  EXPECT_EQ(map->tutorialAnim.GetPage(), TutorialAnim::kRewardsPage);
  EXPECT_TRUE(profile.IsTutorialSeen("Tutorial_Rewards"));
  // Its input first: a click on the map does not close it, A does.
  map->OnMouseClick(FocusWindow::kPress, FocusWindow::kLeftButton);
  EXPECT_TRUE(map->tutorialAnim.IsOpen());
  map->OnControllerButton(FocusWindow::kPress, 0);
  EXPECT_FALSE(map->tutorialAnim.IsOpen());
  map->Update();
  EXPECT_FALSE(map->tutorialAnim.IsOpen()) << "once per profile";

  // The final island opens in the world view.
  map->islandMap.SetFinalUnlocked(true);
  map->Update();
  EXPECT_FALSE(map->tutorialAnim.IsOpen()) << "not on an island";
  map->LeaveIsland();
  // The next island's unlock notice, shown when a profile first leaves an island, is closed.
  if (map->islandMap.GetUnlockNotice().IsOpen()) map->islandMap.GetUnlockNotice().Close();
  closeSquadWindows();
  map->ClearTips();
  map->Update();
  ASSERT_TRUE(map->tutorialAnim.IsOpen());
  EXPECT_EQ(map->tutorialAnim.GetPage(), TutorialAnim::kFinalPage);
  EXPECT_TRUE(profile.IsTutorialSeen("Tutorial_Final"));
  profile.ClearTutorials();
}

TEST_F(GameMapUpdate, AMissionEndingWithTheGridDownOpensNoResultsAndTheRunIsLost) {
  BoardPlayer* mission = FirstMission();
  ASSERT_NE(mission, nullptr);
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone);
  map->powerBar.SetValue(0);
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone) << "not while the mission runs";
  mission->ForceResult(BoardPlayer::kWon);
  for (int i = 0; i < 2000 && !mission->IsClosed(); ++i) {
    map->Update();
    EXPECT_EQ(map->resultScreen, nullptr);
  }
  ASSERT_TRUE(mission->IsClosed());
  map->Update();
  EXPECT_EQ(map->resultScreen, nullptr) << "no results screen";
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kLost);
  map->Update();
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kLost);
}

TEST_F(GameMapUpdate, AFinishedFinalMissionWinsUnlessItWasLost) {
  for (const MissionResult result : {BoardPlayer::kWon, BoardPlayer::kLost}) {
    map = std::make_unique<GameMap>();
    current = map.get();
    BoardPlayer* mission = FirstMission();
    ASSERT_NE(mission, nullptr);
    // The final mission is fought from the world view with the volcano open.
    map->islandMap.SetFinalUnlocked(true);
    map->islandMap.LeaveIsland();
    ASSERT_TRUE(map->IsFinalMissionRunning());
    EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone);
    mission->ForceResult(result);
    if (result == BoardPlayer::kLost) mission->GetBoard()->KillPawns(TEAM_MECH);
    mission->ChangeTurn(BoardPlayer::kPlayerTurn);
    for (int i = 0; i < 2000 && !mission->IsClosed(); ++i) map->Update();
    ASSERT_TRUE(mission->IsClosed());
    map->Update();
    EXPECT_EQ(map->resultScreen, nullptr) << "the final mission opens no results here";
    EXPECT_EQ(map->CheckGameOver(), result == BoardPlayer::kLost ? RunEnd::kLost : RunEnd::kWon)
        << static_cast<int>(result);
  }
}

TEST_F(GameMapUpdate, TheTutorialStartsOverATestDriveAndNothingStartsWhileAMissionRuns) {
  OnFirstIsland();
  AskForATestDrive();
  map->RequestTutorial();
  EXPECT_TRUE(map->StartTutorialMission());
  BoardPlayer* tutorial = map->GetMission();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_TRUE(tutorial->IsTutorial());
  EXPECT_FALSE(tutorial->IsTestDrive());
  EXPECT_EQ(map->CountOwnedMissions(), 1u);
  EXPECT_EQ(map->squad.TakeTestMech(), nullptr) << "the test drive's request was taken";
  EXPECT_TRUE(AreAchievementsSuspended() == false) << "not before the next frame";
  map->Update();
  EXPECT_TRUE(AreAchievementsSuspended()) << "while the tutorial runs";
  // A second request while the tutorial runs changes nothing.
  map->RequestTutorial();
  EXPECT_FALSE(map->StartTutorialMission());
  EXPECT_EQ(map->GetMission(), tutorial);
  EXPECT_EQ(map->CountOwnedMissions(), 1u);
  map->EndMission(nullptr);
  EXPECT_EQ(map->CountOwnedMissions(), 0u) << "the map's own mission is deleted";
  EXPECT_TRUE(GetProfile("").IsTutorialSeen("Tutorial_Combat"));
  map->Update();
  EXPECT_FALSE(AreAchievementsSuspended());
}

TEST_F(GameMapUpdate, ATestDriveEndsWithoutResultsItsPilotsUnharmedAndTipsAllowedAgain) {
  OnFirstIsland();
  ResearchControl& upgrade = map->squad.GetUpgradeScreen();
  upgrade.Open();
  upgrade.SelectMech(0);
  Pawn* shown = upgrade.GetShownMech();
  ASSERT_NE(shown, nullptr);
  upgrade.OnGamepadButton(FocusWindow::kPress, kButtonBack);
  upgrade.Close();
  const int turn = map->islandMap.GetTurn();
  const int reputation = map->squad.GetReputation();
  map->Update();
  BoardPlayer* drive = map->GetMission();
  ASSERT_NE(drive, nullptr);
  EXPECT_TRUE(drive->IsTestDrive());
  EXPECT_TRUE(AreTutorialsSuppressed());
  map->Update();
  EXPECT_TRUE(AreAchievementsSuspended());
  EXPECT_EQ(drive->GetBoard()->GetTeamPawns(TEAM_MECH).size(), 1u) << "only the shown mech";
  // Power changes from the scripts do not reach a test drive.
  const int grid = map->GetPower().GetValue();
  map->ModifyPowerGrid(-2);
  EXPECT_EQ(map->GetPower().GetValue(), grid);
  drive->ForceResult(BoardPlayer::kWon);
  drive->ChangeTurn(BoardPlayer::kPlayerTurn);
  bool resultsShown = false;
  for (int i = 0; i < 2000 && map->GetMission() != nullptr; ++i) {
    map->Update();
    resultsShown = resultsShown || map->resultScreen != nullptr;
  }
  EXPECT_EQ(map->GetMission(), nullptr);
  EXPECT_FALSE(resultsShown);
  EXPECT_FALSE(AreTutorialsSuppressed());
  EXPECT_EQ(map->islandMap.GetTurn(), turn) << "a test drive is no turn of the island";
  EXPECT_EQ(map->squad.GetReputation(), reputation);
  EXPECT_EQ(map->CountOwnedMissions(), 0u);
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone);
}

TEST_F(GameMapUpdate, ARunLeftDuringATestDriveAllowsTipsAgain) {
  OnFirstIsland();
  AskForATestDrive();
  map->Update();
  ASSERT_NE(map->GetMission(), nullptr);
  ASSERT_TRUE(map->GetMission()->IsTestDrive());
  EXPECT_TRUE(AreTutorialsSuppressed());
  // Quit to the title (or abandoned) with the drive still running: the map goes with it.
  current = nullptr;
  map.reset();
  EXPECT_FALSE(AreTutorialsSuppressed()) << "the next run's tips would never show";
}

TEST_F(GameMapUpdate, ATutorialOnTheWorldViewWithTheVolcanoOpenIsNoFinalBattle) {
  NewRun();
  map->islandMap.SetFinalUnlocked(true);
  ASSERT_TRUE(map->islandMap.IsVolcanoOpen());
  map->RequestTutorial();
  ASSERT_TRUE(map->StartTutorialMission());
  BoardPlayer* tutorial = map->GetMission();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(map->IsFinalMissionRunning());
  tutorial->ForceResult(BoardPlayer::kLost);
  tutorial->ChangeTurn(BoardPlayer::kPlayerTurn);
  for (int i = 0; i < 2000 && !tutorial->IsClosed(); ++i) map->Update();
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone) << "the run goes on after the tutorial";
}

TEST_F(GameMapUpdate, PracticeMissionsLeaveTheRunsGridDefencePilotsAndExperience) {
  // Each practice mission: its buildings are all hit, its mechs earn experience and then fall.
  for (const bool tutorial : {true, false}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "test drive");
    map = std::make_unique<GameMap>();
    current = map.get();
    OnFirstIsland();
    const int grid = map->powerBar.GetValue();
    const int overflow = map->powerBar.GetOverflow();
    const int seed = map->powerBar.GetSeed();
    std::vector<std::shared_ptr<Pilot>> pilots;
    // Experience and level of each pilot.
    const auto experience = [](const Pawn* mech) {
      return mech->HasPilot()
                 ? std::make_pair(mech->GetPilot()->GetXp(), mech->GetPilot()->GetLevel())
                 : std::make_pair(-1, -1);
    };
    std::vector<std::pair<int, int>> xp;
    for (Pawn* mech : map->squad.GetPawns()) {
      pilots.push_back(mech->GetPilot());
      xp.push_back(experience(mech));
    }
    ASSERT_EQ(pilots.size(), 3u);
    if (tutorial) {
      map->RequestTutorial();
    } else {
      ResearchControl& upgrade = map->squad.GetUpgradeScreen();
      upgrade.Open();
      upgrade.SelectMech(0);
      upgrade.OnGamepadButton(FocusWindow::kPress, kButtonBack);
      upgrade.Close();
    }
    map->Update();
    BoardPlayer* practice = map->GetMission();
    ASSERT_NE(practice, nullptr);
    ASSERT_EQ(practice->IsTutorial(), tutorial);
    Board* board = practice->GetBoard();
    board->PlaceMechs(PointList());
    practice->ChangeTurn(BoardPlayer::kPlayerTurn);
    GameEventLog::AddNamedCount("env_xp", 60);
    map->Update();
    ASSERT_FALSE(board->GetBuildings().empty());
    ASSERT_NE(board->GetGridBar(), nullptr);
    EXPECT_NE(board->GetGridBar(), &map->powerBar) << "the practice's buildings roll on its own";
    for (const Point at : board->GetBuildings()) board->GetSpace(at.x, at.y).DamageSpace(2, 0);
    for (Pawn* mech : board->GetTeamPawns(TEAM_MECH)) mech->Kill(true);
    map->Update();
    practice->ForceResult(BoardPlayer::kWon);
    for (int i = 0; i < 300 && map->GetMission() != nullptr; ++i) {
      map->Update();
      if (map->resultScreen != nullptr) map->EndMission(map->resultScreen);
      map->resultScreen = nullptr;
    }
    ASSERT_EQ(map->GetMission(), nullptr);

    EXPECT_EQ(map->powerBar.GetValue(), grid);
    EXPECT_EQ(map->powerBar.GetOverflow(), overflow);
    EXPECT_EQ(map->powerBar.GetSeed(), seed) << "no defence roll drew on the run's bar";
    EXPECT_FALSE(map->powerBar.IsNoResist()) << "the run's grid defence is on";
    EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone);
    for (std::size_t i = 0; i < pilots.size(); ++i) {
      Pawn* mech = map->squad.GetPawns()[i];
      EXPECT_EQ(mech->GetPilot(), pilots[i]) << i;
      EXPECT_EQ(experience(mech), xp[i]) << i;
    }
  }
}

TEST_F(GameMapUpdate, TheMapsUpdateRaisesTheMusicToTheBossLevelNearTheTower) {
  struct Case {
    int turns;
    int level;
  };
  for (const Case c : {Case{3, 0}, Case{4, 1}, Case{5, 2}}) {
    OnFirstIsland();
    for (int i = 0; i < c.turns; ++i) map->islandMap.NextTurn();
    Sound().bossMode = -1;
    map->Update();
    EXPECT_EQ(Sound().bossMode, c.level) << c.turns;
  }
}

TEST_F(GameMapUpdate, TheSquadsPilotsForTheRunsEndIncludeEveryUnits) {
  map->StartNewGame(
      Squad({"", "PunchMech", "GraftMech", "LobberMech"},
            {std::make_shared<Pilot>("Pilot_Original"), std::make_shared<Pilot>("Pilot_Original"),
             std::make_shared<Pilot>("Pilot_Original")}));
  const std::vector<std::shared_ptr<Pilot>> pilots = map->GetSquadPilots();
  EXPECT_EQ(pilots.size(), 3u) << "the TechnoXeno mech's pilot too";
  const Pawn* graft = map->squad.GetPawns()[1];
  ASSERT_TRUE(graft->HasPilot());
  EXPECT_NE(std::find(pilots.begin(), pilots.end(), graft->GetPilot()), pilots.end());
}

TEST_F(GameMapUpdate, EndingAMissionRecordsItsResultAndTheTurnAndResetsTheDamageCount) {
  BoardPlayer* mission = FirstMission();
  ASSERT_NE(mission, nullptr);
  const int region = map->islandMap.GetBattleRegion();
  mission->ForceResult(BoardPlayer::kWon);
  map->squad.AddCores(1);
  // The mission's own rows are set aside: they are revealed as they are drawn.
  Lua("Mission = " + mission->GetMission() + " " +
      "SavedCompleted = rawget(Mission, 'BaseCompletedObjectives') "
      "Mission.BaseCompletedObjectives = function() return {} end");
  RunUntilLeft(true);
  ASSERT_NE(map->resultScreen, nullptr);
  GameEventLog::AddNamedCount("total_damage", 4);
  Lua("SetBoardCalls = 0\n"
      "SavedSetBoard = SetBoard\n"
      "function SetBoard(board) if board == nil then SetBoardCalls = SetBoardCalls + 1 end end");
  RunUntilLeft(false);
  Lua("SetBoard = SavedSetBoard");
  Lua("Mission.BaseCompletedObjectives = SavedCompleted Mission = nil");
  EXPECT_EQ(map->GetMission(), nullptr);
  EXPECT_EQ(map->islandMap.GetRegion(region)->GetState(), IncidentRegion::REGION_SECURED);
  EXPECT_EQ(map->islandMap.GetTurn(), 1);
  EXPECT_GT(map->islandMap.CountOfferedRegions(), 0) << "the next regions are offered";
  EXPECT_EQ(GameEventLog::GetNamedCount("total_damage"), 0);
  Lua("assert(SetBoardCalls == 1, 'SetBoard(nil) calls: ' .. SetBoardCalls)");
  EXPECT_EQ(map->GetMapAlpha(), 1.0f);
  EXPECT_EQ(map->CheckGameOver(), RunEnd::kNone) << "the run goes on";
  EXPECT_TRUE(map->IsSaveable());
}

TEST_F(GameMapUpdate, OnTheMapScriptTipsGoToTheMapsListAndPowerChangesAreIgnored) {
  NewRun();
  map->AddTip("Tutorial_Cores", Point(10, 10));
  map->AddTip("Tutorial_Weapon", Point(20, 20));
  map->AddPermaTip("Tutorial_Pilot", Point(30, 30));
  ASSERT_EQ(map->tips.size(), 2u) << "a permanent tip needs a mission";
  EXPECT_TRUE(map->tips[0].IsPermanent()) << "the cores tip gets the special flag";
  EXPECT_FALSE(map->tips[1].IsPermanent());
  map->AddVerticalInterfaceTip("Tutorial_Pilot", Point(10, 10), true);
  EXPECT_EQ(map->tips[2].GetArrowMode(), TipArrow::Vertical);
  ClearHeard();
  map->CloseTipsAt(Point(10, 10));
  ASSERT_EQ(map->tips.size(), 1u) << "every tip at the point closes";
  EXPECT_EQ(map->tips[0].GetText(), "Tutorial_Weapon");
  const int grid = map->GetPower().GetValue();
  map->ModifyPowerGrid(-1);
  EXPECT_EQ(map->GetPower().GetValue(), grid) << "no mission";
  map->ChangePower(-1);
  EXPECT_EQ(map->GetPower().GetValue(), grid - 1) << "the console's change always reaches it";
  for (const int kind : {3, -1}) EXPECT_EQ(map->GetCounterPosition(kind), Point(-1, -1)) << kind;
}

// The scripts' "GetSquad" answers the current profile's name of its squad: the squad's title,
// or the filler name for a custom squad.
TEST_F(GameMapUpdate, TheScriptsSquadNameIsTheProfilesNameOfItsSquad) {
  NewRun();
  Profile& profile = GetProfile("");
  const int saved = profile.GetLastSquad();
  for (const int squad : {2, 8}) {
    profile.SetLastSquad(squad);
    const std::string expected = squad == 8 ? GetText("SquadName_Filler", "", "", "")
                                            : GetText("TipTitle_" + GetSquadKey(squad), "", "", "");
    ASSERT_FALSE(expected.empty()) << squad;
    EXPECT_EQ(map->GetSquad(), expected) << squad;
  }
  profile.SetLastSquad(saved);
}

// A reward flies to its counter on the top bar: reputation to the stars, grid power to the bar
// 75 right of its point (the bar's middle), cores to the cores.
TEST_F(GameMapUpdate, RewardsFlyToTheirCountersOnTheTopBar) {
  NewRun();
  const Point bar = map->GetTopBarPos();
  const struct {
    int kind;
    Point at;
  } cases[] = {{REWARD_REP, GetImageLoc("bank_rep_meter")},
               {REWARD_POWER, GetImageLoc("morale_bar") + Point(75, 0)},
               {REWARD_TECH, GetImageLoc("cores")}};
  for (const auto& c : cases) EXPECT_EQ(map->GetCounterPosition(c.kind), c.at + bar) << c.kind;
}

TEST(GameMapTiles, TheTilesReachTheScreensEdgeAndPastIt) {
  struct Case {
    Point size, screen;
    int columns, rows;
  };
  for (const Case c : {Case{{1280, 100}, {1280, 720}, 2, 8}, Case{{500, 720}, {1280, 720}, 3, 2},
                       Case{{300, 300}, {1000, 700}, 4, 3}}) {
    const std::vector<QuadVertex> quads = GameMap::TiledQuads(c.size, c.screen);
    std::set<float> xs, ys;
    for (const QuadVertex& v : quads) {
      xs.insert(v.x);
      ys.insert(v.y);
    }
    // Each column adds its right edge, each row its bottom edge.
    EXPECT_EQ(static_cast<int>(xs.size()), c.columns + 1) << c.size.x;
    EXPECT_EQ(static_cast<int>(ys.size()), c.rows + 1) << c.size.y;
    EXPECT_EQ(*xs.begin(), 0.0f);
    EXPECT_GE(*xs.rbegin(), static_cast<float>(c.screen.x));
  }
}

}  // namespace
