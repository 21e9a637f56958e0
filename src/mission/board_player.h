#pragma once
// The mission controller: plays one mission on its own board, from the set-up (map, building
// health, random terrain and weather, the mission script's start) through deployment, player
// turns, enemy phases and enemy turns to its end. It owns the board and the battle panels.
//
// The phase (MissionPhase) moves from set-up through deployment into the cycle of player turn,
// enemy phase and enemy turn, until the mission is over and closed; ChangeTurn moves it (a loaded
// battle starts in its saved one). The result: 2 running, 1 complete, 3 disabled.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle_ui/env_warning.h"
#include "battle_ui/objective_list.h"
#include "battle_ui/order_overlay.h"
#include "battle_ui/pawn_box.h"
#include "battle_ui/pawn_list.h"
#include "battle_ui/rep_obj.h"
#include "battle_ui/space_info.h"
#include "battle_ui/tip_box.h"
#include "battle_ui/tutorial_anim.h"
#include "battle_ui/voice_box.h"
#include "board/power_bar.h"
#include "core/point.h"
#include "mission/board_manager.h"
#include "mission/enemy_turn_runner.h"
#include "mission/mission_codes.h"
#include "mission/victory_screen.h"
#include "render/anim_tracker.h"
#include "ui/confirm_box.h"
#include "ui/gamepad_glyphs.h"
#include "ui/kaiju_button.h"
#include "ui/screen_stack.h"
#include "units/effect.h"
#include "units/effect_applier.h"

class GameMap;
class Squad;
class LuaEnv;
class LuaTable;
class LuaTableWriter;
class Pawn;

// The objectives that the script object's method returns, in table order. A script error or a
// value that does not convert becomes the environment's last error and gives the empty list; a
// result that is not a table prints the bail-out line and gives the empty list.
std::vector<RepObj> LuaCallMethodObjectiveList(LuaEnv& env, const std::string& object,
                                               const std::string& method);

class BoardPlayer : public BoardManager, public EffectApplier {
 public:
  // The phases by their own names: BoardPlayer::kPlayerTurn.
  using enum MissionPhase;
  // The results by their own names: BoardPlayer::kWon.
  using enum MissionResult;
  // The deployment pick when no mech is being placed.
  static constexpr int kNoPick = 3;

  BoardPlayer();
  ~BoardPlayer() override;

  // ---- Slots -------------------------------------------------------------------------------
  void DrawBoard() override;
  bool IsModalOpen() override;
  void Update() override;
  // Each input goes to the mission's front window first (the tutorial slideshow, the confirm
  // box, the front tip, the objectives, the unit list, then the board with its panels and
  // buttons) and stops where it is taken; a modal window takes every event while it shows. Each
  // returns true when the mission took the event.
  bool OnMouseButton(int state, int button) override;
  bool OnWheel(int steps) override;
  bool OnKey(int state, int key) override;
  bool OnGamepadButton(int state, int button) override;
  void UpdateCursor(bool clear) override { UpdateHover(clear); }
  void SnapCursorToArea() override { RefreshTargetArea(); }
  void Start() override { StartBattle(); }
  bool IsTestDrive() override { return testDrive; }
  bool IsBoardBusy() override;
  bool WantsToSwitch() override { return IsClosed(); }
  MissionResult GetResult() override { return missionResult; }
  bool IsClosed() override { return phase == kClosed; }
  bool IsGamepadCursorActive() override;
  void Draw() override;

  // ---- Set-up ------------------------------------------------------------------------------
  void StartMission(const std::string& id, MissionKind kind, int healthArgument,
                    const std::string& mapName);
  std::string ChooseMap(const std::string& name);
  void SetBuildingHealth(int argument);
  void RollEnvironment();
  void RunBaseStart();
  std::string GetBriefing();
  // The highlighted tiles from the armed weapon's target area, and the cursor snapped to them.
  void RefreshTargetArea();
  bool IsNextPhase();
  bool IsLavaMap() const;
  bool IsFinalBattle() const {
    return battleType == BattleType::kFinalFirstStage || battleType == BattleType::kFinalCaveStage;
  }
  // A board of the final mission whose fight is over (the menu stays shut over its end).
  bool IsFinalMissionOver() const {
    return IsFinalBattle() && (phase == kOver || phase == kClosed);
  }
  void SetBattleType(BattleType type) { battleType = type; }
  BattleType GetBattleType() const { return battleType; }
  bool IsVoicePopup() const { return voiceBox.IsActive(); }
  // The short tileset name the chance functions and the map choice get ("grass").
  std::string GetTilesetName() const;
  void SetTilesetName(const std::string& name) { tilesetName = name; }
  // The maps the run has played, which the map choice avoids and adds its map to; none (the
  // default) for a mission outside a run, which avoids nothing. The run owns the set.
  void SetPlayedMaps(std::set<std::string>* maps) { playedMaps_ = maps; }

  // ---- Phases and turns --------------------------------------------------------------------
  // Leaves the phase and enters the requested one (or the one a test drive or the display mode
  // sends it to); while the mission is not running only "over" and "closed" are taken.
  void ChangeTurn(MissionPhase request);
  void StartBattle();
  int GetTurnLimit();
  bool IsPlayerTurnIdle();
  void SetTestDrive(bool on);
  void SetTutorial(bool on);
  bool IsTutorial() const { return tutorial; }
  void SetEditorTest(bool on) { editorTest = on; }
  bool IsEditorTest() const { return editorTest; }
  void SetDisplayMode(bool on);
  bool IsDisplayMode() const { return displayMode; }
  void ResumeMusic();
  void OnBannerEnd();
  void RefreshObjectives(bool boardBusy);
  void StartBanner();
  void RaiseFrameEvents();
  void DeactivateUnits();
  void ClearUndoPawns();
  void ResetDamageStats();
  void CreateExtraButton();

  // ---- Objectives and tips ----------------------------------------------------------------
  // A script's objective line (the campaign map's "AddObjective"): the type is the line's
  // state, the potential its icon count, and the icons the reputation no longer covers
  // (potential - reputation, within 0..potential) are drawn as lost.
  void AddObjectiveLine(const std::string& text, const std::string& param1,
                        const std::string& param2, int type, int reputation, int potential,
                        int category);
  void AddNote(const std::string& text);
  // The panel's share of the pointer: true while the pointer is over the panel's boxes.
  bool ObjectivesMouseMove(int x, int y);
  // True when the panel used the press.
  bool ObjectivesMouseButton(int state, int button);
  // The front tip's press: over it, or on the objectives panel it stands in front of.
  bool TipMouseButton(int state, int button);
  // The panel (its clock hidden in a test drive), and after the other panels its tooltips.
  void DrawObjectives();
  void DrawObjectiveTooltips();
  // A tip of the scripts at a board tile (placed later from the scripts' location); the
  // permanent one has no dismiss hint, and "Tutorial_CombatAiming" points left on touch.
  void QueueTip(const std::string& key, Point tile);
  void QueuePermanentTip(const std::string& key, Point tile);
  // Every queued tip of that tile closes and leaves the queue; the others keep their order.
  void CloseTipsAt(Point tile);
  bool HasPendingTips() const { return !tipQueue.empty(); }
  void CloseAllTips();
  const std::vector<TipBox>& GetTipQueue() const { return tipQueue; }
  std::vector<TipBox>& GetTipQueue() { return tipQueue; }
  // Queues a tip box for the anchor; kind 1 puts the arrow above it, kind 2 is an interface
  // tip.
  void ShowTutorialTip(const std::string& key, Point anchor, int vertical, int flag);
  // The mission's tileset by its short name ("grass"); loads the tiles of "tiles_" + name.
  void SetTileset(const std::string& name);
  // Holds the switch to the player's turn for this frame; the update clears it.
  void BlockNextTurn() { blockNextTurn = true; }
  bool IsNextTurnBlocked() const { return blockNextTurn; }
  void ClearNextTurnBlock() { blockNextTurn = false; }
  int GetTurnCount() const { return currentTurn; }
  // The health left in the buildings (the civilians saved) and the enemies killed, for a won
  // mission only.
  int GetRescuedScore() const;
  int GetEnemyKillCount() const;

  // ---- Board input -------------------------------------------------------------------------
  void UpdateHover(bool ignored);
  void ClickBoard();
  void DeselectUnit();
  void SelectHoveredUnit();
  bool DeploymentClick();
  void FinishDeployment();
  void UpdateDeployZone();
  // A chasm, or water for a unit that sinks: standing there kills it.
  bool IsDeadlyTile(Pawn* unit, Point p) const;
  void DrawTileInfo();

  // ---- Unit box, unit list, tile panel and their input --------------------------------------
  // Once a frame: the phase and the units to the panels, the unit box's update.
  void UpdatePanels();
  // Gamepad mode in deployment or the player's turn.
  bool ShowsGamepadCursor() const;
  // The unit list is drawn (not in deployment, display mode or while hidden); a hidden list
  // takes no input.
  bool IsUnitListShown() const;
  // The player's units by hotkey slot: a mech at its id, a unit without owner at 9 (then 10),
  // a unit owned by mech k at k + 3 (then k + 4); in the tutorial in list order. 11 entries.
  std::vector<Pawn*> GetUnitSlots() const;
  // Kind 1: the player's units that can act, by slot; kind 6: the units not the player's.
  void CycleUnit(int kind, int step);
  // Deselects; without a selection, from a key or button, ends the turn.
  void Cancel(bool fromMouse);
  // Touch input that the campaign map forwards to its running mission; every touch is taken.
  bool OnTouch(bool clear, int kind, int x, int y) override;
  void OnTouchMove(bool, int x, int y) override { OnPointerMove(x, y); }
  // A held touch's move.
  void OnPointerMove(int x, int y);
  int GetSwipeDirection(int x, int y) const;
  bool IsSwipePending() const { return swipePending; }
  void StartSwipe(Point at);
  bool IsOverlayHeld() const { return overlayKeyHeld; }
  bool IsInfoHeld() const { return infoKey; }
  // The status tooltip of the unit under the pointer while the info key is held.
  void DrawHoveredUnitInfo();

  // ---- Turn controls -----------------------------------------------------------------------
  void DrawGamepadTurnPanel();
  // The pointer over the panels and buttons below the objectives (UpdateHover's order); (-1, -1)
  // lets go of them all.
  void HoverControls(int x, int y);
  void LeaveHover();
  // The end-turn request: asks "Skip_Units" while a unit can still act (unless "no_confirm").
  void EndTurn();
  // Takes back the last undoable move.
  void UndoMove();
  // Asks to reset the turn to its start.
  void ResetTurn();
  // A mouse press on the turn buttons (or the deployment click); true when it was consumed.
  bool OnTurnButtons(int state, int button);
  // Takes the confirm box's answer once it has one.
  void HandleConfirmResult();
  bool CanUndoMove();
  bool CanResetTurn() const;
  bool IsTurnFinished() const;
  bool HasTimeTravelPilot() const;
  bool CanAnyUnitAct() const;
  // Sizes, places, fades and draws the three turn buttons (and the gamepad panel).
  void LayoutTurnControls();
  // The reset button's label: " (n)" with a time-travelling pilot; two lines when compact.
  std::string GetResetLabel(bool compact) const;
  // The end-turn pulse: starts (with its sound) once nothing is left to do.
  void UpdateEndTurnPulse();
  bool IsEndTurnPulsing() const { return endTurnPulsing; }
  // The units that can still act, inside the open "Skip_Units" box.
  void DrawActiveUnits();
  // The panel of the units that can still act, as last drawn.
  Rect2D GetActiveUnitsPanel() const { return activeUnitsPanel; }
  // After the reloaded turn start: one reset less, and the units' reset bonus.
  void AfterTurnReset();
  int GetUndoTurns() const { return undoTurns; }
  int GetPendingConfirm() const { return pendingConfirm; }
  bool IsWaitingForIdle() const { return waitForIdle; }
  void SetWaitingForIdle(bool on) { waitForIdle = on; }
  float GetControlsAlpha() const { return controlsAlpha; }
  void SetHideFlag(bool on) { hideFlag = on; }
  KaijuButton& GetEndTurnButton() { return endTurnButton; }
  KaijuButton& GetUndoButton() { return undoButton; }
  KaijuButton& GetResetButton() { return resetButton; }

  // ---- Mission flow ------------------------------------------------------------------------
  // Once per frame (not once closed): banner, player-turn upkeep, enemy phase and turn,
  // deployment.
  void UpdatePhase();
  // The environment steps and the queued enemy shots, one after another.
  void RunEnemyPhase();
  void ServiceTipQueue();
  // Whether the front tip is drawn this frame; only then does it take input.
  bool IsTipDrawn() const;
  // Board marks, pointer modes and the no-target alert of the frame.
  void UpdateTargeting();
  // "Alert_Action" over the units that can still act while end turn is hovered.
  void UpdateActionAlert(const std::vector<Pawn*>& units);
  void DrawBanner();
  void SetBannerKey(const std::string& key) { bannerKey = key; }
  // The banner's opacity from its progress.
  float GetBannerAlpha() const;
  void DrawEnvWarningTooltip(const EnvWarning& warning);
  bool IsMissionWon();
  bool IsBoardClear();
  // The squad's units join the board, off the grid until deployed.
  void SetSquad(const std::vector<Pawn*>& squad);
  // The board has a secret tile and the mission does not block it.
  bool CanRevealSecret();
  // The secret tile becomes the pod's, holding an unseen time-travelling pilot and a core.
  void MakeSecretPod();
  // The script parts of a reward effect: its global function, the mission's method, its chunk.
  bool ApplyEffect(Effect effect) override;
  void GameOver();
  void OnCampaignGameOver() {}
  Pawn* GetCurrentShooter() const { return currentShooter; }
  float GetEnemyPhaseDelay() const { return enemyPhaseDelay; }
  void SetEnemyPhaseDelay(float delay) { enemyPhaseDelay = delay; }
  float GetEnvironmentPlanTimer() const { return environmentPlanTimer; }
  bool IsSpawnNeeded() const { return spawnNeeded; }
  TutorialAnim& GetTutorialAnim() { return tutorialAnim; }
  // The grid power bar in use (the campaign map's, or the mission's own).
  void SetGridBar(PowerBar* bar) { SetPowerBar(bar); }

  // ---- Deployment --------------------------------------------------------------------------
  void UpdateDeployment();
  void UpdateDeploymentUnits();
  // The deployment zone's colour, fading in.
  void ColourDeployZone();
  void DrawDeploymentPanel();
  // The mechs besides the one being placed that are still off the board.
  std::vector<Pawn*> GetRemainingMechs() const;
  // Every mech is down: on the board, and none of them only following the pointer onto a tile
  // before its first click puts it down. Confirm shows, and the deployment ends, only then.
  bool AreMechsDeployed() const;
  float GetZoneFade() const { return zoneFade; }
  const AnimTracker& GetDeployGlow() const { return deployGlow; }
  KaijuButton& GetDeploymentDone() { return deploymentDone; }

  // ---- Mission end and results -------------------------------------------------------------
  // Decides whether the mission is over (checkMechs: every mech lost ends it) and, when it is,
  // plays the end, fills the results screen and enters phase 5.
  void CheckMissionEnd(bool checkMechs);
  void FillResults();
  std::vector<RepObj> GetCompletedObjectives();
  RepObj GetPodObjective() const;
  void CheckMissionEndAchievements();
  VictoryScreen& GetResultsScreen() { return resultsScreen; }
  // The result the debug commands ask for (kWon); the next end check takes it.
  void ForceResult(MissionResult result) { forcedResult = result; }

  // ---- Per-frame update and ambience -------------------------------------------------------
  void StartNextPhase();
  void ShakeOnDamage();
  void ShareEnvironmentXp();
  void UpdateAmbience();
  void UpdateTestDrive();
  void UpdateUnitBox();
  // Chooses the tile set of the board ("tiles_grass") and loads its images.
  void GetCustomTile() override;
  const std::string& GetCustomTileName() const { return customTile; }
  int GetDiffMod();
  void CallGameMethod(const std::string& object, const std::string& method,
                      const std::string& argument);
  void SetGameMap(GameMap* map) { gameMap = map; }
  GameMap* GetGameMap() const { return gameMap; }
  void SetPowerBar(PowerBar* bar);
  PowerBar* GetPowerBar() const { return gridBar; }
  void ResetFade() {
    boardFade = 0.0f;
    fadeOut = false;
  }
  // The enemy-activity warning's fade, 0..1; the campaign map's backdrop follows it.
  float GetEnemyActivityFade() const { return overlayFade; }
  const std::string& GetAmbienceName() const { return ambienceName; }

  // ---- Gamepad hints and the battle screen -------------------------------------------------
  // The hints of the moment; empty unless they are shown.
  std::vector<GlyphTextLine> CollectGamepadHints();
  void BuildGamepadHints();
  void DrawGamepadHints(Point position, const std::vector<GlyphTextLine>& hints);
  // The warning shows over the board: a gamepad shows it only in some languages.
  static bool IsEnemyWarningShown();

  // ---- Mission debug commands --------------------------------------------------------------
  // The running mission takes the console's mission commands (one at a time, the last drawn).
  void TakeConsoleCommands();
  void ReleaseConsoleCommands();
  static BoardPlayer* GetConsolePlayer();
  void ToggleHidden() { hideFlag = !hideFlag; }
  bool IsHidden() const { return hideFlag; }
  void ToggleDisplayMode() { SetDisplayMode(!displayMode); }
  // Replays the player-turn banner.
  void ReplayTurnBanner();
  // The player-turn banner's second line for that many turns left: the count, the last turn, or
  // nothing on a board without a turn limit (-1: an editor's test play, a test drive).
  static std::string TurnSubtitle(int turnsLeft);

  // ---- Battle state (board_player_save.cpp) ------------------------------------------------
  // Writes the mission into the writer's open table ("player" of its region).
  void SaveBattle(LuaTableWriter& writer);
  // Restores the mission from that table and brings the board, the enemy turn and the panels
  // back into a playable state. A table the controller cannot hold (a value of the wrong type,
  // a phase, result or mission it does not know, a list longer than it writes, a board block
  // the board refuses) throws DamagedSave or, for a wrong-typed value, marks the save damaged:
  // read it through ReadSaveData (script/save_read.h).
  void LoadBattle(const LuaTable& table);
  // The id names a mission object of the scripts (or is empty, no mission).
  static bool IsMissionName(const std::string& id);
  // The time pod's contents, its random pilot and weapon drawn at once.
  void SetPodReward(const Effect& reward);
  const Effect& GetPodReward() const { return podReward; }
  float GetTileHighlightFade() const { return tileHighlightFade; }
  float GetBoardFade() const { return boardFade; }
  float GetEndTurnGlow() const { return endTurnGlow; }

  // ---- Attack order (board_player_order.cpp) -----------------------------------------------
  // Each frame: the panel from the board and the environment warning, the board's attack
  // numbers while the button is hovered or the view held, and the button's selection.
  void UpdateOrderOverlay();
  // The "Overlay" hotkey is held down.
  void SetOverlayKeyHeld(bool held) { overlayKeyHeld = held; }
  bool IsOrderViewHeld() const;
  OrderOverlay& GetOrderOverlay() { return orderOverlay; }

  // ---- State -------------------------------------------------------------------------------
  MissionPhase GetState() const { return phase; }
  int GetCurrentTurn() const { return currentTurn; }
  // The debug command "turn".
  void SetCurrentTurn(int turn) { currentTurn = turn; }
  int GetTeamTurn() const { return teamTurn; }
  Pawn* GetSelected() const { return selected; }
  Pawn* GetHovered() const { return hovered; }
  const std::string& GetMission() const { return missionId; }
  MissionKind GetMissionKind() const { return missionKind; }
  const std::string& GetBriefingMessage() const { return briefingMessage; }
  const std::string& GetBannerKey() const { return bannerKey; }
  const std::string& GetBannerSubtitle() const { return bannerSubtitle; }
  const AnimTracker& GetBannerTimer() const { return bannerTimer; }
  const AnimTracker& GetEndTurnTimer() const { return endTurnTimer; }
  EnemyTurnRunner& GetRunner() { return runner; }
  ObjectiveList& GetObjectives() { return objectives; }
  EnvWarning& GetEnvWarning() { return envWarning; }
  PawnBox& GetPawnBox() { return pawnBox; }
  SpaceInfo& GetSpaceInfo() { return spaceInfo; }
  PawnList& GetPawnList() { return pawnList; }
  ConfirmBox& GetConfirmBox() { return confirmBox; }
  KaijuButton* GetExtraButton() const { return extraButton.get(); }
  const std::vector<Point>& GetDeployZone() const { return deployZone; }
  void SetDeployPick(int pick) { deployPick = pick; }
  int GetDeployPick() const { return deployPick; }
  void SetOverlayFade(float fade) { overlayFade = fade; }
  void SetInfoKey(bool held) { infoKey = held; }
  void SetGamepadInfo(bool held) { gamepadInfo = held; }

  // Where the deployment panel was drawn last (in interface units).
  const Rect2D& GetDeployPanelRect() const { return deployPanelRect; }
  // Where the strip of the mechs still to place was drawn last; none when it was not drawn.
  const Rect2D& GetDeployRemainingRect() const { return deployRemainingRect; }

 private:
  // Tests set up a case through it (tests/mission/mission_internals.h), the phase through
  // SetPhase.
  friend struct MissionInternals;

  // One request of ChangeTurn after the redirects; false when it was ignored.
  bool LeavePhase();
  // The one place the phase is written: ChangeTurn, the battle's load and tests go through it.
  void SetPhase(MissionPhase next);
  void EnterPhase(MissionPhase entered);
  void SetPhaseUnits(bool playerTurn);
  void TriggerVoice(const std::string& event, int speaker);
  void DrawPanelBox(Point at, int width, const std::string& text, int glyph, Point glyphOffset,
                    Point textOffset, GL_Color fill, GL_Color colour, int font, float glow);

  MissionPhase phase = kSetup;
  MissionResult missionResult = kRunning;
  // kRunning none, kWon win: the result the debug commands ask for.
  MissionResult forcedResult = kRunning;
  int currentTurn = 0;
  int teamTurn = 1;
  int undoTurns = 1;
  int actions = 0;
  std::vector<int> undoPawns;
  int nextPhaseSeed = -1;
  int secret = 0;
  BattleType battleType = BattleType::kOrdinary;
  // The pod reward (GetPodReward) is empty; SetPodReward keeps it.
  bool podRewardEmpty = true;
  Rect2D deployPanelRect{-1, -1, 0, 0};
  Rect2D deployRemainingRect{-1, -1, 0, 0};

  EnemyTurnRunner runner;
  Pawn* selected = nullptr;
  Pawn* hovered = nullptr;
  KaijuButton endTurnButton{"action_end"};
  KaijuButton undoButton{"undo"};
  KaijuButton resetButton{"undoTurn"};
  PawnBox pawnBox;
  std::string missionId = "Mission_Test";
  MissionKind missionKind = MissionKind::kOrdinary;
  std::string briefingMessage;
  ConfirmBox confirmBox;
  bool testDrive = false;
  bool tutorial = false;
  bool editorTest = false;
  bool displayMode = false;
  std::unique_ptr<KaijuButton> extraButton;
  KaijuButton deploymentDone{"deployment_done"};
  std::vector<Point> deployZone;
  int deployPick = 0;
  // The mech that follows the pointer (its id, -1 for none) and the tile it came from: off the
  // board for a mech not yet put down, its tile for a placed one picked up again.
  int followingId = -1;
  Point followHome{-1, -1};
  std::string bannerKey;
  std::string bannerSubtitle;
  AnimTracker bannerTimer{1.7f, true};
  bool bannerSoundPlayed = true;
  SpaceInfo spaceInfo;
  PowerBar* gridBar = nullptr;
  PowerBar ownGridBar{7, 7};
  OrderOverlay orderOverlay{"combat_order"};
  VoiceBox voiceBox;
  ObjectiveList objectives{this};
  AnimTracker objectivesTimer{1.0f, false};
  float overlayFade = 0.0f;
  float boardFade = 1.0f;
  bool fadeOut = false;
  KaijuButton optionsButton{"options"};
  PawnList pawnList;
  EnvWarning envWarning;
  AnimTracker endTurnTimer{1.0f, false};
  bool infoKey = false;
  bool gamepadInfo = false;
  bool environmentRunning = false;
  float environmentPlanTimer = 0.75f;
  bool spawnNeeded = false;
  std::string tilesetName;
  std::set<std::string>* playedMaps_ = nullptr;

  // ---- Mission end and results -------------------------------------------------------------
  VictoryScreen resultsScreen;

  // ---- Per-frame update and ambience -------------------------------------------------------
  GameMap* gameMap = nullptr;
  Pawn* testDriveMech = nullptr;
  std::string customTile;
  std::string ambienceName;

  // ---- Battle screen -----------------------------------------------------------------------
  void DrawEnemyWarning();
  bool boardFadeTinted = false;

  // ---- Objectives and tips ----------------------------------------------------------------
  // The scripts' tips, oldest first; the first one takes clicks and keys.
  std::vector<TipBox> tipQueue;
  bool blockNextTurn = false;
  // ---- Battle state ------------------------------------------------------------------------
  Effect podReward;
  // Presentation values that a loaded battle starts from: the highlighted tiles' fade (0.5 at
  // most), and the end-turn button's highlight, which falls during the player's turn.
  float tileHighlightFade = 0.5f;
  float endTurnGlow = 0.0f;

  // ---- Attack order ------------------------------------------------------------------------
  bool overlayKeyHeld = false;

  // ---- Mission flow ------------------------------------------------------------------------
  Pawn* currentShooter = nullptr;
  float enemyPhaseDelay = 0.0f;
  TutorialAnim tutorialAnim;
  bool actionAlertSoundPlayed = false;

  // ---- Turn controls -----------------------------------------------------------------------
  // What the open confirm box asks: 1 reset turn, 2 end turn while units can act.
  int pendingConfirm = 0;
  bool waitForIdle = false;
  float controlsAlpha = 0.0f;
  bool endTurnPulsing = false;
  // Toggled by the debug command "hide": open confirm boxes count as answered Yes.
  bool hideFlag = false;
  Rect2D activeUnitsPanel{-1, -1, 0, 0};

  // ---- Deployment --------------------------------------------------------------------------
  float zoneFade = 0.0f;
  AnimTracker deployGlow{1.0f, true};
  bool deployDoneActive = false;

  // ---- Input routing ----------------------------------------------------------------------
  // The board under the mission's windows: its panels, buttons, tiles and hotkeys.
  bool BoardMouseButton(int state, int button);
  bool BoardKey(int state, int key);
  // The board's hotkeys, from a key or a mouse button bound to one.
  bool BoardHotkey(int state, HotkeyInput key);
  bool BoardGamepadButton(int state, int button);
  bool BoardTouch(int kind, int x, int y);
  void BoardTouchMove(int x, int y);
  // The pointer over the board's panels and tiles; a window in front covers them all.
  void HoverBoard(int x, int y);
  void CoverBoard();

  class BoardScreen : public Screen {
   public:
    explicit BoardScreen(BoardPlayer& player) : p_(player) {}
    bool OnMouseButton(int state, int button) override {
      return p_.BoardMouseButton(state, button);
    }
    bool OnKey(int state, int key) override { return p_.BoardKey(state, key); }
    bool OnPointerMove(int x, int y) override {
      p_.HoverBoard(x, y);
      return true;
    }
    void OnPointerCovered() override { p_.CoverBoard(); }
    bool OnGamepadButton(int state, int button) override {
      return p_.BoardGamepadButton(state, button);
    }
    bool OnTouch(int kind, int x, int y) override { return p_.BoardTouch(kind, x, y); }
    bool OnTouchMove(int x, int y) override {
      p_.BoardTouchMove(x, y);
      return true;
    }

   private:
    BoardPlayer& p_;
  };
  // The objectives panel takes the pointer over it, and presses outside the enemy's turns.
  class ObjectivesScreen : public Screen {
   public:
    explicit ObjectivesScreen(BoardPlayer& player) : p_(player) {}
    bool OnPointerMove(int x, int y) override { return p_.ObjectivesMouseMove(x, y); }
    bool OnMouseButton(int state, int button) override {
      return p_.ObjectivesMouseButton(state, button);
    }

   private:
    BoardPlayer& p_;
  };
  // The unit list, while it is drawn.
  class UnitListScreen : public Screen {
   public:
    explicit UnitListScreen(BoardPlayer& player) : p_(player) {}
    bool IsShown() const override { return p_.IsUnitListShown(); }
    bool OnMouseButton(int state, int button) override {
      return p_.pawnList.OnMouseButton(state, button);
    }

   private:
    BoardPlayer& p_;
  };
  // The front tip, while it is drawn, takes the pointer over it, a left press over it and
  // gamepad A, in any phase: the enemy's turn waits for it. It stands in front of the objectives
  // panel, whose presses it takes while it waits (except the touch bonus tip, which points at the
  // panel).
  class TipScreen : public Screen {
   public:
    explicit TipScreen(BoardPlayer& player) : p_(player) {}
    bool IsShown() const override { return p_.IsTipDrawn(); }
    bool OnPointerMove(int x, int y) override { return p_.tipQueue.front().MouseMove(x, y); }
    void OnPointerCovered() override { p_.tipQueue.front().MouseMove(-1, -1); }
    bool OnMouseButton(int state, int button) override { return p_.TipMouseButton(state, button); }
    bool OnGamepadButton(int state, int button) override {
      return p_.tipQueue.front().KeyDown(state, button);
    }

   private:
    BoardPlayer& p_;
  };
  BoardScreen boardScreen_{*this};
  ObjectivesScreen objectivesScreen_{*this};
  UnitListScreen unitListScreen_{*this};
  TipScreen tipScreen_{*this};
  WindowScreen confirmScreen_{confirmBox, false};
  WindowScreen slideshowScreen_{tutorialAnim, false};
  // Bottom first: the board, the objectives, the unit list, the front tip, the confirm box and
  // the tutorial slideshow.
  ScreenStack windows_;

  bool swipePending = false;
  int swipeDirection = 0;  // 0 up, 1 right, 2 down, 3 left
  Point touchStart{-1, -1};
  std::vector<Point> markedPath;
};
