/*
 * Runs the set-up, phase changes and turn banners of one mission on a board it owns. StartMission
 * chooses the map, applies building health, rolls terrain and weather and runs the script's start;
 * StartBattle then resets the battle state. ChangeTurn is the way from phase to phase: it leaves
 * the old one, redirects the request for a test drive or the display mode, writes the phase and
 * enters the new one, which may itself request another. Part of a turn's start waits for
 * OnBannerEnd, which activates the player's units. The mission script is asked through gActiveLua
 * with missionId, so that id must be set first.
 */
#include "mission/board_player.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "app/frame_timer.h"
#include "app/game_event_log.h"
#include "app/settings.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/campaign_link.h"
#include "board/map_data.h"
#include "board/voice_link.h"
#include "core/constants.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "profiles/profile_store.h"
#include "progress/achievements.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "sound/sound.h"
#include "text/text_tables.h"
#include "units/pawn.h"
#include "units/pilot.h"

namespace {

// The wall time a frame gives the enemy's planner; the frame's drawing and the rest of its update
// come on top, within a 60 Hz frame.
constexpr double kEnemyPlanBudgetMs = 4.0;

// A failing script call counts as its result type's default; the error stays reported.
template <typename R>
R Ask(const std::string& mission, const std::string& method) {
  return CallLuaMethod<R>(gActiveLua, mission, method);
}

// The string list a mission method returns; empty on any failure.
std::vector<std::string> AskList(const std::string& mission, const std::string& method) {
  return CallLuaMethodList<std::string>(gActiveLua, mission, method);
}

}  // namespace

BoardPlayer::BoardPlayer() {
  // Owned here although the base class holds the pointer; the destructor deletes it.
  board = new Board();
  // A long plan goes on over the next frames rather than holding one frame back.
  runner.SetPlanBudget(kEnemyPlanBudgetMs);
  bannerTimer.Stop(false);
  objectivesTimer.Start(0.0f);
  endTurnTimer.SetLoop(true);
  board->LoadMap("null");
  objectives.SetHidesBoard([this](const Rect2D& r) { return board->HidesATile(r); });
  // The order of this list is the stacking order, the last one being in front, so it decides which
  // window sees an input first.
  for (Screen* screen :
       std::initializer_list<Screen*>{&boardScreen_, &objectivesScreen_, &unitListScreen_,
                                      &tipScreen_, &confirmScreen_, &slideshowScreen_})
    windows_.Push(*screen);
}

BoardPlayer::~BoardPlayer() {
  // The console lets go of this mission before its board is deleted.
  ReleaseConsoleCommands();
  extraButton.reset();
  delete board;
  board = nullptr;
}

// ---- Set-up ------------------------------------------------------------------------------------

void BoardPlayer::StartMission(const std::string& id, MissionKind kind, int healthArgument,
                               const std::string& mapName) {
  // Set before ChooseMap, which already asks the script under this id.
  missionId = id;
  missionKind = kind;
  board->LoadMap(ChooseMap(mapName));
  SetBuildingHealth(healthArgument);
  // The random rolls need the loaded map and come before BaseStart, so the script starts on the
  // finished terrain. The tutorial mission skips them and keeps its map as loaded.
  if (id != "Mission_ActiveTutorial") RollEnvironment();
  RunBaseStart();
  briefingMessage = GetBriefing();
}

std::string BoardPlayer::GetTilesetName() const {
  if (!tilesetName.empty()) return tilesetName;
  std::string name = BoardSpace::GetTileset();
  // "tiles_grass" becomes "grass"; a name that is empty after the cut also falls back to "grass".
  if (name.rfind("tiles_", 0) == 0) name = name.substr(6);
  return name.empty() ? "grass" : name;
}

std::string BoardPlayer::ChooseMap(const std::string& name) {
  if (!name.empty()) return name;
  const std::string tag = Ask<std::string>(missionId, "GetMapTag");
  const std::vector<std::string> vetoes = AskList(missionId, "GetMapVetoes");
  std::string map;
  // At most ten draws, which bounds the search when each candidate is vetoed or already played;
  // the tenth map is then taken anyway. Without playedMaps_ only the vetoes count.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (!tag.empty())
      map = CallLuaFunction<std::string>(gMapLua, "RandomMap", tag, GetTilesetName());
    else
      map = Ask<std::string>(missionId, "GetMap");
    const bool vetoed = std::find(vetoes.begin(), vetoes.end(), map) != vetoes.end();
    if (!vetoed && (playedMaps_ == nullptr || playedMaps_->count(map) == 0)) break;
  }
  // Only a drawn map is recorded. A map named by the caller returned earlier and leaves the run's
  // set unchanged.
  if (!map.empty() && playedMaps_ != nullptr) playedMaps_->insert(map);
  return map;
}

void BoardPlayer::SetBuildingHealth(int argument) {
  IntList health;
  for (int h : LuaCallFunctionIntList(gActiveLua, "getBuildingHealth", argument))
    health.push_back(h);
  board->ApplyBuildingHealth(health);
}

void BoardPlayer::RollEnvironment() {
  const std::string tileset = GetTilesetName();
  for (int kind : {TERRAIN_FOREST, TERRAIN_SAND, TERRAIN_ICE, TERRAIN_ACID}) {
    const int chance = CallLuaFunction<int>(gActiveLua, "getEnvironmentChance", tileset, kind);
    board->RandomizeTerrain(kind, chance);
  }
  if (Ask<bool>(missionId, "IsCracksAllowed"))
    board->RandomizeTerrain(16, CallLuaFunction<int>(gActiveLua, "getCrackChance", tileset));
  const int rain = CallLuaFunction<int>(gActiveLua, "getRainChance", tileset);
  // rand() % 100 gives 0 to 99, so a chance of 0 never rains, 100 always does, and 30 does for the
  // values 0 to 29.
  if (rand() % 100 < rain) {
    const int kind = tileset == "snow" ? RAIN_SNOW : tileset == "acid" ? RAIN_ACID : RAIN_NORMAL;
    board->SetWeather(3, kind, Point(0, 0), Point(8, 8), -1.0f);
  }
}

void BoardPlayer::RunBaseStart() {
  board->SetTurn(0);
  // The script link, the enemy runner and the voice box must point at this board before BaseStart
  // runs, since the script may use them.
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, board);
  runner.SetBoard(board);
  voiceBox.SetPawnHolder(board);
  CallLuaMethod<void>(gActiveLua, missionId, "BaseStart");
  board->DistributePopulation();
  if (!testDrive) envWarning.SetEnvironment(Ask<std::string>(missionId, "GetEnvironment"));
}

std::string BoardPlayer::GetBriefing() {
  // The final mission has a fixed briefing and other special kinds have none. Only an ordinary
  // mission asks its script, with the personality of the current corporation's CEO.
  if (missionKind == MissionKind::kFinal) return "Final_Mission_Briefing";
  if (missionKind != MissionKind::kOrdinary) return "";
  const std::string personality =
      EngineLink<CampaignLink>::Get().GetCurrentCorporation().ceo_personality;
  return CallLuaMethod<std::string>(gActiveLua, missionId, "GetCeoBriefing", personality);
}

void BoardPlayer::RefreshTargetArea() {
  if (selected == nullptr) return;
  const int armed = selected->GetArmedSkill();
  // With no weapon armed, or with a move armed, the highlighted tiles are left as they were.
  if (armed == -1 || selected->IsArmedSkillMove()) return;
  std::vector<Point> area = selected->GetTargetArea(armed, selected->GetSpace());
  // The unit's own tile joins the area, so the cursor can rest on the shooter without being pushed
  // away.
  area.push_back(selected->GetSpace());
  SetHighlightedTiles(area);
  // The base version must be named: this class's SnapCursorToArea calls RefreshTargetArea, and a
  // virtual call would recurse without end.
  BoardManager::SnapCursorToArea();
}

bool BoardPlayer::IsNextPhase() {
  // Only a shared grid bar can rule out the next phase; the mission's own bar is not consulted.
  if (gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty()) return false;
  if (missionResult == kLost) return false;
  return Ask<bool>(missionId, "IsNextPhase");
}

bool BoardPlayer::IsLavaMap() const {
  return board->IsLavaBoard() || BoardSpace::GetTileset() == "tiles_lava";
}

bool BoardPlayer::IsBoardBusy() { return board->IsBusy(); }

bool BoardPlayer::IsModalOpen() { return confirmBox.IsOpen(); }

bool BoardPlayer::IsGamepadCursorActive() {
  return IsGamepad() && (phase == kPlayerTurn || phase == kDeployment);
}

// ---- Phases and turns --------------------------------------------------------------------------

int BoardPlayer::GetTurnLimit() {
  const int limit = Ask<int>(missionId, "GetTurnLimit");
  if (limit == -1) return -1;
  // Counts the current turn as left: with a limit of 5, turn 1 gives 5 and turn 5 gives 1. The -1
  // for no limit is passed through rather than calculated with.
  return limit - currentTurn + 1;
}

std::string BoardPlayer::TurnSubtitle(int turnsLeft) {
  if (turnsLeft < 0) return "";
  if (turnsLeft == 1) return GetText("State_LastTurn", "", "", "");
  return GetText("State_Turns", std::to_string(turnsLeft), "", "");
}

bool BoardPlayer::IsPlayerTurnIdle() {
  return !bannerTimer.active && !board->IsBusy() && phase == kPlayerTurn;
}

void BoardPlayer::ChangeTurn(MissionPhase request) {
  bool redirected = false;
  while (true) {
    // Once there is a result, only the two closing phases are accepted.
    if (missionResult != kRunning && request != kOver && request != kClosed) return;
    // A redirected request runs again only while the mission is running.
    if (redirected && missionResult != kRunning) return;
    DeselectUnit();
    DeactivateUnits();
    // Runs on each pass while phase still holds the old value, so a redirected request leaves the
    // same phase twice. What LeavePhase does must bear that repetition.
    if (missionResult == kRunning) LeavePhase();
    // The test drive's redirect wins over the display mode's: with both flags set, the display
    // mode's would send the request back to the enemy phase and round again without end.
    MissionPhase next = request;
    // In a test drive a request for kEnemyPhase becomes kPlayerTurn; the second pass finds nothing
    // to redirect and breaks out.
    if (testDrive && (request == kEnemyPhase || request == kEnemyTurn))
      next = kPlayerTurn;
    else if (displayMode && !testDrive && request != kEnemyPhase && request != kEnemyTurn)
      next = kEnemyPhase;
    if (next == request) break;
    request = next;
    redirected = true;
  }
  // Written before EnterPhase, because entering can call ChangeTurn again, and that nested call
  // must leave the new phase, not the old one.
  SetPhase(request);
  EnterPhase(request);
}

void BoardPlayer::SetPhase(MissionPhase next) { phase = next; }

bool BoardPlayer::LeavePhase() {
  switch (phase) {
    case kPlayerTurn:
      for (Pawn* unit : board->GetPawnList())
        if (unit->IsPlayer()) unit->ClearTurnBonuses();
      board->CheckPodRespawn();
      ClearUndoPawns();
      break;
    case kDeployment:
      if (!testDrive && !tutorial) {
        board->ResetDropIn();
        for (int id = 0; id < 3; ++id)
          if (Pawn* mech = board->GetPawn(id)) mech->SetHighlightMode(0);
      }
      // This banner is still running if the enemy phase follows, and EnterPhase then keeps it
      // instead of showing "State_Enemy".
      bannerTimer.Start(0.0f);
      bannerKey = tutorial ? "State_Tutorial" : "State_Start";
      break;
    case kEnemyTurn:
      for (Pawn* unit : board->GetPawnList())
        if (!unit->IsPlayer()) unit->ClearTurnBonuses();
      break;
    default:
      break;
  }
  return true;
}

void BoardPlayer::EnterPhase(MissionPhase entered) {
  switch (entered) {
    case kPlayerTurn: {
      // Checked before the turn is counted, so a mission that ends here starts no further turn.
      // Here the loss of every mech counts as an end.
      CheckMissionEnd(true);
      if (missionResult != kRunning) return;
      actions = 0;
      // Raised before GetTurnLimit is asked, so the turns left include the one now starting.
      ++currentTurn;
      board->SetTurn(currentTurn);
      ClearUndoPawns();
      board->OnTeamTurn(TEAM_PLAYER);
      const int turnsLeft = GetTurnLimit();
      // The loop walks a copy, so a unit added or removed during StartTurn cannot invalidate the
      // iteration.
      for (Pawn* unit : std::vector<Pawn*>(board->GetPawnList()))
        if (unit->IsPlayer()) unit->StartTurn(turnsLeft);
      // Longer than the 1.3 that OnBannerEnd sets for the banners after it.
      bannerTimer.SetDuration(2.0f);
      StartBanner();
      bannerKey = "State_Player";
      PlaySound("/ui/battle/player_turn", "", -1);
      bannerSubtitle = TurnSubtitle(turnsLeft);
      RefreshObjectives(false);
      teamTurn = TEAM_PLAYER;
      // True on the last turn allowed. A mission without a limit reports -1, which currentTurn
      // never equals here.
      if (!missionId.empty() && currentTurn == Ask<int>(missionId, "GetTurnLimit") &&
          battleType != BattleType::kFinalCaveStage)
        board->ClearTileMarks();
      ResetTracker("Squad_Bomber_2");
      break;
    }
    case kEnemyPhase:
      board->OnTeamTurn(TEAM_ENEMY);
      // Asked before RunEnemyPhase, which takes the first step of the phase at once.
      environmentRunning = Ask<bool>(missionId, "IsEnvironmentEffect");
      if (!bannerTimer.active) {
        bannerTimer.Start(0.0f);
        bannerKey = "State_Enemy";
        bannerSoundPlayed = false;
      }
      PlaySound("/ui/battle/end_turn", "", -1);
      RunEnemyPhase();
      break;
    case kEnemyTurn: {
      // Unlike the player's turn, the loss of every mech is not taken as an end here.
      CheckMissionEnd(false);
      if (missionResult != kRunning) return;
      spawnNeeded = true;
      // Spawns come before the list is copied, so units that join it at once also get their
      // StartTurn.
      board->SpawnQueued();
      environmentPlanTimer = -1.0f;
      teamTurn = TEAM_ENEMY;
      const int turnsLeft = GetTurnLimit();
      for (Pawn* unit : std::vector<Pawn*>(board->GetPawnList()))
        if (!unit->IsPlayer()) unit->StartTurn(turnsLeft);
      // The script's turn step comes before the runner starts the enemies. For the player's turn,
      // the same step waits until the banner ends.
      CallLuaMethod<void>(gActiveLua, missionId, "BaseNextTurn");
      runner.Start(currentTurn);
      break;
    }
    case kDeployment:
      board->ChoosePodPoint();
      // The run is saved before the test drive or the tutorial moves on to its own first phase.
      GameEventLog::AddEvent(GameEvent::SaveRun, INT_MAX);
      if (testDrive) {
        ChangeTurn(kPlayerTurn);
      } else if (tutorial) {
        ChangeTurn(kEnemyTurn);
      } else {
        CallLuaMethod<void>(gActiveLua, missionId, "BaseDeployment");
        UpdateDeployZone();
      }
      break;
    case kOver:
      fadeOut = true;
      CheckMissionEndAchievements();
      break;
    default:
      break;
  }
}

void BoardPlayer::StartBattle() {
  board->SetUseBoardScale(true);
  board->MakeCurrent();
  ChangeTurn(editorTest ? kPlayerTurn : kSetup);
  runner.SetBoard(board);
  voiceBox.SetPawnHolder(board);
  selected = nullptr;
  hovered = nullptr;
  missionResult = kRunning;
  currentTurn = 0;
  ResetDamageStats();
  deployPick = 0;
  CreateExtraButton();
  for (Pawn* unit : board->GetPawnList()) unit->Reset();
  teamTurn = TEAM_ENEMY;
  ownGridBar.Fill();
  // The mission's own bar serves only when no shared one was set, and the board must get the final
  // choice.
  if (gridBar == nullptr) gridBar = &ownGridBar;
  board->SetGridBar(gridBar);
  RefreshObjectives(false);
  bannerSoundPlayed = false;
  for (Pawn* unit : board->GetTeamPawns(TEAM_MECH)) {
    // Credited in the first stage only, so a pilot's final mission is not counted again in the
    // cave stage.
    if (unit->HasPilot() && battleType == BattleType::kFinalFirstStage)
      unit->GetPilot()->AddFinalMission();
    // A time-travelling pilot raises the turn resets from the usual 1 to 2.
    if (unit->IsAbility("TimeTravel")) undoTurns = 2;
  }
  if (IsNextPhase()) nextPhaseSeed = Random();
}

void BoardPlayer::ResetDamageStats() {
  for (const char* name : {"total_damage", "power_damage", "bldg_damage", "space_damage"})
    GameEventLog::ResetNamedCount(name);
  GetProfile("").StartMission();
}

void BoardPlayer::CreateExtraButton() {
  // A test drive takes precedence over an editor test, and an ordinary mission ends up without an
  // extra button.
  extraButton.reset();
  if (testDrive)
    extraButton = std::make_unique<KaijuButton>("done_testing");
  else if (editorTest)
    extraButton = std::make_unique<KaijuButton>("editor_exit");
}

void BoardPlayer::StartBanner() { bannerTimer.Start(0.0f); }

void BoardPlayer::TriggerVoice(const std::string& event, int speaker) {
  EngineLink<VoiceLink>::Get().TriggerVoiceEvent(event, speaker, -1, -1);
}

void BoardPlayer::OnBannerEnd() {
  bannerTimer.Stop(false);
  bannerTimer.SetDuration(1.3f);
  bannerKey.clear();
  bannerSubtitle.clear();
  if (phase == kEnemyTurn) {
    // Nothing else happens for the enemy turn, whose script step already ran in EnterPhase.
    puts("Board enemy starting");
  } else if (phase == kEnemyPhase && currentTurn == 0) {
    const std::string id = Ask<std::string>(missionId, "GetID");
    // On the first enemy phase, either a start line is spoken or the time pod comes down. A pod
    // with a reward and no secret takes the second branch, so that mission says no start line
    // here.
    if (podRewardEmpty || secret != 0) {
      if (battleType == BattleType::kFinalCaveStage) {
        TriggerVoice("MissionFinal_CaveStart", 1000);
      } else if (battleType == BattleType::kFinalFirstStage) {
        TriggerVoice("MissionFinal_Start", 1000);
        TriggerVoice("MissionFinal_StartResponse", 2000);
      } else if (id == "Mission_Repair") {
        TriggerVoice("Mission_Repair_Start", 1000);
        TriggerVoice("Mission_Repair_Response", 2000);
      } else {
        TriggerVoice("MissionStart", -1);
      }
    } else {
      board->StartPodIncoming();
    }
    board->StartTurnEffects();
  } else if (phase == kPlayerTurn) {
    CallLuaMethod<void>(gActiveLua, missionId, "BaseNextTurn");
    // The repair mission's start lines were skipped if a pod came down before turn 1, so they
    // follow now.
    if (currentTurn == 1 && Ask<std::string>(missionId, "GetID") == "Mission_Repair" &&
        board->GetPodSpaceState() != PodState::kNone) {
      TriggerVoice("Mission_Repair_Start", 1000);
      TriggerVoice("Mission_Repair_Response", 2000);
    }
    // ChangeTurn switched every unit off; the player's units can act only from this point, once
    // the banner is gone.
    SetPhaseUnits(true);
    // The tutorial's third turn explains the artillery.
    if (tutorial && currentTurn == 3) tutorialAnim.OpenPage(TutorialAnim::kArtilleryPage);
    GameEventLog::AddEvent(GameEvent::TurnStarted, INT_MAX);
  }
}

// The argument is not read: each unit becomes active only if it is the player's and not neutral,
// and the others are switched off.
void BoardPlayer::SetPhaseUnits(bool) {
  for (Pawn* unit : board->GetPawnList()) unit->SetActive(unit->IsPlayer() && !unit->IsNeutral());
}

void BoardPlayer::RaiseFrameEvents() {
  if (selected != nullptr) {
    const int armed = selected->GetArmedSkill();
    // An armed skill 0 counts only when it has an effect; -1 means nothing is armed.
    if ((armed != -1 && armed != 0) || (armed == 0 && selected->HasSkillEffect(0)))
      GameEventLog::AddEvent(GameEvent::WeaponArmed, INT_MAX);
  }
  if (phase == kPlayerTurn) GameEventLog::AddEvent(GameEvent::PlayerTurn, INT_MAX);
  if (phase == kEnemyPhase || phase == kEnemyTurn)
    GameEventLog::AddEvent(GameEvent::EnemyPhase, INT_MAX);
}

void BoardPlayer::DeactivateUnits() {
  for (Pawn* unit : board->GetPawnList()) unit->SetActive(false);
}

void BoardPlayer::ClearUndoPawns() {
  // The list holds ids, not pointers, so a unit no longer on the board is simply skipped.
  for (int id : undoPawns)
    if (Pawn* unit = board->GetPawn(id)) unit->ClearUndo();
  undoPawns.clear();
}

void BoardPlayer::SetTestDrive(bool on) {
  // The flag must be set before ChangeTurn, which reads it for its redirects. Switching it off
  // only clears the flag.
  testDrive = on;
  if (!on) return;
  teamTurn = TEAM_PLAYER;
  ChangeTurn(kPlayerTurn);
  board->PlaceMechs(PointList());
  // Set after ChangeTurn, because entering the player's turn writes its own banner key.
  bannerKey = "State_Tutorial";
  StartBanner();
  Pawn* testMech = nullptr;
  for (Pawn* unit : board->GetPawnList()) {
    if (unit->IsPlayer())
      testMech = unit;
    else
      unit->SetMinor(true);
  }
  testDriveMech = testMech;
  if (testMech != nullptr) {
    // Selected only now, since ChangeTurn deselects whatever was chosen before.
    hovered = testMech;
    selected = testMech;
    testMech->SetSelected(true);
  }
  ResumeMusic();
}

void BoardPlayer::SetTutorial(bool on) {
  tutorial = on;
  // Recalculates the health on the current map. A later StartMission would replace it with the
  // values for its own argument.
  if (on) SetBuildingHealth(0);
}

void BoardPlayer::SetDisplayMode(bool on) {
  displayMode = on;
  runner.SetAutomated(on);
}

void BoardPlayer::ResumeMusic() {
  StopMenuMusic();
  // During set-up and deployment the menu music stops but the battle music does not start yet.
  if (phase != kDeployment && phase != kSetup) StartBattleMusic();
}
