// The end of a mission: when it is over and with which result, its sounds and music, the
// script's own end, the results screen (title, completed objectives, pod, CEO line) and the
// end-of-mission achievement checks.

#include <climits>

#include "app/game_event_log.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/campaign_link.h"
#include "core/engine_link.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "units/pawn.h"

std::vector<RepObj> LuaCallMethodObjectiveList(LuaEnv& env, const std::string& object,
                                               const std::string& method) {
  // A script error (or an entry that is no objective) is reported and gives the empty list.
  return CallLuaMethodList<RepObj>(env, object, method);
}

namespace {

std::string CeoPersonality() {
  return EngineLink<CampaignLink>::Get().GetCurrentCorporation().ceo_personality;
}

// The music's hand-over after a won battle: the final mission's, an island's last mission's, or
// an ordinary mission's.
int EndMusicFor(BattleType type) {
  if (type == BattleType::kFinalCaveStage) return 3;
  if (type == BattleType::kTower) return 2;
  return 1;
}

}  // namespace

void BoardPlayer::CheckMissionEnd(bool checkMechs) {
  if (missionResult != kRunning) return;
  const bool campaignGridDown = gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty();
  if (campaignGridDown && !tutorial) return;
  if (editorTest) return;

  if (phase == kDeployment && forcedResult == kRunning) {
    // Deployment never ends the mission by itself.
  } else if (testDrive || forcedResult != kRunning) {
    missionResult = forcedResult;
  } else if (!missionId.empty() && IsMissionWon()) {
    missionResult = kWon;
  }
  if (missionResult == kRunning && checkMechs && !tutorial && board->GetPawnCount(TEAM_MECH) == 0)
    missionResult = kLost;
  if (missionResult == kRunning) return;

  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
  if (missionResult == kLost) {
    bannerKey = "State_Disabled";
    bannerSubtitle.clear();
  } else {
    if (!IsFinalBattle()) {
      bannerKey = "State_Complete";
      bannerSoundPlayed = false;
      bannerSubtitle.clear();
    }
    if (!campaignGridDown) {
      if (!IsNextPhase()) EndBattleMusic(EndMusicFor(battleType));
      if (battleType == BattleType::kFinalCaveStage)
        PlayExclusiveEvent("/ui/battle/final_victory");
      else if (battleType != BattleType::kFinalFirstStage)
        PlayExclusiveEvent("/ui/battle/victory");
      CallLuaMethod<void>(gActiveLua, missionId, "MissionEnd");
    }
  }

  FillResults();
  ChangeTurn(kOver);
  bannerTimer.Start(0.0f);
  if (battleType == BattleType::kFinalCaveStage) bannerTimer.Stop(false);
  RefreshObjectives(false);
}

void BoardPlayer::FillResults() {
  if (tutorial) resultsScreen.SetPawns(board->GetTeamPawns(TEAM_PLAYER));
  resultsScreen.SetBoard(board);
  resultsScreen.SetObjectives(GetCompletedObjectives());
  resultsScreen.SetResult(missionResult);
  if (missionResult == kLost) {
    resultsScreen.SetTitle("Victory_RegionLost");
    resultsScreen.SetObjectives({RepObj("Victory_FailedRewards", 0)});
    resultsScreen.SetCeoText(CallLuaFunction<std::string>(
        gActiveLua, "GetPilotDialog", CeoPersonality(), std::string("Mission_Mechs_Dead")));
  } else if (tutorial) {
    resultsScreen.SetTitle("Victory_Simulation");
    resultsScreen.SetCeoText("Victory_SimulationText");
  } else {
    // A secret tile's pod is the rare kind.
    resultsScreen.SetPod(board->GetPodSpaceState(), podReward, secret != 0);
    resultsScreen.SetCeoText(
        CallLuaMethod<std::string>(gActiveLua, missionId, "GetCeoClosing", CeoPersonality()));
  }
}

std::vector<RepObj> BoardPlayer::GetCompletedObjectives() {
  std::vector<RepObj> list =
      LuaCallMethodObjectiveList(gActiveLua, missionId, "BaseCompletedObjectives");
  if (board->GetPodSpaceState() != PodState::kNone) list.push_back(GetPodObjective());
  return list;
}

RepObj BoardPlayer::GetPodObjective() const {
  RepObj pod("Pod_Detected", 1, 1);
  pod.category = REWARD_POD;
  const bool destroyed = board->GetPodSpaceState() == PodState::kDestroyed;
  if (destroyed) {
    pod.text = secret != 0 ? "Secret_Objective_Failed" : "Pod_Failed";
    pod.rep = 0;
  } else {
    pod.text = secret != 0 ? "Secret_Objective" : "Pod_Objective";
  }
  return pod;
}

void BoardPlayer::CheckMissionEndAchievements() {
  AddAchievementProgress("Rust_A_3", 0);
  // Few kills count only in a won battle: a lost one (or a lost run) earns nothing for them.
  if (missionResult == kWon) AddAchievementProgress("Pinnacle_B_3", 0);
  AddAchievementProgress("Rust_B_2", 0);
  GetProfile("").ResetMissionTrackers();
}
