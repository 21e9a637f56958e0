// The mission's per-frame update: input flags, the unit list and box, grid power, the board,
// the voice box, the ambience loops, the shakes, the move from set-up to deployment and from the
// mission's end to its close (or to the next board of a final mission), the phase driver and
// the script's per-frame hook.

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "app/game_event_log.h"
#include "app/settings.h"
#include "battle_ui/tutorial_switches.h"
#include "board/board.h"
#include "board/board_constants.h"
#include "board/board_space.h"
#include "board/weather.h"
#include "core/engine_link.h"
#include "core/random.h"
#include "mission/board_player.h"
#include "progress/profiles.h"
#include "script/lua_call.h"
#include "script/lua_env.h"
#include "skills/passive_skills.h"
#include "sound/sound.h"
#include "ui/gamepad.h"
#include "ui/networked_box.h"
#include "units/pawn.h"
#include "units/pawn_factory.h"
#include "units/pilot.h"

void BoardPlayer::Update() {
  // 1. The held button of the unit information (the attack order's is read where it is used).
  if (IsGamepad()) gamepadInfo = gGamepad.IsLeftShoulderDown();
  // 2, 3. Tile marks; the confirmed turn reset waits for an idle board.
  board->ResetSpaceFlags();
  if (waitForIdle && !board->IsBusy()) {
    GameEventLog::AddEvent(GameEvent::ResetTurn, INT_MAX);
    waitForIdle = false;
  }
  // 4, 5. The grid's hit shake; experience from the environment.
  UpdatePowerShake();
  ShareEnvironmentXp();
  // 6, 7. The unit list is refreshed with the unit box (UpdatePanels, step 24).
  const bool busy = board->IsBusy();
  ServiceTipQueue();
  TakeConsoleCommands();
  UpdateAmbience();
  // 8. Grid power.
  board->SetGridBar(gridBar);
  if (gridBar != nullptr) {
    gridBar->ClearPreview();
    if (tutorial) gridBar->SetNoResist(true);
  }
  // 9, 10.
  if (forcedResult != kRunning) CheckMissionEnd(false);
  const bool campaignGridDown = gridBar != nullptr && gridBar != &ownGridBar && gridBar->IsEmpty();
  if (campaignGridDown && phase != kOver && phase != kClosed) GameOver();
  // 11 - 14.
  if (!testDrive) UpdateOrderOverlay();
  UpdateTestDrive();
  if (IsGamepad()) UpdateCursor(false);
  // 15 - 17.
  board->Update();
  if (!editorTest) voiceBox.Update();
  voiceBox.SetDropLines(tutorial || editorTest);
  RaiseFrameEvents();
  // 18. Set-up gives way to deployment; the finished mission closes (or its next board starts).
  if (!board->IsBusy()) {
    if (phase == kSetup) {
      ChangeTurn(kDeployment);
    } else if (phase == kOver && !bannerTimer.active && !voiceBox.IsActive()) {
      if (IsNextPhase()) {
        StartNextPhase();
      } else {
        board->ClearTileMarks();
        ChangeTurn(kClosed);
      }
    }
  }
  // 19.
  if (phase == kClosed) return;
  // 20, 21. A script holds the next turn only for the frames in which it asks again.
  UpdatePhase();
  ClearNextTurnBlock();
  if (!missionId.empty() && !campaignGridDown && phase != kOver && phase != kClosed)
    CallLuaMethod<void>(gActiveLua, missionId, "BaseUpdate");
  // 22.
  HandleConfirmResult();
  ShakeOnDamage();
  UpdateUnitBox();
  UpdateTargeting();
  UpdateActionAlert(board->GetTeamPawns(TEAM_PLAYER_ACTIVE));
  // 23.
  RefreshObjectives(busy);
  // 24. The unit box and the unit list; the box's tile click and weapon change.
  UpdatePanels();
  // 25. The environment's tip, once, when its warning first shows.
  if (!IsGamepad() && envWarning.IsShown() && !AreTutorialsSuppressed() &&
      !IsTutorialSeen("Tutorial_Environment")) {
    MarkTutorialSeen("Tutorial_Environment");
    ShowTutorialTip("Tutorial_Environment", Point(-1, -1), 1, 0);
  }
  if (IsGamepad()) UpdateHover(false);
}

void BoardPlayer::StartNextPhase() {
  undoTurns = 1;
  Squad squad;
  for (Pawn* mech : board->GetTeamPawns(TEAM_MECH)) {
    if (mech->IsDead() && mech->HasPilot() && !mech->GetPilot()->HasAbility("Survive_Death") &&
        !IsPassiveSkill("Passive_Medical") && !mech->IsAbility("Invulnerable"))
      mech->SetPilot(nullptr);
    if (mech->IsPlayer()) mech->Reset();
    if (mech->HasPilot() && mech->GetPilot()->HasAbility("TimeTravel")) undoTurns = 2;
    squad.AddPawn(mech);
  }
  EngineLink<ActiveLuaLinks>::Get().SetBoard(gActiveLua, nullptr);
  delete board;
  board = new Board();
  board->SetGridBar(gridBar);
  srand(static_cast<unsigned>(nextPhaseSeed));
  CallGameMethod("GAME", "CreateNextPhase", missionId);
  board->LoadMap(ChooseMap(""));
  // The buildings of the second stage.
  SetBuildingHealth(2);
  RollEnvironment();
  SetSquad(squad.pawns);
  RunBaseStart();
  if (battleType == BattleType::kFinalFirstStage) battleType = BattleType::kFinalCaveStage;
  StartBattle();
  board->Slide(true);
  UpdateDeployZone();
  // The new board has no deployment: the squad, taken off the old board, lands on free tiles of
  // the deployment zone, as a confirmed deployment would place it.
  PointList zone;
  for (const Point& p : deployZone) zone.push_back(p);
  board->PlaceMechs(zone);
  ChangeTurn(kEnemyPhase);
  missionResult = kRunning;
  forcedResult = kRunning;
  ResetFade();
}

void BoardPlayer::CallGameMethod(const std::string& object, const std::string& method,
                                 const std::string& argument) {
  CallLuaMethod<void>(gActiveLua, object, method, argument);
}

void BoardPlayer::ShakeOnDamage() {
  const int power = GameEventLog::GetNamedCount("power_damage");
  if (power != 0)
    board->StartShake(0.4f);
  else if (GameEventLog::GetNamedCount("bldg_damage") != 0)
    board->StartShake(0.2f);
  else if (GameEventLog::GetNamedCount("space_damage") != 0)
    board->StartShake(0.1f);
  GameEventLog::AddNamedCount("total_damage", power);
  for (const char* name : {"power_damage", "space_damage", "bldg_damage"})
    GameEventLog::ResetNamedCount(name);
}

void BoardPlayer::ShareEnvironmentXp() {
  const int total = GameEventLog::GetNamedCount("env_xp");
  if (total <= 0) return;
  GameEventLog::ResetNamedCount("env_xp");
  std::vector<Pawn*> mechs;
  for (Pawn* mech : board->GetTeamPawns(TEAM_MECH))
    if (!mech->IsDead() && mech->HasPilot()) mechs.push_back(mech);
  const int n = static_cast<int>(mechs.size());
  if (n == 0) return;
  int remainder = total % n;
  for (int i = 0; i < n; ++i) {
    int points = total / n;
    if (random_int(n - i) < remainder) {
      ++points;
      --remainder;
    }
    mechs[static_cast<std::size_t>(i)]->GainXp(points);
  }
}

void BoardPlayer::UpdateAmbience() {
  if (battleType == BattleType::kFinalFirstStage) objectives.SetFinalMissionB(true);
  std::string name = CallLuaMethod<std::string>(gActiveLua, missionId, "GetAmbience");
  if (name.empty()) name = "/ambience/amb_" + GetTilesetName();
  if (customTile == "tiles_lava")
    name = (phase == kOver || phase == kClosed) ? "" : "/ambience/amb_final_2";
  else if (customTile == "tiles_volcano")
    name = "/ambience/amb_final_1";
  ambienceName = name;
  SetAmbience(name);
  const int rain = board->GetRainType();
  if (rain == RAIN_NORMAL || rain == RAIN_ACID)
    PlayLoop("/ambience/amb_rain");
  else
    StopLoop("/ambience/amb_rain");
  if (board->IsWaterfallShown())
    PlayLoop("/props/waterfall");
  else
    StopLoop("/props/waterfall");
}

void BoardPlayer::GetCustomTile() {
  customTile = CallLuaMethod<std::string>(gActiveLua, missionId, "GetCustomTile");
  if (customTile.empty()) customTile = "tiles_" + GetTilesetName();
  if (customTile == "tiles_lava") {
    board->SetCaveEdges(true);
    board->SetCaveTentacles(phase == kEnemyPhase || phase == kEnemyTurn);
    objectives.SetFinalMissionA(true);
  }
  if (testDrive && GetTilesetName() == "volcano") customTile = "tiles_grass";
  BoardSpace::LoadTileset(customTile);
}

int BoardPlayer::GetDiffMod() { return CallLuaMethod<int>(gActiveLua, missionId, "GetDiffMod"); }

void BoardPlayer::SetPowerBar(PowerBar* bar) {
  gridBar = bar;
  if (board != nullptr) board->SetGridBar(gridBar);
}

void BoardPlayer::UpdateTestDrive() {
  if (!testDrive) return;
  if (selected != nullptr) selected->SetMoved(false);
  std::vector<Pawn*> team = board->GetTeamPawns(TEAM_PLAYER_ACTIVE);
  for (Pawn* unit : team) {
    unit->ResetUses();
    unit->ClearUndo();
    unit->SetActive(true);
  }
  while (team.size() >= 4) {
    board->RemovePawn(team[1]);
    team = board->GetTeamPawns(TEAM_PLAYER_ACTIVE);
  }
  if (testDriveMech != nullptr && testDriveMech->IsDead()) testDriveMech->FillHealth();
  if (selected == nullptr && testDriveMech != nullptr) {
    hovered = testDriveMech;
    SelectHoveredUnit();
  }
}

void BoardPlayer::UpdateUnitBox() {
  pawnBox.SetMode(phase);
  pawnList.SetFramesHighlighted(phase == kDeployment || phase == kPlayerTurn);
  Pawn* shown = nullptr;
  if (phase == kEnemyPhase) {
    // The shooter of the moment; nobody between two.
    shown = currentShooter;
  } else if (phase == kEnemyTurn) {
    shown = runner.GetActiveUnit();
  } else {
    shown = selected != nullptr ? selected : hovered;
    if (shown == nullptr && phase == kDeployment && deployPick >= 0 && deployPick <= 2)
      shown = board->GetPawn(deployPick);
  }
  pawnBox.SetPawn(shown);
}
