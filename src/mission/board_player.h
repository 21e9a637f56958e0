#pragma once
// The mission controller: plays one mission on its own board, from the set-up (map, building
// health, random terrain and weather, the mission script's start) through deployment, player
// turns, enemy phases and enemy turns to its end. It owns the board and the battle panels.
//
// The phase (`iState`): 4 set-up, 3 deployment, 0 player turn, 1 enemy phase, 2 enemy turn,
// 5 mission over, 6 closed. The result (`victory`): 2 running, 1 complete, 3 disabled. Only
// ChangeTurn changes the phase.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle_ui/env_warning.h"
#include "battle_ui/objective_list.h"
#include "battle_ui/order_overlay.h"
#include "battle_ui/pawn_box.h"
#include "battle_ui/pawn_list.h"
#include "battle_ui/space_info.h"
#include "battle_ui/voice_box.h"
#include "board/power_bar.h"
#include "core/point.h"
#include "mission/board_manager.h"
#include "mission/enemy_turn_runner.h"
#include "render/anim_tracker.h"
#include "ui/confirm_box.h"
#include "ui/kaiju_button.h"

class Pawn;

class BoardPlayer : public BoardManager {
 public:
  static constexpr int kSetup = 4;
  static constexpr int kDeployment = 3;
  static constexpr int kPlayerTurn = 0;
  static constexpr int kEnemyPhase = 1;
  static constexpr int kEnemyTurn = 2;
  static constexpr int kOver = 5;
  static constexpr int kClosed = 6;
  static constexpr int kRunning = 2;
  static constexpr int kWon = 1;
  static constexpr int kLost = 3;
  // The deployment pick when no mech is being placed.
  static constexpr int kNoPick = 3;

  BoardPlayer();
  ~BoardPlayer() override;

  // ---- Slots -------------------------------------------------------------------------------
  void DrawBoard() override;
  bool IsModalOpen() override;
  void Update() override;
  void OnMouseButton(int state, int button) override;
  void OnKey(int state, int key) override;
  void OnGamepadButton(int state, int button) override;
  void UpdateCursor(bool clear) override { UpdateHover(clear); }
  void SnapCursorToArea() override { RefreshTargetArea(); }
  void Start() override { StartBattle(); }
  bool IsTestDrive() override { return testDrive; }
  bool IsBoardBusy() override;
  bool WantsToSwitch() override { return IsClosed(); }
  int GetResult() override { return victory; }
  bool IsClosed() override { return iState == kClosed; }
  bool IsGamepadCursorActive() override;
  void Draw() override;

  // ---- Set-up ------------------------------------------------------------------------------
  // Type: 0 an ordinary mission, 1 the final mission, 2 a mech test drive, 3 the tutorial.
  void StartMission(const std::string& id, int type, int healthArgument,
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
  bool IsFinalMissionOver() const { return (battle_type == 2 || battle_type == 3) && iState > 4; }
  void SetBattleType(int type) { battle_type = type; }
  bool IsVoicePopup() const { return voiceBox.IsActive(); }
  // The short tileset name the chance functions and the map choice get ("grass").
  std::string GetTilesetName() const;
  void SetTilesetName(const std::string& name) { tilesetName = name; }
  // The maps played in this run; a new run empties the set.
  static std::set<std::string>& UsedMaps();

  // ---- Phases and turns --------------------------------------------------------------------
  void ChangeTurn(int phase);
  void StartBattle();
  int GetTurnLimit();
  bool IsPlayerTurnIdle();
  bool HasPendingTips() const { return false; }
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
  void AddObjectiveLine(const std::string& text, int state, int value, int flag, int extra);
  void StartBanner();
  void RaiseFrameEvents();
  void DeactivateUnits();
  void ClearUndoPawns();
  void ResetDamageStats();
  void CreateExtraButton();

  // ---- Board input -------------------------------------------------------------------------
  void UpdateHover(bool ignored);
  void ClickBoard();
  void DeselectUnit();
  void SelectHoveredUnit();
  bool DeploymentClick();
  void FinishDeployment();
  void UpdateDeployZone();
  void DrawTileInfo();

  // ---- Unit box, unit list, tile panel and their input --------------------------------------
  // Once a frame: the phase and the units to the panels, the unit box's update.
  void UpdatePanels();
  // Gamepad mode in deployment or the player's turn.
  bool ShowsGamepadCursor() const;
  // The player's units by hotkey slot: a mech at its id, a unit without owner at 9 (then 10),
  // a unit owned by mech k at k + 3 (then k + 4); in the tutorial in list order. 11 entries.
  std::vector<Pawn*> GetUnitSlots() const;
  // Kind 1: the player's units that can act, by slot; kind 6: the units not the player's.
  void CycleUnit(int kind, int step);
  // Deselects; without a selection, from a key or button, ends the turn.
  void Cancel(bool fromMouse);
  // Touch input that the campaign map forwards to its running mission.
  void OnTouch(bool clear, int kind, int x, int y) override;
  void OnTouchMove(bool, int x, int y) override { OnPointerMove(x, y); }
  void OnPointerMove(int x, int y);
  int GetSwipeDirection(int x, int y) const;
  bool IsSwipePending() const { return swipePending; }
  void StartSwipe(Point at);
  bool IsOverlayHeld() const { return overlayHeld; }
  bool IsInfoHeld() const { return infoKey; }
  // The status tooltip of the unit under the pointer while the info key is held.
  void DrawHoveredUnitInfo();

  // ---- Turn controls (the mission-flow issue's; least forms in board_player_turn.cpp) ------
  void EndTurn();
  void UndoMove();
  void ResetTurn();
  bool OnTurnButtons(int state, int button);

  // ---- Turn controls -----------------------------------------------------------------------
  void DrawGamepadTurnPanel();
  bool CanUndoMove() const;
  bool CanResetTurn() const;
  bool IsTurnFinished() const;
  bool HasTimeTravelPilot() const;

  // ---- Stand-ins of the mission's later parts ----------------------------------------------
  // Stand-in: the mission-flow issue builds the phase driver and the enemy phase; until then
  // set-up leads to deployment on an idle board, the enemy phase hands over to the enemy turn
  // on an idle board, and the enemy turn ends when the runner is done.
  void UpdatePhase();
  void RunEnemyPhase() {}
  // Stand-in: the mission-on-screen issue builds the end test; until then the result stays.
  void CheckMissionEnd(bool) {}
  // Stand-in: the mission-on-screen issue builds the end achievements.
  void CheckMissionEndAchievements() {}

  // ---- State -------------------------------------------------------------------------------
  int GetState() const { return iState; }
  int GetCurrentTurn() const { return iCurrentTurn; }
  int GetTeamTurn() const { return iTeamTurn; }
  Pawn* GetSelected() const { return selected; }
  Pawn* GetHovered() const { return hovered; }
  const std::string& GetMission() const { return sMission; }
  int GetMissionType() const { return iMissionType; }
  const std::string& GetBriefingMessage() const { return sBriefingMessage; }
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

  int victory = kRunning;
  int iState = kSetup;
  int iCurrentTurn = 0;
  int iTeamTurn = 1;
  int iUndoTurn = 1;
  int actions = 0;
  std::vector<int> undo_pawns;
  int next_phase = -1;
  int secret = 0;
  int battle_type = 0;
  // The pod reward is empty (the rewards issue gives the controller its `Effect`).
  bool podRewardEmpty = true;

 private:
  // One request of ChangeTurn after the redirects; false when it was ignored.
  bool LeavePhase();
  void EnterPhase(int phase);
  void SetPhaseUnits(bool playerTurn);
  void TriggerVoice(const std::string& event, int speaker);
  void DrawPanelBox(Point at, int width, const std::string& text, int glyph, Point glyphOffset,
                    Point textOffset, GL_Color fill, GL_Color colour, int font, float glow);

  EnemyTurnRunner runner;
  Pawn* selected = nullptr;
  Pawn* hovered = nullptr;
  KaijuButton endTurnButton{"action_end"};
  KaijuButton undoButton{"undo"};
  KaijuButton resetButton{"undoTurn"};
  PawnBox pawnBox;
  std::string sMission = "Mission_Test";
  int iMissionType = 0;
  std::string sBriefingMessage;
  ConfirmBox confirmBox;
  bool testDrive = false;
  bool tutorial = false;
  bool editorTest = false;
  bool displayMode = false;
  std::unique_ptr<KaijuButton> extraButton;
  KaijuButton deploymentDone{"deployment_done"};
  std::vector<Point> deployZone;
  int deployPick = 0;
  std::string bannerKey;
  std::string bannerSubtitle;
  AnimTracker bannerTimer{1.7f, true};
  bool bannerSoundPlayed = false;
  SpaceInfo spaceInfo;
  PowerBar* gridBar = nullptr;
  PowerBar ownGridBar{7, 7};
  OrderOverlay orderOverlay{"combat_order"};
  VoiceBox voiceBox;
  ObjectiveList objectives;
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

  // ---- Input routing (unit box issue) ------------------------------------------------------
  bool overlayHeld = false;
  bool swipePending = false;
  int swipeDirection = 0;  // 0 up, 1 right, 2 down, 3 left
  Point touchStart{-1, -1};
  std::vector<Point> markedPath;
};
