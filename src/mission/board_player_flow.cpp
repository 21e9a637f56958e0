// The mission's flow: the phase driver, the enemy phase with its environment steps and queued
// shots, the enemy turn's planning and spawning, the phase banner with its sounds, the alerts
// and hover marks of the frame, the tutorial tip queue, the win test and the game over.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/languages.h"
#include "app/screen_metrics.h"
#include "app/settings.h"
#include "battle_ui/voice_box.h"
#include "battle_ui/voice_popups.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/voice_link.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "mission/board_player.h"
#include "profiles/profile_store.h"
#include "render/gl_stacks.h"
#include "render/image_data.h"
#include "render/resource_control.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/skill.h"
#include "skills/skill_effect.h"
#include "skills/space_damage.h"
#include "sound/sound.h"
#include "text/text_label.h"
#include "text/text_tables.h"
#include "ui/gamepad.h"
#include "ui/mouse.h"
#include "ui/tooltip.h"
#include "units/pawn.h"

namespace {

// Puts a question to the mission's script object and returns its answer as R. The caller has to
// name R, since it can't be deduced from the arguments.
template <typename R>
R AskMission(const std::string& mission, const std::string& method) {
  return CallLuaMethod<R>(gActiveLua, mission, method);
}

// The three enemies that swarm a lost city.
const char* const kSwarm[] = {"Scorpion1", "Hornet1", "Beetle1"};
// Upper bound only: GameOver stops earlier when it runs out of free road tiles.
constexpr int kSwarmLimit = 15;

}  // namespace

// ---- Phase driver ------------------------------------------------------------------------------

void BoardPlayer::UpdatePhase() {
  // Nothing below runs while the board is still playing something: the banner clock, the enemy
  // delays and the phase changes all stand still until it is idle.
  if (board->IsBusy()) return;
  if (testDrive) bannerTimer.Stop(false);

  // The flag makes the sound play once per banner, so code that starts a banner with a sound has
  // to clear it. The enemy banner is known by its key and the end of the mission by its phase; any
  // other banner gets the mission start sound.
  if (!bannerSoundPlayed && bannerTimer.active) {
    bannerSoundPlayed = true;
    if (bannerKey == "State_Enemy") {
      PlaySound("/ui/battle/enemy_turn", "", -1);
    } else if (phase == kOver) {
      PlaySound("/ui/battle/mission_complete", "", -1);
      if (missionResult == kWon) {
        if (battleType == BattleType::kTower)
          StartMenuMusic();
        else if (battleType != BattleType::kFinalFirstStage)
          PlaySound("/music/general/victory", "", -1);
      }
    } else {
      PlaySound("/ui/battle/mission_start", "", -1);
    }
  }

  // Pending tips freeze the banner, and as the phases wait for the banner further down, they hold
  // the whole flow. The tutorial is exempt, so its banners run on while tips are open.
  if (!HasPendingTips() || tutorial) {
    // While the run is being lost the banner waits for the voice popup.
    const bool losing =
        voiceBox.IsActive() && gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty();
    if (!losing) {
      bannerTimer.Update();
      if (bannerTimer.active && bannerTimer.ConsumeDone()) OnBannerEnd();
    }
  }

  if (phase == kPlayerTurn && !displayMode) {
    // The loop walks a copy of the list, so a change to the board's own list during the loop can't
    // upset it.
    for (Pawn* unit : std::vector<Pawn*>(board->GetPawnList())) {
      // Asked again for each unit: once a tip is pending, the remaining units raise none in this
      // pass. The chain below gives a unit one tip at most, and having a leader goes before being
      // boosted.
      if (!HasPendingTips()) {
        const Point at = unit->GetSpace();
        if (unit->GetLeader() != 0) {
          if (!unit->IsBusy()) ::ShowTutorialTip("Tutorial_Jelly", at, false);
        } else if (unit->IsBoosted()) {
          ::ShowTutorialTip("Tutorial_Boosted", at, false);
        } else if (unit->GetType() == "BombRock") {
          ::ShowTutorialTip("Tutorial_ExplosiveRock", at, false);
        } else if (unit->IsInfected()) {
          ::ShowTutorialTip("Tutorial_Infected", at, false);
        }
      }
      if (!unit->IsPlayer()) unit->SetActive(false);
    }
  }

  // No phase advances under a banner.
  if (bannerTimer.active) return;
  switch (phase) {
    case kEnemyPhase:
      RunEnemyPhase();
      DeselectUnit();
      // A delay of exactly 0 has run out too: waiting for it to fall below 0 would wait for
      // ever, as the enemy phase counts it down only while it is above 0.
      if (currentShooter == nullptr && !environmentRunning && enemyPhaseDelay <= 0.0f &&
          !board->IsBusy() && !HasPendingTips())
        ChangeTurn(kEnemyTurn);
      break;
    case kEnemyTurn: {
      if (HasPendingTips()) break;
      const float delta = FrameTimer::GetDelta();
      bool planned = false;
      // environmentPlanTimer holds three states. Below 0 the script is asked for the next planning
      // step; from 0 up to 50 it is the pause after a step; 100 means the script has no more steps
      // and the enemies may plan. The pause therefore has to stay below 50, or it would be taken
      // for the finished state.
      if (environmentPlanTimer < 0.0f) {
        planned = AskMission<bool>(missionId, "PlanEnvironment");
        environmentPlanTimer = planned ? GetGameSpeed() : 100.0f;
        GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
      }
      if (!planned) {
        // When the script has just answered false, the timer is already 100 here, so the enemies
        // start planning in the same frame.
        if (environmentPlanTimer > 50.0f) {
          runner.Update(delta);
          DeselectUnit();
          // Spawning waits until the planner is done and happens once, as the flag is cleared
          // right after the call.
          if (runner.IsDone() && spawnNeeded) {
            CallLuaMethod<void>(gActiveLua, missionId, "UpdateSpawning");
            spawnNeeded = false;
            runner.Stop();
          }
        }
        // This test stands outside the timer check, so during the pauses between environment steps
        // it is spawnNeeded, still set, or an unfinished planner that holds the player's turn
        // back. The board is asked again because planning or spawning may have made it busy since
        // the top of the method.
        if (runner.IsDone() && !board->IsBusy() && !spawnNeeded && !blockNextTurn &&
            !tutorialAnim.IsShowing()) {
          ChangeTurn(kPlayerTurn);
          break;
        }
      }
      // Only the pause counts down. The value 100 is left alone, so the script is not asked again
      // this turn.
      if (environmentPlanTimer < 50.0f) environmentPlanTimer -= delta;
      break;
    }
    case kDeployment:
      UpdateDeployment();
      break;
    default:
      break;
  }
}

// ---- Enemy phase -------------------------------------------------------------------------------

void BoardPlayer::RunEnemyPhase() {
  if (bannerTimer.active) return;
  const float delta = FrameTimer::GetDelta();

  // Runs one environment step per idle frame until the script answers false. The delay is not read
  // in this branch, so steps are spaced only by the board being busy; the delay set after the last
  // step is what holds back the first shooter.
  if (environmentRunning) {
    if (board->IsBusy()) return;
    environmentRunning = AskMission<bool>(missionId, "ApplyEnvironmentEffect");
    enemyPhaseDelay = GetGameSpeed();
    return;
  }

  if (currentShooter != nullptr) {
    if (HasPendingTips()) return;
    enemyPhaseDelay -= delta;
    if (currentShooter->HasQueuedShot()) currentShooter->MarkQueuedShot(true);
    if (enemyPhaseDelay > 0.0f || board->IsBusy()) return;
    // Checked after each delay, so a unit that still has a queued shot after firing fires again
    // before the next unit's turn. A unit that died in the meantime is dropped even if its shot is
    // still queued.
    if (!currentShooter->HasQueuedShot() || currentShooter->IsDead()) {
      currentShooter->SetSelected(false);
      currentShooter = nullptr;
    } else {
      // The shooter is kept after firing. The delay set here must run out and the board be idle
      // before the check above decides whether to release it.
      currentShooter->FireQueuedShot();
      enemyPhaseDelay = GetGameSpeed();
      return;
    }
  }

  if (board->IsBusy()) return;
  // A shooter released just above leaves the delay at 0 or below, so the next unit is chosen in
  // the same call.
  if (enemyPhaseDelay > 0.0f) {
    enemyPhaseDelay -= delta;
    if (enemyPhaseDelay > 0.0f) return;
  }
  Pawn* next = board->GetQueuedShotPawn();
  // With no shooter left and the delay run out, UpdatePhase can move on to the enemy turn.
  if (next == nullptr) return;
  currentShooter = next;
  GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
  PlaySound("/ui/battle/highlight_terrain_unit", "", -1);
  currentShooter->SetSelected(true);
  // The chosen unit stays highlighted for this long before it fires.
  enemyPhaseDelay = GetGameSpeed();
}

// ---- Banner ------------------------------------------------------------------------------------

float BoardPlayer::GetBannerAlpha() const {
  // Fades in over the first fifth of the banner's time and out over the last tenth. Progress 0.1
  // gives 0.1 / 0.2 = 0.5, and 0.95 gives 1 - 0.05 / 0.1 = 0.5.
  const float p = bannerTimer.GetProgress(-1.0f);
  if (p < 0.2f) return p / 0.2f;
  if (p > 0.9f) return 1.0f - (p - 0.9f) / 0.1f;
  return 1.0f;
}

void BoardPlayer::DrawBanner() {
  if (!bannerTimer.active || bannerKey.empty()) return;
  const float alpha = GetBannerAlpha();
  GL_PushColor(GL_Color(255, 255, 255, alpha));
  ImageData* image = gResourceControl.GetImage("ui/combat/turn_box.png");
  // The strip spans the full width and is 94 high, starting 40 above the middle: on a screen 800
  // high it covers 360 to 454.
  image->RenderStretched(Point(0, ScreenSizeY() / 2 - 40), Point(ScreenSizeX(), 94),
                         GL_Color(255, 255, 255, 1));
  // With a subtitle both lines move up by 11 to share the strip; a title alone keeps its own
  // place.
  const Point lift = bannerSubtitle.empty() ? Point(0, 0) : Point(0, -11);
  const TextLabel title(IsNonLatinLanguage() ? "turn_box_alt" : "turn_box");
  title.DrawAt(GetText(bannerKey, "", "", ""), title.GetPos() + lift, GL_Color(255, 255, 255, 1));
  if (!bannerSubtitle.empty()) {
    const TextLabel subtitle("sub_turn_box");
    subtitle.DrawAt(bannerSubtitle, subtitle.GetPos() + lift, GL_Color(255, 255, 255, 1));
  }
  GL_PopColor();
}

// ---- Tips --------------------------------------------------------------------------------------

void BoardPlayer::ShowTutorialTip(const std::string& key, Point anchor, int vertical, int flag) {
  // An interface tip: the anchor is a screen point, not a board tile. Kind 1 has its arrow
  // above it; kind 2 places itself.
  tipQueue.emplace_back(anchor, key, flag != 0, Point(-1, -1));
  TipBox& tip = tipQueue.back();
  tip.SetBoard(board);
  if (vertical == 1) tip.SetArrowMode(TipArrow::Vertical);
  tip.SetOffset(key == "Tutorial_CombatEnd" && IsGamepad() ? Point(-120, 0) : Point(0, 0));
}

// The front tip shows unless the radio or the slideshow speaks, and waits while the enemy's
// turn plays out (its banner aside).
bool BoardPlayer::IsTipDrawn() const {
  if (tipQueue.empty() || !tipQueue.front().IsVisible()) return false;
  if (voiceBox.IsActive() || tutorialAnim.IsShowing()) return false;
  return bannerTimer.active || (phase != kEnemyPhase && phase != kEnemyTurn) || !board->IsBusy();
}

// Handles the front tip only and removes at most one finished tip itself. A front tip that isn't
// visible counts as finished.
void BoardPlayer::ServiceTipQueue() {
  if (tipQueue.empty()) return;
  TipBox& first = tipQueue.front();
  if (first.IsVisible()) {
    if (IsGamepad() && first.GetText() == "Tutorial_CombatAiming" && gamepadInfo) CloseAllTips();
  }
  // The front is fetched anew because CloseAllTips may have erased entries, which can leave the
  // reference above stale.
  if (!tipQueue.front().IsVisible()) {
    if (tipQueue.front().GetText() == "Tutorial_CombatPush") tutorialAnim.OpenPage(0);
    tipQueue.erase(tipQueue.begin());
  }
}

void BoardPlayer::CloseAllTips() {
  for (TipBox& tip : tipQueue) tip.Close();
  // Tips never shown are gone at once; the others leave the queue when their closing ends.
  for (auto it = tipQueue.begin(); it != tipQueue.end();) {
    if (it->IsVisible()) {
      ++it;
      continue;
    }
    // The slideshow follows this tip whichever way it leaves the queue, so ServiceTipQueue has the
    // same test.
    if (it->GetText() == "Tutorial_CombatPush") tutorialAnim.OpenPage(0);
    it = tipQueue.erase(it);
  }
}

// ---- Alerts and hover marks --------------------------------------------------------------------

void BoardPlayer::UpdateTargeting() {
  const bool enemyActing = phase == kEnemyPhase || phase == kEnemyTurn;
  const bool idle = !board->IsBusy();
  const int armed = selected != nullptr ? selected->GetArmedSkill() : -1;

  // A selected unit that isn't the player's shows its reach even during the enemy's phases.
  // Otherwise a hovered player unit does, provided that no skill is armed, as its marks would mix
  // with the aiming.
  if (selected != nullptr && !selected->IsPlayer()) {
    selected->MarkReachableSpaces(selected->GetSpace());
  } else if ((selected == nullptr || armed == -1) && hovered != nullptr && hovered->IsPlayer() &&
             hovered->CanMove() && !enemyActing) {
    if (phase != kDeployment || (selected == nullptr && AreMechsDeployed()))
      hovered->MarkReachableSpaces(hovered->GetSpace());
  }

  if (phase == kDeployment && idle) ColourDeployZone();
  // Cleared on each call, so the armed weapon's tiles vanish as soon as it is no longer aimed.
  SetHighlightedTiles({});

  const bool armedWithEffect = armed != -1 && selected != nullptr && selected->HasSkillEffect(-1);
  // A weapon hovered in the unit box shows where it could strike from the unit's tile.
  const int boxSkill = pawnBox.GetPawn() == selected ? pawnBox.GetHoveredSkillNumber() : -1;
  const std::shared_ptr<Skill> boxWeapon =
      selected != nullptr && boxSkill > 0 ? selected->GetSkill(boxSkill) : nullptr;
  // The preview needs the pointer off the board. Once it is over a tile, the armed skill in the
  // next branch takes over.
  if (selected != nullptr && idle && phase != kDeployment && boxWeapon &&
      !board->IsValid(hoverTile) && !boxWeapon->IsPassive()) {
    selected->ShowSecondAreaFor(boxSkill, selected->GetSpace());
  } else if (selected != nullptr && idle && phase != kDeployment && armed != -1) {
    if (board->IsValid(hoverTile)) {
      const bool move = selected->IsArmedSkillMove();
      // With an effect to show, the pointer is 2 for a move and 1 for a weapon; without one it is
      // 5 and 4.
      gMouse.SetPointerMode(armedWithEffect ? (move ? 2 : 1) : (move ? 5 : 4));
    }
    selected->ShowSecondArea();
    if (!selected->IsArmedSkillMove()) {
      std::vector<Point> area = selected->GetTargetArea(armed, selected->GetSpace());
      // The unit's own tile is added so that it is highlighted together with its targets.
      area.push_back(selected->GetSpace());
      SetHighlightedTiles(area);
      if (!selected->HasTargets()) board->AddAlert(selected->GetSpace(), "Alert_NoTarget");
    }
  }

  // With the mouse, the mark under the pointer gives way to an armed skill's effect; with a
  // gamepad it stays.
  if (board->IsValid(hoverTile) && !enemyActing && (!armedWithEffect || IsGamepad()))
    board->SetSpaceSelected(hoverTile, true);

  if (hovered != nullptr && !enemyActing) {
    // A unit can be hovered while the pointer is on no tile; its own tile is marked then.
    if (!board->IsValid(hoverTile)) board->SetSpaceSelected(hovered->GetSpace(), true);
    const bool inZone =
        std::find(deployZone.begin(), deployZone.end(), hoverTile) != deployZone.end();
    // With a unit selected during deployment, a unit standing in the deploy zone does not change
    // the pointer.
    if (hovered != selected && !armedWithEffect && idle &&
        !(phase == kDeployment && selected != nullptr && inZone))
      gMouse.SetPointerMode(3);
  }
  if (gamepadInfo) gMouse.SetPointerMode(6);
  board->MarkQueuedShots();
  // Later pointer modes replace earlier ones, so this has to come last: an open dialog wins over
  // the information mode, which wins over hovering and aiming.
  if (confirmBox.IsOpen()) gMouse.SetPointerMode(0);
}

void BoardPlayer::UpdateActionAlert(const std::vector<Pawn*>& units) {
  if (!endTurnButton.IsHovered() || phase != kPlayerTurn || testDrive) {
    // Cleared once the button is no longer hovered, so the sound plays once per hover however many
    // units can still act.
    actionAlertSoundPlayed = false;
    return;
  }
  for (Pawn* unit : units) {
    if (!unit->CanUseWeapons() && !unit->CanMove()) continue;
    unit->SetHighlightColor(GL_Color(255, 255, 52, 1));
    board->AddAlert(unit->GetSpace(), "Alert_Action");
    if (!actionAlertSoundPlayed) {
      PlaySound("/ui/battle/actions_available", "", -1);
      actionAlertSoundPlayed = true;
    }
  }
}

void BoardPlayer::DrawEnvWarningTooltip(const EnvWarning& warning) {
  if (IsGamepad() || !warning.IsHovered()) return;
  DrawTooltipBeside(warning.GetRect(), GetText(warning.textKey, "", "", ""),
                    GetText(warning.nameKey, "", "", ""));
}

// ---- Mission start -----------------------------------------------------------------------------

void BoardPlayer::SetSquad(const std::vector<Pawn*>& squad) {
  board->AdoptPawns(squad);
  // FillResults replaces this list only in the tutorial; other missions show the squad given here.
  resultsScreen.SetPawns(squad);
  UpdateDeployZone();
}

bool BoardPlayer::CanRevealSecret() {
  // The script is asked only when the board has a site at all.
  return board->HasSecretSite() && !AskMission<bool>(missionId, "GetBlockSecret");
}

void BoardPlayer::MakeSecretPod() {
  board->PlaceSecret();
  // Starts from an empty effect so nothing of an earlier pod reward remains.
  podReward = Effect();
  podReward.pilot = GetProfile("").ChooseSecretPilot();
  podReward.cores = 1;
  podReward.ResolveRandomDrops(false);
  podRewardEmpty = false;
  // A value other than 0 makes GetPodObjective use the secret texts and FillResults show the rare
  // kind of pod.
  secret = 1;
}

// The three script hooks are independent and run in this order, each only if set. The result is
// false in every case and says nothing about success.
bool BoardPlayer::ApplyEffect(Effect effect) {
  if (!effect.function.empty()) CallLuaFunction<void>(gActiveLua, effect.function);
  if (!effect.method.empty()) CallLuaMethod<void>(gActiveLua, missionId, effect.method);
  // The chunk's error text is not kept.
  if (!effect.lua.empty()) gActiveLua.RunString(effect.lua);
  return false;
}

// ---- Mission end and game over -----------------------------------------------------------------

bool BoardPlayer::IsBoardClear() {
  // Enemies still due to arrive and shots still queued count as well, so an empty board alone is
  // not clear.
  return board->GetTeamPawns(TEAM_ENEMY).empty() && !board->HasQueuedSpawns() &&
         board->GetQueuedShotPawn() == nullptr;
}

bool BoardPlayer::IsMissionWon() {
  if (tutorial && currentTurn < 4) return false;
  const int limit = AskMission<int>(missionId, "GetTurnLimit");
  // With a limit of 5, turn 4 is never a win outside the tutorial. In turn 5 the enemy turn wins
  // at once, whatever is still on the board; in another phase of turn 5, or later, the checks
  // below decide.
  if (!missionId.empty() && currentTurn == limit) {
    if (phase == kEnemyTurn) return true;
  } else if (currentTurn < limit && !tutorial) {
    return false;
  }
  if (AskMission<bool>(missionId, "IsEndBlocked")) return false;
  if (!IsBoardClear()) return false;
  if (phase == kEnemyTurn) return true;
  // Outside the enemy turn, an environment effect still to come delays the win even on a clear
  // board.
  return !AskMission<bool>(missionId, "IsEnvironmentEffect");
}

void BoardPlayer::GameOver() {
  GameEventLog::ResetLastAction();
  ChangeTurn(kOver);
  board->ClearTileMarks();
  board->SetGameOver(true);
  PlayGameOverMusic();
  GetProfile("").AddStatTotals(0, board->GetEnemyKills());
  // The queue is emptied before the game over line is triggered, so that line isn't thrown away
  // with the old ones. The popups are suppressed only after it.
  ClearVoiceQueue();
  board->StartMechTravel();
  TriggerVoice("Gameover", -1);
  VoicePopupsSuppressed = true;
  gGamepad.RumbleForEvent("gameover");

  std::vector<Point> free;
  for (int x = 0; x < 8; ++x)
    for (int y = 0; y < 8; ++y)
      if (!board->IsPawnSpace(Point(x, y)) && board->GetTerrain(x, y) == TERRAIN_ROAD)
        free.emplace_back(x, y);
  SkillEffect swarm;
  // Each pick is removed from the list, so no tile gets two enemies; with 6 free tiles, 6 enemies
  // come.
  for (int i = 0; i < kSwarmLimit && !free.empty(); ++i) {
    const std::size_t pick = static_cast<std::size_t>(random_int(static_cast<int>(free.size())));
    SpaceDamage spawn(free[pick]);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(pick));
    spawn.sPawn = kSwarm[random_int(3)];
    spawn.fDelay = 0.3f;
    swarm.AddDamage(spawn);
  }
  board->QueueEffect(swarm, FULL_DELAY);

  bannerTimer.Start(0.0f);
  bannerKey = "State_Gameover";
}
