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

}  // namespace

void BoardPlayer::CheckMissionEnd(bool checkMechs) {
  if (victory != kRunning) return;
  const bool campaignGridDown = gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty();
  if (campaignGridDown && !tutorial) return;
  if (editorTest) return;

  if (iState == kDeployment && forcedResult == kRunning) {
    // Deployment never ends the mission by itself.
  } else if (testDrive || forcedResult != kRunning) {
    victory = forcedResult;
  } else if (!sMission.empty() && IsMissionWon()) {
    victory = kWon;
  }
  if (victory == kRunning && checkMechs && !tutorial && board->GetPawnCount(TEAM_MECH) == 0)
    victory = kLost;
  if (victory == kRunning) return;

  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
  if (victory == kLost) {
    bannerKey = "State_Disabled";
    bannerSubtitle.clear();
  } else {
    if (battle_type != 2 && battle_type != 3) {
      bannerKey = "State_Complete";
      bannerSoundPlayed = false;
      bannerSubtitle.clear();
    }
    if (!campaignGridDown) {
      if (!IsNextPhase()) EndBattleMusic(battle_type == 3 ? 3 : battle_type == 1 ? 2 : 1);
      if (battle_type == 3)
        PlayExclusiveEvent("/ui/battle/final_victory");
      else if (battle_type != 2)
        PlayExclusiveEvent("/ui/battle/victory");
      CallLuaMethod<void>(gActiveLua, sMission, "MissionEnd");
    }
  }

  FillResults();
  ChangeTurn(kOver);
  bannerTimer.Start(0.0f);
  if (battle_type == 3) bannerTimer.Stop(false);
  RefreshObjectives(false);
}

void BoardPlayer::FillResults() {
  if (tutorial) resultsScreen.SetPawns(board->GetTeamPawns(TEAM_PLAYER));
  resultsScreen.SetBoard(board);
  resultsScreen.SetObjectives(GetCompletedObjectives());
  resultsScreen.SetResult(victory);
  if (victory == kLost) {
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
        CallLuaMethod<std::string>(gActiveLua, sMission, "GetCeoClosing", CeoPersonality()));
  }
}

std::vector<RepObj> BoardPlayer::GetCompletedObjectives() {
  std::vector<RepObj> list =
      LuaCallMethodObjectiveList(gActiveLua, sMission, "BaseCompletedObjectives");
  if (board->GetPodSpaceState() != 0) list.push_back(GetPodObjective());
  return list;
}

RepObj BoardPlayer::GetPodObjective() const {
  RepObj pod("Pod_Detected", 1, 1);
  pod.category = REWARD_POD;
  const bool destroyed = board->GetPodSpaceState() == 2;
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
  if (victory == kWon) AddAchievementProgress("Pinnacle_B_3", 0);
  AddAchievementProgress("Rust_B_2", 0);
  GetProfile("").ResetMissionTrackers();
}
