// The end of a mission (its result, banner, sounds and results screen) and the mission's
// per-frame services (shared experience, damage shakes, ambience, the test drive), on our grass
// maps with the game's scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "mission/mission_fixture.h"
#include "mission/mission_internals.h"
#include "platform/sound_studio.h"
#include "progress/profiles.h"
#include "progress/progress_state.h"
#include "render/shaker.h"
#include "sound/sound.h"
#include "support/script_error_log.h"

namespace {

// The time a shake has left; the shaker keeps it to itself.
struct ShakeTime : Shaker {
  static float Of(const Shaker& shaker) { return shaker.*(&ShakeTime::timeLeft_); }
};

class MissionEnd : public MissionTest {
 protected:
  // Our first mission in its player turn with three piloted mechs.
  std::vector<Pawn*> StartWithMechs() {
    StartKill();
    std::vector<Pawn*> mechs;
    for (const char* type : {"PunchMech", "BulwarkMech", "LobberMech"}) {
      Pawn* mech = PutMech(FreeRoad(), type);
      mech->SetPilot(std::make_shared<Pilot>("Pilot_Original"));
      mechs.push_back(mech);
    }
    player->ChangeTurn(BoardPlayer::kPlayerTurn);
    return mechs;
  }
  // The script's method of Mission_Kill replaced for this test (the fixture restores it).
  void SetKillMethod(const std::string& method, const std::string& body) {
    Lua("function Mission_Kill:" + method + "() " + body + " end");
  }
  // The sound system on the recording back end with the game's banks; the calls since then.
  studio::RecordingBackEnd* StartRecordingSound() {
    ResetSoundState();
    auto backEnd = std::make_unique<studio::RecordingBackEnd>();
    studio::RecordingBackEnd* recording = backEnd.get();
    EXPECT_TRUE(studio::UseBackEnd(std::move(backEnd)));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(InitSound());
    DiscardCapturedStdout();
    recording->ClearCalls();
    return recording;
  }
  // How often the event got an instance (one-shots get one per play).
  static int Played(const studio::RecordingBackEnd& recording, const std::string& event) {
    int n = 0;
    for (const studio::StudioCall& call : recording.Calls())
      n += call.call == "CreateInstance" && call.target == "event:" + event ? 1 : 0;
    return n;
  }
};

TEST_F(MissionEnd, AllMechsLostInTheEnemyPhaseEndTheNextPlayerTurnAsDisabled) {
  StartWithMechs();
  player->ChangeTurn(BoardPlayer::kEnemyPhase);
  B().KillPawns(TEAM_MECH);
  player->ChangeTurn(BoardPlayer::kEnemyTurn);
  EXPECT_EQ(player->GetResult(), BoardPlayer::kRunning)
      << "the enemy turn does not count the mechs";
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  EXPECT_EQ(player->GetResult(), BoardPlayer::kLost);
  EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
  EXPECT_EQ(player->GetBannerKey(), "State_Disabled");
  EXPECT_EQ(player->GetBannerSubtitle(), "");
  const VictoryScreen& results = player->GetResultsScreen();
  EXPECT_EQ(results.GetTitle(), "Victory_RegionLost");
  ASSERT_EQ(results.GetObjectives().size(), 1u);
  EXPECT_EQ(results.GetObjectives()[0].text, "Victory_FailedRewards");
  EXPECT_EQ(results.GetObjectives()[0].rep, 0);
  EXPECT_EQ(results.GetCeoText(), GetText("Dialog_Mission_Mechs_Dead", "", "", ""));
}

// A mission won from the console ("win") with its enemies still standing lists its kill objective
// as failed: the CEO's closing line must not praise a board swept clean then.
TEST_F(MissionEnd, TheCeosClosingLinePraisesTheWholeJobOnlyWhenEveryObjectiveIsMet) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "every enemy killed" : "enemies left");
    player = std::make_unique<BoardPlayer>();
    StartWithMechs();
    if (killed) B().KillPawns(TEAM_ENEMY);
    player->ForceResult(BoardPlayer::kWon);
    player->CheckMissionEnd(false);
    ASSERT_EQ(player->GetResult(), BoardPlayer::kWon);
    const VictoryScreen& results = player->GetResultsScreen();
    ASSERT_FALSE(results.GetObjectives().empty());
    EXPECT_EQ(results.GetObjectives()[0].text, "Obj_KillAll");
    EXPECT_EQ(results.GetObjectives()[0].rep, killed ? 1 : 0);
    EXPECT_EQ(results.GetCeoText(),
              GetText(killed ? "Closing_Mission_Kill" : "Closing_Partial", "", "", ""));
  }
}

// "Quick Work" is won by winning a battle with few kills: a battle lost with no kill at all
// must not earn it.
TEST_F(MissionEnd, FewKillsEarnQuickWorkOnlyInAWonBattle) {
  for (const bool won : {false, true}) {
    SCOPED_TRACE(won ? "won" : "lost");
    ResetProgressState();
    player = std::make_unique<BoardPlayer>();
    StartWithMechs();
    if (won) {
      player->ForceResult(BoardPlayer::kWon);
      player->CheckMissionEnd(false);
    } else {
      B().KillPawns(TEAM_MECH);
      player->CheckMissionEnd(true);
    }
    ASSERT_EQ(player->GetResult(), won ? BoardPlayer::kWon : BoardPlayer::kLost);
    EXPECT_EQ(GetCurrentAchievements().IsUnlocked("Pinnacle_B_3", -1), won);
  }
  ResetProgressState();
}

TEST_F(MissionEnd, TheLastTurnEndsAtTheEnemyTurnWithTheVictoryBannerAndSound) {
  struct Row {
    BattleType battleType;
    const char* banner;  // "": the end shows no banner of its own
    const char* sound;   // "" for none
  };
  for (const Row row : {Row{BattleType::kOrdinary, "State_Complete", "/ui/battle/victory"},
                        Row{BattleType::kTower, "State_Complete", "/ui/battle/victory"},
                        Row{BattleType::kFinalFirstStage, "", ""},
                        Row{BattleType::kFinalCaveStage, "", "/ui/battle/final_victory"}}) {
    player = std::make_unique<BoardPlayer>();
    player->SetBattleType(row.battleType);
    StartWithMechs();
    studio::RecordingBackEnd* recording = StartRecordingSound();
    player->SetCurrentTurn(4);  // the turn limit of Mission_Kill
    player->ChangeTurn(BoardPlayer::kEnemyPhase);
    player->ChangeTurn(BoardPlayer::kEnemyTurn);
    EXPECT_EQ(player->GetResult(), BoardPlayer::kWon) << row.battleType;
    EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
    if (row.banner[0] != '\0')
      EXPECT_EQ(player->GetBannerKey(), row.banner) << row.battleType;
    else
      EXPECT_NE(player->GetBannerKey(), "State_Complete") << row.battleType;
    EXPECT_EQ(player->GetBannerTimer().active, row.battleType != BattleType::kFinalCaveStage)
        << row.battleType;
    for (const char* sound : {"/ui/battle/victory", "/ui/battle/final_victory"})
      EXPECT_EQ(Played(*recording, sound), std::string(sound) == row.sound ? 1 : 0)
          << row.battleType << " " << sound;
    ReleaseSound();
    ResetSoundState();
    Sound().initialised = true;
  }
}

TEST_F(MissionEnd, TheIslandsLastMissionEndsTheBattleMusicWithItsKind) {
  for (const auto& [battleType, playlist] :
       {std::pair{BattleType::kTower, std::string("/music/general/victory_boss")},
        std::pair{BattleType::kOrdinary, std::string()}}) {
    player = std::make_unique<BoardPlayer>();
    player->SetBattleType(battleType);
    ResetSoundState();
    Sound().initialised = true;
    StartWithMechs();
    player->ForceResult(BoardPlayer::kWon);
    player->CheckMissionEnd(false);
    EXPECT_EQ(player->GetResult(), BoardPlayer::kWon);
    // Kind 2 plays the island's victory piece at once; kind 1 lets the battle music run out.
    EXPECT_EQ(Sound().musicTimer, battleType == BattleType::kTower ? -1.0f : 6.5f) << battleType;
  }
}

TEST_F(MissionEnd, ThePodLineFollowsThePodsState) {
  StartWithMechs();
  // The mission's own lines aside: only the pod's follows them.
  SetKillMethod("BaseCompletedObjectives", "return {}");
  B().podPoint = Point(-1, -1);
  EXPECT_TRUE(player->GetCompletedObjectives().empty()) << "no pod, no line";
  const Point pod = FreeRoad();
  B().podPoint = pod;
  struct Row {
    PodState state;
    int secret;
    const char* text;
    int value;
  };
  for (const Row row : {Row{PodState::kDestroyed, 0, "Pod_Failed", 0},
                        Row{PodState::kDestroyed, 1, "Secret_Objective_Failed", 0},
                        Row{PodState::kOnBoard, 0, "Pod_Objective", 1},
                        Row{PodState::kSecured, 0, "Pod_Objective", 1},
                        Row{PodState::kSecured, 1, "Secret_Objective", 1}}) {
    B().GetSpace(pod).DestroyPod(row.state, SecretState::kNone);
    Internals(*player).secret = row.secret;
    const std::vector<RepObj> lines = player->GetCompletedObjectives();
    ASSERT_EQ(lines.size(), 1u) << PodStateNumber(row.state);
    EXPECT_EQ(lines[0].text, row.text);
    EXPECT_EQ(lines[0].rep, row.value);
    EXPECT_EQ(lines[0].potential, 1);
    EXPECT_EQ(lines[0].category, REWARD_POD);
  }
}

TEST_F(MissionEnd, CompletedObjectivesComeFromTheScriptAndAFailureGivesNone) {
  scriptErrors.Expect();
  StartWithMechs();
  B().podPoint = Point(-1, -1);
  SetKillMethod("BaseCompletedObjectives",
                "return { Objective(\"Obj_A\", 1), Objective(\"Obj_B\", 0, 2) }");
  std::vector<RepObj> lines = player->GetCompletedObjectives();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "Obj_A");
  EXPECT_EQ(lines[1].potential, 2);

  // A number instead of a table: the bail-out line names the mission object.
  SetKillMethod("BaseCompletedObjectives", "return 5");
  testing::internal::CaptureStdout();
  lines = player->GetCompletedObjectives();
  const std::string log = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(lines.empty());
  EXPECT_NE(log.find("Mission_Kill is not a valid Lua Object"), std::string::npos) << log;

  // A script error does not escape: it becomes the last error and the list is empty.
  gActiveLua.ClearError();
  SetKillMethod("BaseCompletedObjectives", "error(\"broken objectives\")");
  testing::internal::CaptureStdout();
  EXPECT_NO_THROW(lines = player->GetCompletedObjectives());
  DiscardCapturedStdout(true);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(gActiveLua.GetError(), "Something went wrong in Mission_Kill::BaseCompletedObjectives");
  // And the mission still ends with its results.
  player->ForceResult(BoardPlayer::kWon);
  EXPECT_NO_THROW(player->CheckMissionEnd(false));
  EXPECT_EQ(player->GetState(), BoardPlayer::kOver);
  EXPECT_TRUE(player->GetResultsScreen().GetObjectives().empty());
  gActiveLua.ClearError();
}

TEST_F(MissionEnd, EnvironmentExperienceIsSharedAmongTheLivingPilotedMechs) {
  for (int seed = 1; seed <= 6; ++seed) {
    player = std::make_unique<BoardPlayer>();
    const std::vector<Pawn*> mechs = StartWithMechs();
    srand(static_cast<unsigned>(seed));
    std::vector<int> before;
    for (Pawn* mech : mechs) before.push_back(mech->GetPilot()->GetXp());
    GameEventLog::AddNamedCount("env_xp", 5);
    player->ShareEnvironmentXp();
    EXPECT_EQ(GameEventLog::GetNamedCount("env_xp"), 0);
    std::multiset<int> gains;
    for (std::size_t i = 0; i < mechs.size(); ++i)
      gains.insert(mechs[i]->GetPilot()->GetXp() - before[i]);
    EXPECT_EQ(gains, (std::multiset<int>{1, 2, 2})) << "seed " << seed;

    // One mech dead: the other two get 2 and 3.
    mechs[0]->Kill(false);
    before.clear();
    for (Pawn* mech : mechs) before.push_back(mech->GetPilot()->GetXp());
    GameEventLog::AddNamedCount("env_xp", 5);
    player->ShareEnvironmentXp();
    gains.clear();
    for (std::size_t i = 1; i < mechs.size(); ++i)
      gains.insert(mechs[i]->GetPilot()->GetXp() - before[i]);
    EXPECT_EQ(mechs[0]->GetPilot()->GetXp(), before[0]);
    EXPECT_EQ(gains, (std::multiset<int>{2, 3})) << "seed " << seed;
  }
}

TEST_F(MissionEnd, PowerAndTileDamageInOneFrameShakeForTheLongerTime) {
  StartWithMechs();
  GameEventLog::AddNamedCount("power_damage", 2);
  GameEventLog::AddNamedCount("space_damage", 1);
  player->ShakeOnDamage();
  EXPECT_FLOAT_EQ(ShakeTime::Of(B()), 0.4f);
  EXPECT_EQ(GameEventLog::GetNamedCount("power_damage"), 0);
  EXPECT_EQ(GameEventLog::GetNamedCount("space_damage"), 0);
  EXPECT_EQ(GameEventLog::GetNamedCount("total_damage"), 2);
}

TEST_F(MissionEnd, AmbienceFollowsTheMissionTheTileSetAndTheLavaBoardsEnd) {
  StartWithMechs();
  player->GetCustomTile();
  player->UpdateAmbience();
  EXPECT_EQ(player->GetCustomTileName(), "tiles_grass");
  EXPECT_EQ(Sound().ambienceName, "/ambience/amb_grass");

  SetKillMethod("GetAmbience", "return \"/ambience/amb_final_1\"");
  player->UpdateAmbience();
  EXPECT_EQ(Sound().ambienceName, "/ambience/amb_final_1");

  // The final mission's lava board: its own loop, silent once the mission is over.
  SetKillMethod("GetAmbience", "return \"\"");
  SetKillMethod("GetCustomTile", "return \"tiles_lava\"");
  player->GetCustomTile();
  player->UpdateAmbience();
  EXPECT_EQ(Sound().ambienceName, "/ambience/amb_final_2");
  player->ForceResult(BoardPlayer::kWon);
  player->CheckMissionEnd(false);
  ASSERT_EQ(player->GetState(), BoardPlayer::kOver);
  player->UpdateAmbience();
  EXPECT_EQ(Sound().ambienceName, "");
}

TEST_F(MissionEnd, ATestDriveNeverEndsByItselfAndKeepsAtMostThreeUnits) {
  player->StartMission("Mission_Test", MissionKind::kTestDrive, 1, "");
  player->StartBattle();
  for (int i = 0; i < 5; ++i) PutMech(FreeRoad());
  player->SetTestDrive(true);
  for (int frame = 0; frame < 5; ++frame) player->Update();
  EXPECT_EQ(B().GetTeamPawns(TEAM_PLAYER_ACTIVE).size(), 3u);
  // Every mech gone, the enemies gone, the turns running on: the mission goes on.
  B().KillPawns(TEAM_ENEMY);
  player->SetCurrentTurn(10);
  player->ChangeTurn(BoardPlayer::kPlayerTurn);
  player->CheckMissionEnd(true);
  for (int frame = 0; frame < 5; ++frame) player->Update();
  EXPECT_EQ(player->GetResult(), BoardPlayer::kRunning);
  EXPECT_NE(player->GetState(), BoardPlayer::kOver);
}

}  // namespace
